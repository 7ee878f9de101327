#pragma once
// The scenario commands: one table that the parser and the runner share. A row names a
// command, how many arguments it takes, a check of those arguments made when the file is
// read (so a malformed line stops the scenario with exit 2 before anything of it runs) and
// what running it does. The runner's own commands (load, expect, contact, ...) and those that
// engine services bring (the computer driver's `autopilot`, the ad services' `ads`, the
// window's `screenshot`) are rows of the same table, each added where it is implemented:
//
//   [[maybe_unused]] const bool kRegistered = engine::automation::addCommand({
//       .name = "autopilot", .minArgs = 1, .maxArgs = 1,
//       .check = [](const Args& a, std::string& why) { return oneOf(a[0], {"on", "off"}, why); },
//       .run = [](World& w, const Args& a, std::string& message) { ...; return kOk; },
//   });
//
// Arguments come without the command's name. run returns kOk, kFailed (an expectation did not
// hold: message says what, see expected()) or kMalformed (something only running can tell is
// wrong with the line, such as a read-only field: message says why). What only the world can
// tell about a line (a scene that is not in the build) is a row's checkInWorld, which the runner
// asks of every line once the file is read, before the first of them runs.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace engine::automation {

inline constexpr int kOk = 0;
inline constexpr int kFailed = 1;
inline constexpr int kMalformed = 2;

using Args = std::vector<std::string>;
using CheckFn = std::function<bool(const Args& args, std::string& why)>;
using RunFn = std::function<int(World&, const Args& args, std::string& message)>;
using WorldCheckFn = std::function<bool(const World&, const Args& args, std::string& why)>;

struct Command {
  std::string name;
  int minArgs = 0;
  int maxArgs = 0;
  CheckFn check;  // may be empty: the number of arguments is all there is to check
  RunFn run;
  WorldCheckFn checkInWorld;  // may be empty: the arguments mean the same in any world

  // The number of arguments, then the command's own check.
  bool accepts(const Args& args, std::string& why) const;
  // What a scenario line of this command does: checks, then runs (kMalformed when the check fails).
  int operator()(World& world, const Args& args, std::string& message) const;
};

// Adds a row; a row of the same name is replaced (the window takes over `screenshot`).
bool addCommand(Command c);
bool addCommands(std::initializer_list<Command> rows);
const Command* findCommand(const std::string& name);
std::vector<std::string> commandNames();  // every row's name, in order

// The message of a failed expectation: "expected X, got Y"; returns kFailed.
int expected(std::string& message, const std::string& x, const std::string& got);

}  // namespace engine::automation
