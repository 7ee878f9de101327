#pragma once
// Engine-internal: everything behind a PhysicsSystem, one part per idea.
#include "engine/physics/detail/Bodies.h"
#include "engine/physics/detail/BulletBridge.h"
#include "engine/physics/detail/Contacts.h"
#include "engine/physics/detail/Events.h"
#include "engine/physics/detail/Simulation.h"
#include "engine/physics/detail/StepListeners.h"
#include "engine/physics/detail/Triggers.h"

namespace engine::detail {

struct PhysicsImpl {
  Vec3 gravity{0, -9.81f, 0};
  Simulation sim;      // the simulation's own objects
  Bodies bodies{sim};  // colliders and rigid bodies in the simulation (gone before it)
  TriggerOccupancy triggers;
  ContactPairs contacts;
  StepEvents events;  // filled by a step, handed to the dispatcher after it
  StepListeners listeners;

  void ensureSimulation() { sim.ensure(toBt(gravity)); }
};

}  // namespace engine::detail
