/*
 * Turns one contact into handler calls on the components of both sides. The tell functions pick
 * which side is told and which collider it hears of; tellSide then picks the objects and
 * tellObject their components. Handlers run in between and may hide or destroy things, so
 * conditions are tested at each stage, not once at the start.
 */
#include "engine/physics/ContactDelivery.h"

#include "engine/physics/Collider.h"

namespace engine {
namespace {

template <class Fn>
void tellObject(GameObject* o, Fn&& fn) {
  if (!o || o->destroyed() || !o->activeInHierarchy()) return;
  auto comps = o->components();  // handlers may add components
  for (auto& c : comps)
    if (!c->destroyed()) fn(*c);
}

template <class Fn>
void tellSide(const ContactSide& side, Fn&& fn) {
  GameObject* own = side.object.get();
  tellObject(own, fn);
  // Looked up after the first object's handlers have run, so it reflects what they did to the
  // body's object.
  GameObject* b = side.bodyObject.get();
  // With collider and body on one object, a second call would run the same handlers twice.
  if (b && b != own) tellObject(b, fn);
}

template <class Hook>
void tellTrigger(const ContactSide& trigger, const ContactSide& other, Hook hook) {
  if (Collider* o = other.collider.get()) tellSide(trigger, [&](Component& c) { (c.*hook)(*o); });
  if (Collider* t = trigger.collider.get()) tellSide(other, [&](Component& c) { (c.*hook)(*t); });
}

}  // namespace

ContactSide sideOf(Collider& collider, const Ref<GameObject>& bodyObject) {
  return {Ref<GameObject>(&collider.gameObject()), bodyObject, Ref<Collider>(&collider)};
}

void tellTriggerEnter(const ContactSide& trigger, const ContactSide& other) {
  tellTrigger(trigger, other, &Component::onTriggerEnter);
}

void tellTriggerExit(const ContactSide& trigger, const ContactSide& other) {
  tellTrigger(trigger, other, &Component::onTriggerExit);
}

void tellCollisionEnter(const ContactSide& first, const ContactSide& second, Vec3 relativeVelocity, Vec3 point,
                        Vec3 normal, const std::function<bool()>& stillInContact) {
  Collision toFirst;
  toFirst.collider = second.collider;
  toFirst.gameObject = second.object;
  toFirst.relativeVelocity = relativeVelocity;
  toFirst.point = point;
  toFirst.normal = normal;
  if (toFirst.collider.live()) tellSide(first, [&](Component& c) { c.onCollisionEnter(toFirst); });
  if (!stillInContact()) return;
  // The point is shared; the directions flip. A relative velocity of (0, 0, 10) for the first side
  // reaches the second as (0, 0, -10).
  Collision toSecond = toFirst;
  toSecond.collider = first.collider;
  toSecond.gameObject = first.object;
  toSecond.relativeVelocity = -relativeVelocity;
  toSecond.normal = -normal;
  if (toSecond.collider.live()) tellSide(second, [&](Component& c) { c.onCollisionEnter(toSecond); });
}

}  // namespace engine
