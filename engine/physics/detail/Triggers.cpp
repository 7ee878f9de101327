#include "engine/physics/detail/Triggers.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/BulletBridge.h"

namespace engine::detail {

namespace {

bool aabbOverlap(const btVector3& amin, const btVector3& amax, const btVector3& bmin, const btVector3& bmax) {
  return amin.x() <= bmax.x() && amax.x() >= bmin.x() && amin.y() <= bmax.y() && amax.y() >= bmin.y() &&
         amin.z() <= bmax.z() && amax.z() >= bmin.z();
}

// Records whether a narrow-phase test found the two shapes touching or overlapping.
struct OverlapResult : btManifoldResult {
  OverlapResult(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) : btManifoldResult(a, b) {}
  void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
    if (depth <= 0) hit = true;
  }
  bool hit = false;
};

// Two boxes by their separating axes (the faces of each and the cross products of their
// edges): +1 when they are clearly apart, -1 when they clearly overlap, 0 when they are within
// a millimetre of touching, where the general narrow phase decides as it always has.
int boxesClearly(const btBoxShape& a, const btTransform& ta, const btBoxShape& b, const btTransform& tb) {
  constexpr btScalar kClear = btScalar(1e-3);
  const btVector3 ha = a.getHalfExtentsWithMargin(), hb = b.getHalfExtentsWithMargin();
  const btMatrix3x3& ra = ta.getBasis();
  const btMatrix3x3& rb = tb.getBasis();
  const btVector3 d = tb.getOrigin() - ta.getOrigin();
  btVector3 axesA[3] = {ra.getColumn(0), ra.getColumn(1), ra.getColumn(2)};
  btVector3 axesB[3] = {rb.getColumn(0), rb.getColumn(1), rb.getColumn(2)};
  btScalar most = -BT_LARGE_FLOAT;  // the largest gap along any axis (negative: overlap)
  auto along = [&](const btVector3& axis) {
    btScalar reachA = 0, reachB = 0;
    for (int i = 0; i < 3; ++i) {
      reachA += ha[i] * btFabs(axesA[i].dot(axis));
      reachB += hb[i] * btFabs(axesB[i].dot(axis));
    }
    most = btMax(most, btFabs(d.dot(axis)) - reachA - reachB);
  };
  for (int i = 0; i < 3; ++i) along(axesA[i]);
  for (int i = 0; i < 3; ++i) along(axesB[i]);
  if (most > kClear) return 1;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      btVector3 axis = axesA[i].cross(axesB[j]);
      btScalar len = axis.length();
      if (len < btScalar(1e-4)) continue;  // parallel edges: the face axes cover them
      along(axis / len);
    }
  if (most > kClear) return 1;
  if (most < -kClear) return -1;
  return 0;
}

bool narrowOverlap(Simulation& sim, const btCollisionShape* shapeA, const btCollisionObject* objA,
                   const btTransform& ta, const ColliderRec& t) {
  if (shapeA->getShapeType() == BOX_SHAPE_PROXYTYPE && t.shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    int clearly = boxesClearly(*static_cast<const btBoxShape*>(shapeA), ta,
                               *static_cast<const btBoxShape*>(t.shape.get()), t.object->getWorldTransform());
    if (clearly != 0) return clearly < 0;
  }
  btCollisionObjectWrapper wa(nullptr, shapeA, objA, ta, -1, -1);
  btCollisionObjectWrapper wb(nullptr, t.shape.get(), t.object.get(), t.object->getWorldTransform(), -1, -1);
  btCollisionAlgorithm* alg = sim.dispatcher->findAlgorithm(&wa, &wb, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
  if (!alg) return false;
  OverlapResult res(&wa, &wb);
  alg->processCollision(&wa, &wb, sim.dynamics->getDispatchInfo(), &res);
  alg->~btCollisionAlgorithm();
  sim.dispatcher->freeCollisionAlgorithm(alg);
  return res.hit;
}

bool sweepHits(const btCollisionShape* shape, const btTransform& from, const btTransform& to, const ColliderRec& t) {
  if (!shape->isConvex()) return false;
  btCollisionWorld::ClosestConvexResultCallback cb(from.getOrigin(), to.getOrigin());
  cb.m_collisionFilterGroup = kQueryGroup;
  cb.m_collisionFilterMask = kTriggerGroup;
  btCollisionWorld::objectQuerySingle(static_cast<const btConvexShape*>(shape), from, to, t.object.get(), t.shape.get(),
                                      t.object->getWorldTransform(), cb, 0);
  return cb.hasHit();
}

// Whether a shape moved from one pose to the next may touch a box trigger on the way, by a cheap
// test that never says no when it might: the shape stays within its bounding radius of its
// origin, which moves in a line, so a line that misses the box grown by that radius (and a
// margin) cannot touch it. Other trigger shapes always may.
bool sweepMayReach(const btCollisionShape* shape, const btTransform& from, const btTransform& to,
                   const ColliderRec& t) {
  if (t.shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
  btVector3 center;
  btScalar radius;
  shape->getBoundingSphere(center, radius);
  constexpr btScalar kMargin = 0.1f;
  const btVector3 grow(radius + center.length() + kMargin, radius + center.length() + kMargin,
                       radius + center.length() + kMargin);
  const btVector3 half = static_cast<const btBoxShape*>(t.shape.get())->getHalfExtentsWithMargin() + grow;
  const btTransform toLocal = t.object->getWorldTransform().inverse();
  const btVector3 a = toLocal(from.getOrigin());
  const btVector3 d = toLocal(to.getOrigin()) - a;
  btScalar enter = 0, leave = 1;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < btScalar(1e-9)) {
      if (a[i] < -half[i] || a[i] > half[i]) return false;
      continue;
    }
    btScalar t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

// The triggers whose bounds a box overlaps.
struct TriggerCandidates : btDbvt::ICollide {
  std::vector<ColliderRec*>* out;
  void Process(const btDbvtNode* leaf) override { out->push_back(static_cast<ColliderRec*>(leaf->data)); }
};

// The static colliders (not meshes) whose bounds a moving trigger's bounds overlap.
struct StaticCandidates : btBroadphaseAabbCallback {
  std::vector<ColliderRec*>* out;
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() == kColliderObject) {
      auto* r = static_cast<ColliderRec*>(o->getUserPointer());
      if (r->kind == ColliderKind::Static && !r->isMesh) out->push_back(r);
    }
    return true;
  }
};

