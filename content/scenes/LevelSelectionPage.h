#pragma once
// The menu's level-selection page ("LevelSelection"), which the main page's PLAY opens through
// the menu manager's panel stack: twenty level buttons (each with its lock overlay as first
// child; the overlay of a locked level opens the locked-level notice), the level's objective
// notice with the play control that starts the level in "GamePlay", the tutorial control, the
// coin balance, a rewarded video, the booster store and the way back.
#include "engine/core/World.h"

namespace game {
class MenuManager;
class MyMenuScript;
}  // namespace game

namespace content::scenes {

// Builds the page on `canvas` and binds the main page's "PlayButton" to the menu manager's
// play operation. `loading` is the menu's loading picture, shown while a level loads.
void addLevelSelectionPage(engine::World& w, engine::GameObject& canvas, engine::GameObject& mainPage,
                           engine::GameObject& loading, game::MyMenuScript& menu, game::MenuManager& mm);

}  // namespace content::scenes
