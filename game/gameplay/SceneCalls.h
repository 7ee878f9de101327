#pragma once
// Calls into components that other parts of the game own, found in the scene by their
// registered type name. A missing component means the scene does not hold that feature:
// the call then does nothing.
#include <string_view>

#include "engine/core/Value.h"

namespace game {

// Calls op on the first component of typeName in the scene; false when there is none.
bool callFirst(std::string_view typeName, std::string_view op, const engine::ValueList& args = {});
// Reads a field of the first component of typeName; none when there is no such component.
engine::Value readFirst(std::string_view typeName, std::string_view field);

}  // namespace game
