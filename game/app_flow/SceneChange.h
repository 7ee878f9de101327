#pragma once
#include "engine/core/Object.h"

namespace game {

// A control's scene jump by build index.
class SceneChange : public engine::Component {
 public:
  void ChangeScene(int sceneNum);
};

}  // namespace game
