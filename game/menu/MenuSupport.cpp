/*
 * Gives the menu components null-tolerant helpers for objects and labels, and one place to read
 * and change stored progress. Reads go straight to the key-value store, while changes to balances
 * and unlocked levels prefer the live data manager. Upgrade levels are found through the active
 * car's object name.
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
namespace {
engine::KeyValueStore& kv() { return engine::store(); }
}  // namespace

void show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o.live()) o->setActive(on);
}

// Tests the object's own flag only, so it can be true while a hidden parent keeps it off screen.
bool shown(const engine::Ref<engine::GameObject>& o) { return o.live() && o->activeSelf(); }

void setText(const engine::Ref<engine::Text>& label, std::string_view text) {
  if (label.live()) label->text = std::string(text);
}

int coins() { return kv().getInt(keys::kCoins, 0); }
int gems() { return kv().getInt(keys::kCash, 0); }

// A negative delta spends: the garage pays for a car with addCoins(-price).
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

void writeFlushed(std::string_view key, int value) {
  kv().setInt(key, value);
  kv().flush();
}

void raiseLevelsUnlocked(int value) {
  if (_DataManager::Instance.live()) {
    _DataManager::Instance->setLevelsUnlocked(value);
    return;
  }
  // An equal value is skipped too, which saves a write and a flush.
  if (kv().getInt(keys::kLevelsUnlocked, 0) < value) writeFlushed(keys::kLevelsUnlocked, value);
}

int currentNos() { return kv().getInt(keys::kCurrentNos, 1); }
void setCurrentNos(int value) { writeFlushed(keys::kCurrentNos, value); }

engine::GameObject* shownCar() {
  auto* vc = engine::world().findObjectOfType<engine::VehicleController>();
  return vc ? &vc->gameObject() : nullptr;
}

// The braces fill CarLevels by position, so this order must match the struct: acceleration, top
// speed, nitrous, handling.
CarLevels levelsOf(std::string_view carName) {
  return {kv().getInt(keys::accLevelOf(carName), 0), kv().getInt(keys::speedLevelOf(carName), 0),
          kv().getInt(keys::nosLevelOf(carName), 0), kv().getInt(keys::handlingLevelOf(carName), 0)};
}

CarLevels shownCarLevels() {
  auto* car = shownCar();
  return car ? levelsOf(car->name()) : CarLevels{};
}

}  // namespace game::menu
