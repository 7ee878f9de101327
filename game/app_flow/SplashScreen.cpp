/*
 * Schedules a delayed call that loads the main menu; the target is the fixed kMyMenu constant, so
 * editing the registered _sceneName does not change the destination.
 */
#include "game/app_flow/SplashScreen.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/app_flow/SceneNames.h"

namespace game {

void SplashScreen::start() { invoke(&SplashScreen::ChangeScene, _invokeTime); }
void SplashScreen::ChangeScene() { engine::scenes::load(sceneNames::kMyMenu); }

KESTREL_REGISTER(SplashScreen) {
  r.field("_sceneName", &SplashScreen::_sceneName)
      .field("_invokeTime", &SplashScreen::_invokeTime)
      .op("ChangeScene", &SplashScreen::ChangeScene);
}

}  // namespace game
