#include "engine/physics/PhysicsSystem.h"

#include "engine/physics/detail/Dispatcher.h"
#include "engine/physics/detail/PhysicsImpl.h"

namespace engine {

using namespace detail;

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<detail::PhysicsImpl>()) {}
PhysicsSystem::~PhysicsSystem() = default;

Vec3 PhysicsSystem::gravity() const { return impl_->gravity; }
void PhysicsSystem::setGravity(Vec3 g) {
  impl_->gravity = g;
  if (!impl_->sim.exists()) return;
  impl_->sim.dynamics->setGravity(toBt(g));
  for (auto& b : impl_->bodies.bodies)
    if (b->body && b->rb->useGravity()) {
      b->body->setGravity(toBt(g));
      b->body->activate(true);
    }
}

void PhysicsSystem::subscribe(Component& owner, PhysicsStepListener& hooks) { impl_->listeners.add(owner, hooks); }
void PhysicsSystem::removeListener(const PhysicsStepListener& listener) { impl_->listeners.remove(listener); }

// ---------------- components coming and going ----------------

void PhysicsSystem::colliderEnabled(Collider& c) {
  if (c.rec_) return;
  impl_->ensureSimulation();
  impl_->bodies.addCollider(c);
}

void PhysicsSystem::colliderDisabled(Collider& c) {
  if (!c.rec_) return;
  PhysicsImpl& m = *impl_;
  ColliderRec& r = *c.rec_;
  StepEvents exits;
  m.triggers.forget(r.id, m.bodies, exits.triggers);
  m.contacts.forget(r.id);
  m.bodies.dropCollider(r);
  // The leave messages go out now, while both objects are still there.
  dispatch(exits, m.triggers);
}

void PhysicsSystem::bodyEnabled(RigidBody& b) {
  if (b.rec_) return;
  impl_->ensureSimulation();
  impl_->bodies.addBody(b);
}

void PhysicsSystem::bodyDisabled(RigidBody& b) {
  if (b.rec_) impl_->bodies.dropBody(*b.rec_);
}

void PhysicsSystem::bodyChanged(RigidBody& b) { impl_->bodies.bodyChanged(b); }

void PhysicsSystem::componentDestroyed(Component& c) {
  if (auto* col = dynamic_cast<Collider*>(&c)) colliderDisabled(*col);
  if (auto* rb = dynamic_cast<RigidBody*>(&c)) bodyDisabled(*rb);
}

void PhysicsSystem::objectDestroyed(GameObject& o) {
  for (auto& c : o.components()) componentDestroyed(*c);
}

// Still colliders' objects are watched: a move of one (or of anything else watched) has the next
// step look at every watched collider's version again.
void PhysicsSystem::watchedObjectMoved(GameObject&) { impl_->bodies.watchedMoved = true; }

void PhysicsSystem::sync() { impl_->bodies.sync(); }

// ---------------- the step ----------------

void PhysicsSystem::physicsStep(double dt) {
  PhysicsImpl& m = *impl_;
  if (!m.sim.exists()) return;
  m.bodies.sync();
  m.listeners.beginPass();
  m.listeners.each([&](PhysicsStepListener& l) { l.prePhysicsStep(dt); });
  m.bodies.rememberPoses();
  m.sim.dynamics->stepSimulation(btScalar(dt), 0, btScalar(dt));
  m.bodies.writeBack();
  m.listeners.each([&](PhysicsStepListener& l) { l.postPhysicsStep(dt); });
  m.listeners.endPass();

  m.events.clear();
  m.triggers.detect(m.bodies, m.events.triggers);
  m.contacts.detect(m.bodies, m.events.contacts);
  if (m.events.empty()) return;
  // Delivered from a list of its own (its storage handed back afterwards), so nothing a
  // handler sets off can touch the list being delivered.
  StepEvents delivering;
  std::swap(delivering, m.events);
  dispatch(delivering, m.triggers);
  delivering.clear();
  if (m.events.empty()) std::swap(delivering, m.events);
}

// ---------------- the way in for the vehicles ----------------

namespace detail {
btDiscreteDynamicsWorld* bulletWorld(PhysicsSystem& s) {
  s.impl().ensureSimulation();
  return s.impl().sim.dynamics.get();
}

btRigidBody* bulletBody(RigidBody& b) { return Bodies::simulationBody(b); }
std::uint64_t bodySerial(RigidBody& b) { return Bodies::simulationBody(b) ? b.rec_->serial : 0; }
std::uint64_t currentBodySerial(const RigidBody& b) { return b.rec_ ? b.rec_->serial : 0; }
}  // namespace detail

}  // namespace engine
