// Whole rides on the real ride scene, played headless as a player would.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/Scenes.h"
#include "content/opponents/Rivals.h"
#include "content/tuning/LevelRewards.h"
#include "engine/automation/Commands.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/vehicles/VehicleController.h"
#include "game/game_state/_EventManager.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/PlayerPosition.h"
#include "game/gameplay/RacerName.h"
#include "game/gameplay/gameplayController.h"
#include "game/levels/_UIController.h"
#include "support/RideOutcomes.h"

using engine::World;

namespace {

constexpr double kDt = 1.0 / 60.0;

struct RideScene : ::testing::Test {
  World w;
  testing_support::RideOutcomes outcomes{w, "ride-flow"};
  void SetUp() override { content::installScenes(w); }
  void TearDown() override { autopilot("off"); }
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
                        w.findIncludingInactive("LevelPosition0")->transform().position()),
            2.0f)
      << "the car waits at its spawn point behind the objective panel";
  pressOk();
  EXPECT_EQ(w.time().timeScale, 1);
  int toFinish = framesUntil([&] { return w.time().timeScale == 0.15; }, 60 * 60);
  ASSERT_GT(toFinish, 0) << "the car reaches the finish";
  EXPECT_GT(toFinish, 5.05 * 60) << "not before Go";
  EXPECT_EQ(outcomes.passed, 0);
  int toPass = framesUntil([&] { return outcomes.passed > 0; }, 400);
  EXPECT_NEAR(toPass, 120, 1) << "0.3 s of scaled time at 0.15";
  EXPECT_EQ(outcomes.failed, 0);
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
  EXPECT_EQ(outcomes.passed, 1) << "alone, the parked car is first when the time runs out";
  EXPECT_TRUE(game::LevelController::instance->call);
}

}  // namespace

namespace {

// A race against the level's opponents, driven by the autopilot, ending in the result screen.
struct RaceCase {
  int level;
  int car;
  bool snow;
  bool wins;
};

class Race : public RideScene, public ::testing::WithParamInterface<RaceCase> {};

TEST_P(Race, EndsInTheResultScreenWithItsPayout) {
  const RaceCase c = GetParam();
  w.store().setInt("CurrentLevelNo", c.level);
  w.store().setInt("CurrentCarNo", c.car);
  w.store().setInt("SnowView", c.snow ? 1 : 0);
  w.store().setInt("TUTORIAL", 1);
  w.store().setInt("Coins", 100);
  load("Scene_Gameplay");
  auto* ui = w.findByTypeName("_UIController");
  ASSERT_NE(ui, nullptr);
  int reward = w.store().getInt("RaceReward");
  autopilot("on");
  pressOk();
  ASSERT_GT(framesUntil([&] { return outcomes.passed + outcomes.failed > 0; }, 60 * 180), 0) << "the race ends";
  w.frames(60);
  engine::Value result = ui->typeInfo()->findField("rideResult")->get(*ui);
  // The coins along the racing line that the car took on the way (each hidden, each one coin).
  int taken = 0;
  for (const auto& o : w.objects()) taken += o->compareTag("Coins") && !o->activeSelf() ? 1 : 0;
  EXPECT_GT(taken, 0) << "the racing line carries coins";
  if (c.wins) {
    // On the lap circuit the lap counter and the finish volume see the same crossing: the
    // ride is passed once.
    EXPECT_EQ(outcomes.passed, 1);
    EXPECT_EQ(outcomes.failed, 0);
    EXPECT_EQ(result.as<std::string>(), "passed");
    EXPECT_EQ(w.store().getInt("Coins"),
              100 + taken + content::tuning::kPassRewards[static_cast<std::size_t>(c.level)].coins);
    EXPECT_GE(w.store().getInt("LevelsUnlocked"), c.level + 1);
  } else {
    EXPECT_EQ(outcomes.failed, 1);
    EXPECT_EQ(result.as<std::string>(), "failed");
    EXPECT_EQ(w.store().getInt("Coins"), 100 + taken + reward / 2) << "half the announced ride reward";
    // The finishing order names the player "YOU" and the cars that beat them by their drivers.
    int rivalsAhead = 0;
    bool you = false;
    for (int k = 1; k <= 6; ++k) {
      auto* line = w.findIncludingInactive("Failed_Order" + std::to_string(k))->getComponent<engine::Text>();
      ASSERT_NE(line, nullptr);
      if (line->text == "YOU") {
        you = true;
      } else if (!line->text.empty()) {
        bool isRival = false;
        for (const auto& r : content::opponents::rivals()) isRival = isRival || line->text == r.name;
        EXPECT_TRUE(isRival) << "line " << k << " reads \"" << line->text << "\"";
        rivalsAhead += you ? 0 : 1;
      }
    }
    EXPECT_TRUE(you);
    EXPECT_GT(rivalsAhead, 0) << "someone crossed the line before the player";
  }
}

// One race on each environment (the snow versions share the layouts): the fastest car wins
// against every opponent set; the slowest car loses to the hardest set.
INSTANTIATE_TEST_SUITE_P(Environments, Race,
                         ::testing::Values(RaceCase{0, 14, false, true}, RaceCase{1, 14, false, true},
                                           RaceCase{2, 14, false, true}, RaceCase{3, 14, false, true},
                                           RaceCase{8, 14, true, true}, RaceCase{13, 14, true, true},
                                           RaceCase{14, 14, true, true}, RaceCase{19, 14, true, true},
                                           RaceCase{4, 0, false, true}, RaceCase{16, 0, false, false}));

}  // namespace

