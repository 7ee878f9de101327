#pragma once
// The components that may have one frame hook (the fixed step, the update, the late update or
// the gui), in the order they were added, visited once a pass:
//
//   HookList late(Component::kNoLateUpdate);
//   late.add(c);                                        // when c is added (in order of addition)
//   late.pass([](Component& c) { c.lateUpdate(); });    // every started, enabled and shown one
//   late.returned(c);                                   // c was disabled or hidden and is back
//
// A pass calls, in order, each component that is started, enabled and shown. One whose empty
// base hook ran (it has no such hook) leaves the list for good; one found disabled or hidden
// leaves it until returned() puts it back in its place, so that a scene's hidden parts (the
// opponents not in the race, the closed panels) cost a pass nothing. The world calls returned()
// whenever a component becomes enabled and shown (it gets its onEnable then), so a component
// put back during a pass is still called in that pass when its place lies ahead, as if it had
// never left. Components added during a pass wait for the next one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class HookList {
 public:
  explicit HookList(std::uint8_t hook) : hook_(hook) {}

  void add(Component& c) { list_.push_back(&c); }

  template <class Fn>
  void pass(Fn&& fn);

  // `c` is enabled and shown again: back in its place if a pass had set it aside.
  void returned(Component& c);

  // Drops the components `gone` says are gone (the world's destroyed ones).
  template <class Pred>
  void removeIf(Pred&& gone) {
    list_.erase(std::remove_if(list_.begin(), list_.end(), gone), list_.end());
  }

 private:
  std::uint8_t hook_;
  std::vector<Component*> list_;  // by Component::hookOrder_
  // While a pass runs: list_[0, keep_) is what it kept so far, list_(at_, end_) what it has yet
  // to visit, list_[end_, ...) what was added meanwhile; the one at at_ is being visited.
  bool inPass_ = false;
  std::size_t keep_ = 0, at_ = 0, end_ = 0;
  std::uint64_t atOrder_ = 0;
};

template <class Fn>
void HookList::pass(Fn&& fn) {
  inPass_ = true;
  keep_ = 0;
  end_ = list_.size();
  for (at_ = 0; at_ < end_; ++at_) {
    Component* c = list_[at_];
    if (c->skipHooks_ & hook_) continue;  // it has no such hook
    if (!c->isActiveAndEnabled()) {
      if (!c->destroyRequested_) c->parkedHooks_ |= hook_;  // until returned()
      continue;
    }
    list_[keep_++] = c;
    if (!c->started_) continue;
    atOrder_ = c->hookOrder_;
    fn(*c);
  }
  list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(keep_), list_.begin() + static_cast<std::ptrdiff_t>(end_));
  inPass_ = false;
}

inline void HookList::returned(Component& c) {
  if (!(c.parkedHooks_ & hook_)) return;
  c.parkedHooks_ &= static_cast<std::uint8_t>(~hook_);
  auto before = [](const Component* a, std::uint64_t order) { return a->hookOrder_ < order; };
  auto insertIn = [&](std::size_t from, std::size_t to) {
    list_.insert(std::lower_bound(list_.begin() + static_cast<std::ptrdiff_t>(from),
                                  list_.begin() + static_cast<std::ptrdiff_t>(to), c.hookOrder_, before),
                 &c);
  };
  if (!inPass_) {
    insertIn(0, list_.size());
  } else if (c.hookOrder_ > atOrder_) {
    insertIn(at_ + 1, end_);  // still ahead: visited in this pass
    ++end_;
  } else {
    insertIn(0, keep_);  // already passed: among the kept ones
    ++keep_;
    ++at_;
    ++end_;
  }
}

}  // namespace engine
