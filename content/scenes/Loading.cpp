#include "content/scenes/SceneBuilders.h"
#include "game/app_flow/LoadScene.h"

namespace content::scenes {

// The loading scene: a spinning circle while build index 2 loads in the background.
void buildLoading(engine::World& w) {
  w.createObject("Loading");
  w.createObject("LoadScene").addComponent<game::LoadScene>();
}

}  // namespace content::scenes
