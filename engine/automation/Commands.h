#pragma once
// Scenario commands contributed by engine services (the computer driver's `autopilot`, the
// simulated ad services' `ads`, the window's `screenshot`). Each registers itself at start-up:
//
//   static const bool registered = engine::automation::addCommand("autopilot",
//       [](engine::World& w, const std::vector<std::string>& args, std::string& message) {
//         ...; return engine::automation::kOk;
//       });
//
// A handler returns kOk, kFailed (an expectation did not hold: message says what) or
// kMalformed (bad arguments: message says why).
#include <functional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace engine::automation {

inline constexpr int kOk = 0;
inline constexpr int kFailed = 1;
inline constexpr int kMalformed = 2;

using CommandFn = std::function<int(World&, const std::vector<std::string>& args, std::string& message)>;

bool addCommand(std::string name, CommandFn fn);
const CommandFn* findCommand(const std::string& name);

}  // namespace engine::automation
