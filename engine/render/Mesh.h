#pragma once
// A drawn shape made by the game's content (a road strip, a barrier, a coastline): corner
// positions in the renderer's object space, one normal and one texture coordinate per corner,
// and triangles as triples of corner indices wound counter-clockwise seen from the front.
// Texture coordinates are in metres where a surface's pattern is measured along it (the
// road's lane markings: u across the road, v along it).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

struct Mesh {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;  // as many as positions
  std::vector<Vec2> uvs;      // as many as positions
  std::vector<std::uint32_t> indices;

  int triangles() const { return static_cast<int>(indices.size() / 3); }
  // Whether every list has the right length and every index names a corner.
  bool valid() const;
  // The box around every corner (a zero box at the origin for an empty mesh).
  Bounds bounds() const;
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace engine
