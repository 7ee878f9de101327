/*
 * Keeps one callback list for pausing and one for resuming; an IPausable joins and leaves both
 * together.
 */
#include "game/game_state/_PauseManager.h"

#include "engine/core/TypeRegistry.h"

namespace game {

void _PauseManager::AddToPause(IPausable* p) {
  if (!p) return;
  onPause.add(p, &IPausable::OnGamePause);
  onResume.add(p, &IPausable::OnGameResume);
}

void _PauseManager::RemoveFromPause(IPausable* p) {
  if (!p) return;
  onPause.remove(p, &IPausable::OnGamePause);
  onResume.remove(p, &IPausable::OnGameResume);
}

void _PauseManager::Pause() {
  // The callbacks run before isPaused changes, so a handler that reads it here still sees the
  // value from before the call.
  if (!onPause.empty()) onPause.invoke();
  isPaused = true;
}

void _PauseManager::Resume() {
  if (!onResume.empty()) onResume.invoke();
  isPaused = false;
}

void _PauseManager::TogglePause() {
  if (isPaused)
    Resume();
  else
    Pause();
}

KESTREL_REGISTER(_PauseManager) {
  r.field(MEMBER(isPaused)).op(MEMBER(Pause)).op(MEMBER(Resume)).op(MEMBER(TogglePause));
}

}  // namespace game
