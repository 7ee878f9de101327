/*
 * Builds the Bullet shape for a collider record from the collider's values and its object's world
 * scale. Box, sphere and capsule become primitives with the scale worked into their sizes, while a
 * mesh gets its own scaled vertex copy, a tree and possibly a ray grid. On failure the record is
 * left without a shape, so callers must look at the result before using it.
 */
#include "engine/physics/detail/Shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletBridge.h"

namespace engine::detail {

int shapeParams(const Collider& c, ShapeParams& p) { return c.shapeValues(p); }

bool makeShape(ColliderRec& r) {
  Collider& c = *r.collider;
  Vec3 s = glm::abs(c.gameObject().transform().lossyScale());
  r.scale = s;
  r.isMesh = false;
  // Users go before what they point into: the grid refers to the shape's tree, and the shape to
  // the mesh arrays.
  r.rayGrid.reset();
  r.shape.reset();
  r.meshArrays.reset();
  float maxS = std::max(s.x, std::max(s.y, s.z));
  Vec3 center{0, 0, 0};
  if (auto* b = dynamic_cast<BoxCollider*>(&c)) {
    Vec3 h = glm::abs(b->size) * s * 0.5f;
    // Keeps a flat box solid: size (2, 0, 1) at scale 1 gives half extents (1, 0.001, 0.5) and a
    // smallest extent of 0.002.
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
    // Bullet's capsule height leaves out the round caps: height 2 with radius 0.5 gives 1, and
    // height 1 with radius 1 is held at 0, a sphere.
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
    // Bullet keeps these pointers without copying, so meshVertices and meshIndices must not change
    // while the shape lives.
    r.meshArrays = std::make_unique<btTriangleIndexVertexArray>(int(tris), r.meshIndices.data(), int(3 * sizeof(int)),
                                                                int(m->vertices.size()), r.meshVertices.data(),
                                                                int(3 * sizeof(btScalar)));
    auto mesh = std::make_unique<btBvhTriangleMeshShape>(r.meshArrays.get(), true);
    r.rayGrid = MeshRayGrid::build(*mesh);
    r.shape = std::move(mesh);
    r.isMesh = true;
    r.minExtent = 0;
  } else {
    return false;
  }
  r.offset = btTransform(btQuaternion::getIdentity(), toBt(center));
  return true;
}

}  // namespace engine::detail
