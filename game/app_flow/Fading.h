#pragma once
// The screen fade: a full-screen overlay whose opacity moves 0.01 a frame toward black or
// toward clear, so a whole fade takes 100 frames whatever the frame rate.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/RawImage.h"

namespace game {

class Fading : public engine::Component {
 public:
  std::string fadeOutTexture;
  float fadeSpeed = 0.8f;
  int drawDepth = -1000;
  float alpha = 1;
  int fadeDir = 1;
  engine::Ref<engine::RawImage> fader;
  engine::Color faderColor{0, 0, 0, 1};
  engine::Ref<engine::GameObject> LevelLoadFadeobj;
  bool isSceneChanging = false;
  bool sceneChanged = false;  // direction of the running fade: true toward black
  float alphaAdd = 0.01f;
  bool co = false;

  void start() override;
  void update() override;

  void FadeOut1();  // toward clear
  void FadeIn1();   // toward black
  void ResetBool();
  void ResetData();
  float BeginFade(int direction);
  engine::Routine Fade();
  engine::Routine FaderIn(float seconds);
  engine::Routine FaderOut(float seconds);
};

}  // namespace game
