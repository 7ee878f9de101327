#pragma once
// The pause registry: pausable things register their pause and resume callbacks; Pause and
// Resume call them all. No guard against pausing twice: each call runs the callbacks again.
#include "engine/core/Callbacks.h"
#include "game/game_state/IPausable.h"
#include "game/game_state/PersistentSingleton.h"

namespace game {

using OnPause = engine::CallbackList<>;
using OnResume = engine::CallbackList<>;

class _PauseManager : public PersistentSingleton<_PauseManager> {
 public:
  static constexpr const char* kSingletonName = "_PauseManager";

  OnPause onPause;
  OnResume onResume;
  bool isPaused = false;

  void AddToPause(IPausable* p);
  void RemoveFromPause(IPausable* p);
  void Pause();
  void Resume();
  void TogglePause();
};

}  // namespace game
