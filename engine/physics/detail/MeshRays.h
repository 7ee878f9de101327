#pragma once
// Engine-internal: short rays (the wheels') against a triangle mesh by a grid over its
// triangles, instead of a walk down the mesh's whole tree for every ray:
//
//   auto grid = MeshRayGrid::build(meshShape);          // once, after the shape is made (may be null)
//   if (!grid || !grid->raycast(callback, from, to))    // in the mesh's own space
//     meshShape.performRaycast(&callback, from, to);    // a ray too long for the grid
//
// The answer is the tree walk's, to the bit: each cell of the grid (over the mesh's two widest
// axes) lists the tree's leaves whose boxes come near it, in the tree's order; a ray takes the
// leaves of the cells it crosses, tests each leaf's box as the walk does (its quantized box
// against the ray's, then the ray against the box), and hands the triangles that pass to the
// callback with the same vertices in the same order. The walk hands a triangle over only when
// its leaf passes those tests, and every box above a leaf holds the leaf's box, so both hand
// over the same triangles in the same order.
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::detail {

class MeshRayGrid {
 public:
  // Null for a mesh the grid does not suit (not a quantized tree, or too few triangles to gain).
  static std::unique_ptr<MeshRayGrid> build(btBvhTriangleMeshShape& mesh);

  // The ray from `from` to `to` (mesh space) against the mesh, its triangles handed to `cb`;
  // false when the ray crosses too many cells (nothing was handed over: walk the tree).
  bool raycast(btTriangleCallback& cb, const btVector3& from, const btVector3& to) const;

  std::size_t cells() const { return cellStart_.empty() ? 0 : cellStart_.size() - 1; }

 private:
  struct Leaf {
    btVector3 triangle[3];  // as the tree walk reads them (scaled vertices)
    unsigned short qmin[3], qmax[3];
    btVector3 bounds[2];  // the leaf's box, unquantized
    int part = 0, index = 0;
  };
  static constexpr int kMaxCellsPerRay = 9;
  const btQuantizedBvh* bvh_ = nullptr;
  int axisU_ = 0, axisV_ = 2;  // the grid's axes
  btScalar originU_ = 0, originV_ = 0, cell_ = 1;
  int cellsU_ = 0, cellsV_ = 0;
  std::vector<Leaf> leaves_;              // in the tree's order
  std::vector<std::uint32_t> cellStart_;  // cell c's entries: entries_[cellStart_[c], cellStart_[c + 1])
  std::vector<std::uint32_t> entries_;    // leaf numbers, ascending within a cell
};

}  // namespace engine::detail
