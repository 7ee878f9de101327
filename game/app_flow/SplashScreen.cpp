#include "game/app_flow/SplashScreen.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/app_flow/SceneNames.h"

namespace game {

void SplashScreen::start() { invoke(&SplashScreen::ChangeScene, _invokeTime); }
void SplashScreen::ChangeScene() { engine::scenes::load(sceneNames::kMyMenu); }

KESTREL_REGISTER(SplashScreen) { r.field(MEMBER(_sceneName)).field(MEMBER(_invokeTime)).op(MEMBER(ChangeScene)); }

}  // namespace game
