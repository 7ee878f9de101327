#pragma once
// Engine-internal: which colliders are inside which triggers. Triggers take no part in the
// simulation's pair search; after each step the few candidates are tested here: every body's
// solid colliders at their new pose against the triggers whose bounds they reach (a fast one is also swept from its old
// pose, so it cannot skip a thin volume), static colliders that code moved, and moving triggers against static
// colliders (not the track surfaces). A still trigger and a still static collider keep what
// they had. The differences from the last step become enter and leave events.
#include <cstdint>
#include <vector>

#include "engine/physics/detail/Bodies.h"
#include "engine/physics/detail/Events.h"

namespace engine::detail {

class TriggerOccupancy {
 public:
  // Works out this step's pairs and appends the enters and leaves to `out`.
  void detect(Bodies& bodies, std::vector<TriggerEvent>& out);
  // Forgets every pair of a collider about to go, appending their leave events to `exits`.
  void forget(std::uint32_t id, const Bodies& bodies, std::vector<TriggerEvent>& exits);
  bool inside(std::uint64_t key) const;
  const std::vector<std::uint64_t>& pairs() const { return pairs_; }  // (trigger id, other id), sorted

 private:
  void testAgainstTriggers(Bodies& bodies, ColliderRec& r, const btCollisionObject* owner, const btTransform& now,
                           const btTransform& before, const BodyRec* ownBody);
  std::vector<std::uint64_t> pairs_;  // (trigger id, other id), sorted
  // scratch, kept to avoid allocating every step
  std::vector<std::uint64_t> current_, crossed_;
  std::vector<ColliderRec*> candidates_, found_;
};

}  // namespace engine::detail
