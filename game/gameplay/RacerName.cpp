/*
 * Resolves a car object's name to the name shown to players, falling back to the object name at
 * each missing step.
 */
#include "game/gameplay/RacerName.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace game {

std::string RacerName::shownFor(const engine::World& world, const std::string& objectName) {
  if (objectName.empty()) return objectName;
  // Inactive cars are searched too, so a car switched off keeps its shown name.
  const engine::GameObject* car = world.findIncludingInactive(objectName);
  const RacerName* name = car ? car->getComponent<RacerName>() : nullptr;
  return name && !name->displayName.empty() ? name->displayName : objectName;
}

KESTREL_REGISTER(RacerName) { r.field(MEMBER(displayName)); }

}  // namespace game
