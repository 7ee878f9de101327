/*
 * Makes the chosen car at creation and holds it in SelectedCar, which both placing the car and
 * starting the ride work on. awake has to come first: without a car, placeCar does nothing and
 * Start_Ride can only start the checkpoint chain.
 */
#include "game/levels/LevelRide.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/vehicles/VehicleController.h"
#include "game/game_state/StoredKeys.h"
#include "game/levels/CheckpointManager_ViewPresenter.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager_ViewPresenter.h"

namespace game {

void LevelRide::awake() {
  Instance = this;
  // Tested first because the fallback to car 0 needs at least one entry.
  if (Cars.empty()) {
    engine::log::error("LevelRide: the scene gives no car templates");
    return;
  }
  int carNo = keys::get(keys::kCurrentCarNo);
  if (carNo < 0 || carNo >= static_cast<int>(Cars.size()) || !Cars[static_cast<std::size_t>(carNo)]) {
    engine::log::error(engine::cat("LevelRide: no car template for car number ", carNo, "; the first car is used"));
    carNo = 0;
  }
  engine::GameObject& car = world().instantiate(Cars[static_cast<std::size_t>(carNo)]);
  car.setActive(true);
  SelectedCar = &car;
  if (auto* v = car.getComponent<engine::VehicleController>())
    v->topSpeed = static_cast<float>(keys::get(keys::kTotal_Speed));
}

void LevelRide::placeCar(const engine::Transform& where) {
  engine::GameObject* car = SelectedCar.get();
  if (!car) return;
  car->transform().setPositionAndRotation(where.position(), where.rotation());
  // An object without a VehicleController is only moved.
  if (auto* v = car->getComponent<engine::VehicleController>()) v->reset();
}

void LevelRide::Start_Ride() {
  if (started_) return;
  started_ = true;
  if (engine::GameObject* car = SelectedCar.get())
    if (auto* v = car->getComponent<engine::VehicleController>()) v->playerInput = true;
  Level* level = levels.live() ? levels->_active_Level.get() : nullptr;
  // The car is already handed over here, so the tutorial, which has no level list, still gets its
  // ride without a chain.
  if (!level) return;
  // The chain is still hidden at this point, so the search has to include inactive objects.
  if (auto* chain = level->getComponentInChildren<CheckpointManager_ViewPresenter>(true))
    chain->gameObject().setActive(true);
}

KESTREL_REGISTER(LevelRide) {
  r.field(MEMBER(levels)).field(MEMBER(SelectedCar)).prop(MEMBER(rideStarted)).op(MEMBER(Start_Ride));
}

}  // namespace game
