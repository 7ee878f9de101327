/*
 * Listens to the level events while enabled and sends both results through play(), which starts
 * one jingle at a time. Whether one is playing is read from the source's list of one-shots, so
 * there is no separate flag to keep in step.
 */
#include "game/presentation/ResultJingle.h"

#include "engine/core/TypeRegistry.h"
#include "game/game_state/_EventManager.h"

namespace game {

void ResultJingle::onEnable() {
  _EventManager::OnLevelPassed().add(this, &ResultJingle::Passed);
  _EventManager::OnLevelFailed().add(this, &ResultJingle::Failed);
}

// Must mirror onEnable(): a handler left registered would still be called while the component is
// disabled.
void ResultJingle::onDisable() {
  _EventManager::OnLevelPassed().remove(this, &ResultJingle::Passed);
  _EventManager::OnLevelFailed().remove(this, &ResultJingle::Failed);
}

bool ResultJingle::isPlaying() const {
  auto* source = getComponent<engine::AudioSource>();
  return source && !source->oneShots().empty();
}

void ResultJingle::Passed() { play(passed); }
void ResultJingle::Failed() { play(failed); }

void ResultJingle::play(const engine::AudioClip* clip) {
  auto* source = getComponent<engine::AudioSource>();
  if (!clip || !source || !source->isActiveAndEnabled()) return;
  // The test covers whatever one-shot is on this source, so a fail raised during the pass jingle
  // is dropped, not queued.
  if (!source->oneShots().empty()) return;  // the ride's first result is still being heard
  source->ignoreListenerPause = true;
  source->playOneShot(clip);
}

KESTREL_REGISTER(ResultJingle) {
  r.field(MEMBER(passed)).field(MEMBER(failed)).prop(MEMBER(isPlaying)).op(MEMBER(Passed)).op(MEMBER(Failed));
}

}  // namespace game
