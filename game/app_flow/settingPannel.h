#pragma once
// The settings panel's sound switch: writes the sound-off setting ("CurrentAd", 1 = muted)
// and mutes or unmutes every sound source in the scene at once.
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Object.h"
#include "engine/ui/Toggle.h"

namespace game {

class settingPannel : public engine::Component {
 public:
  engine::Ref<engine::Toggle> B1;                              // first sound-off switch
  engine::Ref<engine::Toggle> B2;                              // second sound-off switch
  std::vector<engine::Ref<engine::AudioSource>> _audioSource;  // every source found at the last switch

  void start() override {}
  void update() override {}
  void SoundManager();
  // The switches show a sound-off setting: sound off as at least one switch on (the first,
  // unless one already is: either switch mutes), sound on as both off.
  void ShowSetting(bool soundOff);
};

// Every sound source of the loaded scenes, muted or unmuted as a whole.
std::vector<engine::Ref<engine::AudioSource>> muteAllSources(bool mute);
// What the menu, garage and level selection do when they start: apply the stored setting to
// every sound source, and show it on every settings panel's switches (hidden panels too).
std::vector<engine::Ref<engine::AudioSource>> applyStoredSoundSetting();

}  // namespace game
