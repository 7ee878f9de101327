#include "content/scenes/Common.h"
#include "content/scenes/SceneBuilders.h"

namespace content::scenes {

// The main menu: ride setup, garage, booster store.
void buildMyMenu(engine::World& w) {
  w.createObject("MyMenu");
  addGameManager(w);
}

}  // namespace content::scenes
