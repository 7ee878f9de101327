#pragma once
// The physics service of a world (world.system<PhysicsSystem>()): owns the simulation,
// created on first use when the first collider or rigid body wakes. Each fixed step it
//   1. pushes moved or teleported objects into the simulation and runs the step listeners'
//      pre-step hooks (vehicles apply their wheels' forces there),
//   2. advances the simulation once by the fixed step,
//   3. writes the bodies' poses back to their transforms and runs the post-step hooks,
//   4. fills the step's events: which colliders entered or left triggers (a fast body is
//      swept against triggers, so it cannot skip a thin one) and which pairs began touching,
//   5. hands them to the one dispatcher, which delivers onTriggerEnter / onTriggerExit /
//      onCollisionEnter to the components on each collider's object and on its rigid body's
//      object. Game code never runs inside the simulation, and may destroy or move objects.
// A collider that is destroyed, hidden or disabled while inside a trigger leaves it at once.
//
// The parts live in their own files: shapes (detail/Shapes), colliders and bodies in the
// simulation (detail/Bodies), trigger occupancy (detail/Triggers), touching pairs
// (detail/Contacts), delivery (detail/Dispatcher), step listeners (detail/StepListeners) and
// casts (Queries).
#include <concepts>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Queries.h"

namespace engine {

class Collider;
class RigidBody;
namespace detail {
struct PhysicsImpl;
}

// Engine components that must act on bodies right before and after each simulation step
// (vehicles apply their wheels' forces there). The physics holds each listener by weak
// reference to its component: one that is destroyed (or is being destroyed) is never called,
// even when its component forgot to unsubscribe, and one destroyed or unsubscribed by another
// listener's hook during a pass is skipped without skipping the listeners after it. A
// listener that stays subscribed while its component is disabled is still called (a parked
// car keeps its brakes on); its own hook decides what a disabled component does.
class PhysicsStepListener {
 public:
  virtual ~PhysicsStepListener() = default;
  virtual void prePhysicsStep(double dt) = 0;
  virtual void postPhysicsStep(double dt) {}
};

class PhysicsSystem : public System {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;
  int order() const override { return -100; }

  void physicsStep(double dt) override;
  void objectDestroyed(GameObject& o) override;
  void watchedObjectMoved(GameObject& o) override;
  void componentDestroyed(Component& c) override;

  Vec3 gravity() const;
  void setGravity(Vec3 g);

  // The casts of Queries.h, in this world.
  std::vector<RaycastHit> sphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance);
  bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit = nullptr);

  // Subscribes a component's step hooks, in order of subscription; subscribing it again
  // changes nothing. Listeners added during a pass are called from the next step on.
  template <class T>
  requires std::derived_from<T, Component> && std::derived_from<T, PhysicsStepListener>
  void addListener(T& listener) {
    subscribe(static_cast<Component&>(listener), static_cast<PhysicsStepListener&>(listener));
  }
  // Ends a subscription at once, even in the middle of a pass; unknown listeners are ignored.
  void removeListener(const PhysicsStepListener& listener);

  // ---- engine internals (colliders, bodies, vehicles) ----
  void colliderEnabled(Collider& c);
  void colliderDisabled(Collider& c);
  void bodyEnabled(RigidBody& b);
  void bodyDisabled(RigidBody& b);
  void bodyChanged(RigidBody& b);  // mass, kinematic flag, constraints ...
  // Brings the simulation up to date with the scene (new colliders, moved objects).
  void sync();
  detail::PhysicsImpl& impl() { return *impl_; }

 private:
  void subscribe(Component& owner, PhysicsStepListener& hooks);
  std::unique_ptr<detail::PhysicsImpl> impl_;
};

}  // namespace engine
