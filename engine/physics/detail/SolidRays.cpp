/*
 * Finds the nearest solid along a ray by testing the static colliders first and the bodies second,
 * all against one shared result. Bounds pick the candidates cheaply, then meshes, boxes and other
 * shapes each take their own exact test. The closest fraction found so far carries over from one
 * candidate to the next.
 */
#include "engine/physics/detail/SolidRays.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <vector>

namespace engine::detail {

namespace {

// Bounds that merely touch count as overlapping: a vertical ray at x = 1 has a box of no width,
// yet it still meets a body spanning -1 to 1.
bool overlaps(const btVector3& amin, const btVector3& amax, const btVector3& bmin, const btVector3& bmax) {
  return amin.x() <= bmax.x() && amax.x() >= bmin.x() && amin.y() <= bmax.y() && amax.y() >= bmin.y() &&
         amin.z() <= bmax.z() && amax.z() >= bmin.z();
}

// A triangle hit of the mesh walk, handed to the ray's result as the simulation's ray test does.
struct MeshHits : btTriangleRaycastCallback {
  NearestRayHit& hit;
  const btCollisionObject* object;
  const btTransform& pose;
  MeshHits(const btVector3& from, const btVector3& to, NearestRayHit& h, const btCollisionObject* o,
           const btTransform& p)
      : btTriangleRaycastCallback(from, to, h.m_flags), hit(h), object(o), pose(p) {}
  // The returned fraction becomes the walk's new limit, so later triangles must be nearer to be
  // reported.
  btScalar reportHit(const btVector3& normalLocal, btScalar fraction, int part, int triangle) override {
    btCollisionWorld::LocalShapeInfo info;
    info.m_shapePart = part;
    info.m_triangleIndex = triangle;
    btVector3 normal = pose.getBasis() * normalLocal;
    btCollisionWorld::LocalRayResult result(object, &info, normal, fraction);
    return hit.addSingleResult(result, true);
  }
};

void rayAgainstMesh(const ColliderRec& r, NearestRayHit& hit) {
  const btTransform& pose = r.object->getWorldTransform();
  btTransform toMesh = pose.inverse();
  btVector3 from = toMesh * hit.m_rayFromWorld, to = toMesh * hit.m_rayToWorld;
  MeshHits hits(from, to, hit, r.object.get(), pose);
  // Starts from the best hit so far, so triangles behind it are passed over. The fraction means
  // the same in mesh space, since a rigid pose keeps proportions along the ray.
  hits.m_hitFraction = hit.m_closestHitFraction;
  if (!r.rayGrid || !r.rayGrid->raycast(hits, from, to))
    static_cast<btBvhTriangleMeshShape*>(r.shape.get())->performRaycast(&hits, from, to);
}

void rayAgainst(btCollisionObject* o, NearestRayHit& hit) {
  if (o->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    hit.hitBox(o);
    return;
  }
  // Only the origins matter for a ray, hence the identity rotations.
  btTransform from(btQuaternion::getIdentity(), hit.m_rayFromWorld), to(btQuaternion::getIdentity(), hit.m_rayToWorld);
  btCollisionWorld::rayTestSingle(from, to, o, o->getCollisionShape(), o->getWorldTransform(), hit);
}

struct Near : btDbvt::ICollide {
  std::vector<const ColliderRec*>* out;
  void Process(const btDbvtNode* leaf) override { out->push_back(static_cast<const ColliderRec*>(leaf->data)); }
};

}  // namespace

void nearestSolidHit(const Bodies& bodies, NearestRayHit& hit) {
  btVector3 lo = hit.m_rayFromWorld, hi = hit.m_rayFromWorld;
  lo.setMin(hit.m_rayToWorld);
  hi.setMax(hit.m_rayToWorld);
  // Static colliders, meshes included.
  thread_local std::vector<const ColliderRec*> found;
  // The list keeps its capacity between rays on a thread, but its old pointers may belong to
  // records since removed, so it must be emptied first.
  found.clear();
  Near near;
  near.out = &found;
  bodies.solidTree.collideTV(bodies.solidTree.m_root, btDbvtVolume::FromMM(lo, hi), near);
  for (const ColliderRec* r : found) {
    // A hit at fraction 0 lies at the ray's start, and nothing can be nearer.
    if (hit.m_closestHitFraction == 0) return;
    if (r->object.get() == hit.skip) continue;
    if (r->isMesh)
      rayAgainstMesh(*r, hit);
    else
      rayAgainst(r->object.get(), hit);
  }
  // Bodies.
  for (const auto& bp : bodies.bodies) {
    if (hit.m_closestHitFraction == 0) return;
    const BodyRec& b = *bp;
    if (!b.inWorld || b.body.get() == hit.skip) continue;
    // By the bounds the broadphase holds for it, as the simulation's own ray test goes.
    const btBroadphaseProxy* proxy = b.body->getBroadphaseHandle();
    if (proxy && overlaps(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax)) rayAgainst(b.body.get(), hit);
  }
}

}  // namespace engine::detail
