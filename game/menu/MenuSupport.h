#pragma once
// Small pieces the menu and garage components share: showing and hiding referenced objects,
// label text, balances and the stored values that go through the game data manager when one
// is live (it is created by the opening scene) and straight to the store otherwise.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game::menu {

void show(const engine::Ref<engine::GameObject>& o, bool on);
bool shown(const engine::Ref<engine::GameObject>& o);
void setText(const engine::Ref<engine::Text>& label, std::string_view text);

int coins();
int gems();
void addCoins(int delta);
void addGems(int delta);

// "LevelsUnlocked" never goes down: a value not above the stored one is ignored.
void raiseLevelsUnlocked(int value);
// Nitrous charges in stock (read default 1), written and flushed.
int currentNos();
void setCurrentNos(int value);

// The car the garage shows: the scene object of the first active vehicle controller.
engine::GameObject* shownCar();

// A shown car's four upgrade levels, stored per car under its scene object name.
struct CarLevels {
  int acceleration = 0, topSpeed = 0, nitrous = 0, handling = 0;
};
CarLevels levelsOf(std::string_view carName);
// The shown car's levels; all 0 when the scene holds no car.
CarLevels shownCarLevels();

}  // namespace game::menu
