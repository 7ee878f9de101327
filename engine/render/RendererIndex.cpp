/*
 * Stores renderers with the boxes they were filed with and builds a tree over them by halving.
 * add() and remove() touch only the entry list; build() drops the holes and makes the order and
 * the nodes anew, which visit() asks for once an add has set dirty_.
 */
#include "engine/render/RendererIndex.h"

#include <algorithm>
#include <limits>

#include "engine/render/Renderer.h"

namespace engine {

void RendererIndex::add(Renderer& r, const Bounds& box) {
  entries_.push_back({&r, box});
  ++count_;
  dirty_ = true;
}

void RendererIndex::remove(Renderer& r) {
  for (auto& e : entries_)
    if (e.renderer == &r) {
      // The entry stays in place because order_ refers to entries by position; visit() skips the
      // null.
      e.renderer = nullptr;
      --count_;
    }
}

bool RendererIndex::contains(const Renderer& r) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.renderer == &r; });
}

void RendererIndex::build() {
  dirty_ = false;
  std::erase_if(entries_, [](const Entry& e) { return !e.renderer; });
  // Erasing shifted the entries, so the old positions no longer hold.
  order_.resize(entries_.size());
  for (std::uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
  nodes_.clear();
  if (entries_.empty()) return;
  nodes_.reserve(2 * entries_.size() / kLeafSize + 2);
  buildRange(0, std::uint32_t(entries_.size()));
}

// Splits the range at the middle along the axis its boxes' centres spread over most.
std::uint32_t RendererIndex::buildRange(std::uint32_t first, std::uint32_t count) {
  Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  Vec3 clo = lo, chi = hi;
  for (std::uint32_t i = first; i < first + count; ++i) {
    const Bounds& b = entries_[order_[i]].box;
    lo = glm::min(lo, b.min());
    hi = glm::max(hi, b.max());
    clo = glm::min(clo, b.center);
    chi = glm::max(chi, b.center);
  }
  std::uint32_t index = std::uint32_t(nodes_.size());
  // Added before its halves, which makes the root node 0, and reached by index since the recursion
  // may reallocate nodes_.
  nodes_.emplace_back();
  nodes_[index].box = Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
  if (count <= kLeafSize) {
    nodes_[index].first = first;
    nodes_[index].count = count;
    return index;
  }
  Vec3 spread = chi - clo;
  int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
  // Halving by count ends even when all centres coincide: 10 entries give 5 and 5, then 2 and 3
  // each, which fit in leaves.
  std::uint32_t half = count / 2;
  auto begin = order_.begin() + first;
  std::nth_element(begin, begin + half, begin + count, [&](std::uint32_t a, std::uint32_t b) {
    return entries_[a].box.center[axis] < entries_[b].box.center[axis];
  });
  std::uint32_t left = buildRange(first, half);
  std::uint32_t right = buildRange(first + half, count - half);
  nodes_[index].left = left;
  nodes_[index].right = right;
  return index;
}

}  // namespace engine
