#pragma once
// The opening screen: on the very first start the 28-second intro video (skippable), on every
// later start the splash picture for one second; then the main menu.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

class LoadMain : public engine::Component {
 public:
  engine::Ref<engine::GameObject> player;       // the video player: showing it starts the video
  std::string clip;                             // the intro clip's name (the player holds the clip)
  engine::Ref<engine::GameObject> SplashImage;  // the still splash picture
  engine::Ref<engine::GameObject> RawImage;     // the picture widget that shows the video
  engine::Ref<engine::GameObject> audioSource;  // the screen's sound source object
  engine::Ref<engine::GameObject> SkipButton;

  static constexpr double kIntroSeconds = 28;  // the intro video's length

  void start() override;
  void Skip();
  engine::Routine Load();
  engine::Routine Load1();
};

}  // namespace game
