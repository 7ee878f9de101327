// The results controller and its panels: pass and fail payouts, one result per ride, the
// time scales behind the panels, the sound listener, the scene loads of the panels'
// controls, the pause panel, the rate hand-off, the objective panel and the final position.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "content/panels/ResultPanels.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/game_state/_DataManager.h"
#include "game/game_state/_EventManager.h"
#include "game/game_state/_GameManager.h"
#include "game/gameplay/PlayerPosition.h"
#include "game/levels/ObjectivePanel_ViewPresenter.h"
#include "game/levels/ScoreUpdate.h"
#include "game/levels/_UIController.h"
#include "game/rewards/AdCalls.h"

using namespace game;
using engine::World;

namespace {

// One frame at 60 frames a second. The waits in the tests below are whole numbers of these steps,
// and the expected moments are judged to the frame.
constexpr double kFrame = 1.0 / 60;

// Fixture for the results tests. SetUp gives each test a new World with the data manager, the game
// manager and the built panels. A test then writes the ride's numbers with ride(), raises a result
// event or presses a control, lets time pass with run(), and reads the outcome from the store, the
// labels, the panel positions and the time scale.
struct Results : ::testing::Test {
  World w;
  content::panels::ResultPanels ui;
  _UIController* c = nullptr;

  void SetUp() override {
    // The log belongs to no World, so lines left by an earlier test would otherwise satisfy the
    // contains() checks.
    engine::log::clear();
    // The scenes have empty builders: a load is visible through the active scene name without any
    // real content being built.
    for (const char* s : {"Splash", "MyMenu", "Scene_Gameplay", "Scene_Play"}) w.scenes().add(s, [](World&) {});
    w.build([&] {
      w.createObject("_DataManager").addComponent<_DataManager>();
      w.createObject("_GameManager").addComponent<_GameManager>();
      ui = content::panels::buildResultPanels(w);
    });
    c = ui.controller;
    // The controller's start un-pauses the sound listener, so it has to run here, before a test
    // sets the listener itself.
    w.step(kFrame);
  }

