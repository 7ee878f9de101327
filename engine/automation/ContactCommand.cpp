// The scenario command `contact TYPE enter|leave|collide TAG`: delivers to the object carrying
// the first component of TYPE what the physics delivers after a step: a trigger entered
// (onTriggerEnter) or left (onTriggerExit), or a collision begun (onCollisionEnter), with a
// temporary object tagged TAG. Both sides hear it by the physics' own delivery rule
// (engine/physics/ContactDelivery.h): the receiver's side is its object and, when its rigid
// body sits on another object (a car's colliders on its child "Colliders"), the rigid body's
// object; the other side is the temporary object. A hidden receiver gets nothing, so the
// command fails for one.
//
// The temporary object, named "contact TAG", stands at the receiver's position with a bare
// collider (a trigger for enter and leave, solid for collide) that never reaches the physics
// world: it is the trigger of an enter or a leave, so it hears first, and the second side of a
// collision, after the receiver. What it hears of is the receiver's collider: the first one on
// the receiver's object or below it; a receiver without any is heard of by nobody, and still
// hears the contact itself. The temporary object is destroyed at the end of the next frame, so
// a reference a component keeps to it reads empty from then on. A collision's relative
// velocity is the receiver's rigid body's velocity (the other side stands still), its point the
// receiver's position and its normal up.
#include "engine/automation/Arguments.h"
#include "engine/automation/Commands.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactDelivery.h"
#include "engine/physics/RigidBody.h"

namespace engine::automation {
namespace {

bool checkContact(const Args& a, std::string& why) {
  if (!types::find(a[0])) return why = "unknown component type '" + a[0] + "'", false;
  if (!oneOf(a[1], {"enter", "leave", "collide"}, why)) return false;
  if (a[2].empty()) return why = "contact needs a tag", false;
  return true;
}

// Still taking part: not destroyed, hidden or disabled by a handler.
bool present(const Ref<Collider>& c) {
  const Collider* p = c.get();
  return p && !p->destroyed() && p->isActiveAndEnabled();
}

int contact(World& w, const Args& a, std::string& message) {
  Component* target = w.findByTypeName(a[0]);
  if (!target) return message = "no component " + a[0] + " for a contact", kFailed;
  GameObject* own = &target->gameObject();
  if (!own->activeInHierarchy())
    return message = "\"" + own->name() + "\" (" + a[0] + ") is hidden: no contact reaches it", kFailed;
  RigidBody* body = own->getComponentInParent<RigidBody>();
  const ContactSide receiver{Ref<GameObject>(own), Ref<GameObject>(body ? &body->gameObject() : nullptr),
                             Ref<Collider>(own->getComponentInChildren<Collider>())};

  GameObject& other = w.createObject("contact " + a[2]);
  other.setTag(a[2]);
  other.transform().setPosition(own->transform().position());
  Collider& collider = other.addComponent<Collider>();
  collider.isTrigger = a[1] != "collide";
  const ContactSide temporary = sideOf(collider, {});

  if (a[1] == "collide") {
    tellCollisionEnter(receiver, temporary, body ? body->velocity() : Vec3(0, 0, 0), own->transform().position(),
                       Vec3(0, 1, 0), [&] { return present(receiver.collider) && present(temporary.collider); });
  } else if (a[1] == "enter") {
    tellTriggerEnter(temporary, receiver);
  } else {
    tellTriggerExit(temporary, receiver);
  }
  if (GameObject* o = temporary.object.get()) w.destroy(o);
  return kOk;
}

[[maybe_unused]] const bool kRegistered =
    addCommand({.name = "contact", .minArgs = 3, .maxArgs = 3, .check = checkContact, .run = contact});

}  // namespace
}  // namespace engine::automation
