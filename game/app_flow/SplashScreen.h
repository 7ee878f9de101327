#pragma once
// The splash timer: shows the splash picture, then loads the main menu after _invokeTime seconds.
#include <string>

#include "engine/core/Object.h"

namespace game {

class SplashScreen : public engine::Component {
 public:
  std::string _sceneName = "Scene_MainMenu";  // kept for the scene's sake; the menu is "MyMenu"
  float _invokeTime = 2;

  void start() override;
  void ChangeScene();
};

}  // namespace game
