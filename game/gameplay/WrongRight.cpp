/*
 * Switches a rigid body's rotation constraints as its object passes "Fix" volumes; the latest
 * enter or exit alone decides the state.
 */
#include "game/gameplay/WrongRight.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace game {

void WrongRight::awake() {
  if (!instance.live()) instance = this;
}

// Tries the component's own object before its parents. The result is null when neither has a body,
// and both callers then change nothing.
engine::RigidBody* WrongRight::body() const {
  if (auto* rb = getComponent<engine::RigidBody>()) return rb;
  return getComponentInParent<engine::RigidBody>();
}

void WrongRight::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().compareTag("Fix")) SaveRotation();
}

void WrongRight::onTriggerExit(engine::Collider& other) {
  if (other.gameObject().compareTag("Fix")) FixRotation();
}

void WrongRight::SaveRotation() {
  if (auto* rb = body()) rb->setConstraints(engine::RigidbodyConstraints::None);
}

void WrongRight::FixRotation() {
  if (auto* rb = body()) rb->setConstraints(engine::RigidbodyConstraints::FreezeRotationY);
}

KESTREL_REGISTER(WrongRight) { r.op(MEMBER(SaveRotation)).op(MEMBER(FixRotation)); }

}  // namespace game
