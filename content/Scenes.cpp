/*
 * Fills the world's scene list, pairing each scene name with the function that builds it, once the
 * interface skin is installed.
 */
#include "content/Scenes.h"

#include "content/scenes/SceneBuilders.h"
#include "content/ui/Skin.h"
#include "game/app_flow/SceneNames.h"

namespace content {

void installScenes(engine::World& world) {
  ui::installSkin();
  auto& s = world.scenes();
  // Emptied first so positions count from 0: kParking, added eighth, gets build index 7.
  s.clear();
  // Call order is build order; a scene inserted midway shifts every later index.
  s.add(game::sceneNames::kSplash, scenes::buildSplash);
  s.add(game::sceneNames::kMyMenu, scenes::buildMyMenu);
  s.add(game::sceneNames::kSceneGameplay, scenes::buildSceneGameplay);
  s.add(game::sceneNames::kScenePlay, scenes::buildScenePlay);
  s.add(game::sceneNames::kLoading, scenes::buildLoading);
  s.add(game::sceneNames::kGamePlay, scenes::buildGamePlay);
  s.add(game::sceneNames::kZentra, scenes::buildZentra);
  s.add(game::sceneNames::kParking, scenes::buildParking);    // the parking challenge (build index 7)
  s.add(game::sceneNames::kTutorial, scenes::buildTutorial);  // the level framework's tutorial (build index 8)
}

}  // namespace content
