/*
 * Holds the command table and runs its rows: accepts tests the argument count, then the row's own
 * check, and operator() calls run only when both pass.
 */
#include "engine/automation/Commands.h"

#include <map>

namespace engine::automation {
namespace {
// Created on first use, since static initialisers in other files add rows in no fixed order.
std::map<std::string, Command>& table() {
  static std::map<std::string, Command> t;
  return t;
}
}  // namespace

bool Command::accepts(const Args& args, std::string& why) const {
  const int n = static_cast<int>(args.size());
  if (n < minArgs || n > maxArgs) {
    // Bounds 1 and 2 read "1 or 2", 1 and 3 read "1 to 3", and equal bounds give one number.
    why = "'" + name + "' takes " + std::to_string(minArgs) +
          (maxArgs != minArgs ? (maxArgs == minArgs + 1 ? " or " : " to ") + std::to_string(maxArgs) : "") +
          " argument(s), got " + std::to_string(n);
    return false;
  }
  return !check || check(args, why);
}

int Command::operator()(World& world, const Args& args, std::string& message) const {
  if (!accepts(args, message)) return kMalformed;
  return run(world, args, message);
}

bool addCommand(Command c) {
  std::string name = c.name;
  // Replacing a row assigns into its existing node, so pointers from findCommand stay valid and
  // see the new row.
  table()[name] = std::move(c);
  return true;
}

bool addCommands(std::initializer_list<Command> rows) {
  for (const Command& c : rows) addCommand(c);
  return true;
}

const Command* findCommand(const std::string& name) {
  auto it = table().find(name);
  return it == table().end() ? nullptr : &it->second;
}

std::vector<std::string> commandNames() {
  std::vector<std::string> names;
  for (const auto& [name, c] : table()) names.push_back(name);
  return names;
}

int expected(std::string& message, const std::string& x, const std::string& got) {
  message = "expected " + x + ", got " + got;
  return kFailed;
}

}  // namespace engine::automation
