#include "engine/physics/detail/MeshRays.h"

#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <BulletCollision/CollisionShapes/btStridingMeshInterface.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {
constexpr std::size_t kMinLeaves = 64;          // below this a walk is as quick
constexpr std::size_t kMaxCells = 1u << 18;     // the grid's size limit (a cell grows to keep within it)
constexpr std::size_t kMaxEntriesPerLeaf = 32;  // a mesh whose leaves span more cells walks its tree
}  // namespace

std::unique_ptr<MeshRayGrid> MeshRayGrid::build(btBvhTriangleMeshShape& mesh) {
  btOptimizedBvh* bvh = mesh.getOptimizedBvh();
  if (!bvh || !bvh->isQuantized()) return nullptr;
  const auto& nodes = bvh->getQuantizedNodeArray();
  if (nodes.size() == 0) return nullptr;
  // The walk goes over the root's subtree: as many nodes as the root's escape index.
  const int used = nodes[0].isLeafNode() ? 1 : nodes[0].getEscapeIndex();
  if (used > nodes.size()) return nullptr;

  auto grid = std::unique_ptr<MeshRayGrid>(new MeshRayGrid);
  grid->bvh_ = bvh;
  btStridingMeshInterface* meshData = mesh.getMeshInterface();
  const btVector3& scaling = meshData->getScaling();
  for (int i = 0; i < used; ++i) {
    const btQuantizedBvhNode& n = nodes[i];
    if (!n.isLeafNode()) continue;
    Leaf leaf;
    leaf.part = n.getPartId();
    leaf.index = n.getTriangleIndex();
    std::copy(n.m_quantizedAabbMin, n.m_quantizedAabbMin + 3, leaf.qmin);
    std::copy(n.m_quantizedAabbMax, n.m_quantizedAabbMax + 3, leaf.qmax);
    leaf.bounds[0] = bvh->unQuantize(n.m_quantizedAabbMin);
    leaf.bounds[1] = bvh->unQuantize(n.m_quantizedAabbMax);
    const unsigned char* vertexBase = nullptr;
    const unsigned char* indexBase = nullptr;
    int vertices = 0, vertexStride = 0, indexStride = 0, faces = 0;
    PHY_ScalarType vertexType = PHY_FLOAT, indexType = PHY_INTEGER;
    meshData->getLockedReadOnlyVertexIndexBase(&vertexBase, vertices, vertexType, vertexStride, &indexBase, indexStride,
                                               faces, indexType, leaf.part);
    const bool readable = vertexType == PHY_FLOAT && indexType == PHY_INTEGER && leaf.index < faces;
    if (readable) {
      const auto* corners = reinterpret_cast<const unsigned int*>(indexBase + leaf.index * indexStride);
      for (int j = 2; j >= 0; --j) {
        const auto* v = reinterpret_cast<const float*>(vertexBase + int(corners[j]) * vertexStride);
        leaf.triangle[j] = btVector3(v[0] * scaling.getX(), v[1] * scaling.getY(), v[2] * scaling.getZ());
      }
    }
    meshData->unLockReadOnlyVertexBase(leaf.part);
    if (!readable) return nullptr;
    grid->leaves_.push_back(leaf);
  }
  if (grid->leaves_.size() < kMinLeaves) return nullptr;

  // The grid lies over the two widest axes of the tree's box; the third is not divided.
  const btVector3 lo = bvh->unQuantize(nodes[0].m_quantizedAabbMin), hi = bvh->unQuantize(nodes[0].m_quantizedAabbMax);
  const btVector3 extent = hi - lo;
  const int column = extent.minAxis();
  grid->axisU_ = column == 0 ? 1 : 0;
  grid->axisV_ = column == 2 ? 1 : 2;
  const int u = grid->axisU_, v = grid->axisV_;
  // A leaf is filed in every cell within a few quanta of its box: the walk's test of the ray's
  // quantized box against the leaf's can pass that far from the leaf's box.
  const unsigned short two[3] = {2, 2, 2}, zero[3] = {0, 0, 0};
  const btVector3 quanta = bvh->unQuantize(two) - bvh->unQuantize(zero);
  const btScalar marginU = 2 * quanta[u] + btScalar(1e-3), marginV = 2 * quanta[v] + btScalar(1e-3);
  // Cells half the size of an average leaf (a wheel ray then meets a handful of leaves; larger
  // cells were slower by a few percent of a race frame, smaller ones no quicker), as many as the
  // limit allows.
  double sum = 0;
  for (const Leaf& l : grid->leaves_) sum += std::max(l.bounds[1][u] - l.bounds[0][u], l.bounds[1][v] - l.bounds[0][v]);
  double cell = std::max(0.5 * sum / double(grid->leaves_.size()), 0.25);
  const double spanU = double(extent[u]) + 2 * marginU, spanV = double(extent[v]) + 2 * marginV;
  while ((std::floor(spanU / cell) + 1) * (std::floor(spanV / cell) + 1) > double(kMaxCells)) cell *= 1.5;
  grid->cell_ = btScalar(cell);
  grid->originU_ = lo[u] - marginU;
  grid->originV_ = lo[v] - marginV;
  grid->cellsU_ = int(std::floor(spanU / cell)) + 1;
  grid->cellsV_ = int(std::floor(spanV / cell)) + 1;

  auto range = [&](const Leaf& l, int& u0, int& u1, int& v0, int& v1) {
    auto at = [&](btScalar x, btScalar origin, int cells) {
      return std::clamp(int(std::floor((x - origin) / grid->cell_)), 0, cells - 1);
    };
    u0 = at(l.bounds[0][u] - marginU, grid->originU_, grid->cellsU_);
    u1 = at(l.bounds[1][u] + marginU, grid->originU_, grid->cellsU_);
    v0 = at(l.bounds[0][v] - marginV, grid->originV_, grid->cellsV_);
    v1 = at(l.bounds[1][v] + marginV, grid->originV_, grid->cellsV_);
  };
  const std::size_t cells = std::size_t(grid->cellsU_) * std::size_t(grid->cellsV_);
  std::vector<std::uint32_t> count(cells + 1, 0);
  std::size_t total = 0;
  for (const Leaf& l : grid->leaves_) {
    int u0, u1, v0, v1;
    range(l, u0, u1, v0, v1);
    total += std::size_t(u1 - u0 + 1) * std::size_t(v1 - v0 + 1);
    if (total > kMaxEntriesPerLeaf * grid->leaves_.size()) return nullptr;
    for (int a = u0; a <= u1; ++a)
      for (int b = v0; b <= v1; ++b) ++count[std::size_t(b) * std::size_t(grid->cellsU_) + std::size_t(a) + 1];
  }
  for (std::size_t c = 0; c < cells; ++c) count[c + 1] += count[c];
  grid->cellStart_ = count;
  grid->entries_.resize(total);
  for (std::uint32_t i = 0; i < grid->leaves_.size(); ++i) {
    int u0, u1, v0, v1;
    range(grid->leaves_[i], u0, u1, v0, v1);
    for (int a = u0; a <= u1; ++a)
      for (int b = v0; b <= v1; ++b)
        grid->entries_[count[std::size_t(b) * std::size_t(grid->cellsU_) + std::size_t(a)]++] = i;
  }
  return grid;
}

