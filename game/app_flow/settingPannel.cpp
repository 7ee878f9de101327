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
  const bool off = keys::get(keys::kCurrentAd) == 1;
  for (auto* panel : engine::World::current().findObjectsOfType<settingPannel>(true)) panel->ShowSetting(off);
  return muteAllSources(off);
}

void settingPannel::ShowSetting(bool soundOff) {
  shownOff_ = soundOff;
  // Without notifying: showing the setting is not switching it.
  for (auto* t : {&B1, &B2})
    if (t->live()) (*t)->setIsOnWithoutNotify(soundOff);
}

void settingPannel::SoundManager() {
  // A switch that no longer shows the setting is the one just flipped: the setting becomes
  // what it says now. With neither flipped, the setting stays.
  const auto flipped = [&](const engine::Ref<engine::Toggle>& t) { return t.live() && t->isOn() != shownOff_; };
  const bool off = flipped(B1) || flipped(B2) ? !shownOff_ : shownOff_;
  ShowSetting(off);
  keys::setFlushed(keys::kCurrentAd, off ? 1 : 0);
  _audioSource = muteAllSources(off);
}

KESTREL_REGISTER(settingPannel) {
  r.field(MEMBER(B1)).field(MEMBER(B2)).field(MEMBER(_audioSource)).op(MEMBER(SoundManager));
}

}  // namespace game
