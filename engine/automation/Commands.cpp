#include "engine/automation/Commands.h"

#include <map>

namespace engine::automation {
namespace {
std::map<std::string, CommandFn>& table() {
  static std::map<std::string, CommandFn> t;
  return t;
}
}  // namespace

bool addCommand(std::string name, CommandFn fn) {
  table()[std::move(name)] = std::move(fn);
  return true;
}

const CommandFn* findCommand(const std::string& name) {
  auto it = table().find(name);
  return it == table().end() ? nullptr : &it->second;
}

}  // namespace engine::automation
