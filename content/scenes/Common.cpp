#include "content/scenes/Common.h"

#include "game/game_state/_GameManager.h"
#include "game/presentation/FullScreenSetting.h"
#include "game/presentation/SaveNotice.h"

namespace content::scenes {

void addGameManager(engine::World& w) {
  auto& o = w.createObject("GameManager");
  o.addComponent<game::_GameManager>();
  o.addComponent<game::FullScreenSetting>();  // the full-screen key on every screen
  o.addComponent<game::SaveNotice>();         // and the word when progress cannot be saved
}

}  // namespace content::scenes
