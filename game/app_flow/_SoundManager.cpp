/*
 * Plays short sounds as one-shots and a gameplay track as the clip of the same audio source.
 * awake() fetches that source and offers the component through Instance, so the play methods do
 * nothing before it has run. The level event handlers are attached only between onEnable() and
 * onDisable().
 */
#include "game/app_flow/_SoundManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "game/game_state/_EventManager.h"

namespace game {

void _SoundManager::awake() {
  // The first player keeps Instance; a later one takes over only when the stored reference is no
  // longer live.
  if (!Instance.live()) Instance = this;
  _audioSource = getComponent<engine::AudioSource>();
}

void _SoundManager::onEnable() {
  _EventManager::OnLevelPassed().add(this, &_SoundManager::Play_LevelComplete_Sound);
  _EventManager::OnLevelFailed().add(this, &_SoundManager::Play_LevelFailed_Sound);
}

// Removes the same object and method pairs that onEnable() added; the two lists must stay matched,
// or a disabled player would still be called.
void _SoundManager::onDisable() {
  _EventManager::OnLevelPassed().remove(this, &_SoundManager::Play_LevelComplete_Sound);
  _EventManager::OnLevelFailed().remove(this, &_SoundManager::Play_LevelFailed_Sound);
}

void _SoundManager::once(const engine::AudioClip* clip) {
  // An empty clip field plays nothing.
  if (!clip || !_audioSource.live()) return;
  _audioSource->playOneShot(clip);
}

void _SoundManager::Play_ButtonClick_Sound() { once(_buttonClickSound); }
void _SoundManager::Play_Start_Sound() { once(_levelCompleteSound); }
void _SoundManager::play3() { once(three); }
void _SoundManager::play2() { once(two); }
void _SoundManager::play1() { once(one); }
void _SoundManager::GoS() { once(go); }
void _SoundManager::Objective_Achieved() { once(_objectiveAchieved); }

void _SoundManager::Play_Gameplay_Sound() {
  // An empty list must stop here, since the indexing below would read outside the vector.
  if (_gameplaySounds.empty()) {
    engine::log::error("_SoundManager: no gameplay track to play");
    return;
  }
  // The last track of the list is left out of the draw (a list of one always plays it).
  int n = static_cast<int>(_gameplaySounds.size());
  // The upper bound is exclusive: four tracks draw 0, 1 or 2. A list of one calls range(0, 0) and
  // relies on getting 0.
  int index = engine::random::range(0, n - 1);
  if (!_audioSource.live()) return;
  _audioSource->clip = _gameplaySounds[static_cast<std::size_t>(index)];
  _audioSource->play();
}

// Works on the shared source, so resuming plays whichever clip it holds at that moment.
void _SoundManager::Pause_Resume_GameplaySounds(bool isPaused) {
  if (!_audioSource.live()) return;
  if (isPaused)
    _audioSource->pause();
  else
    _audioSource->play();
}

void _SoundManager::click() {
  if (Instance.live()) Instance->Play_ButtonClick_Sound();
}

KESTREL_REGISTER(_SoundManager) {
  r.field(MEMBER(_audioSource))
      .field(MEMBER(_levelCompleteSound))
      .field(MEMBER(_levelFailSound))
      .field(MEMBER(one))
      .field(MEMBER(two))
      .field(MEMBER(three))
      .field(MEMBER(go))
      .field(MEMBER(_gameplaySounds))
      .field(MEMBER(_buttonClickSound))
      .field(MEMBER(_objectiveAchieved))
      .op(MEMBER(Play_LevelComplete_Sound))
      .op(MEMBER(Play_LevelFailed_Sound))
      .op(MEMBER(Play_ButtonClick_Sound))
      .op(MEMBER(Play_Start_Sound))
      .op(MEMBER(play3))
      .op(MEMBER(play2))
      .op(MEMBER(play1))
      .op(MEMBER(GoS))
      .op(MEMBER(Objective_Achieved))
      .op(MEMBER(Play_Gameplay_Sound))
      .op(MEMBER(Pause_Resume_GameplaySounds));
}

}  // namespace game