bool MeshRayGrid::raycast(btTriangleCallback& cb, const btVector3& from, const btVector3& to) const {
  btVector3 lo = from, hi = from;
  lo.setMin(to);
  hi.setMax(to);
  auto at = [&](btScalar x, btScalar origin, int cells) {
    btScalar c = std::floor((x - origin) / cell_);
    if (!(c >= 0)) return 0;  // before the grid, or not a number
    return c >= btScalar(cells) ? cells - 1 : int(c);
  };
  const int u0 = at(lo[axisU_], originU_, cellsU_), u1 = at(hi[axisU_], originU_, cellsU_);
  const int v0 = at(lo[axisV_], originV_, cellsV_), v1 = at(hi[axisV_], originV_, cellsV_);
  if ((u1 - u0 + 1) * (v1 - v0 + 1) > kMaxCellsPerRay) return false;

  // The ray and its box as the tree walk makes them.
  btVector3 dir = to - from;
  dir.safeNormalize();
  const btScalar lambdaMax = dir.dot(to - from);
  for (int k = 0; k < 3; ++k) dir[k] = dir[k] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[k];
  const unsigned sign[3] = {dir[0] < 0, dir[1] < 0, dir[2] < 0};
  unsigned short qlo[3], qhi[3];
  bvh_->quantizeWithClamp(qlo, lo, 0);
  bvh_->quantizeWithClamp(qhi, hi, 1);

  auto visit = [&](std::uint32_t i) {
    const Leaf& l = leaves_[i];
    if (!testQuantizedAabbAgainstQuantizedAabb(qlo, qhi, l.qmin, l.qmax)) return;
    btScalar param = 1;
    if (!btRayAabb2(from, dir, sign, l.bounds, param, 0, lambdaMax)) return;
    btVector3 triangle[3] = {l.triangle[0], l.triangle[1], l.triangle[2]};
    cb.processTriangle(triangle, l.part, l.index);
  };
  if (u0 == u1 && v0 == v1) {
    const std::size_t c = std::size_t(v0) * std::size_t(cellsU_) + std::size_t(u0);
    for (std::uint32_t e = cellStart_[c]; e < cellStart_[c + 1]; ++e) visit(entries_[e]);
    return true;
  }
  // Several cells: their leaves once each, in the tree's order.
  thread_local std::vector<std::uint32_t> found;
  found.clear();
  for (int b = v0; b <= v1; ++b)
    for (int a = u0; a <= u1; ++a) {
      const std::size_t c = std::size_t(b) * std::size_t(cellsU_) + std::size_t(a);
      found.insert(found.end(), entries_.begin() + cellStart_[c], entries_.begin() + cellStart_[c + 1]);
    }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  for (std::uint32_t i : found) visit(i);
  return true;
}

}  // namespace engine::detail
