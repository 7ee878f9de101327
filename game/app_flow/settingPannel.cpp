/*
 * Keeps the sound setting in step between the store, two switches and the mute flag of the audio
 * sources. SoundManager carries it from the switches to the store and sources,
 * applyStoredSoundSetting from the store to the panels and sources. A stored 1 means sound off,
 * and either switch being on means the same.
 */
#include "game/app_flow/settingPannel.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "game/game_state/StoredKeys.h"

namespace game {

// Reaches only the sources that exist now; one created later is untouched until the next call.
std::vector<engine::Ref<engine::AudioSource>> muteAllSources(bool mute) {
  std::vector<engine::Ref<engine::AudioSource>> out;
  for (auto* s : engine::audio::allSources()) {
    s->mute = mute;
    out.emplace_back(s);
  }
  return out;
}

std::vector<engine::Ref<engine::AudioSource>> applyStoredSoundSetting() {
  const bool off = engine::store().getInt(keys::kCurrentAd, 0) == 1;
  for (auto* panel : engine::World::current().findObjectsOfType<settingPannel>(true)) panel->ShowSetting(off);
  return muteAllSources(off);
}

void settingPannel::ShowSetting(bool soundOff) {
  // Without notifying: showing the setting is not switching it.
  const bool shownOff = (B1.live() && B1->isOn()) || (B2.live() && B2->isOn());
  // With B2 on and soundOff true the two already agree, so B2 stays on instead of B1 replacing it.
  if (shownOff == soundOff) return;  // a switch the player turned on stays as it is
  if (B1.live()) B1->setIsOnWithoutNotify(soundOff);
  if (B2.live()) B2->setIsOnWithoutNotify(false);
}

void settingPannel::SoundManager() {
  bool off = (B1.live() && B1->isOn()) || (B2.live() && B2->isOn());
  auto& kv = engine::store();
  kv.setInt(keys::kCurrentAd, off ? 1 : 0);
  kv.flush();
  _audioSource = muteAllSources(off);
}

KESTREL_REGISTER(settingPannel) {
  r.field("B1", &settingPannel::B1)
      .field("B2", &settingPannel::B2)
      .field("_audioSource", &settingPannel::_audioSource)
      .op("SoundManager", &settingPannel::SoundManager);
}

}  // namespace game
