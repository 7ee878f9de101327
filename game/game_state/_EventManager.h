#pragma once
// The game-wide events. The lists are static and live for the whole run; each starts with
// one handler that does nothing, so raising never meets an empty list. Subscribers add their
// handlers when enabled and remove them when disabled.
#include "engine/core/Callbacks.h"
#include "game/game_state/PersistentSingleton.h"

namespace game {

class _EventManager : public PersistentSingleton<_EventManager> {
 public:
  static constexpr const char* kSingletonName = "_EventManager";

  // Passes since the last failure in this run of the app; not stored.
  int _winCounter = 0;

  static inline engine::CallbackList<bool> OnGamePaused = [] {
    engine::CallbackList<bool> l;
    l.add("none", [](bool) {});
    return l;
  }();
  static inline engine::CallbackList<> OnLevelPassed = [] {
    engine::CallbackList<> l;
    l.add("none", [] {});
    return l;
  }();
  static inline engine::CallbackList<> OnLevelFailed = [] {
    engine::CallbackList<> l;
    l.add("none", [] {});
    return l;
  }();
  static inline engine::CallbackList<> OnCheckpointAchieved = [] {
    engine::CallbackList<> l;
    l.add("none", [] {});
    return l;
  }();
  static inline engine::CallbackList<bool> OnEnemyTargetLocated = [] {
    engine::CallbackList<bool> l;
    l.add("none", [](bool) {});
    return l;
  }();

  // Raisers (what the ride logic and the level framework call).
  static void RaiseLevelPassed() { OnLevelPassed.invoke(); }
  static void RaiseLevelFailed() { OnLevelFailed.invoke(); }
};

}  // namespace game