TriggerEvent makeEvent(const ColliderRec& t, const ColliderRec& o, TriggerEvent::Type type, std::uint64_t k,
                       bool crossing) {
  TriggerEvent e;
  e.type = type;
  e.key = k;
  e.crossing = crossing;
  e.trigger = t.weak.lock();
  e.other = o.weak.lock();
  if (t.body) e.triggerBody = Ref<GameObject>(&t.body->rb->gameObject());
  if (o.body) e.otherBody = Ref<GameObject>(&o.body->rb->gameObject());
  return e;
}

}  // namespace

bool TriggerOccupancy::inside(std::uint64_t key) const { return std::binary_search(pairs_.begin(), pairs_.end(), key); }

// Tests one solid collider at its pose of this step against every trigger.
void TriggerOccupancy::testAgainstTriggers(Bodies& bodies, ColliderRec& r, const btCollisionObject* owner,
                                           const btTransform& now, const btTransform& before, const BodyRec* ownBody) {
  btVector3 mn, mx;
  r.shape->getAabb(now, mn, mx);
  btVector3 smn = mn, smx = mx;
  bool fast = (now.getOrigin() - before.getOrigin()).length() > 0.5f * r.minExtent;
  if (fast) {
    btVector3 pmn, pmx;
    r.shape->getAabb(before, pmn, pmx);
    smn.setMin(pmn);
    smx.setMax(pmx);
  }
  found_.clear();
  TriggerCandidates near;
  near.out = &found_;
  bodies.triggerTree.collideTV(bodies.triggerTree.m_root, btDbvtVolume::FromMM(smn, smx), near);
  for (ColliderRec* t : found_) {
    if (t == &r || (ownBody && t->body == ownBody)) continue;
    if (aabbOverlap(mn, mx, t->aabbMin, t->aabbMax) && narrowOverlap(bodies.sim, r.shape.get(), owner, now, *t)) {
      current_.push_back(pairKey(t->id, r.id));
      continue;
    }
    if (fast && aabbOverlap(smn, smx, t->aabbMin, t->aabbMax) && sweepMayReach(r.shape.get(), before, now, *t) &&
        sweepHits(r.shape.get(), before, now, *t))
      crossed_.push_back(pairKey(t->id, r.id));
  }
}

