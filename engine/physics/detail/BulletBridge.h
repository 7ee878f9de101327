#pragma once
// Engine-internal: what the physics' own files share of the simulation: conversions, collision
// groups, the nearest-ray test and the way to a body's simulation object. Only engine/physics
// sees it (the build gives no other engine folder physics' detail/); the rest of the engine
// and the game see Collider, RigidBody, PhysicsSystem, Queries and WheelRig.
#include <btBulletDynamicsCommon.h>

#include <cstdint>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"

namespace engine::detail {

inline btVector3 toBt(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 toVec(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion toBt(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat toQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// Collision filter groups. Triggers pair with nothing in the simulation (the physics
// system tests them itself); queries (casts) see everything.
enum : int { kBodyGroup = 1, kStaticGroup = 2, kTriggerGroup = 64, kQueryGroup = 128 };
// What a simulation object's user index says its user pointer is.
enum : int { kColliderObject = 1, kBodyObject = 2 };

// The nearest ray hit, skipping one object. Boxes are hit exactly (the general convex ray
// test loses precision on boxes much larger than the ray, such as a ground slab).
struct NearestRayHit : btCollisionWorld::ClosestRayResultCallback {
  const btCollisionObject* skip = nullptr;
  NearestRayHit(const btVector3& from, const btVector3& to, int group, int mask, const btCollisionObject* skipObject)
      : ClosestRayResultCallback(from, to), skip(skipObject) {
    m_collisionFilterGroup = group;
    m_collisionFilterMask = mask;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == skip || !ClosestRayResultCallback::needsCollision(proxy)) return false;
    if (o->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      const_cast<NearestRayHit*>(this)->hitBox(o);
      return false;
    }
    return true;
  }
  void hitBox(const btCollisionObject* o) {
    const btTransform& t = o->getWorldTransform();
    btVector3 h = static_cast<const btBoxShape*>(o->getCollisionShape())->getHalfExtentsWithMargin();
    btVector3 a = t.invXform(m_rayFromWorld), b = t.invXform(m_rayToWorld);
    btVector3 d = b - a;
    btScalar enter = 0, leave = 1;
    int axis = -1;
    btScalar sign = 0;
    for (int i = 0; i < 3; ++i) {
      if (btFabs(d[i]) < btScalar(1e-9)) {
        if (a[i] < -h[i] || a[i] > h[i]) return;
        continue;
      }
      btScalar t0 = (-h[i] - a[i]) / d[i], t1 = (h[i] - a[i]) / d[i];
      btScalar s = -1;
      if (t0 > t1) {
        std::swap(t0, t1);
        s = 1;
      }
      if (t0 > enter) {
        enter = t0;
        axis = i;
        sign = s;
      }
      if (t1 < leave) leave = t1;
      if (enter > leave) return;
    }
    if (enter >= m_closestHitFraction) return;
    btVector3 n(0, 1, 0);
    if (axis >= 0) {
      btVector3 ln(0, 0, 0);
      ln[axis] = sign;
      n = t.getBasis() * ln;
    }
    m_closestHitFraction = enter;
    m_collisionObject = o;
    m_hitNormalWorld = n;
    m_hitPointWorld = m_rayFromWorld.lerp(m_rayToWorld, enter);
  }
};

// The simulation behind a PhysicsSystem (created on first use).
btDiscreteDynamicsWorld* bulletWorld(PhysicsSystem& s);
// The body's simulation object, brought up to date; null when the body is not in the world.
btRigidBody* bulletBody(RigidBody& b);
// A number that changes whenever the body's simulation object is replaced (0: none).
std::uint64_t bodySerial(RigidBody& b);
// The same number as it stands, without bringing the body up to date: safe inside the step.
std::uint64_t currentBodySerial(const RigidBody& b);
// An object's pose in the simulation's terms (a body's frame is this moved to its centre of mass).
inline btTransform objectPose(const GameObject& o) {
  return btTransform(toBt(o.transform().rotation()), toBt(o.transform().position()));
}

}  // namespace engine::detail
