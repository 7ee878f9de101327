#include "content/scenes/Common.h"
#include "content/scenes/SceneBuilders.h"

namespace content::scenes {

// The ride. "Scene_Play" (next level, restart) is the same ride scene under its own name.
void buildSceneGameplay(engine::World& w) {
  w.createObject("Scene_Gameplay");
  addGameManager(w);
}

void buildScenePlay(engine::World& w) {
  w.createObject("Scene_Play");
  addGameManager(w);
}

}  // namespace content::scenes
