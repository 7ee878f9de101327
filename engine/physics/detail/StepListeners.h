#pragma once
// Engine-internal: the physics step's listeners (see PhysicsStepListener), held by weak
// reference to their components.
//
//   listeners.add(component, hooks);
//   listeners.beginPass();                       // fixes who takes part in this step
//   listeners.each([&](PhysicsStepListener& l) { l.prePhysicsStep(dt); });
//   ...                                          // the simulation step
//   listeners.each([&](PhysicsStepListener& l) { l.postPhysicsStep(dt); });
//   listeners.endPass();                         // drops the ones gone
//
// A pass goes over those subscribed when it began, in order of subscription, each looked up
// afresh when its turn comes: a listener destroyed, being destroyed or unsubscribed by then
// is skipped, and the others still run. Hooks may subscribe more; they join the next pass.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {
class Component;
class PhysicsStepListener;
}  // namespace engine

namespace engine::detail {

class StepListeners {
 public:
  // Subscribes `hooks`, which is part of `owner`; subscribing it again changes nothing.
  void add(Component& owner, PhysicsStepListener& hooks);
  void remove(const PhysicsStepListener& hooks);

  void beginPass();
  template <class Fn>
  void each(Fn&& fn);
  void endPass();

 private:
  struct Entry {
    std::weak_ptr<Component> owner;
    PhysicsStepListener* hooks;  // part of *owner: reached only while owner is held
  };
  static bool gone(const Entry& e);
  // The owner, held for the length of its listener's call; null when it must not be called.
  static std::shared_ptr<Component> live(const Entry& e);
  std::vector<Entry> entries_;
  std::size_t passCount_ = 0;
  bool inPass_ = false;
};

template <class Fn>
void StepListeners::each(Fn&& fn) {
  // By index: a hook that subscribes another grows the list.
  for (std::size_t i = 0; i < passCount_; ++i)
    if (std::shared_ptr<Component> owner = live(entries_[i])) fn(*entries_[i].hooks);
}

}  // namespace engine::detail
