#pragma once
// Engine-internal: the simulation's own objects (collision setup, broadphase, solver and the
// dynamics world), made on first use.
#include <btBulletDynamicsCommon.h>

#include <memory>

namespace engine::detail {

struct Simulation {
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics;

  bool exists() const { return dynamics != nullptr; }

  void ensure(const btVector3& gravity) {
    if (dynamics) return;
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics =
        std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    dynamics->setGravity(gravity);
    // Static colliders and triggers get their bounds refreshed when they move, not every step.
    dynamics->setForceUpdateAllAabbs(false);
  }
};

}  // namespace engine::detail
