#pragma once
// A spatial index of renderers that keep still (a tree of boxes around boxes), so that a
// camera's view visits only the parts of the scene it may see:
//
//   RendererIndex still;
//   still.add(renderer, renderer.bounds());       // filed with its world box at that time
//   still.remove(renderer);                       // it moved, or went
//   still.visit(Frustum::of(camera), [](Renderer& r) { ... });  // every filed renderer the view sees
//
// visit() reports exactly the renderers whose filed box Frustum::sees() accepts: a branch that
// lies wholly inside the view is reported without testing its renderers one by one, a branch
// wholly outside it is skipped. The tree is built again on the visit after renderers were
// added; removed ones only leave a hole until then.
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
  auto report = [&](const Node& n, bool test) {
    for (std::uint32_t i = n.first; i < n.first + n.count; ++i) {
      const Entry& e = entries_[order_[i]];
      if (e.renderer && (!test || view.sees(e.box))) fn(*e.renderer);
    }
  };
  // Each stack item: node index * 2 + 1 when the node is known to be wholly inside the view.
  stack_.clear();
  stack_.push_back(0);
  while (!stack_.empty()) {
    std::uint32_t item = stack_.back();
    stack_.pop_back();
    const Node& n = nodes_[item >> 1];
    bool inside = item & 1;
    if (!inside) {
      Frustum::Side side = view.classify(n.box);
      if (side == Frustum::Side::Outside) continue;
      inside = side == Frustum::Side::Inside;
    }
    if (n.count > 0) {
      report(n, !inside);
    } else {
      stack_.push_back(n.right * 2 + (inside ? 1 : 0));
      stack_.push_back(n.left * 2 + (inside ? 1 : 0));
    }
  }
}

}  // namespace engine