  // Steps whole frames of unscaled time. Rounding matters because 0.45 / (1/60) may land just
  // below 27, and truncation would then lose a frame. A later call continues from where the last
  // one ended: run(0.45) then run(0.2) stands at 27 + 12 = 39 frames, or 0.65 s.
  void run(double seconds) {
    for (long i = std::lround(seconds / kFrame); i > 0; --i) w.step(kFrame);
  }
  // A key that was never written reads as 0, so an expected 0 also covers "not stored at all".
  int stored(const char* key) { return w.store().getInt(key, 0); }
  // Sets the stored state a result reads, so it must be called before the event is raised. The gem
  // balance is under the key "Cash". The default balances of 1000 and 10 are why expectations are
  // written as balance plus payout.
  void ride(int level, int reward, int rewardGem, int coins = 1000, int gems = 10) {
    w.store().setInt("CurrentLevelNo", level);
    w.store().setInt("RaceReward", reward);
    w.store().setInt("RaceRewardGem", rewardGem);
    w.store().setInt("Coins", coins);
    w.store().setInt("Cash", gems);
  }
  std::string text(const engine::Ref<engine::Text>& t) { return t.live() ? t->text : "<none>"; }
  // Slides end at the position of a marker object, so "on screen" means within a thousandth of a
  // unit of it. A panel in mid-slide is neither on screen nor away.
  bool onScreen(engine::GameObject* panel) {
    return glm::length(panel->transform().position() - ui.onScreenMarker->transform().position()) < 1e-3f;
  }
  bool away(engine::GameObject* panel) {
    return glm::length(panel->transform().position() - ui.awayMarker->transform().position()) < 1e-3f;
  }
  // Presses a control by object name, after checking that it can be pressed at all. A failed
  // ASSERT leaves this helper and marks the test as failed, but the calling test goes on with its
  // next line.
  void click(const char* name) {
    engine::GameObject* o = w.find(name);
    ASSERT_NE(o, nullptr) << name;
    auto* b = o->getComponent<engine::Button>();
    ASSERT_TRUE(b && b->canPress()) << name;
    b->press();
  }
};

// The amount paid and the amount shown come from different places. At level 5 the pass adds 2300
// coins, while the label shows the stored ride reward of 2229; the gems are 79 in both. Level 5
// also raises LevelsUnlocked from 2 to 5 + 1 = 6.
TEST_F(Results, PassAtLevelFivePaysTheTableShowsTheRideRewardAndSlowsDown) {
  ride(5, 2229, 79);
  w.store().setInt("LevelsUnlocked", 2);
  _EventManager::RaiseLevelPassed();

  EXPECT_EQ(stored("Coins"), 1000 + 2300);
  EXPECT_EQ(stored("Cash"), 10 + 79);
  EXPECT_EQ(text(c->CompleteCash), "2229");
  EXPECT_EQ(text(c->CompleteGem), "79");
  EXPECT_EQ(stored("LevelsUnlocked"), 6);
  EXPECT_TRUE(engine::audio::listenerPaused());
  // The result does not slow the game at once. The scale is still 1 after 39 frames (0.65 s) and
  // is 0.01 after 45 (0.75 s), by which time the panel has arrived.
  EXPECT_DOUBLE_EQ(w.time().timeScale, 1);
  EXPECT_TRUE(engine::log::contains("Level Passed called from UIController 0"));
  EXPECT_TRUE(engine::log::contains("Time scale value 1"));
  EXPECT_EQ(_EventManager::Instance()->_winCounter, 1);

  run(0.45);
  EXPECT_TRUE(onScreen(ui.levelPassed)) << "the panel slides in over 0.4 s";
  EXPECT_TRUE(away(ui.gameOver));
  run(0.2);  // 0.65 s
  EXPECT_DOUBLE_EQ(w.time().timeScale, 1);
  run(0.1);  // 0.75 s
  EXPECT_DOUBLE_EQ(w.time().timeScale, 0.01);
}

// Passing level 5 would unlock up to 6. A player who already has 12 and replays an old level must
// not lose the later ones.
TEST_F(Results, LevelsUnlockedIsOnlyRaised) {
  ride(5, 2229, 79);
  w.store().setInt("LevelsUnlocked", 12);
  _EventManager::RaiseLevelPassed();
  EXPECT_EQ(stored("LevelsUnlocked"), 12);
}

// One row of the pass table: the level and the exact coins and gems its pass adds.
struct PassCase {
  int level, coins, gems;
};
class PassRewardTable : public Results, public ::testing::WithParamInterface<PassCase> {};

// Both balances start at 0, so the stored totals are the payout itself. The ride reward is the
// same 3407 coins in each case and matches no expected coin amount, so a payout taken from it
// instead of the level would show.
TEST_P(PassRewardTable, PaysTheLevelsAmounts) {
  const PassCase& p = GetParam();
  ride(p.level, 3407, 120, 0, 0);
  _EventManager::RaiseLevelPassed();
  EXPECT_EQ(stored("Coins"), p.coins);
  EXPECT_EQ(stored("Cash"), p.gems);
}

// Covers both ends of the level range. Level 19 is the last that pays, with 400 coins and 120
// gems, while 20 and -1 lie outside and pay nothing.
INSTANTIATE_TEST_SUITE_P(Levels, PassRewardTable,
                         ::testing::Values(PassCase{0, 850, 30}, PassCase{1, 1230, 44}, PassCase{9, 2890, 101},
                                           PassCase{14, 3400, 120}, PassCase{18, 3500, 120}, PassCase{19, 400, 120},
                                           PassCase{20, 0, 0}, PassCase{-1, 0, 0}));

// A fail pays half of the stored ride reward in whole numbers, dropping the remainder: 2229 / 2 =
// 1114 and 79 / 2 = 39. Here the labels show the same amounts that are paid, unlike on a pass.
TEST_F(Results, FailPaysHalfTheRideRewardAndSlowsDown) {
  ride(5, 2229, 79);
  _EventManager::RaiseLevelFailed();
  EXPECT_EQ(stored("Coins"), 1000 + 1114);
  EXPECT_EQ(stored("Cash"), 10 + 39);
  EXPECT_EQ(text(c->Failcash), "1114");
  EXPECT_EQ(text(c->Failgem), "39");
  EXPECT_TRUE(engine::audio::listenerPaused());
  EXPECT_EQ(stored("LevelsUnlocked"), 0) << "a fail unlocks nothing";
  run(0.45);
  EXPECT_TRUE(onScreen(ui.gameOver));
  EXPECT_TRUE(away(ui.levelPassed));
  run(0.35);
  EXPECT_DOUBLE_EQ(w.time().timeScale, 0.01);
}

// The fail payout needs no level lookup, so level 42 still pays 1001 / 2 = 500 coins and 3 / 2 = 1
// gem. A pass at such a level pays nothing.
TEST_F(Results, FailOutsideTheLevelTableStillPaysHalfTheRideReward) {
  ride(42, 1001, 3);
  _EventManager::RaiseLevelFailed();
  EXPECT_EQ(stored("Coins"), 1000 + 500);
  EXPECT_EQ(stored("Cash"), 10 + 1);
}

// The first result locks the ride. The repeated pass adds no second 2300 and does not count as
// another win, and the late fail neither pays, nor writes its labels, nor moves its panel.
TEST_F(Results, OneResultPerRideTheFirstWins) {
  ride(5, 2229, 79);
  _EventManager::RaiseLevelPassed();
  _EventManager::RaiseLevelPassed();  // a pass volume touched twice
  _EventManager::RaiseLevelFailed();  // and a fail after the pass
  run(0.5);
  EXPECT_EQ(stored("Coins"), 1000 + 2300);
  EXPECT_EQ(stored("Cash"), 10 + 79);
  EXPECT_EQ(_EventManager::Instance()->_winCounter, 1);
  EXPECT_TRUE(away(ui.gameOver)) << "the ignored fail must not slide its panel in";
  EXPECT_EQ(text(c->Failcash), "0");
  EXPECT_TRUE(engine::log::contains("Ride already ended (passed): level failed ignored"));
}

// A revive opens the ride for a new result. The second fail comes while the first still stands and
// adds nothing; after the revive a pass pays on top, giving 1000 + 1114 + 2300 = 4414 coins.
TEST_F(Results, ReviveReArmsTheResult) {
  ride(5, 2229, 79);
  _EventManager::RaiseLevelFailed();
  run(1);                             // the panel is in, the game at 0.01
  _EventManager::RaiseLevelFailed();  // ignored while the game-over panel stands
  EXPECT_EQ(stored("Coins"), 1000 + 1114);
  c->ReviveFunctionality();
  EXPECT_DOUBLE_EQ(w.time().timeScale, 1);
  run(0.45);
  EXPECT_TRUE(away(ui.gameOver));
  _EventManager::RaiseLevelPassed();
  EXPECT_EQ(stored("Coins"), 1000 + 1114 + 2300);
}

// However the game-over panel is sent away, the ride goes on and may fail again: the panel
// comes back, but the ride's fail reward is paid once.
struct ReviveCase {
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing; they
  // reach the controller, panels and world through the fixture they are handed.
  void (*revive)(Results&);
};
// GoogleTest finds PrintTo through the namespace of its argument type, so it has to stay beside
// ReviveCase. Without it a failing case would be reported as raw bytes.
void PrintTo(const ReviveCase& c, std::ostream* os) { *os << c.name; }
class RevivedRide : public Results, public ::testing::WithParamInterface<ReviveCase> {};

// Runs three rounds of fail and revive. In each, the panel returns, the game slows again and the
// label still reads 1114, but the balances stay at 2114 coins and 49 gems from the first round.
// Once the panel is away the ride result must be empty again, or the next fail would be ignored.
TEST_P(RevivedRide, FailsAgainShowsThePanelAgainAndPaysTheFailOnce) {
  ride(5, 2229, 79);
  for (int fail = 1; fail <= 3; ++fail) {
    _EventManager::RaiseLevelFailed();
    EXPECT_EQ(c->rideResult(), "failed") << "fail " << fail;
    run(1);
    EXPECT_TRUE(onScreen(ui.gameOver)) << "fail " << fail;
    EXPECT_DOUBLE_EQ(w.time().timeScale, 0.01) << "fail " << fail;
    EXPECT_EQ(stored("Coins"), 1000 + 1114) << "fail " << fail;
    EXPECT_EQ(stored("Cash"), 10 + 39) << "fail " << fail;
    EXPECT_EQ(text(c->Failcash), "1114") << "fail " << fail;
    GetParam().revive(*this);
    run(0.5);
    EXPECT_TRUE(away(ui.gameOver)) << "fail " << fail;
    EXPECT_EQ(c->rideResult(), "") << "fail " << fail;
  }
  _EventManager::RaiseLevelPassed();
  EXPECT_EQ(stored("Coins"), 1000 + 1114 + 2300) << "a pass after the revives still pays";
}

INSTANTIATE_TEST_SUITE_P(Revives, RevivedRide,
                         ::testing::Values(ReviveCase{"ReviveFunctionality",
                                                      [](Results& r) { r.c->ReviveFunctionality(); }},
                                           ReviveCase{"FailPannelAway", [](Results& r) { r.c->FailPannelAway(); }},
                                           // The parking challenge's revive control moves the panel away itself.
                                           ReviveCase{"panel moved away", [](Results& r) {
                                                        // No controller method is called in this case, so
                                                        // the result has to be re-armed by the panel leaving
                                                        // the screen, not by a revive call.
                                                        engine::tween::move(r.ui.gameOver->transform(),
                                                                            r.ui.awayMarker->transform().position(),
                                                                            0.4f);
                                                        // With the controller bypassed, nothing else in this
                                                        // case lifts the 0.01 left by the fail.
                                                        r.w.time().timeScale = 1;
                                                      }}));

// With unlocksLevels off, passing level 9 leaves LevelsUnlocked at 3 instead of raising it to 10.
// The payout of 2890 coins and 101 gems and the "passed" result are unaffected.
TEST_F(Results, APassThatOpensNoLevelsStillPays) {
  ride(9, 2854, 101);
  c->unlocksLevels = false;
  w.store().setInt("LevelsUnlocked", 3);
  _EventManager::RaiseLevelPassed();
  EXPECT_EQ(stored("Coins"), 1000 + 2890);
  EXPECT_EQ(stored("Cash"), 10 + 101);
  EXPECT_EQ(stored("LevelsUnlocked"), 3);
  EXPECT_EQ(c->rideResult(), "passed");
}

// RateUs with FailPass set goes through the pass again. The panel and the slow-down are replayed,
// 45 frames after the hand-off, but the ride has already been paid, so the balances must stay as
// the first pass left them.
TEST_F(Results, RateHandOffShowsThePassWithoutPayingItTwice) {
  ride(5, 2229, 79);
  _EventManager::RaiseLevelPassed();
  run(1);
  c->FailPass = true;
  c->RateUs();
  EXPECT_EQ(stored("Rate Us"), 1);
  EXPECT_DOUBLE_EQ(w.time().timeScale, 1);
  EXPECT_EQ(stored("Coins"), 1000 + 2300) << "the pass reward is paid once per ride";
  EXPECT_EQ(stored("Cash"), 10 + 79);
  run(0.75);
  EXPECT_DOUBLE_EQ(w.time().timeScale, 0.01) << "the pass presentation runs again";
  EXPECT_TRUE(onScreen(ui.levelPassed));
}

// With no earlier result, the hand-off itself is what passes the ride, so the first click pays
// level 3's 1800 coins and 64 gems. The second click finds the ride paid and adds nothing.
TEST_F(Results, RateHandOffBeforeAnyResultPaysThePassOnce) {
  ride(3, 1801, 64);
  c->FailPass = true;
  click("Rate_Later");
  click("Rate_Later");
  EXPECT_EQ(stored("Coins"), 1000 + 1800);
  EXPECT_EQ(stored("Cash"), 10 + 64);
}

// FailPass is left clear here, which selects the fail panel. Unlike the pass hand-off above, this
// one pays nothing even though no result came before it.
TEST_F(Results, RateHandOffWithFailPassClearShowsTheFailWithoutPaying) {
  ride(5, 2229, 79);
  c->Rateus_Panel_Away();
  run(0.45);
  EXPECT_TRUE(onScreen(ui.gameOver));
  EXPECT_EQ(stored("Coins"), 1000);
}

// One control press: the level before it, the scene and level expected after it, and whether the
// press asks for an interstitial.
struct LoadCase {
  const char* control;
  int level;
  const char* scene;
  int levelAfter;
  bool asksForInterstitial;
};
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.control << " at level " << c.level; }
void PrintTo(const PassCase& c, std::ostream* os) { *os << "level " << c.level; }
class PanelLoads : public Results, public ::testing::WithParamInterface<LoadCase> {};

