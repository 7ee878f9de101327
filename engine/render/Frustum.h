#pragma once
// What a camera sees, as six planes in the world (near, far, and the four sides), worked out
// once for a frame and then tested against any number of boxes:
//
//   Frustum view = Frustum::of(camera);
//   if (view.sees(renderer.bounds())) ...
//
// A plane keeps its inner side where n . (x - origin) + c >= 0. A box counts as seen unless it
// lies wholly on the outer side of one plane, so boxes close to a corner of the view outside it
// can count as seen; nothing inside counts as outside.
#include <cmath>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

class Camera;

struct Frustum {
  Vec3 origin{0, 0, 0};
  Vec3 normal[6];
  float offset[6] = {};

  static Frustum of(const Camera& camera);

  bool sees(const Bounds& box) const {
    for (int i = 0; i < 6; ++i) {
      const Vec3& n = normal[i];
      float d = glm::dot(n, box.center - origin) + offset[i];
      float reach = std::fabs(n.x) * box.extents.x + std::fabs(n.y) * box.extents.y + std::fabs(n.z) * box.extents.z;
      if (d + reach < 0) return false;  // the whole box is on the outer side of this plane
    }
    return true;
  }

  // For a box holding others (a node of a spatial index), against the planes in `planes` (bit i
  // for plane i): -1 when every box within it is unseen, otherwise the planes it crosses, so
  // that 0 means every box within it is seen. Both answers keep a margin of rounding, so they
  // agree with sees() on every box inside; a box within it need only be tested against the
  // planes returned.
  static constexpr int kAllPlanes = 0x3f;
  int cull(const Bounds& box, int planes) const {
    int crossed = 0;
    for (int i = 0; i < 6; ++i) {
      if (!(planes & (1 << i))) continue;
      const Vec3& n = normal[i];
      Vec3 r = box.center - origin;
      float d = glm::dot(n, r) + offset[i];
      float reach = std::fabs(n.x) * box.extents.x + std::fabs(n.y) * box.extents.y + std::fabs(n.z) * box.extents.z;
      // Far larger than the rounding of these sums (or of a box inside this one).
      float terms = std::fabs(n.x * r.x) + std::fabs(n.y * r.y) + std::fabs(n.z * r.z) + std::fabs(offset[i]);
      float margin = 1e-4f * (terms + reach + 1.0f);
      if (d + reach < -margin) return -1;
      if (d - reach <= margin) crossed |= 1 << i;
    }
    return crossed;
  }

  // sees(), against the planes in `planes` only.
  bool sees(const Bounds& box, int planes) const {
    for (int i = 0; i < 6; ++i) {
      if (!(planes & (1 << i))) continue;
      const Vec3& n = normal[i];
      float d = glm::dot(n, box.center - origin) + offset[i];
      float reach = std::fabs(n.x) * box.extents.x + std::fabs(n.y) * box.extents.y + std::fabs(n.z) * box.extents.z;
      if (d + reach < 0) return false;
    }
    return true;
  }
};

}  // namespace engine
