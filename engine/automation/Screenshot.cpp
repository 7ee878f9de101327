// The scenario command `screenshot FILE`. Only a window has a picture to save: without one the
// command says so in a warning line and the scenario goes on. The desktop client takes over
// this row's run when it opens its window (the argument check stays), saving the frame through
// the screen capture service.
#include <algorithm>

#include "engine/automation/Commands.h"
#include "engine/core/Log.h"

namespace engine::automation {
namespace {
[[maybe_unused]] const bool kRegistered = addCommand({
    .name = "screenshot",
    .minArgs = 1,
    .maxArgs = 1,
    .check =
        [](const Args& a, std::string& why) {
          const bool control = std::any_of(a[0].begin(), a[0].end(),
                                           [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
          return (!a[0].empty() && !control) ||
                 (why = "screenshot needs a file name without control characters", false);
        },
    .run =
        [](World&, const Args& a, std::string&) {
          log::warning("screenshot " + a[0] + ": no window, nothing saved");
          return kOk;
        },
});
}  // namespace
}  // namespace engine::automation
