/*
 * Works out where objects stand in the world, keeps the parent tree in order, and passes
 * components' requests on to the World. Transforms store values relative to their parent; world
 * matrices and rotations are built on demand and cached under a version, the newest write stamp
 * along the parent chain, so a write never visits the children. Reading fills these caches without
 * a lock, even through const methods, so it belongs on one thread. Delayed calls, routines and
 * enable changes go to the World, where an empty name cancels or stops all of a component's. Tree
 * and flag changes are made first, then the World is told.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

// ---------------- Transform ----------------

namespace {
// translate(position) * rotate(rotation) * scale(scale), written out: the rotation's columns
// scaled, the position beside them (three matrix products fewer for every world matrix made).
Mat4 localMatrix(Vec3 position, Quat rotation, Vec3 scale) {
  Mat4 m = glm::toMat4(rotation);
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vec4(position, 1);
  return m;
}
}  // namespace

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

void Transform::setLocalEulerAngles(Vec3 deg) { setLocalRotation(eulerDegrees(deg)); }

Mat4 Transform::localToWorld() const {
  std::uint64_t v = 0;
  return localToWorld(v);
}

// The result refers to this transform's own cache, so a later call after a write overwrites it;
// copy it to keep the old matrix.
const Mat4& Transform::localToWorld(std::uint64_t& chainVersion) const {
  // From the root down, each cache checked once against its chain's version (the newest write
  // of it and of everything above it), so a deep object costs its depth, not its depth squared.
  constexpr int kMaxDepth = 64;
  const Transform* chain[kMaxDepth];
  int n = 0;
  for (const GameObject* o = owner_; o; o = o->parent()) {
    // A chain of 65 or more objects goes the recursive way, which peels off one object per level
    // until 64 are left: with 70 objects, six recurse and the rest are listed.
    if (n == kMaxDepth) {
      localToWorldRecursive();
      chainVersion = worldCacheVersion_;
      return worldCache_;
    }
    chain[n++] = &o->transform();
  }
  std::uint64_t v = 0;
  const Mat4* above = nullptr;
  // v is the newest stamp from the root down to t. With stamps 5, 9, 7 the caches carry 5, 9, 9;
  // writing the last object (stamp 10) rebuilds only that one, writing the root rebuilds all
  // three.
  for (int i = n - 1; i >= 0; --i) {
    const Transform& t = *chain[i];
    v = std::max(v, t.version_);
    if (t.worldCacheVersion_ != v) {
      Mat4 local = localMatrix(t.localPos_, t.localRot_, t.localScale_);
      t.worldCache_ = above ? *above * local : local;
      t.worldCacheVersion_ = v;
    }
    above = &t.worldCache_;
  }
  chainVersion = v;
  return worldCache_;
}

Mat4 Transform::localToWorldRecursive() const {
  std::uint64_t v = version();
  if (v == worldCacheVersion_) return worldCache_;
  Mat4 local = localMatrix(localPos_, localRot_, localScale_);
  const Transform* p = parent();
  worldCache_ = p ? p->localToWorld() * local : local;
  worldCacheVersion_ = v;
  return worldCache_;
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  // Only the parent's matrix is needed: an object's own rotation and scale don't move its origin.
  return p ? Vec3(p->localToWorld() * Vec4(localPos_, 1)) : localPos_;
}

Quat Transform::rotation() const {
  const Transform* p = parent();
  if (!p) return localRot_;
  std::uint64_t v = version();
  if (v != rotationCacheVersion_) {
    rotationCache_ = p->rotation() * localRot_;
    rotationCacheVersion_ = v;
  }
  return rotationCache_;
}

// Multiplies the scales axis by axis and ignores the rotations between them, so under a rotated
// child of an unevenly scaled parent it is not the true world size.
Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(Vec3 pos) {
  const Transform* p = parent();
  localPos_ = p ? Vec3(p->worldToLocal() * Vec4(pos, 1)) : pos;
  touch();
}

void Transform::setRotation(Quat q) {
  const Transform* p = parent();
  // Undoes the parent's turn first: under a parent yawed 90 degrees, a world yaw of 120 is stored
  // as a local 30.
  localRot_ = glm::normalize(p ? glm::inverse(p->rotation()) * q : q);
  touch();
}

void Transform::setPositionAndRotation(Vec3 pos, Quat q) {
  setPosition(pos);
  setRotation(q);
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
  Vec3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;
  dir = glm::normalize(dir);
  // Forward is +z: build a rotation whose z axis points at the target.
  Vec3 right = glm::cross(worldUp, dir);
  // The view runs along worldUp, so the cross product gives no direction. With the default
  // worldUp, looking straight up then gives right = +x and up = -z.
  if (glm::length(right) < 1e-6f) right = Vec3(1, 0, 0);
  right = glm::normalize(right);
  Vec3 up = glm::cross(dir, right);
  glm::mat3 m(right, up, dir);
  setRotation(glm::quat_cast(m));
}

std::uint64_t Transform::version() const { return owner_->chainVersion(); }

void Transform::watchMoves() {
  // Counting on every ancestor too lets touch() test just its own counter to know whether a
  // watched object moves with it.
  for (GameObject* o = owner_; o; o = o->parent_) ++o->transform_.watched_;
}

void Transform::unwatchMoves() {
  for (GameObject* o = owner_; o; o = o->parent_)
    if (o->transform_.watched_ > 0) --o->transform_.watched_;
}

void Transform::movedWhileWatched() { owner_->world().watchedObjectMoved(*owner_); }

// ---------------- Component ----------------

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
const std::string& Component::name() const { return owner_->name(); }

const std::string& Component::typeName() const {
  static const std::string unknown = "Component";
  return type_ ? type_->name : unknown;
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Before awake only the flag is stored, and no hook is delivered for the change.
  if (awoken_) world().deliverEnableState(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyRequested_ && owner_->activeInHierarchy(); }

void Component::invokeByName(std::string_view op, double delay, double rate) {
  world().addInvoke(*this, op, delay, rate > 0 ? rate : 0);
}
void Component::cancelInvoke() { world().cancelInvokes(*this, {}); }
void Component::cancelInvokeByName(std::string_view op) {
  // An empty name would reach the world as "cancel all of them", the form cancelInvoke() uses.
  if (!op.empty()) world().cancelInvokes(*this, op);
}
bool Component::isInvokingByName(std::string_view op) const { return world().isInvoking(*this, op); }

void Component::startCoroutine(Routine r) { world().startRoutine(*this, std::move(r), {}); }
void Component::startNamedCoroutine(Routine r, std::string_view name) {
  world().startRoutine(*this, std::move(r), name);
}

bool Component::startCoroutineByName(std::string_view name, const ValueList& args) {
  const auto* overloads = type_ ? type_->findRoutine(name) : nullptr;
  if (overloads) {
    for (const auto& o : *overloads) {
      if (o.arity != args.size()) continue;
      // An overload of the right arity may still refuse the arguments; the next one is then tried.
      if (auto r = o.make(*this, args)) {
        world().startRoutine(*this, std::move(*r), name);
        return true;
      }
    }
  }
  log::error(cat("Coroutine '", name, "' couldn't be started on ", typeName(), " (\"", this->name(), "\")"));
  return false;
}

void Component::stopCoroutineByName(std::string_view name) {
  if (!name.empty()) world().stopRoutines(*this, name);
}
void Component::stopAllCoroutines() { world().stopRoutines(*this, {}); }

// Overloads are tried in order until one has the right arity and accepts the arguments. result is
// written only on success and may be null.
bool Component::call(std::string_view op, const ValueList& args, Value* result) {
  const auto* overloads = type_ ? type_->findOp(op) : nullptr;
  if (overloads) {
    Value out;
    for (const auto& o : *overloads) {
      if (o.arity == args.size() && o.fn(*this, args, out)) {
        if (result) *result = std::move(out);
        return true;
      }
    }
  }
  std::string a;
  for (const auto& v : args) a += (a.empty() ? "" : ", ") + v.describe();
  log::error(cat("Trying to call ", typeName(), ".", op, "(", a, ") on \"", this->name(),
                 "\": no such operation takes these arguments"));
  return false;
}

// ---------------- GameObject ----------------

GameObject::GameObject(World& w, std::string name) : world_(&w), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void GameObject::setActive(bool on) {
  if (active_ == on) return;
  active_ = on;
  // Needed for the objects below as well, whose own flags stay as they are while their visibility
  // may change.
  world_->refreshActivation(*this);
}

void GameObject::setParent(GameObject* p, bool worldPositionStays) {
  if (p == parent_ || p == this) return;
  for (GameObject* a = p; a; a = a->parent_)
    if (a == this) return;  // no cycles
  // Read before the links change, since both are worked out through the current parent.
  Vec3 pos = transform_.position();
  Quat rot = transform_.rotation();
  bool wasActive = activeInHierarchy();
  // The watches below this object move with it to the new ancestors.
  const std::uint32_t watched = transform_.watched_;
  // An ancestor shared by the old and new parents loses the count here and gets it back below, so
  // it ends unchanged.
  for (GameObject* a = parent_; a && watched; a = a->parent_) a->transform_.watched_ -= watched;
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = p;
  for (GameObject* a = parent_; a && watched; a = a->parent_) a->transform_.watched_ += watched;
  if (p) {
    p->children_.push_back(this);
    persistent_ = false;
  }
  // Position and rotation are kept but the local scale is not adjusted, so the world scale can
  // change under a scaled parent.
  if (worldPositionStays) {
    transform_.setPosition(pos);
    transform_.setRotation(rot);
  }
  // The local values may be unchanged while the ancestors differ. With own stamp 9, old parent 4
  // and new parent 6, the version would stay 9 and the old world matrix would pass as current.
  transform_.touch();
  if (wasActive != activeInHierarchy()) world_->refreshActivation(*this);
}

GameObject* GameObject::findChild(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (auto* c : children_) {
    if (c->name_ == head && !c->destroyRequested_) {
      if (slash == std::string_view::npos) return c;
      // Siblings may share a name: for "a/b", an "a" without a "b" is passed over and the next "a"
      // is searched.
      if (auto* r = c->findChild(path.substr(slash + 1))) return r;
    }
  }
  return nullptr;
}

GameObject* GameObject::findInChildren(std::string_view name, bool includeInactive) const {
  for (auto* c : children_) {
    // A skipped child takes its whole subtree out of the search.
    if (c->destroyRequested_ || (!includeInactive && !c->active_)) continue;
    if (c->name_ == name) return c;
    // Depth first: a match deep under an earlier child wins over a later direct child.
    if (auto* r = c->findInChildren(name, includeInactive)) return r;
  }
  return nullptr;
}

Component* GameObject::componentByTypeName(std::string_view typeName) const {
  for (const auto& c : components_)
    if (!c->destroyed() && c->typeInfo() && c->typeInfo()->isA(typeName)) return c.get();
  return nullptr;
}

void GameObject::attach(std::shared_ptr<Component> c, const TypeInfo* t) {
  c->owner_ = this;
  c->type_ = t;
  // Added to an object that is going: it goes with it.
  if (destroyRequested_) c->destroyRequested_ = true;
  Component& ref = *c;
  components_.push_back(std::move(c));
  // Must come before componentAdded, which may run awake: a getComponent there has to see the new
  // component.
  found_.forget();
  world_->componentAdded(ref);
}

std::uint64_t GameObject::chainVersion() const {
  std::uint64_t v = 0;
  for (const GameObject* o = this; o; o = o->parent_) v = std::max(v, o->transform_.version_);
  return v;
}

}  // namespace engine
