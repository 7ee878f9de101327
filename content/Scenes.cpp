/*
 * Installs the interface skin, then fills the world's scene list with a builder function for each
 * scene name.
 */
#include "content/Scenes.h"

#include "content/scenes/SceneBuilders.h"
#include "content/ui/Skin.h"

namespace content {

void installScenes(engine::World& world) {
  ui::installSkin();
  auto& s = world.scenes();
  s.clear();
  // Keep the order: the build indices noted below match positions counted from 0 at Splash, which
  // puts Parking at 7.
  s.add("Splash", scenes::buildSplash);
  s.add("MyMenu", scenes::buildMyMenu);
  s.add("Scene_Gameplay", scenes::buildSceneGameplay);
  s.add("Scene_Play", scenes::buildScenePlay);
  s.add("Loading", scenes::buildLoading);
  s.add("GamePlay", scenes::buildGamePlay);
  s.add("Zentra", scenes::buildZentra);
  s.add("Parking", scenes::buildParking);    // the parking challenge (build index 7)
  s.add("Tutorial", scenes::buildTutorial);  // the level framework's tutorial (build index 8)
}

}  // namespace content
