/*
 * Null-tolerant helpers for objects and labels, and one way in to the balances and upgrade levels.
 * Reads go straight to the store; changes to balances and unlocked levels go through _DataManager
 * when one is live and to the store otherwise.
 */
#include "game/menu/MenuSupport.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/vehicles/VehicleController.h"
#include "game/game_state/StoredAmount.h"
#include "game/game_state/StoredKeys.h"
#include "game/game_state/_DataManager.h"

namespace game::menu {
namespace {}  // namespace

void show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o.live()) o->setActive(on);
}

// Looks at the object's own flag, so an object switched on under a hidden parent still counts as
// shown.
bool shown(const engine::Ref<engine::GameObject>& o) { return o.live() && o->activeSelf(); }

void setText(const engine::Ref<engine::Text>& label, std::string_view text) {
  if (label.live()) label->text = std::string(text);
}

int coins() { return keys::get(keys::kCoins); }
// Gems are kept under the key named for cash, and addGems matches it with AddCash.
int gems() { return keys::get(keys::kCash); }

void addCoins(int delta) {
  if (_DataManager::Instance.live())
    _DataManager::Instance->AddCoins(delta);
  else
    addToStoredInt(keys::kCoins, delta);
}

void addGems(int delta) {
  if (_DataManager::Instance.live())
    _DataManager::Instance->AddCash(delta);
  else
    addToStoredInt(keys::kCash, delta);
}

void raiseLevelsUnlocked(int value) {
  if (_DataManager::Instance.live()) {
    _DataManager::Instance->setLevelsUnlocked(value);
    return;
  }
  // This comparison covers the store path: with 7 stored, a value of 5 writes nothing. A live
  // manager is handed the value as it is.
  if (keys::get(keys::kLevelsUnlocked) < value) keys::setFlushed(keys::kLevelsUnlocked, value);
}

int currentNos() { return keys::get(keys::kCurrentNos, 1); }
void setCurrentNos(int value) { keys::setFlushed(keys::kCurrentNos, value); }

engine::GameObject* shownCar() {
  auto* vc = engine::world().findObjectOfType<engine::VehicleController>();
  return vc ? &vc->gameObject() : nullptr;
}

// The car's name is part of each key, so renaming a car's scene object would separate it from its
// stored levels.
CarLevels levelsOf(std::string_view carName) {
  return {keys::get(keys::accLevelOf(carName)), keys::get(keys::speedLevelOf(carName)),
          keys::get(keys::nosLevelOf(carName)), keys::get(keys::handlingLevelOf(carName))};
}

CarLevels shownCarLevels() {
  auto* car = shownCar();
  return car ? levelsOf(car->name()) : CarLevels{};
}

}  // namespace game::menu
