/*
 * Keeps the subscribed hooks so that the list can change during a pass: remove() then only empties
 * an entry, which leaves the indexes below passCount_ valid, and endPass() erases the emptied
 * ones.
 */
#include "engine/physics/detail/StepListeners.h"

#include "engine/core/Object.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine::detail {

void StepListeners::add(Component& owner, PhysicsStepListener& hooks) {
  // An entry whose owner has expired does not count as a duplicate, because a new listener may
  // reuse the old one's address.
  for (const Entry& e : entries_)
    if (!gone(e) && e.hooks == &hooks) return;
  entries_.push_back({owner.weak_from_this(), &hooks});
}

void StepListeners::remove(const PhysicsStepListener& hooks) {
  // Emptied now, erased when no pass is going over the list.
  for (Entry& e : entries_)
    if (!gone(e) && e.hooks == &hooks) {
      e.owner.reset();
      e.hooks = nullptr;
    }
  if (!inPass_) std::erase_if(entries_, gone);
}

void StepListeners::beginPass() {
  passCount_ = entries_.size();
  inPass_ = true;
}

void StepListeners::endPass() {
  inPass_ = false;
  passCount_ = 0;
  std::erase_if(entries_, gone);
}

bool StepListeners::gone(const Entry& e) { return e.owner.expired(); }

std::shared_ptr<Component> StepListeners::live(const Entry& e) {
  std::shared_ptr<Component> owner = e.owner.lock();
  if (!owner || owner->destroyed()) return nullptr;
  return owner;
}

}  // namespace engine::detail