// An ad request shows in adsTrigger, which reads 0 after a control that asks and 1 after one that
// does not. The scene name is checked one step after the click.
TEST_P(PanelLoads, ControlLoadsItsScene) {
  const LoadCase& p = GetParam();
  w.createObject("AdCalls").addComponent<AdCalls>();
  w.step(kFrame);
  ride(p.level, 1000, 10);
  engine::audio::setListenerPaused(true);
  click(p.control);
  EXPECT_EQ(AdCalls::instance->adsTrigger, p.asksForInterstitial ? 0 : 1);
  w.step(kFrame);
  EXPECT_EQ(w.activeSceneName(), p.scene);
  EXPECT_EQ(stored("CurrentLevelNo"), p.levelAfter);
}

// Next raises the level by one, except at 19: that is the last level, so the number stays and
// Splash is loaded. The other controls leave the level alone. The revive control loads
// Scene_Gameplay, where the restarts load Scene_Play.
INSTANTIATE_TEST_SUITE_P(Controls, PanelLoads,
                         ::testing::Values(LoadCase{"Passed_Next", 3, "Scene_Play", 4, true},
                                           LoadCase{"Passed_Next", 19, "Splash", 19, true},
                                           LoadCase{"Passed_Restart", 7, "Scene_Play", 7, true},
                                           LoadCase{"Failed_Restart", 7, "Scene_Play", 7, true},
                                           LoadCase{"Failed_Revive", 7, "Scene_Gameplay", 7, false},
                                           LoadCase{"Failed_Menu", 7, "MyMenu", 7, false},
                                           LoadCase{"Pause_Menu", 7, "MyMenu", 7, false}));

