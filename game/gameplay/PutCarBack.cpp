/*
 * Resets the vehicle first and moves it second; a car without a vehicle controller is still moved.
 */
#include "game/gameplay/PutCarBack.h"

#include "engine/vehicles/VehicleController.h"

namespace game {

void putCarBack(engine::GameObject& car, engine::Vec3 at, engine::Quat rotation) {
  if (auto* v = car.getComponent<engine::VehicleController>()) v->reset();
  car.transform().setPositionAndRotation(at + engine::Vec3(0, 2, 0), rotation);
}

}  // namespace game
