/*
 * Casts a sphere or a ray through the Bullet world and turns what it meets into RaycastHits. Both
 * casts first refuse calls without a simulation or with a direction too short to normalize, then
 * run Bodies::sync so the simulation matches the scene, and then hand a callback to Bullet. Bullet
 * reports collision objects, and Bodies::colliderOf maps these back to collider records, since one
 * moving body may hold many colliders. The free functions in namespace physics forward to the
 * current world's PhysicsSystem.
 */
#include "engine/physics/Queries.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/detail/PhysicsImpl.h"

namespace engine {

using namespace detail;

namespace {
// Gathers the sweep's hits, one per collider: a later report for the same record replaces the
// earlier one only when its fraction is smaller.
struct AllHits : btCollisionWorld::ConvexResultCallback {
  struct Hit {
    ColliderRec* rec;
    float fraction;
    btVector3 point, normal;
  };
  std::vector<Hit> hits;
  const Bodies* bodies;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const btCollisionObject* o = r.m_hitCollisionObject;
    int child = -1;
    // A body's shape is a compound, and Bullet passes the index of the child that was hit in
    // m_triangleIndex. For a collider with its own object the index stays -1, since there it could
    // be a triangle of a mesh.
    if (o->getUserIndex() == kBodyObject && r.m_localShapeInfo) child = r.m_localShapeInfo->m_triangleIndex;
    ColliderRec* rec = bodies->colliderOf(o, child);
    if (!rec) return 1;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    for (auto& h : hits)
      if (h.rec == rec) {
        if (r.m_hitFraction < h.fraction) h = {rec, float(r.m_hitFraction), r.m_hitPointLocal, n};
        return 1;
      }
    hits.push_back({rec, float(r.m_hitFraction), r.m_hitPointLocal, n});
    return 1;  // keep going: every hit is wanted
  }
};

// Gathers the colliders that touch a sphere standing still, with the first contact point reported
// for each.
struct StartOverlaps : btCollisionWorld::ContactResultCallback {
  std::vector<std::pair<ColliderRec*, btVector3>> found;
  const Bodies* bodies;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet also reports close pairs that do not touch yet; a positive distance is the gap
    // between them.
    if (cp.getDistance() > 0) return 0;
    ColliderRec* rec = bodies->colliderOf(w1->getCollisionObject(), index1);
    if (!rec) return 0;
    for (auto& f : found)
      if (f.first == rec) return 0;
    found.push_back({rec, cp.getPositionWorldOnB()});
    return 0;
  }
};
}  // namespace

std::vector<RaycastHit> PhysicsSystem::sphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance) {
  PhysicsImpl& m = *impl_;
  std::vector<RaycastHit> out;
  if (!m.sim.exists() || radius <= 0 || maxDistance < 0 || glm::length(direction) < 1e-6f) return out;
  m.bodies.sync();
  Vec3 dir = glm::normalize(direction);
  btSphereShape sphere(radius);
  btTransform from(btQuaternion::getIdentity(), toBt(origin));
  btTransform to(btQuaternion::getIdentity(), toBt(origin + dir * maxDistance));
  AllHits cb;
  cb.bodies = &m.bodies;
  cb.m_collisionFilterGroup = kQueryGroup;
  cb.m_collisionFilterMask = kBodyGroup | kStaticGroup | kTriggerGroup;
  // With maxDistance 0 there is no path to sweep, and the overlap test below gives the whole
  // answer.
  if (maxDistance > 0) m.sim.dynamics->convexSweepTest(&sphere, from, to, cb);
  // Colliders the sphere overlaps where it starts are hit at distance 0.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(from);
  StartOverlaps start;
  start.bodies = &m.bodies;
  start.m_collisionFilterGroup = kQueryGroup;
  start.m_collisionFilterMask = kBodyGroup | kStaticGroup | kTriggerGroup;
  m.sim.dynamics->contactTest(&probe, start);
  struct Item {
    ColliderRec* rec;
    float distance;
    Vec3 point, normal;
  };
  std::vector<Item> items;
  // Overlaps go in first, so a collider found by both tests keeps distance 0. Their normal is set
  // to point back along the cast.
  for (auto& s : start.found) items.push_back({s.first, 0.0f, toVec(s.second), -dir});
  for (auto& h : cb.hits) {
    bool dup = false;
    for (auto& it : items) dup = dup || it.rec == h.rec;
    // The fraction runs from 0 to 1 along the path: 0.25 with a maxDistance of 8 gives distance 2.
    if (!dup) items.push_back({h.rec, h.fraction * maxDistance, toVec(h.point), toVec(h.normal)});
  }
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.rec->id < b.rec->id;
  });
  for (auto& it : items) {
    RaycastHit h;
    h.collider = Ref<Collider>(it.rec->collider);
    h.gameObject = Ref<GameObject>(&it.rec->collider->gameObject());
    h.point = it.point;
    h.normal = it.normal;
    h.distance = it.distance;
    out.push_back(std::move(h));
  }
  return out;
}

bool PhysicsSystem::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit) {
  PhysicsImpl& m = *impl_;
  if (!m.sim.exists() || glm::length(direction) < 1e-6f) return false;
  m.bodies.sync();
  Vec3 dir = glm::normalize(direction);
  btVector3 from = toBt(origin), to = toBt(origin + dir * maxDistance);
  NearestRayHit cb(from, to, kQueryGroup, kBodyGroup | kStaticGroup | kTriggerGroup, nullptr);
  m.sim.dynamics->rayTest(from, to, cb);
  // On a miss the caller's hit is left untouched.
  if (!cb.hasHit()) return false;
  if (hit) {
    ColliderRec* rec = m.bodies.colliderOf(cb.m_collisionObject, -1);
    // An object that maps to no record still counts as a hit, with empty references.
    hit->collider = rec ? Ref<Collider>(rec->collider) : Ref<Collider>();
    hit->gameObject = rec ? Ref<GameObject>(&rec->collider->gameObject()) : Ref<GameObject>();
    hit->point = toVec(cb.m_hitPointWorld);
    hit->normal = toVec(cb.m_hitNormalWorld);
    hit->distance = cb.m_closestHitFraction * maxDistance;
  }
  return true;
}

namespace physics {
std::vector<RaycastHit> sphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance) {
  return world().system<PhysicsSystem>().sphereCastAll(origin, radius, direction, maxDistance);
}
bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit) {
  return world().system<PhysicsSystem>().raycast(origin, direction, maxDistance, hit);
}
}  // namespace physics

}  // namespace engine
