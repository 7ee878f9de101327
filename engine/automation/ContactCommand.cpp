// The scenario command `contact TYPE enter|leave|collide TAG`: delivers to the object carrying
// the first component of TYPE what the physics delivers after a step: a trigger entered
// (onTriggerEnter) or left (onTriggerExit), or a collision begun (onCollisionEnter), with a
// temporary object tagged TAG. As in the physics, the message reaches every component on that
// object and, when its rigid body sits on another object (a car's colliders on its child
// "Colliders"), on the rigid body's object too; a hidden object gets nothing, so the command
// fails for one.
//
// The temporary object, named "contact TAG", stands at the receiver's position with a bare
// collider (a trigger for enter and leave, solid for collide) that never reaches the physics
// world. It is destroyed at the end of the next frame, so a reference a component keeps to it
// reads empty from then on. A collision's relative velocity is the receiver's rigid body's
// velocity (the other side stands still), its point the receiver's position and its normal up.
#include "engine/automation/Arguments.h"
#include "engine/automation/Commands.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine::automation {
namespace {

template <class Fn>
void sendTo(GameObject* o, Fn&& fn) {
  if (!o || o->destroyed() || !o->activeInHierarchy()) return;
  auto comps = o->components();  // handlers may add components
  for (auto& c : comps)
    if (!c->destroyed()) fn(*c);
}

bool checkContact(const Args& a, std::string& why) {
  if (!types::find(a[0])) return why = "unknown component type '" + a[0] + "'", false;
  if (!oneOf(a[1], {"enter", "leave", "collide"}, why)) return false;
  if (a[2].empty()) return why = "contact needs a tag", false;
  return true;
}

int contact(World& w, const Args& a, std::string& message) {
  Component* target = w.findByTypeName(a[0]);
  if (!target) return message = "no component " + a[0] + " for a contact", kFailed;
  GameObject* own = &target->gameObject();
  if (!own->activeInHierarchy())
    return message = "\"" + own->name() + "\" (" + a[0] + ") is hidden: no contact reaches it", kFailed;
  RigidBody* body = own->getComponentInParent<RigidBody>();
  GameObject* bodyObject = body ? &body->gameObject() : nullptr;
  const Ref<GameObject> ownRef(own), bodyRef(bodyObject);

  GameObject& other = w.createObject("contact " + a[2]);
  other.setTag(a[2]);
  other.transform().setPosition(own->transform().position());
  Collider& collider = other.addComponent<Collider>();
  collider.isTrigger = a[1] != "collide";
  const Ref<Collider> otherCollider(&collider);
  const Ref<GameObject> otherRef(&other);

  // Handlers may destroy or hide either side: every step looks again through weak references.
  auto deliver = [&](auto&& fn) {
    GameObject* o = ownRef.get();
    sendTo(o, fn);
    GameObject* b = bodyRef.get();
    if (b && b != o) sendTo(b, fn);
  };
  if (a[1] == "collide") {
    Collision c;
    c.collider = otherCollider;
    c.gameObject = otherRef;
    c.relativeVelocity = body ? body->velocity() : Vec3(0, 0, 0);
    c.point = own->transform().position();
    c.normal = Vec3(0, 1, 0);
    deliver([&](Component& r) { r.onCollisionEnter(c); });
  } else {
    const bool enter = a[1] == "enter";
    deliver([&](Component& r) {
      if (Collider* col = otherCollider.get()) enter ? r.onTriggerEnter(*col) : r.onTriggerExit(*col);
    });
  }
  if (GameObject* o = otherRef.get()) w.destroy(o);
  return kOk;
}

[[maybe_unused]] const bool kRegistered =
    addCommand({.name = "contact", .minArgs = 3, .maxArgs = 3, .check = checkContact, .run = contact});

}  // namespace
}  // namespace engine::automation
