/*
 * Turns the events gathered by a step into hook calls on components. dispatch() passes each event
 * to a deliver() overload, which decides whether it still holds and calls sendBothObjects() for
 * each side; sendTo() then walks one object's components. Handlers run in between, so
 * registration, occupancy and active state are looked up at delivery rather than taken from the
 * event.
 */
#include "engine/physics/detail/Dispatcher.h"

#include "engine/physics/Collider.h"
#include "engine/physics/detail/Triggers.h"

namespace engine::detail {

namespace {

template <class Fn>
void sendTo(GameObject* o, Fn&& fn) {
  if (!o || o->destroyed() || !o->activeInHierarchy()) return;
  auto comps = o->components();  // handlers may add components
  // Tested for each component in turn, since a handler earlier in this loop may have destroyed a
  // later one.
  for (auto& c : comps)
    if (!c->destroyed()) fn(*c);
}

template <class Fn>
void sendBothObjects(Collider& self, const Ref<GameObject>& bodyObj, Fn&& fn) {
  GameObject* own = &self.gameObject();
  sendTo(own, fn);
  GameObject* b = bodyObj.get();
  if (b && b != own) sendTo(b, fn);
}

// Still known to the physics (not hidden, disabled or destroyed since the event was made).
bool registered(const std::shared_ptr<Component>& c) { return static_cast<Collider*>(c.get())->physicsId() != 0; }

void deliver(const TriggerEvent& e, const TriggerOccupancy& occupancy) {
  auto* t = static_cast<Collider*>(e.trigger.get());
  auto* o = static_cast<Collider*>(e.other.get());
  if (e.type == TriggerEvent::Enter) {
    if (!registered(e.trigger) || !registered(e.other)) return;
    // A quick crossing is already over when it is delivered, so its pair is not looked up; the
    // test would drop it.
    if (!e.crossing && !occupancy.inside(e.key)) return;
    sendBothObjects(*t, e.triggerBody, [&](Component& c) { c.onTriggerEnter(*o); });
    sendBothObjects(*o, e.otherBody, [&](Component& c) { c.onTriggerEnter(*t); });
  } else {
    // Leaves skip the registration test, so a collider disabled since the event was made does not
    // cost the other side its exit.
    sendBothObjects(*t, e.triggerBody, [&](Component& c) { c.onTriggerExit(*o); });
    sendBothObjects(*o, e.otherBody, [&](Component& c) { c.onTriggerExit(*t); });
  }
}

void deliver(const ContactEvent& e) {
  if (!registered(e.a) || !registered(e.b)) return;
  auto* a = static_cast<Collider*>(e.a.get());
  auto* b = static_cast<Collider*>(e.b.get());
  Collision ca;
  ca.collider = Ref<Collider>(b);
  ca.gameObject = Ref<GameObject>(&b->gameObject());
  ca.relativeVelocity = e.relativeVelocity;
  ca.point = e.point;
  ca.normal = e.normal;
  sendBothObjects(*a, e.aBody, [&](Component& c) { c.onCollisionEnter(ca); });
  // The handlers just run for the first side may have unregistered either collider.
  if (!registered(e.a) || !registered(e.b)) return;
  Collision cb = ca;
  cb.collider = Ref<Collider>(a);
  cb.gameObject = Ref<GameObject>(&a->gameObject());
  // The second side gets the mirror image: (2, 0, 0) becomes (-2, 0, 0), and the normal flips as
  // well, while the point is shared.
  cb.relativeVelocity = -e.relativeVelocity;
  cb.normal = -e.normal;
  sendBothObjects(*b, e.bBody, [&](Component& c) { c.onCollisionEnter(cb); });
}

}  // namespace

void dispatch(const StepEvents& events, const TriggerOccupancy& occupancy) {
  for (const TriggerEvent& e : events.triggers) deliver(e, occupancy);
  for (const ContactEvent& e : events.contacts) deliver(e);
}

}  // namespace engine::detail