// The listener is paused by hand first, since SetUp leaves it running and the check would
// otherwise prove nothing.
TEST_F(Results, NextLevelUnpausesTheSoundAndLogsTheLevels) {
  ride(3, 1801, 64);
  engine::audio::setListenerPaused(true);
  c->Next_Level();
  EXPECT_FALSE(engine::audio::listenerPaused());
  EXPECT_TRUE(engine::log::contains("Inter Called"));
  EXPECT_TRUE(engine::log::contains("Current level: 3"));
  EXPECT_TRUE(engine::log::contains("Current level - After incrementing: 4"));
}

TEST_F(Results, MainMenuUnpausesTheSound) {
  engine::audio::setListenerPaused(true);
  click("Passed_Menu");
  EXPECT_FALSE(engine::audio::listenerPaused());
}

// Pausing sets the game state and the sound at once but delays the slow-down: 27 frames in, the
// panel has arrived at full speed, and at 33 frames (0.55 s) the scale is 0.1. Resuming restores
// state, sound and scale in the same call, before the panel has slid away.
TEST_F(Results, PauseSlowsToATenthAfterHalfASecondAndResumeRestores) {
  click("PauseButton");
  EXPECT_EQ(_GameManager::Instance->currentGameState, eGameState::GamePause);
  EXPECT_TRUE(engine::audio::listenerPaused());
  run(0.45);
  EXPECT_DOUBLE_EQ(w.time().timeScale, 1);
  EXPECT_TRUE(onScreen(ui.pause));
  run(0.1);
  EXPECT_DOUBLE_EQ(w.time().timeScale, 0.1);
  click("Pause_Resume");
  EXPECT_EQ(_GameManager::Instance->currentGameState, eGameState::Gameplay);
  EXPECT_FALSE(engine::audio::listenerPaused());
  EXPECT_DOUBLE_EQ(w.time().timeScale, 1);
  run(0.45);
  EXPECT_TRUE(away(ui.pause));
}

