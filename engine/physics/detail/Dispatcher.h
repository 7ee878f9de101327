#pragma once
// Engine-internal: the one place where the physics' events become the components' hooks
// (onTriggerEnter, onTriggerExit, onCollisionEnter), after the simulation step and outside it,
// so handlers may destroy, hide or move anything. Who hears each message, and in which order,
// is the contact delivery rule (engine/physics/ContactDelivery.h), which the scenario command
// `contact` follows too.
//
// An event whose collider left the physics meanwhile (a handler before it hid or destroyed it,
// which delivered that collider's leaves at once) is dropped, and so is an enter whose pair is
// no longer inside; a collision already told to one side is not told to the other once either
// collider is gone.
#include "engine/physics/detail/Events.h"

namespace engine::detail {

class TriggerOccupancy;

void dispatch(const StepEvents& events, const TriggerOccupancy& occupancy);

}  // namespace engine::detail
