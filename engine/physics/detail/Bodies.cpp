/*
 * Turns registered colliders and bodies into Bullet objects and carries poses both ways between
 * scene and simulation. Adding or dropping a component marks the structure dirty; syncStructure
 * then decides each collider's owner and kind, and rebuilds the compounds of bodies whose children
 * changed. sync runs that first, then handles edited shapes and moved objects one by one, and last
 * the teleported bodies. Around a step the order is sync, rememberPoses, the step, writeBack.
 * Transform version numbers tie it together: a version that differs from the recorded one means
 * that code moved the object.
 */
#include "engine/physics/detail/Bodies.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/BulletBridge.h"
#include "engine/physics/detail/PhysicsImpl.h"
#include "engine/physics/detail/Shapes.h"

namespace engine::detail {

Bodies::~Bodies() {
  for (auto& b : bodies)
    if (b->inWorld) sim.dynamics->removeRigidBody(b->body.get());
  for (auto& c : colliders)
    if (c->object) sim.dynamics->removeCollisionObject(c->object.get());
  // The components outlive their world's physics only while the world is torn down.
  for (auto& c : colliders) c->collider->rec_ = nullptr;
  for (auto& b : bodies) b->rb->rec_ = nullptr;
}

// ---------------- registering ----------------

void Bodies::addCollider(Collider& c) {
  // Only the record is made here. Having no shape yet, it fails syncStructure's test for being up
  // to date, and that pass builds it.
  auto r = std::make_unique<ColliderRec>();
  r->id = nextId_++;
  r->collider = &c;
  r->weak = c.weak_from_this();
  c.rec_ = r.get();
  byId[r->id] = r.get();
  colliders.push_back(std::move(r));
  structureDirty = true;
}

void Bodies::dropCollider(ColliderRec& r) {
  // Asked before unbuild, which resets the kind to None. The body's compound still holds this
  // shape's slot until syncStructure rebuilds it.
  if (r.kind == ColliderKind::Child) structureDirty = true;
  unbuild(r);
  r.collider->rec_ = nullptr;
  byId.erase(r.id);
  colliders.erase(std::remove_if(colliders.begin(), colliders.end(), [&](const auto& p) { return p.get() == &r; }),
                  colliders.end());
}

void Bodies::addBody(RigidBody& b) {
  // Shared by every Bodies instance and counted from 1, so a serial is not reused when a body is
  // registered again, and 0 stays free to mean none.
  static std::uint64_t serials = 0;
  auto r = std::make_unique<BodyRec>();
  r->rb = &b;
  r->serial = ++serials;
  r->weak = b.weak_from_this();
  b.rec_ = r.get();
  bodies.push_back(std::move(r));
  structureDirty = true;
}

void Bodies::dropBody(BodyRec& b) {
  for (auto& rp : colliders) {
    if (rp->body != &b) continue;
    if (rp->kind == ColliderKind::Child) {
      rp->kind = ColliderKind::None;  // rebuilt as static (or on another body) at the next sync
      rp->shape.reset();
    }
    rp->body = nullptr;
    if (rp->kind == ColliderKind::Trigger) rp->shape.reset(), unbuild(*rp);
  }
  if (b.inWorld) sim.dynamics->removeRigidBody(b.body.get());
  // The linear velocity goes back to the component, from which rebuildBody starts a new simulation
  // object if the body is registered again.
  b.rb->velocity_ = b.body ? toVec(b.body->getLinearVelocity()) : b.rb->velocity_;
  b.rb->rec_ = nullptr;
  bodies.erase(std::remove_if(bodies.begin(), bodies.end(), [&](const auto& p) { return p.get() == &b; }),
               bodies.end());
  structureDirty = true;
}

void Bodies::bodyChanged(RigidBody& b) {
  // An unregistered body needs no note: applyProps reads the component's values when its object is
  // built.
  if (!b.rec_) return;
  b.rec_->propsDirty = true;
  // Flags that need the body re-added wait for the next sync; the rest apply at once.
  if (b.rec_->body && b.rec_->inWorld && b.rec_->wasKinematic == b.kinematic_) applyProps(*b.rec_);
}

ColliderRec* Bodies::colliderOf(const btCollisionObject* o, int childIndex) const {
  if (o->getUserIndex() == kColliderObject) return static_cast<ColliderRec*>(o->getUserPointer());
  if (o->getUserIndex() == kBodyObject) {
    auto* b = static_cast<BodyRec*>(o->getUserPointer());
    // A child index counts in the order of the children list, since rebuildBody adds the shapes in
    // that order. An index outside the list, such as -1, falls back to the first child, the one
    // with the lowest id.
    if (b->children.empty()) return nullptr;
    if (childIndex >= 0 && childIndex < int(b->children.size())) return b->children[std::size_t(childIndex)];
    return b->children.front();
  }
  return nullptr;
}

btRigidBody* Bodies::simulationBody(RigidBody& b) {
  auto* s = b.world().findSystem<PhysicsSystem>();
  if (!s || !b.rec_) return nullptr;
  Bodies& bodies = s->impl().bodies;
  // Brings in structure only; objects moved by code wait for sync. The record and the inWorld flag
  // are looked at after this, because the pass may have just put the body in the world.
  if (bodies.structureDirty || !b.rec_->body) bodies.syncStructure();
  if (!b.rec_) return nullptr;
  return b.rec_->inWorld ? b.rec_->body.get() : nullptr;
}

// ---------------- building ----------------

BodyRec* Bodies::bodyFor(const Collider& c) {
  // The search starts at the collider's own object and climbs, so the nearest registered body
  // wins. Bodies without a record are passed over.
  for (const GameObject* o = &c.gameObject(); o; o = o->parent())
    for (auto* rb : o->getComponents<RigidBody>())
      if (rb->rec_) return rb->rec_;
  return nullptr;
}

void Bodies::file(ColliderRec& r) {
  // The kind picks the tree here and again in unbuild, so it must not change while the record
  // holds a leaf.
  btDbvt& tree = r.kind == ColliderKind::Trigger ? triggerTree : solidTree;
  btDbvtVolume box = btDbvtVolume::FromMM(r.aabbMin, r.aabbMax);
  if (r.leaf) {
    tree.update(r.leaf, box);
  } else {
    r.leaf = tree.insert(box, &r);
    treesGrown = true;
  }
}

void Bodies::balanceTrees() {
  // Only inserted leaves set the flag. A leaf that merely moved is updated in place and does not
  // cost a rebuild.
  if (!treesGrown) return;
  treesGrown = false;
  // Leaves added one by one make a lopsided tree; built again from the top, a look-up takes
  // the few branches it needs. Split from the top down to small groups: the library pairs the
  // leaves of a group by trying every pair for every merge, which took a ride's 200-odd trigger
  // volumes (left in groups of up to 128) 1.5 ms each time a pickup came back.
  solidTree.optimizeTopDown(kTreeGroup);
  triggerTree.optimizeTopDown(kTreeGroup);
}

void Bodies::unwatch(ColliderRec& r) {
  r.stillSteps = 0;
  if (!r.watched) return;
  r.watched = false;
  r.collider->gameObject().transform().unwatchMoves();
}

// Takes a record back to unbuilt from any state, since each step checks what is there. The kind
// and body are cleared last because the steps before need them to find the right tree, child list
// and trigger list. The object leaves the world before its shape is freed, as Bullet keeps only a
// raw pointer to the shape.
void Bodies::unbuild(ColliderRec& r) {
  unwatch(r);
  if (r.leaf) {
    (r.kind == ColliderKind::Trigger ? triggerTree : solidTree).remove(r.leaf);
    r.leaf = nullptr;
  }
  if (r.kind == ColliderKind::Child && r.body) {
    auto& ch = r.body->children;
    ch.erase(std::remove(ch.begin(), ch.end(), &r), ch.end());
    r.body->shapeDirty = true;
  }
  if (r.object) {
    sim.dynamics->removeCollisionObject(r.object.get());
    r.object.reset();
  }
  if (r.kind == ColliderKind::Trigger)
    triggers.erase(std::remove(triggers.begin(), triggers.end(), &r), triggers.end());
  r.rayGrid.reset();
  r.shape.reset();
  r.meshArrays.reset();
  r.kind = ColliderKind::None;
  r.body = nullptr;
  r.childIndex = -1;
}

void Bodies::build(ColliderRec& r) {
  Collider& c = *r.collider;
  BodyRec* body = bodyFor(c);
  // Values and version are recorded before the shape is tried, so that sync retries a failed shape
  // when its values change and not at every step.
  shapeParams(c, r.params);
  r.version = c.gameObject().transform().version();
  if (!makeShape(r)) return;
  if (!c.isTrigger && body && r.isMesh) {
    log::error(cat("MeshCollider on '", c.name(),
                   "' belongs to a rigid body: a triangle mesh can only be static; the collider is ignored"));
    r.shape.reset();
    return;
  }
  // Set for a trigger under a body too, although it never joins the compound: syncStructure
  // compares it and dropBody searches by it.
  r.body = body;
  if (!c.isTrigger && body) {
    r.kind = ColliderKind::Child;
    body->children.push_back(&r);
    // Id order keeps the compound's child indices independent of the order in which colliders
    // happened to be built.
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
    // Bullet pairs two objects only if each one's mask holds the other's group. Bodies have mask 1
    // + 2 + 128 = 131, which lacks the trigger group 64, so the two never pair.
    sim.dynamics->addCollisionObject(r.object.get(), kTriggerGroup, kQueryGroup);
    triggers.push_back(&r);
    std::sort(triggers.begin(), triggers.end(),
              [](const ColliderRec* a, const ColliderRec* b) { return a->id < b->id; });
  } else {
    sim.dynamics->addCollisionObject(r.object.get(), kStaticGroup, kBodyGroup | kQueryGroup);
  }
  // Not simulated: bounds are refreshed by us when the collider moves.
  r.object->setActivationState(ISLAND_SLEEPING);
  r.shape->getAabb(r.object->getWorldTransform(), r.aabbMin, r.aabbMax);
  file(r);
  r.moved = true;
}

btTransform Bodies::bodyFrame(const BodyRec& b) const {
  // The centre of mass is turned with the object but not scaled. An unrotated object at height 1
  // with its centre of mass at -0.2 gives a body origin at 0.8; writeBack undoes the same shift.
  return objectPose(b.rb->gameObject()) * btTransform(btQuaternion::getIdentity(), toBt(b.rb->centerOfMass_));
}

void Bodies::applyProps(BodyRec& b) {
  RigidBody& rb = *b.rb;
  btRigidBody& body = *b.body;
  bool kin = rb.kinematic_;
  if (kin) {
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(0, btVector3(0, 0, 0));
    body.setActivationState(DISABLE_DEACTIVATION);
  } else {
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // Bullet takes a mass of 0 as immovable, so a dynamic body keeps at least a tiny one.
    float m = std::max(rb.mass_, 1e-4f);
    btVector3 inertia(0, 0, 0);
    // Without shapes there is nothing to work the inertia out from, so that of a solid sphere of
    // radius 1 stands in: a mass of 10 gives 4 about each axis.
    if (b.compound && b.compound->getNumChildShapes() > 0)
      b.compound->calculateLocalInertia(m, inertia);
    else
      inertia = btVector3(0.4f, 0.4f, 0.4f) * m;
    body.setMassProps(m, inertia);
    // Bullet's plain setActivationState has no effect on a body in this state, so it has to be
    // forced before the body can fall asleep again.
    if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
  }
  body.updateInertiaTensor();
  // Bullet keeps (1 - damping) of the velocity per second, so this form makes drag an exponential
  // decay rate. A drag of 0.5 gives a damping of about 0.39, and about 0.61 of the speed is left
  // after one second.
  body.setDamping(1 - std::exp(-std::max(0.0f, rb.drag_)), 1 - std::exp(-std::max(0.0f, rb.angularDrag_)));
  int c = static_cast<int>(rb.constraints_);
  body.setLinearFactor(btVector3(c & int(RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                 c & int(RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                 c & int(RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
  body.setAngularFactor(btVector3(c & int(RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                  c & int(RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                  c & int(RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
  // The flag matters when the body is added to the world, as Bullet would otherwise give it the
  // world's gravity again. The mass must be set by now, because setGravity turns the acceleration
  // into a force with it.
  if (rb.useGravity_) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(sim.dynamics->getGravity());
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  body.activate(true);
  b.propsDirty = false;
}

void Bodies::rebuildBody(BodyRec& b) {
  if (b.inWorld) {
    sim.dynamics->removeRigidBody(b.body.get());
    b.inWorld = false;
  }
  auto compound = std::make_unique<btCompoundShape>(false, int(b.children.size()));
  btTransform frameInv = bodyFrame(b).inverse();
  for (std::size_t i = 0; i < b.children.size(); ++i) {
    ColliderRec& r = *b.children[i];
    // The shape's place as seen from the body's frame. With the centre of mass 0.5 above the
    // object's origin, an unshifted collider on that object lands at height -0.5.
    r.local = frameInv * objectPose(r.collider->gameObject()) * r.offset;
    r.childIndex = int(i);
    compound->addChildShape(r.local, r.shape.get());
  }
  if (!b.body) {
    // Mass and inertia of 1 are placeholders that applyProps replaces below.
    btRigidBody::btRigidBodyConstructionInfo ci(1, nullptr, compound.get(), btVector3(1, 1, 1));
    b.body = std::make_unique<btRigidBody>(ci);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(kBodyObject);
    b.body->setWorldTransform(bodyFrame(b));
    b.body->setLinearVelocity(toBt(b.rb->velocity_));
    b.body->setAngularVelocity(toBt(b.rb->angularVelocity_));
    b.version = b.rb->transform().version();
  } else {
    // An existing object is kept, and with it its pose and velocity. It must point at the new
    // compound before the move below frees the old one.
    b.body->setCollisionShape(compound.get());
  }
  b.compound = std::move(compound);
  b.shapeDirty = false;
  applyProps(b);
  b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
  sim.dynamics->addRigidBody(b.body.get(), kBodyGroup, kBodyGroup | kStaticGroup | kQueryGroup);
  b.inWorld = true;
  b.wasKinematic = b.rb->kinematic_;
  b.prevTransform = b.body->getWorldTransform();
}

// ---------------- keeping up with the scene ----------------

void Bodies::syncStructure() {
  structureDirty = false;
  // Colliders go before bodies: building and unbuilding them marks the compounds that the second
  // loop then rebuilds.
  for (auto& rp : colliders) {
    ColliderRec& r = *rp;
    BodyRec* want = bodyFor(*r.collider);
    ColliderKind kind =
        r.collider->isTrigger ? ColliderKind::Trigger : (want ? ColliderKind::Child : ColliderKind::Static);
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
      sim.dynamics->removeRigidBody(b->body.get());
      applyProps(*b);
      sim.dynamics->addRigidBody(b->body.get(), kBodyGroup, kBodyGroup | kStaticGroup | kQueryGroup);
      b->wasKinematic = b->rb->kinematic_;
    } else if (b->propsDirty) {
      applyProps(*b);
    }
  }
}

void Bodies::sync() {
  if (!sim.exists()) return;
  if (structureDirty) syncStructure();
  ShapeParams p;
  for (auto& rp : colliders) {
    ColliderRec& r = *rp;
    if (r.kind == ColliderKind::None) {
      // An unusable shape (an empty mesh, say) is retried when its values change.
      shapeParams(*r.collider, p);
      if (p != r.params) {
        r.params = p;
        build(r);
        // The new child is only listed so far; this puts it into the body's compound at once.
        if (r.body) syncStructure();
      }
      continue;
    }
    shapeParams(*r.collider, p);
    bool rebuild = p != r.params || r.collider->isTrigger != (r.kind == ColliderKind::Trigger);
    // A watched collider's object has not moved unless a watched move was told since the last
    // look; then every watched one is looked at.
    const bool look = !r.watched || watchedMoved;
    std::uint64_t v = look ? r.collider->gameObject().transform().version() : r.version;
    if (!rebuild && v != r.version && r.kind != ColliderKind::Child) {
      // Scale is baked into the shape, so a changed scale needs a new one, while a plain move
      // keeps it.
      Vec3 s = glm::abs(r.collider->gameObject().transform().lossyScale());
      if (glm::any(glm::greaterThan(glm::abs(s - r.scale), Vec3(1e-5f)))) rebuild = true;
    }
    if (rebuild) {
      // Remembered because unbuild clears it. Leaving or joining a body means a compound must be
      // rebuilt, which happens after this loop.
      BodyRec* b = r.body;
      unbuild(r);
      build(r);
      if (b || r.body) structureDirty = true;
      continue;
    }
    if (r.object && r.kind != ColliderKind::Child) {
      // A move ends the watch and restarts the count. A collider that last moved at sync 10 is
      // polled through syncs 11 to 40 and watched from the 30th still one.
      if (v != r.version) {
        unwatch(r);
      } else if (!r.watched && ++r.stillSteps >= kSettleSteps) {
        r.watched = true;
        r.collider->gameObject().transform().watchMoves();
      }
    }
    if (v != r.version && r.object) {
      r.version = v;
      r.object->setWorldTransform(objectPose(r.collider->gameObject()) * r.offset);
      sim.dynamics->updateSingleAabb(r.object.get());
      r.shape->getAabb(r.object->getWorldTransform(), r.aabbMin, r.aabbMax);
      file(r);
      r.moved = true;
    }
  }
  watchedMoved = false;
  if (structureDirty) syncStructure();
  balanceTrees();
  for (auto& bp : bodies) {
    BodyRec& b = *bp;
    if (!b.body) continue;
    if (b.propsDirty) applyProps(b);
    std::uint64_t v = b.rb->transform().version();
    // writeBack records the version its own write produces, so a difference here comes from code
    // having moved the object or an ancestor. The body jumps there, keeps its velocity and is
    // woken.
    if (v != b.version) {
      b.version = v;
      btTransform t = bodyFrame(b);
      b.body->setWorldTransform(t);
      b.body->setInterpolationWorldTransform(t);
      b.body->activate(true);
      sim.dynamics->updateSingleAabb(b.body.get());
    }
  }
}

// ---------------- around the step ----------------

void Bodies::rememberPoses() {
  for (auto& bp : bodies) {
    BodyRec& b = *bp;
    if (!b.inWorld) continue;
    b.prevTransform = b.body->getWorldTransform();
    b.preVelocity = b.body->getLinearVelocity();
  }
}

void Bodies::writeBack() {
  for (auto& bp : bodies) {
    BodyRec& b = *bp;
    // Kinematic bodies follow their transforms, so the simulation has nothing to give back.
    if (!b.inWorld || b.rb->kinematic_) continue;
    btRigidBody& body = *b.body;
    int c = static_cast<int>(b.rb->constraints_);
    if (c & int(RigidbodyConstraints::FreezeRotation)) {
      // Frozen rotation axes stay frozen whatever the solver did.
      btVector3 w = body.getAngularVelocity() * body.getAngularFactor();
      body.setAngularVelocity(w);
      if ((c & int(RigidbodyConstraints::FreezeRotation)) == int(RigidbodyConstraints::FreezeRotation)) {
        btTransform t = body.getWorldTransform();
        // With all three axes frozen, the orientation from rememberPoses is restored exactly, so
        // that small solver errors cannot add up.
        t.setBasis(b.prevTransform.getBasis());
        body.setWorldTransform(t);
      }
    }
    // A sleeping body's transform is left unwritten, so its version stands still.
    if (!body.isActive()) continue;
    btTransform t = body.getWorldTransform() * btTransform(btQuaternion::getIdentity(), toBt(-b.rb->centerOfMass_));
    b.rb->transform().setPositionAndRotation(toVec(t.getOrigin()), toQuat(t.getRotation()));
    b.version = b.rb->transform().version();
    sim.dynamics->updateSingleAabb(&body);
  }
}

}  // namespace engine::detail
