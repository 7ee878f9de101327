#include "game/gameplay/RaceManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/vehicles/ComputerDriver.h"
#include "game/game_state/_EventManager.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/PlayerPosition.h"

namespace game {

void RaceManager::start() {
  CurrentLap = 0;
  Position = 0;
  invoke(&RaceManager::TriggerOn, kBlindSeconds);
}

void RaceManager::TriggerOn() {
  if (auto* box = getComponent<engine::BoxCollider>()) box->setEnabled(true);
}

namespace {
// The car a collider belongs to: the object of its rigid body, else its parent object (a car's
// colliders sit together under its "Colliders" object), else itself.
engine::GameObject& carOf(engine::Collider& c) {
  if (engine::RigidBody* rb = c.attachedRigidbody()) return rb->gameObject();
  engine::GameObject* parent = c.gameObject().parent();
  return parent ? *parent : c.gameObject();
}
}  // namespace

RaceManager::CarInside& RaceManager::entryFor(engine::GameObject& car) {
  inside_.erase(std::remove_if(inside_.begin(), inside_.end(), [](const CarInside& e) { return !e.car.live(); }),
                inside_.end());
  for (auto& e : inside_)
    if (e.car.get() == &car) return e;
  inside_.push_back(CarInside{&car});
  return inside_.back();
}

void RaceManager::onTriggerEnter(engine::Collider& other) { entryFor(carOf(other)).colliders += 1; }

void RaceManager::onTriggerExit(engine::Collider& other) {
  CarInside& car = entryFor(carOf(other));
  if (car.colliders > 0) car.colliders -= 1;
  if (car.colliders > 0) return;  // the rest of the car is still inside
  const std::int64_t frame = engine::time::frameCount();
  if (car.countedFrame == frame) return;  // this car's crossing is counted already
  car.countedFrame = frame;

  // A collider without a parent object counts for nobody.
  engine::GameObject* parent = other.gameObject().parent();
  engine::log::line(parent ? parent->tag() : std::string("no parent"));
  if (parent && parent->compareTag("Enemy Car")) Position += 1;
  if (other.gameObject().compareTag("Player")) {
    Position += 1;
    PlayerPosition = Position;
    CurrentLap += 1;
    engine::log::line(engine::cat("Player's Postion : ", PlayerPosition));
  }
  LapsManager();
}

bool RaceManager::playerLeads() const {
  auto* ranking = world().findObjectOfType<::game::PlayerPosition>();
  return !ranking || ranking->playerPosition <= 1;
}

void RaceManager::LapsManager() {
  if (CurrentLap != TotalLaps) return;
  if (!playerLeads()) {
    engine::log::line("Laps done behind the leader: the finish line decides the race");
    return;
  }
  if (PlayerCar.live()) {
    if (auto* d = PlayerCar->getComponent<engine::ComputerDriver>())
      d->setEnabled(true);
    else
      PlayerCar->addComponent<engine::ComputerDriver>();
  }
  startCoroutine(&RaceManager::CameraAngles);
  // The car's finish volume stands on this line and sees the same crossing: whichever of the
  // two is first ends the ride, the other ends nothing more.
  if (LevelController* car = LevelController::instance.get(); car && !car->claimFinishForLaps()) {
    engine::log::line("Laps done: the finish line has ended the ride already");
    return;
  }
  _EventManager::OnLevelPassed().invoke();
}

engine::Routine RaceManager::CameraAngles() {
  for (int i = 0; i < 3; ++i) {
    co_await engine::wait::realSeconds(1);
    if (Play.live()) Play->invokeClick();
  }
}

KESTREL_REGISTER(RaceManager) {
  r.field(MEMBER(TotalLaps))
      .field(MEMBER(Position))
      .field(MEMBER(PlayerPosition))
      .field(MEMBER(CurrentLap))
      .field(MEMBER(PlayerCar))
      .field(MEMBER(Play))
      .op(MEMBER(TriggerOn))
      .op(MEMBER(LapsManager))
      .routine(MEMBER(CameraAngles));
}

}  // namespace game
