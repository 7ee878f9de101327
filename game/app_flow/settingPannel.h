#pragma once
// The settings panel's sound switch: writes the sound-off setting ("CurrentAd", 1 = muted)
// and mutes or unmutes every sound source in the scene at once.
//
// Both switches silence everything: they are one setting shown twice, so they always show the
// same state, the stored one. The switch the player flips decides (turning either off turns
// the sound back on, even while the other was on a moment before) and the other follows it.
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
  // Both switches show the sound-off setting (without running the switch).
  void ShowSetting(bool soundOff);

 private:
  bool shownOff_ = false;  // the setting the switches showed before the last flip
};

// Every sound source of the loaded scenes, muted or unmuted as a whole.
std::vector<engine::Ref<engine::AudioSource>> muteAllSources(bool mute);
// What the menu, garage and level selection do when they start: apply the stored setting to
// every sound source, and show it on every settings panel's switches (hidden panels too).
std::vector<engine::Ref<engine::AudioSource>> applyStoredSoundSetting();

}  // namespace game
