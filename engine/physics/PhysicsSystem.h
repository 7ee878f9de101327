#pragma once
// The physics service of a world (world.system<PhysicsSystem>()): owns the simulation,
// created on first use when the first collider or rigid body wakes. Each fixed step it
//   1. pushes moved or teleported objects into the simulation and runs the step hooks
//      (vehicles apply their wheels' forces there),
//   2. advances the simulation once by the fixed step,
//   3. writes the bodies' poses back to their transforms,
//   4. works out which collider pairs began touching and which entered or left triggers
//      (a fast body is swept against triggers, so it cannot skip a thin one), and then,
//      outside the simulation, delivers onCollisionEnter / onTriggerEnter / onTriggerExit
//      to the components on each collider's object and on its rigid body's object.
// A collider that is destroyed, hidden or disabled while inside a trigger leaves it at once.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class Collider;
class RigidBody;
namespace detail {
struct PhysicsImpl;
}

struct RaycastHit {
  Ref<Collider> collider;
  Ref<GameObject> gameObject;
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0};
  float distance = 0;
};

// Engine code that must act on bodies right before and after each simulation step.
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
  void componentDestroyed(Component& c) override;

  Vec3 gravity() const;
  void setGravity(Vec3 g);

  // Every collider the sphere would touch moving from origin along direction over
  // maxDistance (those it overlaps at the start at distance 0), nearest first, ties by
  // collider id. Triggers are included.
  std::vector<RaycastHit> sphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance);
  bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit = nullptr);

  void addListener(PhysicsStepListener* l);
  void removeListener(PhysicsStepListener* l);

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
  std::unique_ptr<detail::PhysicsImpl> impl_;
};

namespace physics {
// The current world's physics.
std::vector<RaycastHit> sphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance);
bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit = nullptr);
}  // namespace physics

}  // namespace engine
