#pragma once
// Engine-internal: what a physics step found, gathered while the simulation runs and handed
// to the dispatcher (Dispatcher.h) once it is done, so that no game code runs inside the
// simulation. Each event holds both colliders by reference count, so they are still there
// when it is delivered, whatever the handlers before it did.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine::detail {

// A pair key: (trigger id, other id) for triggers, (lower id, higher id) for contacts.
inline std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) { return (std::uint64_t(a) << 32) | b; }
inline std::uint32_t keyHigh(std::uint64_t k) { return std::uint32_t(k >> 32); }
inline std::uint32_t keyLow(std::uint64_t k) { return std::uint32_t(k & 0xffffffffu); }

// A collider entered or left a trigger.
struct TriggerEvent {
  enum Type { Enter, Exit } type = Enter;
  std::uint64_t key = 0;
  bool crossing = false;  // entered and left within one step
  std::shared_ptr<Component> trigger, other;
  Ref<GameObject> triggerBody, otherBody;  // the objects of their rigid bodies, if any
};

// Two solid colliders began touching.
struct ContactEvent {
  std::uint64_t key = 0;
  std::shared_ptr<Component> a, b;
  Ref<GameObject> aBody, bBody;
  Vec3 relativeVelocity{0, 0, 0};  // of a against b, before the step
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0};  // points from b towards a
};

// One step's events, delivered in this order: trigger enters and leaves (in pair order), quick
// crossings, then collisions begun.
struct StepEvents {
  std::vector<TriggerEvent> triggers;
  std::vector<ContactEvent> contacts;
  bool empty() const { return triggers.empty() && contacts.empty(); }
  void clear() {
    triggers.clear();
    contacts.clear();
  }
};

}  // namespace engine::detail
