#include "game/gameplay/RaceManager.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/vehicles/ComputerDriver.h"
#include "game/game_state/_EventManager.h"

namespace game {

void RaceManager::start() {
  CurrentLap = 0;
  Position = 0;
  invoke(&RaceManager::TriggerOn, kBlindSeconds);
}

void RaceManager::TriggerOn() {
  if (auto* box = getComponent<engine::BoxCollider>()) box->setEnabled(true);
}

void RaceManager::onTriggerExit(engine::Collider& other) {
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

void RaceManager::LapsManager() {
  if (CurrentLap != TotalLaps) return;
  if (PlayerCar.live()) {
    if (auto* d = PlayerCar->getComponent<engine::ComputerDriver>())
      d->setEnabled(true);
    else
      PlayerCar->addComponent<engine::ComputerDriver>();
  }
  startCoroutine(&RaceManager::CameraAngles);
  _EventManager::OnLevelPassed().invoke();
}

engine::Routine RaceManager::CameraAngles() {
  for (int i = 0; i < 3; ++i) {
    co_await engine::wait::realSeconds(1);
    if (Play.live()) Play->invokeClick();
  }
}

KESTREL_REGISTER(RaceManager) {
  using R = RaceManager;
  r.field("TotalLaps", &R::TotalLaps)
      .field("Position", &R::Position)
      .field("PlayerPosition", &R::PlayerPosition)
      .field("CurrentLap", &R::CurrentLap)
      .field("PlayerCar", &R::PlayerCar)
      .field("Play", &R::Play)
      .op("TriggerOn", &R::TriggerOn)
      .op("LapsManager", &R::LapsManager)
      .routine("CameraAngles", &R::CameraAngles);
}

}  // namespace game
