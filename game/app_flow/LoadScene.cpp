#include "game/app_flow/LoadScene.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace game {

void LoadScene::start() { startCoroutine(&LoadScene::loadingcircles, 2); }

engine::Routine LoadScene::loadingcircles(int sceneName) {
  auto op = world().loadSceneAsync(sceneName);
  if (!op) co_return;  // not in the build: the engine wrote why, and this scene stays
  op->allowSceneActivation = false;
  while (!op->isDone()) {
    if (op->progress() == 0.9f) op->allowSceneActivation = true;
    co_await engine::wait::nextFrame();
  }
}

KESTREL_REGISTER(LoadScene) { r.routine(MEMBER(loadingcircles)); }

}  // namespace game
