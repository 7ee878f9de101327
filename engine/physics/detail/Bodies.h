#pragma once
// Engine-internal: the simulation's objects for the scene's colliders and rigid bodies, kept
// in step with the components. Colliders on a rigid body (its object or a child) become the
// children of the body's compound shape; the rest are static objects or triggers, which the
// simulation never moves (their bounds are refreshed here when code moves them).
//
// Before a step, sync() brings in everything code changed since the last one: new or removed
// colliders and bodies, edited shape values, moved or teleported objects, changed body
// properties. After it, writeBack() puts the bodies' poses on their transforms.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/detail/Records.h"
#include "engine/physics/detail/Simulation.h"

namespace engine::detail {

struct Bodies {
  explicit Bodies(Simulation& sim) : sim(sim) {}
  ~Bodies();
  Bodies(const Bodies&) = delete;
  Bodies& operator=(const Bodies&) = delete;

  Simulation& sim;
  std::vector<std::unique_ptr<ColliderRec>> colliders;  // in id order
  std::unordered_map<std::uint32_t, ColliderRec*> byId;
  std::vector<ColliderRec*> triggers;  // in id order
  std::vector<std::unique_ptr<BodyRec>> bodies;
  // The static colliders (meshes too) and the triggers, each by its world bounds, apart from
  // the simulation's broadphase: wheel rays look among the solids only (SolidRays.h), the
  // trigger pass among the triggers only.
  btDbvt solidTree;
  btDbvt triggerTree;
  bool structureDirty = false;
  // Set when a watched object (or an ancestor) was written: the next sync() looks at the
  // watched colliders' versions too. Starts set so nothing is missed before the first look.
  bool watchedMoved = true;
  // Steps a static collider or trigger keeps still before its object is watched for moves.
  static constexpr std::uint16_t kSettleSteps = 30;

  // Registering and forgetting components (a component is registered at most once).
  void addCollider(Collider& c);
  void dropCollider(ColliderRec& r);  // out of the simulation, the record gone
  void addBody(RigidBody& b);
  void dropBody(BodyRec& b);
  void bodyChanged(RigidBody& b);  // mass, kinematic flag, constraints ...

  ColliderRec* find(std::uint32_t id) const {
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
  }
  // The collider behind a simulation object (a body's compound child by index).
  ColliderRec* colliderOf(const btCollisionObject* o, int childIndex) const;

  void sync();
  void syncStructure();
  // Around the simulation step: poses and velocities before it, then the poses written back.
  void rememberPoses();
  void writeBack();

  // The body's simulation object, brought up to date; null when it is not in the world.
  static btRigidBody* simulationBody(RigidBody& b);

 private:
  static BodyRec* bodyFor(const Collider& c);
  void build(ColliderRec& r);
  void unbuild(ColliderRec& r);
  static void unwatch(ColliderRec& r);

 public:
  // Files a static collider or trigger in its tree at its current bounds (aabbMin, aabbMax).
  void file(ColliderRec& r);
  // Rebuilds the trees once leaves were added (sync() does, before each step).
  void balanceTrees();
  static constexpr int kTreeGroup = 8;  // leaves paired bottom-up in a rebuild, at most
  bool treesGrown = false;

 private:
  btTransform bodyFrame(const BodyRec& b) const;
  void applyProps(BodyRec& b);
  void rebuildBody(BodyRec& b);
  std::uint32_t nextId_ = 1;
};

}  // namespace engine::detail
