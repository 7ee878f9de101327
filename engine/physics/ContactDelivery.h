#pragma once
// Who hears of a contact, and in which order: the one rule behind the physics' messages after a
// step (detail/Dispatcher.cpp) and the scenario command `contact`.
//
// A contact has two sides. A side hears it on its collider's object and then, when the collider
// moves with a rigid body on another object (a car's colliders on its child "Colliders"), on the
// body's object: every component the object holds when it is told (a handler may add some), in
// their order; a hidden or destroyed object and a destroyed component hear nothing. Each side
// hears of the other side's collider, so a side without one is heard of by nobody.
//
// A trigger entered or left is told to the trigger's side first, then to the other side. A
// collision begun is told to its first side, then, while `stillInContact` says so (no handler
// of the first side hid, disabled or destroyed either collider), to the second, with the
// relative velocity and the normal turned round.
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider;

struct ContactSide {
  Ref<GameObject> object;      // the collider's object
  Ref<GameObject> bodyObject;  // the object of the rigid body the collider moves with; empty: none
  Ref<Collider> collider;      // what the other side hears of
};

// The side of a collider that moves with the rigid body on `bodyObject` (empty: none).
ContactSide sideOf(Collider& collider, const Ref<GameObject>& bodyObject);

void tellTriggerEnter(const ContactSide& trigger, const ContactSide& other);
void tellTriggerExit(const ContactSide& trigger, const ContactSide& other);
// relativeVelocity is the first side's against the second's, normal points from the second
// side towards the first; point is where they touch.
void tellCollisionEnter(const ContactSide& first, const ContactSide& second, Vec3 relativeVelocity, Vec3 point,
                        Vec3 normal, const std::function<bool()>& stillInContact);

}  // namespace engine
