// The scenario command `screenshot FILE`. Only a window has a picture to save: without one the
// command says so in a warning line and the scenario goes on. The desktop client takes over
// this row's run when it opens its window (the argument check stays), saving the frame through
// the screen capture service.
#include "engine/automation/Commands.h"
#include "engine/core/Log.h"

namespace engine::automation {
namespace {
[[maybe_unused]] const bool kRegistered = addCommand({
    .name = "screenshot",
    .minArgs = 1,
    .maxArgs = 1,
    .check = [](const Args& a,
                std::string& why) { return !a[0].empty() || (why = "screenshot needs a file name", false); },
    .run =
        [](World&, const Args& a, std::string&) {
          log::warning("screenshot " + a[0] + ": no window, nothing saved");
          return kOk;
        },
});
}  // namespace
}  // namespace engine::automation
