#pragma once
// The loading-screen package's scene change: a control bound to ChangeScene loads the scene
// it names (or, without a name, the one set in sceneName). A scene not in the build writes
// the world's error line and the current scene stays.
#include <string>

#include "engine/core/Object.h"

namespace engine {

class LoadingSceneChange : public Component {
 public:
  std::string sceneName;

  void ChangeScene(std::string name);
  void ChangeScene() { ChangeScene(sceneName); }
};

}  // namespace engine
