// The level framework's levels in the real "GamePlay" scene, played headless: the autopilot
// drives the slowest car through every level's checkpoint chain, the objective panel confirmed
// whenever a checkpoint freezes the game, to the pass inside the level's time limit; and a level
// left standing fails by its clock.
#include <gtest/gtest.h>

#include <string>

#include "content/Scenes.h"
#include "content/tuning/Levels.h"
#include "engine/automation/Commands.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/game_state/_EventManager.h"
#include "game/levels/Checkpoint.h"
#include "game/levels/CheckpointManager_ViewPresenter.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager_ViewPresenter.h"
#include "game/levels/_UIController.h"
#include "support/RideOutcomes.h"

using engine::World;

namespace {

// Both loops below step by this, so their frame limits read as seconds times 60: 60 * 400 is 24000
// steps, or 400 s.
constexpr double kDt = 1.0 / 60.0;

struct LevelRide : ::testing::Test {
  World w;
  // Declared after the world because it is built from it; members are destroyed in reverse order,
  // so it also goes first.
  testing_support::RideOutcomes outcomes{w, "level-rides"};

  void SetUp() override {
    // The log outlives each test's world, so a "Level Failed" line left by an earlier test would
    // satisfy the search in the standing-still test.
    engine::log::clear();
    content::installScenes(w);
  }
  void TearDown() override { autopilot("off"); }
  void autopilot(const char* onOff) {
    std::string msg;
    (*engine::automation::findCommand("autopilot"))(w, {onOff}, msg);
  }
  // The level and car numbers go into the store before "GamePlay" loads, and the frames after each
  // load let the scene settle. Returns null when the scene has no level manager or no active
  // level, so callers assert on it first.
  game::Level* load(int level) {
    w.store().setInt("CurrentLevelNo", level);
    w.store().setInt("CurrentCarNo", 0);
    w.loadScene(0);
    w.frames(2);
    w.loadScene("GamePlay");
    w.frames(2);
    auto* list = w.findObjectOfType<game::LevelManager_ViewPresenter>();
    return list ? list->_active_Level.get() : nullptr;
  }
  void pressOk() { w.find("ObjectiveOK")->getComponent<engine::Button>()->press(); }
};

class EveryLevel : public LevelRide, public ::testing::WithParamInterface<int> {};

TEST_P(EveryLevel, TheSlowestCarDrivesThroughTheChainToThePassInTime) {
  const int level = GetParam();
  const auto& route = content::tuning::kLevelRoutes[static_cast<std::size_t>(level)];
  game::Level* l = load(level);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->ID, level);
  EXPECT_EQ(l->levelTimer, route.timeLimit);
  autopilot("on");
  int confirmations = 0;
  double drivingTime = 0;
  for (int frame = 0; frame < 60 * 400 && outcomes.passed == 0 && outcomes.failed == 0; ++frame) {
    // A frozen game stays frozen until the panel is confirmed. Each press is counted, to be
    // compared with the chain's length after the ride.
    if (w.time().timeScale == 0) {
      pressOk();  // the level's and each checkpoint's objective
      ++confirmations;
    }
    double before = w.time().time;
    w.step(kDt);
    // Adds what the game clock moved in the step rather than kDt, since the two differ whenever
    // time is scaled.
    drivingTime += w.time().time - before;
  }
  ASSERT_EQ(outcomes.failed, 0) << "level " << level << " ran out of time after " << drivingTime << " s";
  ASSERT_EQ(outcomes.passed, 1) << "level " << level;
  const int checkpoints = content::tuning::checkpointCount(route);
  // A chain of three checkpoints, for example, needs four presses.
  EXPECT_EQ(confirmations, 1 + checkpoints) << "the level's panel, then one per checkpoint";
  auto* chain = l->getComponentInChildren<game::CheckpointManager_ViewPresenter>(true);
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(static_cast<int>(chain->checkpoints.size()), checkpoints);
  for (auto& cp : chain->checkpoints) EXPECT_TRUE(cp->isCompleted);
  EXPECT_TRUE(l->isCompleted);
  EXPECT_GE(w.store().getInt("LevelsUnlocked", 0), level + 1);
  const int left = 60 * l->minutes + l->seconds;
  // Integer division rounds the fifth down: a limit of 64 s asks for at least 12 s left.
  EXPECT_GE(left, route.timeLimit / 5) << "level " << level << ": a fifth of the time to spare, " << left << " s left";
  RecordProperty("seconds_left", left);
}

// Range leaves out its end, so the levels run from 0 to kLevelCount - 1, each a valid index into
// kLevelRoutes.
INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::Range(0, content::tuning::kLevelCount));

TEST_F(LevelRide, ALevelLeftStandingFailsByItsClockAndPaysHalfTheReward) {
  w.store().setInt("Coins", 100);
  game::Level* l = load(0);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(w.store().getInt("RaceReward", 0), 850);
  w.frames(90);
  pressOk();
  for (int frame = 0; frame < 60 * 90 && outcomes.failed == 0; ++frame) {
    if (w.time().timeScale == 0) pressOk();
    w.step(kDt);
  }
  EXPECT_EQ(outcomes.failed, 1);
  EXPECT_EQ(outcomes.passed, 0);
  EXPECT_TRUE(engine::log::contains("Level Failed"));
  // Half of the 850 announced above is 425, on top of the 100 coins stored before the load: 525.
  EXPECT_EQ(w.store().getInt("Coins", 0), 100 + 425);
  EXPECT_EQ(game::_UIController::Instance->rideResult(), "failed");
  // The default of 0 makes this hold also when the key was never written.
  EXPECT_EQ(w.store().getInt("LevelsUnlocked", 0), 0);
}

}  // namespace
