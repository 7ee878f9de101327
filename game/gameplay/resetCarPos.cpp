#include "game/gameplay/resetCarPos.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"

namespace game {

void resetCarPos::start() { tempposition = transform().position(); }

void resetCarPos::onTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag("respawn")) return;
  // Moving the transform teleports the body there; the physics keeps its velocity.
  transform().setPosition(tempposition);
}

KESTREL_REGISTER(resetCarPos) { r.field("tempposition", &resetCarPos::tempposition); }

}  // namespace game
