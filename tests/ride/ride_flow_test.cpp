// Whole rides on the real ride scene, played headless as a player would.
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "engine/automation/Commands.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/game_state/_EventManager.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/PlayerPosition.h"
#include "game/gameplay/gameplayController.h"

using engine::World;

namespace {

constexpr double kDt = 1.0 / 60.0;

struct RideScene : ::testing::Test {
  World w;
  int passed = 0, failed = 0;
  const std::string key = "ride-flow";
  void SetUp() override {
    content::installScenes(w);
    _EventManager_add();
  }
  void TearDown() override {
    game::_EventManager::OnLevelPassed.remove(key);
    game::_EventManager::OnLevelFailed.remove(key);
    autopilot("off");
  }
  void _EventManager_add() {
    game::_EventManager::OnLevelPassed.add(key, [this] { ++passed; });
    game::_EventManager::OnLevelFailed.add(key, [this] { ++failed; });
  }
  void autopilot(const char* onOff) {
    std::string msg;
    (*engine::automation::findCommand("autopilot"))(w, {onOff}, msg);
  }
  void load(const char* scene) {
    w.loadScene(0);
    w.frames(2);
    w.loadScene(scene);
    w.frames(2);
  }
  void pressOk() {
    auto* ok = w.find("ObjectiveOK");
    ASSERT_NE(ok, nullptr);
    ok->getComponent<engine::Button>()->press();
  }
  template <class F>
  int framesUntil(F pred, int limit) {
    for (int i = 1; i <= limit; ++i) {
      w.step(kDt);
      if (pred()) return i;
    }
    return -1;
  }
};

TEST_F(RideScene, FreeRideOnLevelZeroPassesInFirstPlaceAfterTheSlowMotion) {
  w.store().setInt("FreeRide", 1);
  w.store().setInt("TUTORIAL", 1);
  load("Scene_Gameplay");
  auto* gpc = game::gameplayController::instance.get();
  ASSERT_NE(gpc, nullptr);
  EXPECT_FALSE(gpc->enabled()) << "the scene opens with the ride controller held";
  autopilot("on");
  w.frames(120);
  EXPECT_LT(glm::length(gpc->SelectedCar->transform().position() -
                        w.findIncludingInactive("LevelPosition0")->transform().position()), 2.0f)
      << "the car waits at its spawn point behind the objective panel";
  pressOk();
  EXPECT_EQ(w.time().timeScale, 1);
  int toFinish = framesUntil([&] { return w.time().timeScale == 0.15; }, 60 * 60);
  ASSERT_GT(toFinish, 0) << "the car reaches the finish";
  EXPECT_GT(toFinish, 5.05 * 60) << "not before Go";
  EXPECT_EQ(passed, 0);
  int toPass = framesUntil([&] { return passed > 0; }, 400);
  EXPECT_NEAR(toPass, 120, 1) << "0.3 s of scaled time at 0.15";
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(game::LevelController::instance->position, 1);
}

TEST_F(RideScene, TimerModeTimeOutDecidesTheRide) {
  w.store().setInt("FreeRide", 1);
  w.store().setInt("TimerMode", 1);
  w.store().setInt("TUTORIAL", 1);
  load("Scene_Play");
  pressOk();
  auto* gpc = game::gameplayController::instance.get();
  int toOut = framesUntil([&] { return gpc->time <= 0; }, 60 * 40);
  EXPECT_NEAR(toOut, 30 * 60, 2) << "level 0 gives 30 s";
  w.frames(130);
  EXPECT_EQ(passed, 1) << "alone, the parked car is first when the time runs out";
  EXPECT_TRUE(game::LevelController::instance->call);
}

}  // namespace
