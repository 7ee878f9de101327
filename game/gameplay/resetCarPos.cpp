#include "game/gameplay/resetCarPos.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicles/VehicleController.h"

namespace game {

void resetCarPos::start() {
  tempposition = transform().position();
  startRotation_ = transform().rotation();
}

void resetCarPos::onTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag("respawn")) return;
  if (!restoresStart) {
    // Moving the transform teleports the body there; the physics keeps its velocity.
    transform().setPosition(tempposition);
    return;
  }
  transform().setPositionAndRotation(tempposition, startRotation_);
  if (auto* vehicle = getComponent<engine::VehicleController>())
    vehicle->reset();  // upright on the ground, at rest
  else if (auto* rb = getComponent<engine::RigidBody>()) {
    rb->setVelocity(engine::Vec3(0));
    rb->setAngularVelocity(engine::Vec3(0));
  }
}

KESTREL_REGISTER(resetCarPos) { r.field(MEMBER(tempposition)).field(MEMBER(restoresStart)); }

}  // namespace game
