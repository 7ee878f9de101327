// The parking challenge: target scores, "Close" volumes, pickups, obstacles, the heading lock,
// the popups and the end of the level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/KeyValueStore.h"
#include "engine/vehicles/VehicleController.h"
#include "game/game_state/_EventManager.h"
#include "game/gameplay/ParkingLevels.h"
#include "game/gameplay/ReverseParkCheck.h"
#include "game/gameplay/audios.h"
#include "game/levels/_UIController.h"
#include "support/RideOutcomes.h"

using namespace game;
using engine::GameObject;
using engine::Vec3;
using engine::World;

namespace {

// Drives ReverseParkCheck with trigger and contact events made by hand, and reads the result from
// its static score, the store, the popups and the count of passes and fails. A "Close" volume pays
// on entry and scores on exit; reaching the level's target passes the ride, and a body contact
// that takes the score to -1 fails it. A level that has been decided gives no second result until
// a revive arms it again. Level and mode have to be in the store before the car starts, and Score
// and TargetScore, shared between worlds, are set afresh at that point.
constexpr double kDt = 1.0 / 60.0;

struct Parking : ::testing::Test {
  World w;
  testing_support::RideOutcomes outcomes{w, "parking-test"};
  ReverseParkCheck* park = nullptr;
  GameObject* scoreText = nullptr;
  GameObject* coinsText = nullptr;
  GameObject* nosButton = nullptr;
  engine::AudioListener* listener = nullptr;
  engine::VehicleController* vehicle = nullptr;

