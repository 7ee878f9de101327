/*
 * Checks that a mesh's lists fit together and works out the box around its corners.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

bool Mesh::valid() const {
  if (normals.size() != positions.size() || uvs.size() != positions.size() || indices.size() % 3 != 0) return false;
  return std::all_of(indices.begin(), indices.end(), [&](std::uint32_t i) { return i < positions.size(); });
}

Bounds Mesh::bounds() const {
  Bounds b;
  if (positions.empty()) {
    b.extents = Vec3(0);
    return b;
  }
  // Starting from a real corner keeps the origin out of the box: x from 2 to 6 gives centre 4,
  // half size 2.
  Vec3 lo = positions.front(), hi = positions.front();
  for (const Vec3& p : positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  b.center = (lo + hi) * 0.5f;
  b.extents = (hi - lo) * 0.5f;
  return b;
}

}  // namespace engine
