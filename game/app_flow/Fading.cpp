#include "game/app_flow/Fading.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace game {

void Fading::start() { FadeOut1(); }

void Fading::update() {
  alpha =
      engine::clamp01(alpha + fadeSpeed * static_cast<float>(fadeDir) * static_cast<float>(engine::time::deltaTime()));
  if (!isSceneChanging) return;
  float current = fader.live() ? fader->color.a : 0.0f;
  float a = current + (sceneChanged ? alphaAdd : -alphaAdd);
  // An opacity lives in 0..1: the overlay never goes "below clear", so a fade from a clear
  // overlay toward black always takes its full 100 frames.
  if (fader.live()) fader->color = engine::Color(0, 0, 0, engine::clamp01(a));
  // The opacity is summed in steps of 0.01; allow for the float rounding of that sum so a
  // full fade ends on its 100th frame.
  constexpr float kSlack = 1e-4f;
  if (a <= kSlack || a >= 1.0f - kSlack) ResetData();
}

void Fading::FadeOut1() {
  isSceneChanging = true;
  sceneChanged = false;
}

void Fading::FadeIn1() {
  isSceneChanging = true;
  sceneChanged = true;
}

void Fading::ResetBool() { sceneChanged = false; }

void Fading::ResetData() {
  isSceneChanging = false;
  sceneChanged = false;
  co = false;
}

float Fading::BeginFade(int direction) {
  fadeDir = direction;
  return fadeSpeed;
}

engine::Routine Fading::FaderIn(float seconds) {
  co_await engine::wait::seconds(seconds);
  BeginFade(1);
}

engine::Routine Fading::FaderOut(float seconds) {
  co_await engine::wait::seconds(seconds);
  BeginFade(-1);
}

engine::Routine Fading::Fade() {
  co_await FaderIn(1);
  co_await FaderOut(3);
}

KESTREL_REGISTER(Fading) {
  r.field(MEMBER(fadeOutTexture))
      .field(MEMBER(fadeSpeed))
      .field(MEMBER(drawDepth))
      .field(MEMBER(alpha))
      .field(MEMBER(fadeDir))
      .field(MEMBER(fader))
      .field(MEMBER(faderColor))
      .field(MEMBER(LevelLoadFadeobj))
      .field(MEMBER(isSceneChanging))
      .field(MEMBER(sceneChanged))
      .field(MEMBER(alphaAdd))
      .field(MEMBER(co))
      .op(MEMBER(FadeOut1))
      .op(MEMBER(FadeIn1))
      .op(MEMBER(ResetBool))
      .op(MEMBER(ResetData))
      .op(MEMBER(BeginFade))
      .routine(MEMBER(Fade))
      .routine(MEMBER(FaderIn))
      .routine(MEMBER(FaderOut));
}

}  // namespace game
