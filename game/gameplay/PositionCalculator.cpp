#include "game/gameplay/PositionCalculator.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"

namespace game {

void PositionCalculator::awake() {
  if (!instance.live()) instance = this;
}

void PositionCalculator::start() { Counter = 0; }

void PositionCalculator::onTriggerExit(engine::Collider& other) {
  engine::GameObject* parent = other.gameObject().parent();
  if (!parent) return;  // a collider without a parent is not a car's
  engine::log::line(parent->name() + "  entered checkpoint trigger");
  if (parent->name() != "Colliders") return;
  // The car is the object that holds its "Colliders": the list names cars, not their parts,
  // and a car finishes once, however many colliders it has and however often it crosses.
  engine::GameObject* car = parent->parent() ? parent->parent() : parent;
  for (const auto& seen : finishers_)
    if (seen.get() == car) return;
  finishers_.emplace_back(car);
  // More finishers than the list holds: the list keeps the first ones.
  if (Counter >= 0 && Counter < static_cast<int>(CarPositions.size()))
    CarPositions[static_cast<std::size_t>(Counter)] = car->name();
  Counter += 1;
}

KESTREL_REGISTER(PositionCalculator) { r.field(MEMBER(CarPositions)).field(MEMBER(Counter)); }

}  // namespace game
