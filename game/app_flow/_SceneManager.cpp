/*
 * Both overloads feed one coroutine, which loads a scene in the background and polls it once a
 * frame until it is done. A flag tells the coroutine whether the name or the index counts; the
 * other argument is filler, -1 or an empty string.
 */
#include "game/app_flow/_SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace game {

void _SceneManager::LoadNewSceneAsychronous(std::string sceneName, engine::Key key, bool activate) {
  startCoroutine(&_SceneManager::AsychronousSceneLoad, key, false, activate, std::move(sceneName), -1);
}

void _SceneManager::LoadNewSceneAsychronous(int sceneIndex, engine::Key key, bool activate) {
  startCoroutine(&_SceneManager::AsychronousSceneLoad, key, true, activate, std::string(), sceneIndex);
}

engine::Routine _SceneManager::AsychronousSceneLoad(engine::Key keyCode, bool loadSceneWithSceneIndex,
                                                    bool activateScene, std::string sceneName, int sceneIndex) {
  co_await engine::wait::nextFrame();
  auto op = loadSceneWithSceneIndex ? world().loadSceneAsync(sceneIndex) : world().loadSceneAsync(sceneName);
  if (!op) co_return;
  op->allowSceneActivation = false;
  while (!op->isDone()) {
    // Dividing by 0.9 makes a load that is waiting for activation read as full: a progress of 0.45
    // logs 50%, 0.9 logs 100%.
    float pct = engine::clamp01(op->progress() / 0.9f) * 100.0f;
    engine::log::line(engine::cat("Loading progress: ", pct, "%"));
    if (op->progress() == 0.9f) {
      engine::log::line("Tap to start...");
      // The key is looked at only in frames where progress stands at 0.9, so a press made earlier
      // in the load does not count.
      if (activateScene || world().input().getKeyDown(keyCode)) op->allowSceneActivation = true;
    }
    co_await engine::wait::nextFrame();
  }
}

KESTREL_REGISTER(_SceneManager) {
  using S = _SceneManager;
  r.op("LoadNewSceneAsychronous", static_cast<void (S::*)(std::string, engine::Key, bool)>(&S::LoadNewSceneAsychronous))
      .op("LoadNewSceneAsychronous", static_cast<void (S::*)(int, engine::Key, bool)>(&S::LoadNewSceneAsychronous))
      .routine(MEMBER(AsychronousSceneLoad));
}

}  // namespace game