  // The log is shared by all tests of the process, and contains() would also match a line left by
  // an earlier one.
  void SetUp() override { engine::log::clear(); }
  // The car, its popups and the camera, for the stored level and mode.
  void build(int level, int mode = 0) {
    w.store().setInt("CurrentLevelNo", level);
    w.store().setInt("Mode", mode);
    auto& camera = w.createObject("Main Camera");
    camera.setTag("MainCamera");
    listener = &camera.addComponent<engine::AudioListener>();
    scoreText = &w.createObject("ScoreText");
    coinsText = &w.createObject("CoinsText");
    nosButton = &w.createObject("NosButton");
    // The popups start hidden, so one seen active later was shown by the component. The nitrous
    // button is left visible, because hiding it at the start is the component's own job.
    scoreText->setActive(false);
    coinsText->setActive(false);
    auto& car = w.createObject("Car");
    car.setTag("Player");
    car.addComponent<engine::RigidBody>();
    vehicle = &car.addComponent<engine::VehicleController>();
    vehicle->playerInput = true;
    car.addComponent<audios>().setEnabled(false);
    park = &car.addComponent<ReverseParkCheck>();
    park->ScoreText = scoreText;
    park->CoinsText = coinsText;
    park->NosButton = nosButton;
    // The component starts in this step, after its fields are set. The waits of three and six
    // seconds begin here too, so this frame counts towards them.
    w.step(kDt);
  }
  engine::Collider& volume(const char* tag) {
    auto& o = w.createObject(std::string(tag) + "Volume");
    o.setTag(tag);
    return o.addComponent<engine::Collider>();
  }
  void throughClose(int times) {
    auto& close = volume("Close");
    for (int i = 0; i < times; ++i) {
      park->onTriggerEnter(close);
      park->onTriggerExit(close);
    }
  }
  engine::Collision bump(const char* tag) {
    auto& o = w.createObject(std::string(tag) + "Obstacle");
    o.setTag(tag);
    engine::Collision c;
    c.collider = &o.addComponent<engine::Collider>();
    c.gameObject = &o;
    c.relativeVelocity = Vec3(0, 0, 3);
    return c;
  }
  void seconds(double s) {
    // Adding 0.5 rounds to the nearest whole frame, because the division can land just below one:
    // 0.2 s has to give 12 frames, not 11.
    for (int i = 0, n = static_cast<int>(s / kDt + 0.5); i < n; ++i) w.step(kDt);
  }
};

TEST_F(Parking, TargetScoreByLevel) {
  struct Case {
    int level, target;
    bool exception;
  };
  // The levels from 0 to 8 listed here need 2 * level + 3 points, so level 3 needs 9, but level 9
  // needs 25 and not 21. A level outside 0 to 9 logs an exception and leaves the target at 0.
  for (Case c : {Case{0, 3, false}, Case{1, 5, false}, Case{3, 9, false}, Case{8, 19, false}, Case{9, 25, false},
                 Case{10, 0, true}, Case{12, 0, true}, Case{-1, 0, true}}) {
    World fresh;
    // Cleared for each level, or the exception logged for one would be found again for the next.
    engine::log::clear();
    fresh.store().setInt("CurrentLevelNo", c.level);
    auto& p = fresh.createObject("Car").addComponent<ReverseParkCheck>();
    fresh.step(kDt);
    EXPECT_EQ(ReverseParkCheck::TargetScore, c.target) << "level " << c.level;
    EXPECT_EQ(p.LevelNo, c.level);
    EXPECT_EQ(engine::log::contains("Exception"), c.exception) << "level " << c.level;
  }
}

TEST_F(Parking, LevelThreePassesOnTheNinthCloseExit) {
  build(3);
  throughClose(8);
  EXPECT_EQ(outcomes.passed, 0);
  EXPECT_EQ(ReverseParkCheck::Score, 8);
  throughClose(1);
  EXPECT_EQ(outcomes.passed, 1);
  EXPECT_TRUE(engine::log::contains("In Level Pass Function"));
  EXPECT_TRUE(engine::log::contains("Trigger exit Score :9"));
}

TEST_F(Parking, LevelTwelvePassesOnTheFirstExit) {
  // Level 12 has no target of its own and keeps 0. The first exit makes the score 1, which is
  // already past it, so the check is for reaching the target and not for hitting it exactly.
  build(12);
  throughClose(1);
  EXPECT_EQ(outcomes.passed, 1);
}

TEST_F(Parking, AnotherModeNeverPassesByScore) {
  // Level 0 would pass at 3 points in mode 0. In mode 1 the exits are still counted, but no score
  // ends the level.
  build(0, 1);
  throughClose(40);
  EXPECT_EQ(ReverseParkCheck::Score, 40);
  EXPECT_EQ(outcomes.passed, 0);
}

TEST_F(Parking, EnteringPaysAHundredAndLeavingScoresThePoint) {
  build(5);
  w.store().setInt("Coins", 7);
  auto& close = volume("Close");
  park->onTriggerEnter(close);
  EXPECT_EQ(w.store().getInt("Coins"), 107);
  EXPECT_EQ(ReverseParkCheck::Score, 0);
  EXPECT_TRUE(scoreText->activeSelf());
  EXPECT_TRUE(engine::log::contains("Collision Happened With :Close"));
  park->onTriggerExit(close);
  EXPECT_EQ(ReverseParkCheck::Score, 1);
  EXPECT_EQ(w.store().getInt("Coins"), 107);
  park->onTriggerExit(volume("Coins"));
  EXPECT_EQ(ReverseParkCheck::Score, 1) << "only \"Close\" volumes score on leaving";
}

TEST_F(Parking, PickupsPayAndShowTheNitrousButton) {
  build(0);
  EXPECT_FALSE(nosButton->activeSelf()) << "hidden at start";
  w.store().setInt("Coins", 0);
  auto& coin = volume("Coins");
  park->onTriggerEnter(coin);
  EXPECT_EQ(w.store().getInt("Coins"), 10);
  EXPECT_FALSE(coin.gameObject().activeSelf());
  EXPECT_TRUE(coinsText->activeSelf());
  for (int i = 0; i < 2; ++i) {
    auto& nos = volume("NOS");
    // Hidden again before each pickup, so the second one has to show the button anew.
    nosButton->setActive(false);
    park->onTriggerEnter(nos);
    EXPECT_TRUE(nosButton->activeSelf()) << "pickup " << i + 1;
    EXPECT_FALSE(nos.gameObject().activeSelf());
  }
}

TEST_F(Parking, ABodyContactAtZeroGivesMinusOneAndFailsOnce) {
  build(0);
  // Shown by hand, so that the check below sees the failure take the popup away.
  scoreText->setActive(true);
  auto hit = bump("Body");
  park->onCollisionEnter(hit);
  EXPECT_EQ(ReverseParkCheck::Score, -1);
  EXPECT_FALSE(hit.gameObject->activeSelf()) << "the obstacle disappears";
  EXPECT_FALSE(scoreText->activeSelf());
  EXPECT_EQ(outcomes.failed, 1);
  // FailLevel is true while the level can still be failed. The failure clears it, which is what
  // holds back the second contact, and the revive sets it again.
  EXPECT_FALSE(park->FailLevel);
  EXPECT_FALSE(listener->enabled());
  EXPECT_TRUE(engine::log::contains("In Level Fail"));
  EXPECT_TRUE(engine::log::contains("Relative Velocity"));

  park->onCollisionEnter(bump("Body"));
  EXPECT_EQ(outcomes.failed, 1) << "the level is decided: a second contact does not fail again";

  // The revive re-arms the challenge; the next exit brings the score to 0, not 1.
  park->ReviveButton();
  EXPECT_TRUE(park->FailLevel);
  EXPECT_TRUE(listener->enabled());
  EXPECT_EQ(w.time().timeScale, 1);
  throughClose(1);
  EXPECT_EQ(ReverseParkCheck::Score, 0);
  // The score is 0 and the challenge is armed again, so losing a point here would fail the ride a
  // second time. An "Untagged" contact is logged and costs nothing.
  park->onCollisionEnter(bump("Untagged"));
  EXPECT_TRUE(engine::log::contains("other tag is :Untagged"));
  EXPECT_EQ(outcomes.failed, 1);
}

TEST_F(Parking, APassTurnsTheControlsOffAndPaysFiveHundredOnce) {
  build(0);
  w.store().setInt("Coins", 0);
  w.store().setInt("LevelsUnlocked", 4);
  throughClose(3);
  EXPECT_EQ(outcomes.passed, 1);
  EXPECT_EQ(w.store().getInt("Coins"), 3 * 100 + 500);
  EXPECT_FALSE(vehicle->playerInput);
  EXPECT_FALSE(listener->enabled());
  EXPECT_TRUE(engine::log::contains("Level unlock value4"));
  throughClose(3);
  EXPECT_EQ(outcomes.passed, 1) << "no second pass";
  EXPECT_EQ(w.store().getInt("Coins"), 800) << "no second +500, nor the entry coins after the pass";
}

TEST_F(Parking, NoPassOnceTheRideHasAResult) {
  build(0);
  auto& ui = w.createObject("UI").addComponent<_UIController>();
  w.step(kDt);
  ASSERT_EQ(_UIController::Instance.get(), &ui);
  ui.Level_Failed();  // something else ended the ride
  w.store().setInt("Coins", 0);
  // Three exits reach the target of level 0, so it is the result the ride already has that holds
  // the pass back. The challenge itself is still undecided, which is why the three entries go on
  // paying.
  throughClose(3);
  EXPECT_EQ(outcomes.passed, 0);
  EXPECT_EQ(w.store().getInt("Coins"), 300) << "the entries pay; no +500 for a ride already ended";
}

TEST_F(Parking, TurnOnAfterThreeSecondsAndTheHeadingLocksAfterSix) {
  build(0);
  GameObject& car = park->gameObject();
  auto* rb = car.getComponent<engine::RigidBody>();
  // There is no ground in this world, and the car would fall through the seven seconds of the
  // test.
  rb->setUseGravity(false);
  car.transform().setEulerAngles(Vec3(0, 40, 0));
  auto* a = car.getComponent<audios>();
  // With the first step in build() the checks fall at about 2.92, 3.12, 5.92 and 6.12 s, one on
  // each side of both limits.
  seconds(2.9);
  EXPECT_FALSE(a->enabled());
  seconds(0.2);
  EXPECT_TRUE(a->enabled());
  seconds(2.8);
  EXPECT_EQ(rb->constraints(), engine::RigidbodyConstraints::None);
  EXPECT_NEAR(car.transform().eulerAngles().y, 40, 0.5);
  seconds(0.2);
  EXPECT_EQ(rb->constraints(), engine::RigidbodyConstraints::FreezeRotation);
  EXPECT_NEAR(car.transform().eulerAngles().y, 0, 0.5) << "a level car's heading drops to 0";
  // A strong push about the vertical axis, which would spin a free body; with the rotation frozen
  // the heading has to stay at 0.
  rb->addTorque(Vec3(0, 5000, 0), engine::ForceMode::Impulse);
  seconds(1);
  EXPECT_NEAR(car.transform().eulerAngles().y, 0, 0.5) << "steering no longer turns the car";
}

TEST_F(Parking, APopupShownAgainIsHiddenByTheFirstRoutine) {
  build(0);
  // Each call starts a routine of its own that hides the popup 2 s later, and a new call does not
  // cancel the ones before it.
  park->ShowScore();
  park->ShowCoins();
  seconds(1.5);
  EXPECT_TRUE(scoreText->activeSelf());
  // Shown again at 1.5 s, but the first routine still ends at 2 s: the popup is there at 1.95 s
  // and gone at 2.05 s.
  park->ShowScore();
  park->ShowCoins();
  seconds(0.45);
  EXPECT_TRUE(scoreText->activeSelf());
  seconds(0.1);
  EXPECT_FALSE(scoreText->activeSelf()) << "0.5 s after being shown again";
  EXPECT_FALSE(coinsText->activeSelf());
  // Shown a third time at 2.05 s. The second routine, started at 1.5 s, ends at 3.5 s, so the
  // popup is still there at 2.55 s and gone at 3.55 s, before the third routine is done.
  park->ShowScore();
  seconds(0.5);
  EXPECT_TRUE(scoreText->activeSelf()) << "the second routine's end is still to come";
  seconds(1.0);
  EXPECT_FALSE(scoreText->activeSelf());
}

TEST_F(Parking, TheReviveSendsTheGameOverPanelAway) {
  build(0);
  auto& ui = w.createObject("UI").addComponent<_UIController>();
  auto& panel = w.createObject("GameOver");
  ui.gameOver_panel = &panel.addComponent<Gameover_ViewPresenter>();
  auto& away = w.createObject("Away");
  away.transform().setPosition(Vec3(0, -2000, 0));
  ui._sampleAwayPosition = &away;
  w.step(kDt);
  park->onCollisionEnter(bump("Body"));
  // The clock is slowed to a hundredth so that the revive has something to restore. At this scale
  // the half second below would be only 0.005 s of game time.
  w.setTimeScale(0.01);
  park->ReviveButton();
  EXPECT_EQ(w.time().timeScale, 1);
  seconds(0.5);
  EXPECT_LT(glm::length(panel.transform().position() - Vec3(0, -2000, 0)), 1e-2f);
}

TEST(ParkingLevelChoice, AKnownLevelIsStoredAndPlayedAndAnUnknownOneChangesNothing) {
  World w;
  w.scenes().add("Parking", [](World& world) { world.createObject("Parking"); });
  w.scenes().add("MyMenu", [](World& world) { world.createObject("MyMenu"); });
  w.store().setInt("CurrentLevelNo", 2);
  auto& levels = w.createObject("Levels").addComponent<ParkingLevels>();
  // These values lie just below and above the known levels 0 to 9. The stored 2 has to stay, and
  // no scene change may be waiting.
  for (int bad : {-1, 10, 12}) {
    levels.Select_Level(bad);
    EXPECT_EQ(w.store().getInt("CurrentLevelNo"), 2) << bad;
    EXPECT_FALSE(w.sceneChangePending()) << bad;
  }
  levels.Select_Level(4);
  EXPECT_EQ(w.store().getInt("CurrentLevelNo"), 4);
  // The scene changes in this step, not in Select_Level. The test then goes on with a new
  // ParkingLevels object in the new scene and does not use the old one again.
  w.step(kDt);
  EXPECT_EQ(w.activeSceneName(), "Parking");
  auto& next = w.createObject("Levels").addComponent<ParkingLevels>();
  next.Next_Level();
  w.step(kDt);
  EXPECT_EQ(w.store().getInt("CurrentLevelNo"), 5);
  // 9 is the last level. Next_Level leaves it stored instead of writing 10, a value that
  // Select_Level turns down.
  w.store().setInt("CurrentLevelNo", 9);
  w.createObject("Levels").addComponent<ParkingLevels>().Next_Level();
  w.step(kDt);
  EXPECT_EQ(w.activeSceneName(), "MyMenu") << "after the last level, back to the menu";
  EXPECT_EQ(w.store().getInt("CurrentLevelNo"), 9);
}

}  // namespace
