#pragma once
// The game-wide events:
//
//   _EventManager::OnLevelPassed().add(this, &_UIController::Level_Passed);  // onEnable
//   _EventManager::OnLevelPassed().remove(this, &_UIController::Level_Passed);  // onDisable
//   _EventManager::OnLevelPassed().invoke();  // the raiser
//
// The five lists belong to the world, not to the process: each world starts with a fresh set,
// each list with one handler that does nothing, so raising never meets an empty list, and
// nothing subscribed in one world can be reached from the next. Within a world they live from
// first use to the world's end, whichever scenes come and go. A subscriber is held by a weak
// reference (engine::CallbackList): one that is destroyed, disabled or hidden is never called,
// even if it failed to remove itself. Subscribers add their handlers when enabled and remove
// them when disabled.
#include "engine/core/Callbacks.h"
#include "engine/core/World.h"
#include "game/game_state/PersistentSingleton.h"

namespace game {

class _EventManager : public PersistentSingleton<_EventManager> {
 public:
  static constexpr const char* kSingletonName = "_EventManager";

  // Passes since the last failure in this run of the app; not stored.
  int _winCounter = 0;

  // One world's event lists (made on first use, gone with the world).
  class Lists : public engine::System {
   public:
    Lists();
    engine::CallbackList<bool> OnGamePaused;
    engine::CallbackList<> OnLevelPassed;
    engine::CallbackList<> OnLevelFailed;
    engine::CallbackList<> OnCheckpointAchieved;
    engine::CallbackList<bool> OnEnemyTargetLocated;
  };
  static Lists& lists(engine::World& w = engine::world()) { return w.system<Lists>(); }

  // The lists of the current world (or of w).
  static engine::CallbackList<bool>& OnGamePaused(engine::World& w = engine::world()) { return lists(w).OnGamePaused; }
  static engine::CallbackList<>& OnLevelPassed(engine::World& w = engine::world()) { return lists(w).OnLevelPassed; }
  static engine::CallbackList<>& OnLevelFailed(engine::World& w = engine::world()) { return lists(w).OnLevelFailed; }
  static engine::CallbackList<>& OnCheckpointAchieved(engine::World& w = engine::world()) {
    return lists(w).OnCheckpointAchieved;
  }
  static engine::CallbackList<bool>& OnEnemyTargetLocated(engine::World& w = engine::world()) {
    return lists(w).OnEnemyTargetLocated;
  }

  // Raisers (what the ride logic and the level framework call).
  static void RaiseLevelPassed() { OnLevelPassed().invoke(); }
  static void RaiseLevelFailed() { OnLevelFailed().invoke(); }
};

}  // namespace game
