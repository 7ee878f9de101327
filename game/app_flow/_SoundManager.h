#pragma once
// The scene's sound player for interface and announcement sounds: button clicks, the ride's
// countdown voice, the objective sound and a random gameplay track. Every scene that plays
// clicks or the countdown holds one; other components reach it through Instance.
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Object.h"

namespace game {

class _SoundManager : public engine::Component {
 public:
  static inline engine::Ref<_SoundManager> Instance;  // the live sound player

  engine::Ref<engine::AudioSource> _audioSource;  // the player's own source, taken when created
  const engine::AudioClip* _levelCompleteSound = nullptr;
  const engine::AudioClip* _levelFailSound = nullptr;
  const engine::AudioClip* one = nullptr;
  const engine::AudioClip* two = nullptr;
  const engine::AudioClip* three = nullptr;
  const engine::AudioClip* go = nullptr;
  std::vector<const engine::AudioClip*> _gameplaySounds;
  const engine::AudioClip* _buttonClickSound = nullptr;
  const engine::AudioClip* _objectiveAchieved = nullptr;

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  void Play_LevelComplete_Sound() {}
  void Play_LevelFailed_Sound() {}
  void Play_ButtonClick_Sound();
  void Play_Start_Sound();
  void play3();
  void play2();
  void play1();
  void GoS();
  void Objective_Achieved();
  void Play_Gameplay_Sound();
  void Pause_Resume_GameplaySounds(bool isPaused);

  // The live player's click, when the scene has one (the menu's controls use it).
  static void click();

 private:
  void once(const engine::AudioClip* clip);
};

}  // namespace game
