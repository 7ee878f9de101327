#include "content/scenes/Common.h"

#include "game/game_state/_GameManager.h"

namespace content::scenes {

void addGameManager(engine::World& w) { w.createObject("GameManager").addComponent<game::_GameManager>(); }

}  // namespace content::scenes