// The panel to move is chosen by its string name. After 15 frames it is between the markers, and
// after 33 it has arrived.
TEST_F(Results, MoveAwayPanelsMovesOnlyTheNamedPanelOverHalfASecond) {
  // Panels are put on screen directly, without a slide, so that a panel moved by mistake would be
  // noticed.
  for (auto* p : {ui.pause, ui.levelPassed, ui.gameOver})
    p->transform().setPosition(ui.onScreenMarker->transform().position());
  c->Move_Away_Panels("pause_panel");
  run(0.25);
  EXPECT_FALSE(away(ui.pause)) << "still on its way at 0.25 s";
  EXPECT_FALSE(onScreen(ui.pause));
  run(0.3);
  EXPECT_TRUE(away(ui.pause));
  EXPECT_TRUE(onScreen(ui.levelPassed));
  EXPECT_TRUE(onScreen(ui.gameOver));
  // A name that matches no panel is ignored: after 0.6 s, longer than a slide takes, both
  // remaining panels are still in place.
  c->Move_Away_Panels("somewhere");
  run(0.6);
  EXPECT_TRUE(onScreen(ui.levelPassed));
  EXPECT_TRUE(onScreen(ui.gameOver));
}

// The fail has already paused the listener, so the test un-pauses it first; otherwise the pause
// made by FailPannelAway could not be told apart. The ride's time scale goes back to 1 although
// the sound is paused.
TEST_F(Results, FailPanelAwayPausesTheSoundAndResumesTheRide) {
  ride(5, 2229, 79);
  _EventManager::RaiseLevelFailed();
  run(1);
  engine::audio::setListenerPaused(false);
  c->FailPannelAway();
  EXPECT_TRUE(engine::audio::listenerPaused());
  EXPECT_DOUBLE_EQ(w.time().timeScale, 1);
  run(0.45);
  EXPECT_TRUE(away(ui.gameOver));
}