namespace {

// The nitrous boost pushes along the car's own heading, whichever way the track runs: on
// level 4 the car starts heading south (the world's -Z), and a boost still speeds it up.
struct BoostCase : RideScene {
  // The car's speed (km/h) four seconds after the nitrous button, pressed two seconds after
  // "Go" (or not pressed), with the computer driver at the wheel.
  float speedAfter(bool boost) {
    w.store().setInt("FreeRide", 1);
    w.store().setInt("TUTORIAL", 1);
    w.store().setInt("CurrentLevelNo", 4);
    w.store().setInt("CurrentNos", 3);
    load(boost ? "Scene_Gameplay" : "Scene_Play");
    auto* gpc = game::gameplayController::instance.get();
    EXPECT_NE(gpc, nullptr);
    if (!gpc) return 0;
    autopilot("on");
    pressOk();
    w.frames(static_cast<int>((5.05 + 2) * 60));
    auto* car = gpc->SelectedCar->getComponent<engine::VehicleController>();
    EXPECT_LT(gpc->SelectedCar->transform().forward().z, -0.9f) << "heading south, against the world's +Z";
    if (boost) w.findIncludingInactive("NosButton")->getComponent<engine::Button>()->press();
    w.frames(4 * 60);
    return car->currentSpeed;
  }
};

TEST_F(BoostCase, PushesAlongTheCarsHeading) {
  float plain = speedAfter(false);
  float boosted = speedAfter(true);
  EXPECT_EQ(w.store().getInt("CurrentNos"), 2) << "the boost took a charge";
  EXPECT_GT(plain, 60.0f) << "the car is under way";
  EXPECT_GT(boosted, plain + 5.0f) << "without the boost " << plain << " km/h, with it " << boosted;
}

}  // namespace

namespace {

// Every level's opponents start on the player's grid: beside and just behind the player's
// car, in every mode (drift mode takes the car to another spawn point than the set's own).
TEST_F(RideScene, OpponentsStartOnThePlayersGridInEveryMode) {
  for (int drift = 0; drift <= 1; ++drift) {
    for (int level = 0; level <= 19; ++level) {
      SCOPED_TRACE(::testing::Message() << "level " << level << (drift ? " in drift mode" : ""));
      w.store().setInt("DriftMode", drift);
      w.store().setInt("CurrentLevelNo", level);
      load(level % 2 ? "Scene_Gameplay" : "Scene_Play");
      auto* gpc = game::gameplayController::instance.get();
      ASSERT_NE(gpc, nullptr);
      const engine::Vec3 player = gpc->SelectedCar->transform().position();
      int opponents = 0;
      std::set<std::string> drivers;
      for (engine::GameObject* car : w.findGameObjectsWithTag("Enemy Car")) {
        // A car's own object (its collider objects carry the tag too).
        if (car->parent() == nullptr || car->parent()->name().rfind("OpponentSet", 0) != 0) continue;
        ++opponents;
        EXPECT_LT(glm::distance(car->transform().position(), player), 20.0f) << car->name();
        // Each drives under its rival's name, for the results board.
        auto* name = car->getComponent<game::RacerName>();
        ASSERT_NE(name, nullptr) << car->name();
        EXPECT_FALSE(name->displayName.empty());
        EXPECT_TRUE(drivers.insert(name->displayName).second) << "two cars of one set named " << name->displayName;
      }
      EXPECT_EQ(opponents, std::min(5, 2 + level / 4)) << "the level's set, and only it";
    }
  }
}

}  // namespace
