#pragma once
// Asking the physics what lies along a line or a sphere's path, for the current world (the
// same casts are members of its PhysicsSystem). Casts bring the simulation up to date with the
// scene first, so they see colliders created or moved since the last step. Triggers are hit
// like any other collider.
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Collider;

struct RaycastHit {
  Ref<Collider> collider;
  Ref<GameObject> gameObject;
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0};
  float distance = 0;
};

namespace physics {
// Every collider the sphere would touch moving from origin along direction over maxDistance
// (those it overlaps at the start at distance 0), nearest first, ties by collider id.
std::vector<RaycastHit> sphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance);
// The nearest collider along the ray; false when there is none within maxDistance.
bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit = nullptr);
}  // namespace physics

}  // namespace engine