// The pass labels double the ride reward: 2 × 2229 = 4458 and 2 × 79 = 158. The fail labels show
// the full reward, 2229 and 79, and not twice the rounded half, which would be 2228 and 78. Both
// double-reward controls go off whichever panel was used.
TEST_F(Results, RewardCallbackShowsTheTotalsAndHidesTheDoubleRewardControls) {
  ride(5, 2229, 79);
  c->RewardCallback();
  EXPECT_EQ(text(c->CompleteCash), "4458");
  EXPECT_EQ(text(c->CompleteGem), "158");
  EXPECT_EQ(text(c->Failcash), "2229");
  EXPECT_EQ(text(c->Failgem), "79");
  EXPECT_FALSE(c->x2fail->activeSelf());
  EXPECT_FALSE(c->x2complete->activeSelf());
}

// The first controller keeps Instance when another one starts. FailPass is set on the first to
// show that the flag belongs to each controller and is not shared.
TEST_F(Results, StartUnpausesTheSoundAndASecondControllerLeavesInstance) {
  EXPECT_EQ(_UIController::Instance.get(), c);
  engine::audio::setListenerPaused(true);
  c->FailPass = true;
  auto& second = w.createObject("UI2").addComponent<_UIController>();
  w.step(kFrame);
  EXPECT_EQ(_UIController::Instance.get(), c);
  EXPECT_FALSE(engine::audio::listenerPaused()) << "a controller's start un-pauses the sound";
  EXPECT_FALSE(second.FailPass);
  EXPECT_TRUE(engine::log::contains("UIController started"));
}

