#pragma once
// Engine-internal: which solid colliders touch. After each step the simulation's contact
// manifolds are read (a point closer than a centimetre counts as touching); a pair touching
// now that did not touch after the last step has begun a collision, with the two bodies'
// velocities from before the step as its relative velocity.
#include <cstdint>
#include <vector>

#include "engine/physics/detail/Bodies.h"
#include "engine/physics/detail/Events.h"

namespace engine::detail {

class ContactPairs {
 public:
  // Works out this step's touching pairs and appends the collisions begun to `out`.
  void detect(const Bodies& bodies, std::vector<ContactEvent>& out);
  // Forgets every pair of a collider about to go.
  void forget(std::uint32_t id);

 private:
  struct Touch {
    std::uint64_t key;
    ColliderRec* a;
    ColliderRec* b;
    btVector3 point, normal;
  };
  std::vector<std::uint64_t> pairs_;  // (lower id, higher id), sorted
  // scratch, kept to avoid allocating every step
  std::vector<std::uint64_t> current_;
  std::vector<Touch> touches_;
};

}  // namespace engine::detail
