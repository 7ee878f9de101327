#pragma once
// Counts the rides one world passes and fails: while it lives it is subscribed, under its key,
// to that world's level-passed and level-failed events. Declare it after the world it counts
// (it leaves the world's lists when it goes, so the world must still be there).
//
//   World w;
//   testing_support::RideOutcomes outcomes{w, "parking-test"};
//   ...
//   EXPECT_EQ(outcomes.passed, 1);
#include <string>
#include <utility>

#include "engine/core/World.h"
#include "game/game_state/_EventManager.h"

namespace testing_support {

class RideOutcomes {
 public:
  explicit RideOutcomes(engine::World& w, std::string key = "ride-outcomes") : world_(w), key_(std::move(key)) {
    game::_EventManager::OnLevelPassed(world_).add(key_, [this] { ++passed; });
    game::_EventManager::OnLevelFailed(world_).add(key_, [this] {
      ++failed;
      failedAt = world_.time().time;
    });
  }
  ~RideOutcomes() {
    game::_EventManager::OnLevelPassed(world_).remove(key_);
    game::_EventManager::OnLevelFailed(world_).remove(key_);
  }
  RideOutcomes(const RideOutcomes&) = delete;
  RideOutcomes& operator=(const RideOutcomes&) = delete;

  int passed = 0;
  int failed = 0;
  double failedAt = -1;  // the world's time of the last fail, -1 before any

 private:
  engine::World& world_;
  std::string key_;
};

}  // namespace testing_support
