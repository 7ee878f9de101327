#pragma once
// A spatial index of renderers that keep still (a tree of boxes around boxes), so that a
// camera's view visits only the parts of the scene it may see:
//
//   RendererIndex still;
//   still.add(renderer, renderer.bounds());       // filed with its world box at that time
//   still.remove(renderer);                       // it moved, or went
//   still.visit(Frustum::of(camera), [](Renderer& r) { ... });  // every filed renderer the view sees
//
// visit() reports exactly the renderers whose filed box Frustum::sees() accepts: a branch
// wholly outside the view is skipped, one wholly inside it is reported without testing its
// renderers, and within a branch only the view planes it crosses are tested. The tree is built again on the visit after
// renderers were added; removed ones only leave a hole until then.
#include <cstdint>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/Frustum.h"

namespace engine {

class Renderer;

class RendererIndex {
 public:
  void add(Renderer& r, const Bounds& box);
  void remove(Renderer& r);
  bool contains(const Renderer& r) const;
  std::size_t size() const { return count_; }

  template <class Fn>
  void visit(const Frustum& view, Fn&& fn);

 private:
  struct Entry {
    Renderer* renderer;  // null: removed
    Bounds box;
  };
  struct Node {
    Bounds box;
    std::uint32_t first = 0, count = 0;  // the node's entries (order_), when it is a leaf
    std::uint32_t left = 0, right = 0;   // its two halves, when it is not
  };
  static constexpr std::uint32_t kLeafSize = 4;
  void build();
  std::uint32_t buildRange(std::uint32_t first, std::uint32_t count);
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> order_;  // entry indices, grouped by leaf
  std::vector<Node> nodes_;           // nodes_[0] is the root
  std::vector<std::uint32_t> stack_;  // scratch for visits
  std::size_t count_ = 0;
  bool dirty_ = false;
};

template <class Fn>
void RendererIndex::visit(const Frustum& view, Fn&& fn) {
  if (dirty_) build();
  if (nodes_.empty()) return;
  // Each stack item: a node's index and the view planes its boxes still have to be tested
  // against (those of the planes its parent lay wholly inside of are left out).
  stack_.clear();
  stack_.push_back(Frustum::kAllPlanes);
  while (!stack_.empty()) {
    std::uint32_t item = stack_.back();
    stack_.pop_back();
    const Node& n = nodes_[item >> 6];
    int planes = int(item & 63u);
    if (planes) {
      planes = view.cull(n.box, planes);
      if (planes < 0) continue;
    }
    if (n.count > 0) {
      for (std::uint32_t i = n.first; i < n.first + n.count; ++i) {
        const Entry& e = entries_[order_[i]];
        if (e.renderer && (!planes || view.sees(e.box, planes))) fn(*e.renderer);
      }
    } else {
      stack_.push_back((n.right << 6) | std::uint32_t(planes));
      stack_.push_back((n.left << 6) | std::uint32_t(planes));
    }
  }
}

}  // namespace engine
