// The scenario command `screenshot FILE`. Only a window has a picture to save: without one the
// command says so in a warning line and the scenario goes on (the desktop client registers its
// own command, which saves the frame through the screen capture service).
#include <string>
#include <vector>

#include "engine/automation/Commands.h"
#include "engine/core/Log.h"

namespace engine::automation {
namespace {
[[maybe_unused]] const bool kRegistered =
    addCommand("screenshot", [](World&, const std::vector<std::string>& args, std::string& message) {
      if (args.size() != 1) {
        message = "screenshot takes one file name";
        return kMalformed;
      }
      log::warning("screenshot " + args[0] + ": no window, nothing saved");
      return kOk;
    });
}  // namespace
}  // namespace engine::automation
