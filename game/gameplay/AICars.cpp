/*
 * Hands an opponent car to its computer driver and reacts to the trigger volumes it enters, told
 * apart by tag.
 */
#include "game/gameplay/AICars.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/store/KeyValueStore.h"
#include "engine/vehicles/ComputerDriver.h"
#include "engine/vehicles/VehicleController.h"
#include "game/game_state/StoredKeys.h"
#include "game/gameplay/gameplayController.h"

namespace game {

void AICars::threetwo() {
  // An existing driver is switched on and one is added only when there is none, so a repeated call
  // does not stack drivers.
  if (auto* driver = getComponent<engine::ComputerDriver>())
    driver->setEnabled(true);
  else
    gameObject().addComponent<engine::ComputerDriver>();
  // The same call turns on player input for the selected car, if there is one.
  if (auto* gpc = gameplayController::instance.get(); gpc && gpc->SelectedCar.live())
    if (auto* v = gpc->SelectedCar->getComponent<engine::VehicleController>()) v->playerInput = true;
}

void AICars::onTriggerEnter(engine::Collider& other) {
  auto& o = other.gameObject();
  if (o.compareTag("Nospicker")) world().destroy(&o);
  if (o.compareTag("FinishLine")) {
    (void)keys::get(keys::kLaps);
    lapcounter_ += 1;
  }
  // Disabling the vehicle controller stops the car; the computer driver is left as it is.
  if (o.compareTag("PlayerFinishLine"))
    if (auto* v = getComponent<engine::VehicleController>()) v->setEnabled(false);
}

KESTREL_REGISTER(AICars) { r.op(MEMBER(threetwo)).prop(MEMBER(lapcounter)); }

}  // namespace game
