#pragma once
// The loading scene: fetches build index 2 in the background and switches as soon as it is loaded.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

class LoadScene : public engine::Component {
 public:
  void start() override;
  engine::Routine loadingcircles(int sceneName);  // a build index, despite the name
};

}  // namespace game