// Does without the Results fixture because the objective panel must exist before the result panels
// are built: it is passed in through the setup, and the builder then binds its OK button.
TEST(ResultsObjective, ObjectivePanelHandOver) {
  World w;
  engine::log::clear();
  content::panels::ResultPanels ui;
  ObjectivePanel_ViewPresenter* panel = nullptr;
  w.build([&] {
    auto& po = w.createObject("ObjectivePanel");
    panel = &po.addComponent<ObjectivePanel_ViewPresenter>();
    panel->objective_text = &w.createObject("objective_text", &po).addComponent<engine::Text>();
    auto& ok = w.createObject("ObjectiveOK", &po).addComponent<engine::Button>();
    panel->ok_btn = &ok;
    content::panels::ResultPanelsSetup setup;
    setup.objectivePanel = panel;
    ui = content::panels::buildResultPanels(w, setup);
  });
  w.step(kFrame);
  auto& po = panel->gameObject();
  po.transform().setPosition(ui.awayMarker->transform().position());
  // The new text has to appear even while time stands still. The slide is checked after the test
  // has set the scale back to 1, over 30 frames (0.5 s).
  w.time().timeScale = 0;  // frozen behind a checkpoint's objective
  ui.controller->Show_Checkpoint_Panel("Reach the harbour");
  EXPECT_EQ(panel->objective_text->text, "Reach the harbour");
  w.time().timeScale = 1;
  for (int i = 0; i < 30; ++i) w.step(kFrame);
  EXPECT_LT(glm::length(po.transform().position() - ui.onScreenMarker->transform().position()), 1e-3f);
  w.time().timeScale = 0.001;
  panel->ok_btn->press();  // bound to the controller's OK_Objective_Panel by the builder
  EXPECT_DOUBLE_EQ(w.time().timeScale, 1);
  for (int i = 0; i < 30; ++i) w.step(kFrame);
  EXPECT_LT(glm::length(po.transform().position() - ui.awayMarker->transform().position()), 1e-3f);
}

// The score component on the passed panel reads the ranking when that panel's result comes, and
// keeps what it read. The player's place becomes 1 afterwards and the component is switched off
// and on, yet the label stays at "3".
TEST(ResultsFinalPosition, ShownOncePerPanelFromTheRanking) {
  World w;
  content::panels::ResultPanels ui;
  PlayerPosition* ranking = nullptr;
  w.build([&] {
    ranking = &w.createObject("Ranking").addComponent<PlayerPosition>();
    ranking->raceCompleted = true;  // frozen at the finish
    ui = content::panels::buildResultPanels(w);
  });
  w.store().setString("PlayerNameString", "Ann");
  w.step(1.0 / 60);
  // Because raceCompleted stops the ranking from recomputing, this value survives the steps that
  // follow.
  ranking->playerPosition = 3;
  _EventManager::RaiseLevelPassed();
  w.step(1.0 / 60);
  auto* score = ui.levelPassed->getComponent<ScoreUpdate>();
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(score->myPosition, 3);
  EXPECT_EQ(score->POS->text, "3");
  EXPECT_EQ(score->temp, "Ann");
  EXPECT_FALSE(ui.gameOver->getComponent<ScoreUpdate>()->enabled()) << "only the panel of the result";
  ranking->playerPosition = 1;
  score->setEnabled(false);
  score->setEnabled(true);
  w.step(1.0 / 60);
  EXPECT_EQ(score->POS->text, "3") << "a second enabling does not refresh it";
}

}  // namespace
