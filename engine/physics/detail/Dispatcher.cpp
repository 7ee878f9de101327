/*
 * Turns the events of one finished step into calls on the two sides of each pair. Triggers go
 * first, then contacts, and enters and collisions are checked against the colliders' state at
 * delivery, because an earlier handler may have changed it.
 */
#include "engine/physics/detail/Dispatcher.h"

#include "engine/physics/Collider.h"
#include "engine/physics/ContactDelivery.h"
#include "engine/physics/detail/Triggers.h"

namespace engine::detail {

namespace {

// Still known to the physics (not hidden, disabled or destroyed since the event was made).
bool registered(const std::shared_ptr<Component>& c) { return static_cast<Collider*>(c.get())->physicsId() != 0; }

void deliver(const TriggerEvent& e, const TriggerOccupancy& occupancy) {
  // The event's shared pointers keep both colliders allocated, so they can be read even after a
  // handler destroyed one.
  const ContactSide trigger = sideOf(*static_cast<Collider*>(e.trigger.get()), e.triggerBody);
  const ContactSide other = sideOf(*static_cast<Collider*>(e.other.get()), e.otherBody);
  if (e.type == TriggerEvent::Enter) {
    if (!registered(e.trigger) || !registered(e.other)) return;
    // A crossing pair is never stored in the occupancy, so inside() would wrongly drop its enter.
    if (!e.crossing && !occupancy.inside(e.key)) return;
    tellTriggerEnter(trigger, other);
  } else {
    tellTriggerExit(trigger, other);
  }
}

void deliver(const ContactEvent& e) {
  if (!registered(e.a) || !registered(e.b)) return;
  tellCollisionEnter(sideOf(*static_cast<Collider*>(e.a.get()), e.aBody),
                     sideOf(*static_cast<Collider*>(e.b.get()), e.bBody), e.relativeVelocity, e.point, e.normal,
                     [&] { return registered(e.a) && registered(e.b); });
}

}  // namespace

void dispatch(const StepEvents& events, const TriggerOccupancy& occupancy) {
  for (const TriggerEvent& e : events.triggers) deliver(e, occupancy);
  for (const ContactEvent& e : events.contacts) deliver(e);
}

}  // namespace engine::detail
