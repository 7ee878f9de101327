#include "engine/physics/PhysicsSystem.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/detail/BulletBridge.h"

namespace engine {

using namespace detail;

namespace {

constexpr float kTouchDistance = 0.01f;  // contact points closer than this count as touching

std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) { return (std::uint64_t(a) << 32) | b; }
std::uint32_t keyHigh(std::uint64_t k) { return std::uint32_t(k >> 32); }
std::uint32_t keyLow(std::uint64_t k) { return std::uint32_t(k & 0xffffffffu); }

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

// Reads the values a collider's shape is built from, so that edits are noticed.
int shapeParams(const Collider& c, std::array<float, 10>& p) {
  if (auto* b = dynamic_cast<const BoxCollider*>(&c)) {
    p = {b->center.x, b->center.y, b->center.z, b->size.x, b->size.y, b->size.z, 0, 0, 0, 1};
    return 1;
  }
  if (auto* s = dynamic_cast<const SphereCollider*>(&c)) {
    p = {s->center.x, s->center.y, s->center.z, s->radius, 0, 0, 0, 0, 0, 2};
    return 2;
  }
  if (auto* k = dynamic_cast<const CapsuleCollider*>(&c)) {
    p = {k->center.x, k->center.y, k->center.z, k->radius, k->height, float(k->direction), 0, 0, 0, 3};
    return 3;
  }
  if (auto* m = dynamic_cast<const MeshCollider*>(&c)) {
    p = {float(m->vertices.size()), float(m->indices.size()), float(m->meshVersion()), 0, 0, 0, 0, 0, 0, 4};
    return 4;
  }
  p = {};
  return 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------

struct detail::PhysicsImpl {
  struct Event {
    enum Type { TriggerEnter, TriggerExit, CollisionEnter } type;
    std::uint64_t key = 0;
    bool crossing = false;  // entered and left within one step
    std::shared_ptr<Component> a, b;  // trigger events: a is the trigger
    Ref<GameObject> aBody, bBody;
    Vec3 relativeVelocity{0, 0, 0};
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
  };

  World* world = nullptr;
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
  Vec3 gravity{0, -9.81f, 0};

  std::vector<std::unique_ptr<ColliderRec>> colliders;  // in id order
  std::unordered_map<std::uint32_t, ColliderRec*> byId;
  std::vector<ColliderRec*> triggers;
  std::vector<std::unique_ptr<BodyRec>> bodies;
  // Step listeners, held weakly (both pointers share the component's ownership). An entry
  // emptied during a pass is dropped once the pass is over.
  struct StepListener {
    std::weak_ptr<Component> owner;
    std::weak_ptr<PhysicsStepListener> hooks;
  };
  std::vector<StepListener> listeners;
  bool listenerPass = false;
  std::uint32_t nextId = 1;
  bool structureDirty = false;

  std::vector<std::uint64_t> triggerPairs;  // (trigger id, other id), sorted
  std::vector<std::uint64_t> touchPairs;    // (lower id, higher id), sorted
  // scratch, kept to avoid allocating every step
  std::vector<std::uint64_t> curTrigger, crossed, curTouch;
  std::vector<Event> events;
  struct TouchInfo {
    std::uint64_t key;
    ColliderRec* a;
    ColliderRec* b;
    btVector3 point, normal;
  };
  std::vector<TouchInfo> touchInfo;

  ~PhysicsImpl() {
    for (auto& b : bodies)
      if (b->inWorld) dynamics->removeRigidBody(b->body.get());
    for (auto& c : colliders)
      if (c->object) dynamics->removeCollisionObject(c->object.get());
  }

  void ensureWorld() {
    if (dynamics) return;
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    dynamics->setGravity(toBt(gravity));
    // Static colliders and triggers get their bounds refreshed when they move, not every step.
    dynamics->setForceUpdateAllAabbs(false);
  }

  // ---------------- building ----------------

  static BodyRec* bodyFor(const Collider& c) {
    for (const GameObject* o = &c.gameObject(); o; o = o->parent())
      for (auto* rb : o->getComponents<RigidBody>())
        if (rb->rec_) return rb->rec_;
    return nullptr;
  }

  bool makeShape(ColliderRec& r) {
    Collider& c = *r.collider;
    Vec3 s = glm::abs(c.gameObject().transform().lossyScale());
    r.scale = s;
    r.isMesh = false;
    r.meshArrays.reset();
    r.shape.reset();
    float maxS = std::max(s.x, std::max(s.y, s.z));
    Vec3 center{0, 0, 0};
    if (auto* b = dynamic_cast<BoxCollider*>(&c)) {
      Vec3 h = glm::abs(b->size) * s * 0.5f;
      h = glm::max(h, Vec3(0.001f));
      r.shape = std::make_unique<btBoxShape>(toBt(h));
      r.minExtent = 2 * std::min(h.x, std::min(h.y, h.z));
      center = b->center * s;
    } else if (auto* sp = dynamic_cast<SphereCollider*>(&c)) {
      float rad = std::max(0.001f, std::abs(sp->radius) * maxS);
      r.shape = std::make_unique<btSphereShape>(rad);
      r.minExtent = 2 * rad;
      center = sp->center * s;
    } else if (auto* k = dynamic_cast<CapsuleCollider*>(&c)) {
      float rad = std::max(0.001f, std::abs(k->radius) * maxS);
      float axisScale = k->direction == 0 ? s.x : (k->direction == 2 ? s.z : s.y);
      float h = std::max(0.0f, k->height * axisScale - 2 * rad);
      if (k->direction == 0)
        r.shape = std::make_unique<btCapsuleShapeX>(rad, h);
      else if (k->direction == 2)
        r.shape = std::make_unique<btCapsuleShapeZ>(rad, h);
      else
        r.shape = std::make_unique<btCapsuleShape>(rad, h);
      r.minExtent = 2 * rad;
      center = k->center * s;
    } else if (auto* m = dynamic_cast<MeshCollider*>(&c)) {
      if (m->vertices.empty() || m->indices.size() < 3) return false;
      for (auto i : m->indices)
        if (i >= m->vertices.size()) {
          log::error(cat("MeshCollider on '", c.name(), "': index ", i, " is past the ", m->vertices.size(),
                         " vertices; the mesh is ignored"));
          return false;
        }
      r.meshVertices.clear();
      r.meshVertices.reserve(m->vertices.size() * 3);
      for (const auto& v : m->vertices) {
        Vec3 p = v * c.gameObject().transform().lossyScale();
        r.meshVertices.insert(r.meshVertices.end(), {p.x, p.y, p.z});
      }
      std::size_t tris = m->indices.size() / 3;
      r.meshIndices.assign(m->indices.begin(), m->indices.begin() + static_cast<std::ptrdiff_t>(tris * 3));
      r.meshArrays = std::make_unique<btTriangleIndexVertexArray>(
          int(tris), r.meshIndices.data(), int(3 * sizeof(int)), int(m->vertices.size()), r.meshVertices.data(),
          int(3 * sizeof(btScalar)));
      r.shape = std::make_unique<btBvhTriangleMeshShape>(r.meshArrays.get(), true);
      r.isMesh = true;
      r.minExtent = 0;
    } else {
      return false;
    }
    r.offset = btTransform(btQuaternion::getIdentity(), toBt(center));
    return true;
  }

  void unbuild(ColliderRec& r) {
    if (r.kind == ColliderKind::Child && r.body) {
      auto& ch = r.body->children;
      ch.erase(std::remove(ch.begin(), ch.end(), &r), ch.end());
      r.body->shapeDirty = true;
    }
    if (r.object) {
      dynamics->removeCollisionObject(r.object.get());
      r.object.reset();
    }
    if (r.kind == ColliderKind::Trigger) triggers.erase(std::remove(triggers.begin(), triggers.end(), &r), triggers.end());
    r.shape.reset();
    r.meshArrays.reset();
    r.kind = ColliderKind::None;
    r.body = nullptr;
    r.childIndex = -1;
  }

  void build(ColliderRec& r) {
    Collider& c = *r.collider;
    BodyRec* body = bodyFor(c);
    shapeParams(c, r.params);
    r.version = c.gameObject().transform().version();
    if (!makeShape(r)) return;
    if (!c.isTrigger && body && r.isMesh) {
      log::error(cat("MeshCollider on '", c.name(),
                     "' belongs to a rigid body: a triangle mesh can only be static; the collider is ignored"));
      r.shape.reset();
      return;
    }
    r.body = body;
    if (!c.isTrigger && body) {
      r.kind = ColliderKind::Child;
      body->children.push_back(&r);
      std::sort(body->children.begin(), body->children.end(),
                [](const ColliderRec* a, const ColliderRec* b) { return a->id < b->id; });
      body->shapeDirty = true;
      return;
    }
    r.kind = c.isTrigger ? ColliderKind::Trigger : ColliderKind::Static;
    r.object = std::make_unique<btCollisionObject>();
    r.object->setCollisionShape(r.shape.get());
    r.object->setWorldTransform(objectPose(c.gameObject()) * r.offset);
    r.object->setUserPointer(&r);
    r.object->setUserIndex(kColliderObject);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    r.object->setCollisionFlags(flags);
    if (c.isTrigger) {
      dynamics->addCollisionObject(r.object.get(), kTriggerGroup, kQueryGroup);
      triggers.push_back(&r);
      std::sort(triggers.begin(), triggers.end(), [](const ColliderRec* a, const ColliderRec* b) { return a->id < b->id; });
    } else {
      dynamics->addCollisionObject(r.object.get(), kStaticGroup, kBodyGroup | kQueryGroup);
    }
    // Not simulated: bounds are refreshed by us when the collider moves.
    r.object->setActivationState(ISLAND_SLEEPING);
    r.shape->getAabb(r.object->getWorldTransform(), r.aabbMin, r.aabbMax);
    r.moved = true;
  }

  btTransform bodyFrame(const BodyRec& b) const {
    return objectPose(b.rb->gameObject()) * btTransform(btQuaternion::getIdentity(), toBt(b.rb->centerOfMass_));
  }

  void applyProps(BodyRec& b) {
    RigidBody& rb = *b.rb;
    btRigidBody& body = *b.body;
    bool kin = rb.kinematic_;
    if (kin) {
      body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body.setMassProps(0, btVector3(0, 0, 0));
      body.setActivationState(DISABLE_DEACTIVATION);
    } else {
      body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
      float m = std::max(rb.mass_, 1e-4f);
      btVector3 inertia(0, 0, 0);
      if (b.compound && b.compound->getNumChildShapes() > 0)
        b.compound->calculateLocalInertia(m, inertia);
      else
        inertia = btVector3(0.4f, 0.4f, 0.4f) * m;
      body.setMassProps(m, inertia);
      if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    }
    body.updateInertiaTensor();
    body.setDamping(1 - std::exp(-std::max(0.0f, rb.drag_)), 1 - std::exp(-std::max(0.0f, rb.angularDrag_)));
    int c = static_cast<int>(rb.constraints_);
    body.setLinearFactor(btVector3(c & int(RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                   c & int(RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                   c & int(RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
    body.setAngularFactor(btVector3(c & int(RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                    c & int(RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                    c & int(RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
    if (rb.useGravity_) {
      body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      body.setGravity(dynamics->getGravity());
    } else {
      body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      body.setGravity(btVector3(0, 0, 0));
    }
    body.activate(true);
    b.propsDirty = false;
  }

  void rebuildBody(BodyRec& b) {
    if (b.inWorld) {
      dynamics->removeRigidBody(b.body.get());
      b.inWorld = false;
    }
    auto compound = std::make_unique<btCompoundShape>(false, int(b.children.size()));
    btTransform frameInv = bodyFrame(b).inverse();
    for (std::size_t i = 0; i < b.children.size(); ++i) {
      ColliderRec& r = *b.children[i];
      r.local = frameInv * objectPose(r.collider->gameObject()) * r.offset;
      r.childIndex = int(i);
      compound->addChildShape(r.local, r.shape.get());
    }
    if (!b.body) {
      btRigidBody::btRigidBodyConstructionInfo ci(1, nullptr, compound.get(), btVector3(1, 1, 1));
      b.body = std::make_unique<btRigidBody>(ci);
      b.body->setUserPointer(&b);
      b.body->setUserIndex(kBodyObject);
      b.body->setWorldTransform(bodyFrame(b));
      b.body->setLinearVelocity(toBt(b.rb->velocity_));
      b.body->setAngularVelocity(toBt(b.rb->angularVelocity_));
      b.version = b.rb->transform().version();
    } else {
      b.body->setCollisionShape(compound.get());
    }
    b.compound = std::move(compound);
    b.shapeDirty = false;
    applyProps(b);
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    dynamics->addRigidBody(b.body.get(), kBodyGroup, kBodyGroup | kStaticGroup | kQueryGroup);
    b.inWorld = true;
    b.wasKinematic = b.rb->kinematic_;
    b.prevTransform = b.body->getWorldTransform();
  }

  void syncStructure() {
    structureDirty = false;
    for (auto& rp : colliders) {
      ColliderRec& r = *rp;
      BodyRec* want = bodyFor(*r.collider);
      ColliderKind kind = r.collider->isTrigger ? ColliderKind::Trigger : (want ? ColliderKind::Child : ColliderKind::Static);
      bool same = r.kind == kind && r.body == want && r.shape;
      if (!same) {
        unbuild(r);
        build(r);
      }
    }
    for (auto& b : bodies) {
      if (b->shapeDirty || !b->body)
        rebuildBody(*b);
      else if (b->wasKinematic != b->rb->kinematic_) {
        dynamics->removeRigidBody(b->body.get());
        applyProps(*b);
        dynamics->addRigidBody(b->body.get(), kBodyGroup, kBodyGroup | kStaticGroup | kQueryGroup);
        b->wasKinematic = b->rb->kinematic_;
      } else if (b->propsDirty) {
        applyProps(*b);
      }
    }
  }

  // Everything code may have changed since the last step: structure, shape values, poses.
  void sync() {
    if (!dynamics) return;
    if (structureDirty) syncStructure();
    std::array<float, 10> p;
    for (auto& rp : colliders) {
      ColliderRec& r = *rp;
      if (r.kind == ColliderKind::None) {
        // An unusable shape (an empty mesh, say) is retried when its values change.
        shapeParams(*r.collider, p);
        if (p != r.params) {
          r.params = p;
          build(r);
          if (r.body) syncStructure();
        }
        continue;
      }
      shapeParams(*r.collider, p);
      bool rebuild = p != r.params || r.collider->isTrigger != (r.kind == ColliderKind::Trigger);
      std::uint64_t v = r.collider->gameObject().transform().version();
      if (!rebuild && v != r.version && r.kind != ColliderKind::Child) {
        Vec3 s = glm::abs(r.collider->gameObject().transform().lossyScale());
        if (glm::any(glm::greaterThan(glm::abs(s - r.scale), Vec3(1e-5f)))) rebuild = true;
      }
      if (rebuild) {
        BodyRec* b = r.body;
        unbuild(r);
        build(r);
        if (b || r.body) structureDirty = true;
        continue;
      }
      if (v != r.version && r.object) {
        r.version = v;
        r.object->setWorldTransform(objectPose(r.collider->gameObject()) * r.offset);
        dynamics->updateSingleAabb(r.object.get());
        r.shape->getAabb(r.object->getWorldTransform(), r.aabbMin, r.aabbMax);
        r.moved = true;
      }
    }
    if (structureDirty) syncStructure();
    for (auto& bp : bodies) {
      BodyRec& b = *bp;
      if (!b.body) continue;
      if (b.propsDirty) applyProps(b);
      std::uint64_t v = b.rb->transform().version();
      if (v != b.version) {
        b.version = v;
        btTransform t = bodyFrame(b);
        b.body->setWorldTransform(t);
        b.body->setInterpolationWorldTransform(t);
        b.body->activate(true);
        dynamics->updateSingleAabb(b.body.get());
      }
    }
  }

  // ---------------- per step ----------------

  static btRigidBody* bodyOf(RigidBody& b) {
    auto* s = b.world().findSystem<PhysicsSystem>();
    if (!s || !b.rec_) return nullptr;
    if (s->impl().structureDirty || !b.rec_->body) s->impl().syncStructure();
    if (!b.rec_) return nullptr;
    return b.rec_->inWorld ? b.rec_->body.get() : nullptr;
  }

  ColliderRec* colliderOf(const btCollisionObject* o, int childIndex) const {
    if (o->getUserIndex() == kColliderObject) return static_cast<ColliderRec*>(o->getUserPointer());
    if (o->getUserIndex() == kBodyObject) {
      auto* b = static_cast<BodyRec*>(o->getUserPointer());
      if (b->children.empty()) return nullptr;
      if (childIndex >= 0 && childIndex < int(b->children.size())) return b->children[std::size_t(childIndex)];
      return b->children.front();
    }
    return nullptr;
  }

  bool narrowOverlap(const btCollisionShape* shapeA, const btCollisionObject* objA, const btTransform& ta,
                     const ColliderRec& t) {
    btCollisionObjectWrapper wa(nullptr, shapeA, objA, ta, -1, -1);
    btCollisionObjectWrapper wb(nullptr, t.shape.get(), t.object.get(), t.object->getWorldTransform(), -1, -1);
    btCollisionAlgorithm* alg = dispatcher->findAlgorithm(&wa, &wb, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
    if (!alg) return false;
    OverlapResult res(&wa, &wb);
    alg->processCollision(&wa, &wb, dynamics->getDispatchInfo(), &res);
    alg->~btCollisionAlgorithm();
    dispatcher->freeCollisionAlgorithm(alg);
    return res.hit;
  }

  bool sweepHits(const btCollisionShape* shape, const btTransform& from, const btTransform& to, const ColliderRec& t) {
    if (!shape->isConvex()) return false;
    btCollisionWorld::ClosestConvexResultCallback cb(from.getOrigin(), to.getOrigin());
    cb.m_collisionFilterGroup = kQueryGroup;
    cb.m_collisionFilterMask = kTriggerGroup;
    btCollisionWorld::objectQuerySingle(static_cast<const btConvexShape*>(shape), from, to, t.object.get(),
                                        t.shape.get(), t.object->getWorldTransform(), cb, 0);
    return cb.hasHit();
  }

  // Tests one solid collider at its pose of this step against every trigger.
  void testAgainstTriggers(ColliderRec& r, const btCollisionObject* owner, const btTransform& now,
                           const btTransform& before, const BodyRec* ownBody) {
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
    for (ColliderRec* t : triggers) {
      if (t == &r || (ownBody && t->body == ownBody)) continue;
      if (aabbOverlap(mn, mx, t->aabbMin, t->aabbMax) && narrowOverlap(r.shape.get(), owner, now, *t)) {
        curTrigger.push_back(pairKey(t->id, r.id));
        continue;
      }
      if (fast && aabbOverlap(smn, smx, t->aabbMin, t->aabbMax) && sweepHits(r.shape.get(), before, now, *t))
        crossed.push_back(pairKey(t->id, r.id));
    }
  }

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
  std::vector<ColliderRec*> candidates;

  void detectTriggers() {
    curTrigger.clear();
    crossed.clear();
    // Triggers riding on bodies follow them.
    for (ColliderRec* t : triggers) {
      std::uint64_t v = t->collider->gameObject().transform().version();
      if (v != t->version) {
        t->version = v;
        t->object->setWorldTransform(objectPose(t->collider->gameObject()) * t->offset);
        dynamics->updateSingleAabb(t->object.get());
        t->shape->getAabb(t->object->getWorldTransform(), t->aabbMin, t->aabbMax);
        t->moved = true;
      }
    }
    if (!triggers.empty()) {
      for (auto& bp : bodies) {
        BodyRec& b = *bp;
        if (!b.inWorld) continue;
        const btTransform& now = b.body->getWorldTransform();
        for (ColliderRec* r : b.children) testAgainstTriggers(*r, b.body.get(), now * r->local, b.prevTransform * r->local, &b);
      }
      for (auto& rp : colliders) {
        ColliderRec& r = *rp;
        if (r.kind == ColliderKind::Static && r.moved && !r.isMesh) {
          const btTransform& now = r.object->getWorldTransform();
          testAgainstTriggers(r, r.object.get(), now, now, nullptr);
        }
      }
      // Moving triggers against static colliders (not the track surfaces).
      for (ColliderRec* t : triggers) {
        if (!t->body && !t->moved) continue;
        candidates.clear();
        StaticCandidates cb;
        cb.out = &candidates;
        broadphase->aabbTest(t->aabbMin, t->aabbMax, cb);
        for (ColliderRec* s : candidates)
          if (s != t && narrowOverlap(s->shape.get(), s->object.get(), s->object->getWorldTransform(), *t))
            curTrigger.push_back(pairKey(t->id, s->id));
      }
    }
    // Pairs nobody tested this step (a still trigger and a still static collider) stay.
    for (std::uint64_t k : triggerPairs) {
      auto ti = byId.find(keyHigh(k));
      auto oi = byId.find(keyLow(k));
      if (ti == byId.end() || oi == byId.end()) continue;
      ColliderRec* t = ti->second;
      ColliderRec* o = oi->second;
      if (o->kind == ColliderKind::Static && !o->moved && !t->body && !t->moved) curTrigger.push_back(k);
    }
    std::sort(curTrigger.begin(), curTrigger.end());
    curTrigger.erase(std::unique(curTrigger.begin(), curTrigger.end()), curTrigger.end());
    std::sort(crossed.begin(), crossed.end());
    crossed.erase(std::unique(crossed.begin(), crossed.end()), crossed.end());

    auto makeEvent = [&](Event::Type type, std::uint64_t k, bool crossing) {
      ColliderRec* t = byId.at(keyHigh(k));
      ColliderRec* o = byId.at(keyLow(k));
      Event e{type};
      e.key = k;
      e.crossing = crossing;
      e.a = t->weak.lock();
      e.b = o->weak.lock();
      if (t->body) e.aBody = Ref<GameObject>(&t->body->rb->gameObject());
      if (o->body) e.bBody = Ref<GameObject>(&o->body->rb->gameObject());
      if (e.a && e.b) events.push_back(std::move(e));
    };
    // enters (sorted), then leaves, then quick crossings (enter and leave)
    std::size_t i = 0, j = 0;
    std::vector<std::uint64_t>& prev = triggerPairs;
    std::size_t firstLeave = events.size();
    (void)firstLeave;
    while (i < curTrigger.size() || j < prev.size()) {
      if (j == prev.size() || (i < curTrigger.size() && curTrigger[i] < prev[j])) {
        makeEvent(Event::TriggerEnter, curTrigger[i++], false);
      } else if (i == curTrigger.size() || prev[j] < curTrigger[i]) {
        if (byId.count(keyHigh(prev[j])) && byId.count(keyLow(prev[j]))) makeEvent(Event::TriggerExit, prev[j], false);
        ++j;
      } else {
        ++i;
        ++j;
      }
    }
    for (std::uint64_t k : crossed) {
      if (std::binary_search(curTrigger.begin(), curTrigger.end(), k) ||
          std::binary_search(prev.begin(), prev.end(), k))
        continue;
      makeEvent(Event::TriggerEnter, k, true);
      makeEvent(Event::TriggerExit, k, true);
    }
    triggerPairs.swap(curTrigger);
    for (ColliderRec* t : triggers) t->moved = false;
    for (auto& rp : colliders) rp->moved = false;
  }

  Vec3 preVelocityOf(const ColliderRec& r) const { return r.body ? toVec(r.body->preVelocity) : Vec3(0, 0, 0); }

  void detectContacts() {
    curTouch.clear();
    touchInfo.clear();
    int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
      int np = m->getNumContacts();
      for (int p = 0; p < np; ++p) {
        const btManifoldPoint& pt = m->getContactPoint(p);
        if (pt.getDistance() > kTouchDistance) continue;
        ColliderRec* a = colliderOf(m->getBody0(), pt.m_index0);
        ColliderRec* b = colliderOf(m->getBody1(), pt.m_index1);
        if (!a || !b || a == b) break;
        std::uint64_t k = a->id < b->id ? pairKey(a->id, b->id) : pairKey(b->id, a->id);
        curTouch.push_back(k);
        touchInfo.push_back({k, a, b, pt.getPositionWorldOnB(), pt.m_normalWorldOnB});
        break;
      }
    }
    std::sort(curTouch.begin(), curTouch.end());
    curTouch.erase(std::unique(curTouch.begin(), curTouch.end()), curTouch.end());
    std::sort(touchInfo.begin(), touchInfo.end(), [](const TouchInfo& x, const TouchInfo& y) { return x.key < y.key; });
    std::uint64_t last = ~0ull;
    for (const TouchInfo& t : touchInfo) {
      if (t.key == last) continue;
      last = t.key;
      if (std::binary_search(touchPairs.begin(), touchPairs.end(), t.key)) continue;
      Event e{Event::CollisionEnter};
      e.key = t.key;
      e.a = t.a->weak.lock();
      e.b = t.b->weak.lock();
      if (t.a->body) e.aBody = Ref<GameObject>(&t.a->body->rb->gameObject());
      if (t.b->body) e.bBody = Ref<GameObject>(&t.b->body->rb->gameObject());
      e.relativeVelocity = preVelocityOf(*t.a) - preVelocityOf(*t.b);
      e.point = toVec(t.point);
      e.normal = toVec(t.normal);  // points from b towards a
      if (e.a && e.b) events.push_back(std::move(e));
    }
    touchPairs.swap(curTouch);
  }

  // ---------------- messages ----------------

  template <class Fn>
  static void sendTo(GameObject* o, Fn&& fn) {
    if (!o || o->destroyed() || !o->activeInHierarchy()) return;
    auto comps = o->components();  // handlers may add components
    for (auto& c : comps)
      if (!c->destroyed()) fn(*c);
  }

  template <class Fn>
  static void sendBothObjects(Collider& self, const Ref<GameObject>& bodyObj, Fn&& fn) {
    GameObject* own = &self.gameObject();
    sendTo(own, fn);
    GameObject* b = bodyObj.get();
    if (b && b != own) sendTo(b, fn);
  }

  bool registered(const std::shared_ptr<Component>& c) const {
    auto* col = static_cast<Collider*>(c.get());
    return col->rec_ != nullptr;
  }

  void dispatch(std::vector<Event>& list) {
    for (Event& e : list) {
      auto* a = static_cast<Collider*>(e.a.get());
      auto* b = static_cast<Collider*>(e.b.get());
      switch (e.type) {
        case Event::TriggerEnter:
          if (!registered(e.a) || !registered(e.b)) break;
          if (!e.crossing && !std::binary_search(triggerPairs.begin(), triggerPairs.end(), e.key)) break;
          sendBothObjects(*a, e.aBody, [&](Component& c) { c.onTriggerEnter(*b); });
          sendBothObjects(*b, e.bBody, [&](Component& c) { c.onTriggerEnter(*a); });
          break;
        case Event::TriggerExit:
          sendBothObjects(*a, e.aBody, [&](Component& c) { c.onTriggerExit(*b); });
          sendBothObjects(*b, e.bBody, [&](Component& c) { c.onTriggerExit(*a); });
          break;
        case Event::CollisionEnter: {
          if (!registered(e.a) || !registered(e.b)) break;
          Collision ca;
          ca.collider = Ref<Collider>(b);
          ca.gameObject = Ref<GameObject>(&b->gameObject());
          ca.relativeVelocity = e.relativeVelocity;
          ca.point = e.point;
          ca.normal = e.normal;
          sendBothObjects(*a, e.aBody, [&](Component& c) { c.onCollisionEnter(ca); });
          if (!registered(e.a) || !registered(e.b)) break;
          Collision cb = ca;
          cb.collider = Ref<Collider>(a);
          cb.gameObject = Ref<GameObject>(&a->gameObject());
          cb.relativeVelocity = -e.relativeVelocity;
          cb.normal = -e.normal;
          sendBothObjects(*b, e.bBody, [&](Component& c) { c.onCollisionEnter(cb); });
          break;
        }
      }
    }
  }

  // ---------------- removal ----------------

  void removeCollider(ColliderRec& r) {
    std::vector<Event> exits;
    std::uint32_t id = r.id;
    auto keep = triggerPairs.begin();
    for (auto it = triggerPairs.begin(); it != triggerPairs.end(); ++it) {
      std::uint64_t k = *it;
      if (keyHigh(k) == id || keyLow(k) == id) {
        ColliderRec* t = byId.at(keyHigh(k));
        ColliderRec* o = byId.at(keyLow(k));
        Event e{Event::TriggerExit};
        e.key = k;
        e.a = t->weak.lock();
        e.b = o->weak.lock();
        if (t->body) e.aBody = Ref<GameObject>(&t->body->rb->gameObject());
        if (o->body) e.bBody = Ref<GameObject>(&o->body->rb->gameObject());
        if (!e.a) e.a = std::static_pointer_cast<Component>(t->collider->shared_from_this());
        if (!e.b) e.b = std::static_pointer_cast<Component>(o->collider->shared_from_this());
        exits.push_back(std::move(e));
      } else {
        *keep++ = k;
      }
    }
    triggerPairs.erase(keep, triggerPairs.end());
    touchPairs.erase(std::remove_if(touchPairs.begin(), touchPairs.end(),
                                    [id](std::uint64_t k) { return keyHigh(k) == id || keyLow(k) == id; }),
                     touchPairs.end());
    if (r.kind == ColliderKind::Child) structureDirty = true;
    unbuild(r);
    r.collider->rec_ = nullptr;
    byId.erase(id);
    colliders.erase(std::remove_if(colliders.begin(), colliders.end(), [&](const auto& p) { return p.get() == &r; }),
                    colliders.end());
    // The leave messages go out now, while both objects are still there.
    dispatch(exits);
  }

  void removeBody(BodyRec& b) {
    for (auto& rp : colliders) {
      if (rp->body != &b) continue;
      if (rp->kind == ColliderKind::Child) {
        rp->kind = ColliderKind::None;  // rebuilt as static (or on another body) at the next sync
        rp->shape.reset();
      }
      rp->body = nullptr;
      if (rp->kind == ColliderKind::Trigger) rp->shape.reset(), unbuild(*rp);
    }
    if (b.inWorld) dynamics->removeRigidBody(b.body.get());
    b.rb->velocity_ = b.body ? toVec(b.body->getLinearVelocity()) : b.rb->velocity_;
    b.rb->rec_ = nullptr;
    bodies.erase(std::remove_if(bodies.begin(), bodies.end(), [&](const auto& p) { return p.get() == &b; }), bodies.end());
    structureDirty = true;
  }
};

// ---------------------------------------------------------------------------------------

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<detail::PhysicsImpl>()) {}
PhysicsSystem::~PhysicsSystem() {
  for (auto& c : impl_->colliders) c->collider->rec_ = nullptr;
  for (auto& b : impl_->bodies) b->rb->rec_ = nullptr;
}

Vec3 PhysicsSystem::gravity() const { return impl_->gravity; }
void PhysicsSystem::setGravity(Vec3 g) {
  impl_->gravity = g;
  if (!impl_->dynamics) return;
  impl_->dynamics->setGravity(toBt(g));
  for (auto& b : impl_->bodies)
    if (b->body && b->rb->useGravity()) {
      b->body->setGravity(toBt(g));
      b->body->activate(true);
    }
}

void PhysicsSystem::subscribe(Component& owner, PhysicsStepListener& hooks) {
  auto& v = impl_->listeners;
  for (auto& e : v)
    if (e.hooks.lock().get() == &hooks) return;
  std::shared_ptr<Component> strong = owner.shared_from_this();
  v.push_back({strong, std::shared_ptr<PhysicsStepListener>(strong, &hooks)});
}

void PhysicsSystem::removeListener(const PhysicsStepListener& listener) {
  auto& v = impl_->listeners;
  for (auto& e : v)
    if (e.hooks.lock().get() == &listener) {
      e.owner.reset();
      e.hooks.reset();
    }
  if (!impl_->listenerPass) std::erase_if(v, [](const auto& e) { return e.owner.expired(); });
}

void PhysicsSystem::colliderEnabled(Collider& c) {
  PhysicsImpl& m = *impl_;
  if (c.rec_) return;
  m.world = &c.world();
  m.ensureWorld();
  auto r = std::make_unique<ColliderRec>();
  r->id = m.nextId++;
  r->collider = &c;
  r->weak = c.weak_from_this();
  c.rec_ = r.get();
  m.byId[r->id] = r.get();
  m.colliders.push_back(std::move(r));
  m.structureDirty = true;
}

void PhysicsSystem::colliderDisabled(Collider& c) {
  if (c.rec_) impl_->removeCollider(*c.rec_);
}

void PhysicsSystem::bodyEnabled(RigidBody& b) {
  PhysicsImpl& m = *impl_;
  if (b.rec_) return;
  m.world = &b.world();
  m.ensureWorld();
  static std::uint64_t serials = 0;
  auto r = std::make_unique<BodyRec>();
  r->rb = &b;
  r->serial = ++serials;
  r->weak = b.weak_from_this();
  b.rec_ = r.get();
  m.bodies.push_back(std::move(r));
  m.structureDirty = true;
}

void PhysicsSystem::bodyDisabled(RigidBody& b) {
  if (b.rec_) impl_->removeBody(*b.rec_);
}

void PhysicsSystem::bodyChanged(RigidBody& b) {
  if (!b.rec_) return;
  b.rec_->propsDirty = true;
  // Flags that need the body re-added wait for the next sync; the rest apply at once.
  if (b.rec_->body && b.rec_->inWorld && b.rec_->wasKinematic == b.kinematic_) impl_->applyProps(*b.rec_);
}

void PhysicsSystem::componentDestroyed(Component& c) {
  if (auto* col = dynamic_cast<Collider*>(&c)) colliderDisabled(*col);
  if (auto* rb = dynamic_cast<RigidBody*>(&c)) bodyDisabled(*rb);
}

void PhysicsSystem::objectDestroyed(GameObject& o) {
  for (auto& c : o.components()) componentDestroyed(*c);
}

void PhysicsSystem::sync() { impl_->sync(); }

void PhysicsSystem::physicsStep(double dt) {
  PhysicsImpl& m = *impl_;
  if (!m.dynamics) return;
  m.sync();
  // Both passes go over the listeners subscribed when the step began, by index (hooks may
  // subscribe others, which grows the list), each looked up afresh when its turn comes.
  const std::size_t listenerCount = m.listeners.size();
  auto eachListener = [&](auto&& fn) {
    for (std::size_t i = 0; i < listenerCount; ++i) {
      std::shared_ptr<Component> owner = m.listeners[i].owner.lock();
      if (!owner || owner->destroyed()) continue;
      if (std::shared_ptr<PhysicsStepListener> l = m.listeners[i].hooks.lock()) fn(*l);
    }
  };
  m.listenerPass = true;
  eachListener([&](PhysicsStepListener& l) { l.prePhysicsStep(dt); });
  for (auto& bp : m.bodies) {
    BodyRec& b = *bp;
    if (!b.inWorld) continue;
    b.prevTransform = b.body->getWorldTransform();
    b.preVelocity = b.body->getLinearVelocity();
  }
  m.dynamics->stepSimulation(btScalar(dt), 0, btScalar(dt));
  for (auto& bp : m.bodies) {
    BodyRec& b = *bp;
    if (!b.inWorld || b.rb->kinematic_) continue;
    btRigidBody& body = *b.body;
    int c = static_cast<int>(b.rb->constraints_);
    if (c & int(RigidbodyConstraints::FreezeRotation)) {
      // Frozen rotation axes stay frozen whatever the solver did.
      btVector3 w = body.getAngularVelocity() * body.getAngularFactor();
      body.setAngularVelocity(w);
      if ((c & int(RigidbodyConstraints::FreezeRotation)) == int(RigidbodyConstraints::FreezeRotation)) {
        btTransform t = body.getWorldTransform();
        t.setBasis(b.prevTransform.getBasis());
        body.setWorldTransform(t);
      }
    }
    if (!body.isActive()) continue;
    btTransform t = body.getWorldTransform() * btTransform(btQuaternion::getIdentity(), toBt(-b.rb->centerOfMass_));
    b.rb->transform().setPositionAndRotation(toVec(t.getOrigin()), toQuat(t.getRotation()));
    b.version = b.rb->transform().version();
    m.dynamics->updateSingleAabb(&body);
  }
  eachListener([&](PhysicsStepListener& l) { l.postPhysicsStep(dt); });
  m.listenerPass = false;
  std::erase_if(m.listeners, [](const auto& e) { return e.owner.expired(); });
  m.events.clear();
  m.detectTriggers();
  m.detectContacts();
  if (m.events.empty()) return;
  std::vector<PhysicsImpl::Event> list;
  list.swap(m.events);
  m.dispatch(list);
  list.clear();
  if (m.events.capacity() < list.capacity()) m.events.swap(list);
}

// ---------------- queries ----------------

namespace {
struct AllHits : btCollisionWorld::ConvexResultCallback {
  struct Hit {
    ColliderRec* rec;
    float fraction;
    btVector3 point, normal;
  };
  std::vector<Hit> hits;
  const detail::PhysicsImpl* impl;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const btCollisionObject* o = r.m_hitCollisionObject;
    int child = -1;
    if (o->getUserIndex() == kBodyObject && r.m_localShapeInfo) child = r.m_localShapeInfo->m_triangleIndex;
    ColliderRec* rec = impl->colliderOf(o, child);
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

struct StartOverlaps : btCollisionWorld::ContactResultCallback {
  std::vector<std::pair<ColliderRec*, btVector3>> found;
  const detail::PhysicsImpl* impl;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() > 0) return 0;
    ColliderRec* rec = impl->colliderOf(w1->getCollisionObject(), index1);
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
  if (!m.dynamics || radius <= 0 || maxDistance < 0 || glm::length(direction) < 1e-6f) return out;
  m.sync();
  Vec3 dir = glm::normalize(direction);
  btSphereShape sphere(radius);
  btTransform from(btQuaternion::getIdentity(), toBt(origin));
  btTransform to(btQuaternion::getIdentity(), toBt(origin + dir * maxDistance));
  AllHits cb;
  cb.impl = &m;
  cb.m_collisionFilterGroup = kQueryGroup;
  cb.m_collisionFilterMask = kBodyGroup | kStaticGroup | kTriggerGroup;
  if (maxDistance > 0) m.dynamics->convexSweepTest(&sphere, from, to, cb);
  // Colliders the sphere overlaps where it starts are hit at distance 0.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(from);
  StartOverlaps start;
  start.impl = &m;
  start.m_collisionFilterGroup = kQueryGroup;
  start.m_collisionFilterMask = kBodyGroup | kStaticGroup | kTriggerGroup;
  m.dynamics->contactTest(&probe, start);
  struct Item {
    ColliderRec* rec;
    float distance;
    Vec3 point, normal;
  };
  std::vector<Item> items;
  for (auto& s : start.found) items.push_back({s.first, 0.0f, toVec(s.second), -dir});
  for (auto& h : cb.hits) {
    bool dup = false;
    for (auto& it : items) dup = dup || it.rec == h.rec;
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
  if (!m.dynamics || glm::length(direction) < 1e-6f) return false;
  m.sync();
  Vec3 dir = glm::normalize(direction);
  btVector3 from = toBt(origin), to = toBt(origin + dir * maxDistance);
  NearestRayHit cb(from, to, kQueryGroup, kBodyGroup | kStaticGroup | kTriggerGroup, nullptr);
  m.dynamics->rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  if (hit) {
    ColliderRec* rec = m.colliderOf(cb.m_collisionObject, -1);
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

// ---------------- bridge ----------------

namespace detail {
btDiscreteDynamicsWorld* bulletWorld(PhysicsSystem& s) {
  s.impl().ensureWorld();
  return s.impl().dynamics.get();
}

btRigidBody* bulletBody(RigidBody& b) { return PhysicsImpl::bodyOf(b); }
std::uint64_t bodySerial(RigidBody& b) { return PhysicsImpl::bodyOf(b) ? b.rec_->serial : 0; }

btTransform objectPose(const GameObject& o) {
  return btTransform(toBt(o.transform().rotation()), toBt(o.transform().position()));
}
}  // namespace detail

}  // namespace engine
