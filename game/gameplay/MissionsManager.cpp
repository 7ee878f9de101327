/*
 * Steps through the ride's checkpoints by index. LevelController raises CurrentMission and calls
 * MissionSelection, which shows the object at that index and hides the others. Once the index
 * equals the number of missions, nothing is left to show and the ride is passed.
 */
#include "game/gameplay/MissionsManager.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/vehicles/ComputerDriver.h"
#include "game/game_state/_EventManager.h"
#include "game/gameplay/gameplayController.h"

namespace game {

void MissionsManager::awake() {
  if (!instance.live()) instance = this;
}

void MissionsManager::start() {
  CurrentMission = 0;
  MissionSelection();
}

void MissionsManager::MissionSelection() {
  for (std::size_t i = 0; i < Missions.size(); ++i)
    if (Missions[i].live()) Missions[i]->setActive(static_cast<int>(i) == CurrentMission);
  engine::log::line(engine::cat("Current mission: ", CurrentMission));
  engine::log::line(engine::cat("Missions: ", Missions.size()));
  // With three missions, indices 0 to 2 show a checkpoint and 3 ends the ride; an empty list ends
  // it from start.
  if (CurrentMission == static_cast<int>(Missions.size())) {
    auto* gpc = gameplayController::instance.get();
    if (gpc && gpc->SelectedCar.live()) {
      auto* car = gpc->SelectedCar.get();
      if (auto* driver = car->getComponent<engine::ComputerDriver>())
        driver->setEnabled(true);
      else
        car->addComponent<engine::ComputerDriver>();
    }
    _EventManager::OnLevelPassed().invoke();
  }
}

KESTREL_REGISTER(MissionsManager) {
  r.field(MEMBER(Missions)).field(MEMBER(CurrentMission)).op(MEMBER(MissionSelection));
}

}  // namespace game
