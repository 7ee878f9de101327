#pragma once
// The general background loader: fetches a scene while the current one runs, shows the
// progress, and switches when allowed or when the activation key goes down. It survives
// scene changes, so its routine outlives the scene that asked.
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Routine.h"
#include "game/game_state/PersistentSingleton.h"

namespace game {

class _SceneManager : public PersistentSingleton<_SceneManager> {
 public:
  static constexpr const char* kSingletonName = "_SceneManager";

  void LoadNewSceneAsychronous(std::string sceneName, engine::Key sceneActivationInputKey,
                               bool activateSceneAfterLoading);
  void LoadNewSceneAsychronous(int sceneIndex, engine::Key sceneActivationInputKey, bool activateSceneAfterLoading);
  engine::Routine AsychronousSceneLoad(engine::Key keyCode, bool loadSceneWithSceneIndex, bool activateScene,
                                       std::string sceneName, int sceneIndex);
};

}  // namespace game