void TriggerOccupancy::detect(Bodies& bodies, std::vector<TriggerEvent>& out) {
  Simulation& sim = bodies.sim;
  current_.clear();
  crossed_.clear();
  // In one pass over the triggers: those riding on bodies follow them (the others were brought up
  // to date before the step), and every moving one is tested against the static colliders it
  // reaches (not the track surfaces). The pairs found are sorted below, whatever the order.
  for (ColliderRec* t : bodies.triggers) {
    if (!t->body && !t->moved) continue;
    std::uint64_t v = t->body ? t->collider->gameObject().transform().version() : t->version;
    if (v != t->version) {
      t->version = v;
      t->object->setWorldTransform(objectPose(t->collider->gameObject()) * t->offset);
      sim.dynamics->updateSingleAabb(t->object.get());
      t->shape->getAabb(t->object->getWorldTransform(), t->aabbMin, t->aabbMax);
      bodies.file(*t);
      t->moved = true;
    }
    candidates_.clear();
    StaticCandidates cb;
    cb.out = &candidates_;
    sim.broadphase->aabbTest(t->aabbMin, t->aabbMax, cb);
    for (ColliderRec* s : candidates_)
      if (s != t && narrowOverlap(sim, s->shape.get(), s->object.get(), s->object->getWorldTransform(), *t))
        current_.push_back(pairKey(t->id, s->id));
  }
  if (!bodies.triggers.empty()) {
    for (auto& bp : bodies.bodies) {
      BodyRec& b = *bp;
      if (!b.inWorld) continue;
      const btTransform& now = b.body->getWorldTransform();
      for (ColliderRec* r : b.children)
        testAgainstTriggers(bodies, *r, b.body.get(), now * r->local, b.prevTransform * r->local, &b);
    }
    for (auto& rp : bodies.colliders) {
      ColliderRec& r = *rp;
      if (r.kind == ColliderKind::Static && r.moved && !r.isMesh) {
        const btTransform& now = r.object->getWorldTransform();
        testAgainstTriggers(bodies, r, r.object.get(), now, now, nullptr);
      }
    }
  }
  // Pairs nobody tested this step (a still trigger and a still static collider) stay.
  for (std::uint64_t k : pairs_) {
    ColliderRec* t = bodies.find(keyHigh(k));
    ColliderRec* o = bodies.find(keyLow(k));
    if (!t || !o) continue;
    if (o->kind == ColliderKind::Static && !o->moved && !t->body && !t->moved) current_.push_back(k);
  }
  std::sort(current_.begin(), current_.end());
  current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
  std::sort(crossed_.begin(), crossed_.end());
  crossed_.erase(std::unique(crossed_.begin(), crossed_.end()), crossed_.end());

  auto emit = [&](TriggerEvent::Type type, std::uint64_t k, bool crossing) {
    TriggerEvent e = makeEvent(*bodies.byId.at(keyHigh(k)), *bodies.byId.at(keyLow(k)), type, k, crossing);
    if (e.trigger && e.other) out.push_back(std::move(e));
  };
  // enters (sorted), then leaves, then quick crossings (enter and leave)
  std::size_t i = 0, j = 0;
  const std::vector<std::uint64_t>& prev = pairs_;
  while (i < current_.size() || j < prev.size()) {
    if (j == prev.size() || (i < current_.size() && current_[i] < prev[j])) {
      emit(TriggerEvent::Enter, current_[i++], false);
    } else if (i == current_.size() || prev[j] < current_[i]) {
      if (bodies.find(keyHigh(prev[j])) && bodies.find(keyLow(prev[j]))) emit(TriggerEvent::Exit, prev[j], false);
      ++j;
    } else {
      ++i;
      ++j;
    }
  }
  for (std::uint64_t k : crossed_) {
    if (std::binary_search(current_.begin(), current_.end(), k) || std::binary_search(prev.begin(), prev.end(), k))
      continue;
    emit(TriggerEvent::Enter, k, true);
    emit(TriggerEvent::Exit, k, true);
  }
  pairs_.swap(current_);
  for (auto& rp : bodies.colliders) rp->moved = false;  // the triggers among them
}

void TriggerOccupancy::forget(std::uint32_t id, const Bodies& bodies, std::vector<TriggerEvent>& exits) {
  auto keep = pairs_.begin();
  for (auto it = pairs_.begin(); it != pairs_.end(); ++it) {
    std::uint64_t k = *it;
    if (keyHigh(k) == id || keyLow(k) == id) {
      const ColliderRec& t = *bodies.byId.at(keyHigh(k));
      const ColliderRec& o = *bodies.byId.at(keyLow(k));
      TriggerEvent e = makeEvent(t, o, TriggerEvent::Exit, k, false);
      // The collider going is still owned by its object while it is told.
      if (!e.trigger) e.trigger = std::static_pointer_cast<Component>(t.collider->shared_from_this());
      if (!e.other) e.other = std::static_pointer_cast<Component>(o.collider->shared_from_this());
      exits.push_back(std::move(e));
    } else {
      *keep++ = k;
    }
  }
  pairs_.erase(keep, pairs_.end());
}

}  // namespace engine::detail
