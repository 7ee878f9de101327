#include "content/scenes/SceneBuilders.h"
#include "game/game_state/_DataManager.h"
#include "game/game_state/_EventManager.h"
#include "game/game_state/_PauseManager.h"

namespace content::scenes {

// The opening scene creates the one-per-game managers before anything reads them.
void buildSplash(engine::World& w) {
  w.createObject("_DataManager").addComponent<game::_DataManager>();
  w.createObject("_EventManager").addComponent<game::_EventManager>();
  w.createObject("_PauseManager").addComponent<game::_PauseManager>();
}

}  // namespace content::scenes
