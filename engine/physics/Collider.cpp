/*
 * Connects colliders to the physics and answers point queries on the 2D edge loop. Enabling a
 * collider that has a shape passes it to the physics system, and disabling takes it out again; a
 * null rec_ means there is nothing to take out. The edge loop has no shape, so it skips that path
 * and works from its own points and offset.
 */
#include "engine/physics/Collider.h"

#include <cmath>
#include <limits>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/Records.h"

namespace engine {

RigidBody* Collider::attachedRigidbody() const { return getComponentInParent<RigidBody>(); }

std::uint32_t Collider::physicsId() const { return rec_ ? rec_->id : 0; }

void Collider::onEnable() {
  if (hasShape()) world().system<PhysicsSystem>().colliderEnabled(*this);
}

void Collider::onDisable() {
  if (!rec_) return;
  // findSystem does not create a missing system as system() would, so a disable never starts the
  // physics.
  if (auto* s = world().findSystem<PhysicsSystem>()) s->colliderDisabled(*this);
}

Collider::~Collider() {
  // Normally gone with onDisable; a collider torn down with its world has nothing left to tell.
  rec_ = nullptr;
}

// ---------------- 2D edge loop ----------------

namespace {
// Projects p onto the line and clamps to the ends: for a (0,0), b (4,0) and p (6,3), t is 24/16 =
// 1.5, clamped to 1, giving (4,0). Coinciding ends take t = 0 to avoid dividing by zero.
Vec2 closestOnSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len2 = glm::dot(ab, ab);
  float t = len2 > 0 ? glm::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return a + ab * t;
}
}  // namespace

Vec2 EdgeCollider2D::closestPoint(Vec2 p) const {
  if (points.empty()) return offset;
  if (points.size() == 1) return points[0] + offset;
  Vec2 best = points[0] + offset;
  float bestD = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < points.size(); ++i) {
    // The modulo closes the loop: with four points, the last edge joins point 3 to point 0.
    Vec2 a = points[i] + offset, b = points[(i + 1) % points.size()] + offset;
    Vec2 c = closestOnSegment(p, a, b);
    // Squared distances are enough for comparing; on a tie the earlier edge wins.
    float d = glm::dot(c - p, c - p);
    if (d < bestD) {
      bestD = d;
      best = c;
    }
  }
  return best;
}

// Unsigned: a point inside the loop also gets a positive distance, so use contains() to tell the
// sides apart.
float EdgeCollider2D::distance(Vec2 p) const { return glm::length(closestPoint(p) - p); }

bool EdgeCollider2D::contains(Vec2 p) const {
  // Even-odd rule over the closed loop.
  bool inside = false;
  std::size_t n = points.size();
  if (n < 3) return false;
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    Vec2 a = points[i] + offset, b = points[j] + offset;
    // Flips for each edge crossed going from p towards +x. In the square (0,0) to (4,4), p (1,2)
    // crosses only the side x = 4, so it is inside. The first test also skips level edges, which
    // keeps b.y - a.y from being zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

KESTREL_REGISTER(Collider) {
  r.field("isTrigger", &Collider::isTrigger).op("attachedRigidbody", &Collider::attachedRigidbody);
}
KESTREL_REGISTER_DERIVED(BoxCollider, Collider) {
  r.field("isTrigger", &BoxCollider::isTrigger).field("center", &BoxCollider::center).field("size", &BoxCollider::size);
}
KESTREL_REGISTER_DERIVED(SphereCollider, Collider) {
  r.field("isTrigger", &SphereCollider::isTrigger)
      .field("center", &SphereCollider::center)
      .field("radius", &SphereCollider::radius);
}
KESTREL_REGISTER_DERIVED(CapsuleCollider, Collider) {
  r.field("isTrigger", &CapsuleCollider::isTrigger)
      .field("center", &CapsuleCollider::center)
      .field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .field("direction", &CapsuleCollider::direction);
}
KESTREL_REGISTER_DERIVED(MeshCollider, Collider) {
  r.field("isTrigger", &MeshCollider::isTrigger).field("vertices", &MeshCollider::vertices);
}
KESTREL_REGISTER_DERIVED(EdgeCollider2D, Collider) { r.field("isTrigger", &EdgeCollider2D::isTrigger); }

}  // namespace engine
