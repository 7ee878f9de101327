// The level framework: the gameplay manager and level list choosing the level on show, a
// level's countdown, pass and fail, environment switch, freeze behind the objective panel,
// and what showing a level again does.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/panels/ResultPanels.h"
#include "content/ui/Widgets.h"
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
#include "game/levels/Level.h"
#include "game/levels/LevelManager_ViewPresenter.h"
#include "game/levels/LevelObjectivesManager_ViewPresenter.h"
#include "game/levels/ObjectivePanel_ViewPresenter.h"
#include "game/levels/_GameplayManager.h"
#include "game/levels/_UIController.h"
#include "support/ObjectivePanelScene.h"
#include "support/RideOutcomes.h"

using namespace game;
using engine::GameObject;
using engine::Vec2;
using engine::World;

namespace {

// Length of one simulated frame. run() turns seconds into a whole number of these, so 0.25 s is 15
// steps and 1 s is 60.
constexpr double kFrame = 1.0 / 60;

// Writes down every text the label shows, with the scaled time it was first seen.
struct LabelWatch : engine::Component {
  // Set by watchTimer() after the component is made; while it points at nothing live, update()
  // records nothing.
  engine::Ref<engine::Text> label;
  // Pairs of scaled time and text, oldest first. The countdown tests compare the times with each
  // other, so both ends come from the same clock.
  std::vector<std::pair<double, std::string>> seen;
  void update() override {
    // Comparing with the last entry alone keeps one entry per change. A text that stands through
    // two timer calls, as 00:00 does, is recorded once, with the time it first appeared.
    if (label.live() && (seen.empty() || seen.back().second != label->text))
      seen.emplace_back(engine::time::now(), label->text);
  }
};

// SetUp() builds the managers, the objective panel scene and an empty level list. A test then adds
// levels inside a build and may still change their fields or the store, because the level is
// chosen and started on the first w.step(). Later steps drive the panel, the freeze and the
// countdown.
struct LevelFramework : ::testing::Test {
  World w;
  content::panels::ResultPanels ui;
  GameObject* objectivePanel = nullptr;
  _GameplayManager* gm = nullptr;
  LevelManager_ViewPresenter* manager = nullptr;
  const engine::AudioClip* tick = engine::audio::addClip("test_tick", 0.2);
  const engine::AudioClip* passSound = engine::audio::addClip("test_pass", 2);
  const engine::AudioClip* failSound = engine::audio::addClip("test_fail", 2);
  // Counts the raised passes and failures and notes when a failure came. It has to stay below w,
  // since members are initialised in declaration order and this one takes the world.
  testing_support::RideOutcomes outcomes{w, "levels_test"};

  void SetUp() override {
    // The log is shared by all worlds, so lines left by an earlier test would satisfy the
    // contains() checks of this one.
    engine::log::clear();
    // The scene names are registered with builders that do nothing, so a scene can be asked for by
    // name without any content being built.
    for (const char* s : {"Splash", "MyMenu", "Scene_Gameplay", "Scene_Play"}) w.scenes().add(s, [](World&) {});
    w.build([&] {
      w.createObject("_DataManager").addComponent<_DataManager>();
      w.createObject("_GameManager").addComponent<_GameManager>();
      auto scene = testing_support::buildObjectivePanelScene(w);
      ui = scene.ui;
      objectivePanel = scene.objectivePanel;
      gm = &w.createObject("_GameplayManager").addComponent<_GameplayManager>();
      auto& list = w.createObject("Levels");
      manager = &list.addComponent<LevelManager_ViewPresenter>();
      // The gameplay manager reaches the list through this field, which has to be set before the
      // first step, when the level is chosen.
      gm->levelManagerViewPresenter = manager;
    });
  }

  // A level under the level list, hidden as the scene holds it, with its objectives holder
  // and sound source. Call inside w.build.
  Level& addLevel(const std::string& name, int id, int timer) {
    auto& o = w.createObject(name, &manager->gameObject());
    // Hidden before its components are added. Showing the chosen level is the list's work, and the
    // tests read activeSelf() to see which one it picked.
    o.setActive(false);
    auto& source = o.addComponent<engine::AudioSource>();
    // With play on awake, showing the level could add to playCount(), and the pass and fail tests
    // expect exactly one play.
    source.playOnAwake = false;
    auto& l = o.addComponent<Level>();
    l.ID = id;
    l.levelTimer = timer;
    l._clockTickSound = tick;
    l._levelCompleteSound = passSound;
    l._levelFailedSound = failSound;
    l._audioSource = &source;
    auto& objectives = w.createObject(name + "_Objectives", &o);
    // The holder sits under the level and points back at it. The level looks it up among its
    // active descendants when it is shown.
    objectives.addComponent<LevelObjectivesManager_ViewPresenter>()._level = &l;
    // The position in this list is what CurrentLevelNo selects, so the order of addLevel() calls
    // matters. It is separate from ID, which decides what a pass unlocks.
    manager->levels.emplace_back(&l);
    return l;
  }
  // Opens its own build, unlike addLevel(), and returns before the level has started, so the
  // caller can still change the controller type or drop the sound source.
  Level& oneLevel(int timer, int id = 0) {
    Level* l = nullptr;
    w.build([&] { l = &addLevel("Level 1", id, timer); });
    return *l;
  }

  // Counts unscaled time: the steps go on while the time scale is 0. That is how the tests wait
  // behind the frozen objective panel, and why run(1) does not mean that the countdown advanced by
  // a second.
  void run(double seconds) {
    for (long i = std::lround(seconds / kFrame); i > 0; --i) w.step(kFrame);
  }
  // Runs until the scaled clock (the countdown's) reaches t.
  void runScaledTo(double t) {
    // The scaled clock stands still while the game is frozen, so a test that forgot to press OK
    // would loop forever here; the guard gives up after 100000 steps.
    for (int guard = 0; w.time().time < t && guard < 100000; ++guard) w.step(kFrame);
  }
  engine::Text& timer() { return *ui.controller->mainUI_panel->Timer_Text; }
  LabelWatch& watchTimer() {
    auto& watch = w.createObject("Watch").addComponent<LabelWatch>();
    watch.label = &timer();
    return watch;
  }
  // The tolerance absorbs the rounding of a finished slide. A panel still on its way is much
  // farther off than a thousandth of a unit.
  bool near(GameObject& a, GameObject& b) {
    return glm::length(a.transform().position() - b.transform().position()) < 1e-3f;
  }
  // The objective panel's OK, as the player presses it.
  void ok() { objectivePanel->findChild("ObjectiveOK")->getComponent<engine::Button>()->press(); }
  int stored(std::string_view key) { return w.store().getInt(key, 0); }
};

// ---------------- choosing the level ----------------

TEST_F(LevelFramework, TheStoredLevelIsShownAndTheOthersStayHidden) {
  Level *a = nullptr, *b = nullptr;
  w.build([&] {
    a = &addLevel("Level 1", 0, 60);
    b = &addLevel("Level 2", 1, 60);
  });
  // Written after the build but before the first step, so the manager has to read the store when
  // it starts and not when it is created.
  w.store().setInt("CurrentLevelNo", 1);
  w.step(kFrame);
  EXPECT_TRUE(engine::log::contains("This is not a debug mode"));
  EXPECT_EQ(gm->selectLevel, 1);
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_TRUE(b->gameObject().activeSelf());
  EXPECT_EQ(manager->_active_Level.get(), b);
  EXPECT_TRUE(b->isActivated);
}

TEST_F(LevelFramework, DebugModeTakesTheEditorsLevel) {
  Level *a = nullptr, *b = nullptr;
  w.build([&] {
    a = &addLevel("Level 1", 0, 60);
    b = &addLevel("Level 2", 1, 60);
  });
  gm->Debug_Mode = true;
  // The editor's number and the stored one differ on purpose: level 0 on show proves that debug
  // mode ignores the store, where 1 is waiting.
  gm->selectLevel = 0;
  w.store().setInt("CurrentLevelNo", 1);
  w.step(kFrame);
  EXPECT_FALSE(engine::log::contains("This is not a debug mode"));
  EXPECT_TRUE(a->gameObject().activeSelf());
  EXPECT_FALSE(b->gameObject().activeSelf());
  EXPECT_EQ(manager->_active_Level.get(), a);
}

TEST_F(LevelFramework, AStoredLevelOutsideTheListShowsNothingWithAnErrorLine) {
  // With two levels the valid numbers are 0 and 1, so 2 is the first one past the end, -1 lies
  // below the start and 99 is far outside.
  for (int stored : {2, -1, 99}) {
    SCOPED_TRACE(stored);
    World fresh;  // each number in a scene of its own
    engine::log::clear();
    _GameplayManager* g = nullptr;
    std::vector<GameObject*> objects;
    fresh.build([&] {
      g = &fresh.createObject("_GameplayManager").addComponent<_GameplayManager>();
      auto& list = fresh.createObject("Levels");
      auto& m = list.addComponent<LevelManager_ViewPresenter>();
      g->levelManagerViewPresenter = &m;
      for (int i = 0; i < 2; ++i) {
        auto& o = fresh.createObject("Level " + std::to_string(i + 1), &list);
        o.setActive(false);
        m.levels.emplace_back(&o.addComponent<Level>());
        objects.push_back(&o);
      }
    });
    fresh.store().setInt("CurrentLevelNo", stored);
    fresh.step(kFrame);
    // A second frame catches a level that would be shown one frame late.
    fresh.step(kFrame);
    EXPECT_TRUE(engine::log::contains(engine::cat("_GameplayManager: no level ", stored, " in the level list")));
    for (GameObject* o : objects) EXPECT_FALSE(o->activeSelf());
  }
}

TEST_F(LevelFramework, LoadLevelIgnoresNumbersPastTheChildrenAndRefusesNegativeOnes) {
  Level *a = nullptr, *b = nullptr;
  w.build([&] {
    a = &addLevel("Level 1", 0, 60);
    b = &addLevel("Level 2", 1, 60);
  });
  w.store().setInt("CurrentLevelNo", 0);
  w.step(kFrame);
  engine::log::clear();
  // With two children, 2 is the first number past the end. The call leaves the active level as it
  // was.
  manager->Load_Level(2);
  EXPECT_EQ(manager->_active_Level.get(), a);
  EXPECT_FALSE(b->gameObject().activeSelf());
  manager->Load_Level(-1);
  EXPECT_TRUE(engine::log::contains("LevelManager_ViewPresenter: no level -1 to load"));
  EXPECT_EQ(manager->_active_Level.get(), a);
  // A valid number still works after the two that were turned away, so neither of them left the
  // manager in a broken state.
  manager->Load_Level(1);
  EXPECT_EQ(manager->_active_Level.get(), b);
  EXPECT_TRUE(b->gameObject().activeSelf());
}

TEST_F(LevelFramework, UpdateLevelViewPresenterTakesTheLastRunningLevel) {
  Level *a = nullptr, *b = nullptr, *c = nullptr;
  w.build([&] {
    a = &addLevel("Level 1", 0, 60);
    b = &addLevel("Level 2", 1, 60);
    c = &addLevel("Level 3", 2, 60);
  });
  w.step(kFrame);
  // Showing the second level by hand leaves two running at once, which the list does not do by
  // itself. The last one in order is expected to win.
  b->gameObject().setActive(true);
  w.step(kFrame);
  // Pointing at a hidden level first makes the result meaningful: the call has to replace it with
  // the second level, not just keep a value that was already right.
  manager->_active_Level = c;
  manager->Update_LevelViewPresenter();
  EXPECT_TRUE(engine::log::contains("---- Setting Active level in LevelManager_ViewPresenter"));
  EXPECT_EQ(manager->_active_Level.get(), b);
  a->gameObject().setActive(false);
  b->gameObject().setActive(false);
  manager->Update_LevelViewPresenter();
  EXPECT_EQ(manager->_active_Level.get(), b) << "no level runs: unchanged";
}

// ---------------- showing a level ----------------

TEST_F(LevelFramework, ShowingALevelSlidesTheObjectivePanelInSnappedAndFreezesAfterNineTenths) {
  Level& l = oneLevel(60);
  l._ControllerForThisLevel = eControllerType::Helicopter;
  // Parks the panel at the far end, so there is a distance to slide and the halfway check has
  // something to see.
  objectivePanel->transform().setPosition(ui.awayMarker->transform().position());
  w.step(kFrame);
  EXPECT_TRUE(engine::log::contains("Level 1"));
  EXPECT_TRUE(engine::log::contains("Neither starting nor ending cutscene"));
  EXPECT_EQ(gm->SelectedController, eControllerType::Helicopter);
  EXPECT_TRUE(l._levelObjectivesGameobject.live());
  EXPECT_TRUE(l._levelObjectivesGameobject->gameObject().activeInHierarchy());
  EXPECT_FALSE(l._levelFailed);
  // Lands inside the slide, which has finished by the check at 0.6 s. A longer wait would find the
  // panel at rest and the snapping untested.
  run(0.25);
  engine::Vec3 mid = objectivePanel->transform().position();
  EXPECT_TRUE(engine::tween::isTweening(*objectivePanel));
  for (float c : {mid.x, mid.y, mid.z}) EXPECT_EQ(c, std::round(c)) << "snapped to whole units";
  run(0.35);
  EXPECT_TRUE(near(*objectivePanel, *ui.onScreenMarker));
  // The waits add up: 0.25 + 0.35 + 0.2 = 0.8 s, just before the freeze at 0.9 s, and the next
  // 0.15 s goes just past it.
  run(0.2);  // 0.8 s
  EXPECT_DOUBLE_EQ(w.time().timeScale, 1);
  run(0.15);  // 0.95 s
  EXPECT_DOUBLE_EQ(w.time().timeScale, 0);
  EXPECT_TRUE(engine::log::contains("--- >>> Doing Timescale 0 :D"));
  std::string frozen = timer().text;
  // Three seconds of frames pass but no scaled time, so a countdown tied to the scaled clock must
  // not move.
  run(3);
  EXPECT_EQ(timer().text, frozen) << "the countdown stands while the game is frozen";

  ok();
  EXPECT_DOUBLE_EQ(w.time().timeScale, 1);
  run(0.5);
  EXPECT_TRUE(near(*objectivePanel, *ui.awayMarker));
  // Longer than the one second between two timer calls, so at least one call falls into this
  // stretch wherever the freeze caught the countdown.
  run(1.05);
  EXPECT_NE(timer().text, frozen) << "the countdown runs again";
}

TEST_F(LevelFramework, TheLevelLabelShowsTheLevelsName) {
  oneLevel(60);
  w.step(kFrame);
  EXPECT_EQ(ui.controller->mainUI_panel->LevelText->text, "Level 1");
}

TEST_F(LevelFramework, TheObjectivesHolderIsFoundOnlyAmongActiveDescendants) {
  Level* l = nullptr;
  w.build([&] {
    l = &addLevel("Level 1", 0, 60);
    // Hidden before the level is first shown, because that is when the holder is looked up. The
    // level is left without a holder and does not switch it on either.
    l->gameObject().findChild("Level 1_Objectives")->setActive(false);
  });
  w.step(kFrame);
  EXPECT_FALSE(l->_levelObjectivesGameobject.live()) << "a hidden holder is not searched";
  EXPECT_FALSE(l->gameObject().findChild("Level 1_Objectives")->activeSelf());
}

TEST_F(LevelFramework, StartCutsceneCompletedShowsTheObjectivesAgain) {
  Level& l = oneLevel(60);
  w.step(kFrame);
  // The holder is found on the first step while it is active. Hiding it afterwards keeps the
  // reference, so the call below can show it again.
  l._levelObjectivesGameobject->gameObject().setActive(false);
  l.Start_Cutscene_Completed();
  EXPECT_TRUE(engine::log::contains("Start Cutscene completed"));
  EXPECT_TRUE(l._levelObjectivesGameobject->gameObject().activeSelf());
}

// ---------------- the countdown ----------------

TEST_F(LevelFramework, SixtyFiveSecondsCountDownRedFromTwentyNineAndFailTwoSecondsAfterZero) {
  Level& l = oneLevel(65);
  LabelWatch* watch = nullptr;
  w.build([&] { watch = &watchTimer(); });
  w.step(kFrame);
  ASSERT_GE(watch->seen.size(), 1u);
  EXPECT_EQ(watch->seen.front().second, "01:05") << "as initialised";
  EXPECT_EQ(timer().text, "01:04") << "the first call runs at once";
  run(1);
  ok();  // lift the freeze behind the objective panel
  // The freeze held the clock near 0.9 s, so this ends near 40.9 s. The call at 0 s showed 64
  // seconds, and the one at 40 s shows 64 - 40 = 24.
  run(40);
  EXPECT_EQ(timer().text, "00:24");
  EXPECT_EQ(timer().color.r, 1);
  EXPECT_EQ(timer().color.g, 0);
  // Carries the clock to about 80.9 s, well past the end: 00:00 appears at 64 s, stays through the
  // call at 65 s, and the failure is raised at 66 s.
  run(40);
  EXPECT_EQ(outcomes.failed, 1);
  EXPECT_TRUE(engine::log::contains("Level Failed"));
  EXPECT_FALSE(l.isInvoking(&Level::Timer)) << "the countdown stops";

  // Every second from 01:05 down to 00:00, once each, in order.
  std::vector<std::string> texts;
  // Stays at -1 if 00:00 is not seen, which puts the two-second check further down far out of
  // range.
  double zeroAt = -1;
  for (auto& [t, s] : watch->seen) {
    texts.push_back(s);
    if (s == "00:00") zeroAt = t;
  }
  // From 65 down to 0 inclusive makes 66 texts. This has to stop the test on a mismatch, since the
  // loop below indexes all of them.
  ASSERT_EQ(texts.size(), 66u);
  // The minutes are the quotient and the seconds the remainder: i = 1 leaves 64 s, so 64 / 60 = 1
  // and 64 % 60 = 4 give 01:04, and i = 5 gives 01:00.
  for (int i = 0; i <= 65; ++i)
    EXPECT_EQ(texts[static_cast<std::size_t>(i)], Level::clockText((65 - i) / 60, (65 - i) % 60));
  EXPECT_NEAR(outcomes.failedAt - zeroAt, 2, 0.05) << "00:00 shows for two calls, the failure comes on the next";
  run(5);
  EXPECT_EQ(outcomes.failed, 1) << "raised once";
}

TEST_F(LevelFramework, TheLastThirtySecondsAreRedPunchedAndTicking) {
  // With 31 seconds the immediate first call shows 00:30, the last value before the warning
  // starts, so both sides of the limit can be checked one call apart.
  Level& l = oneLevel(31);
  w.step(kFrame);
  run(1);  // frozen at 0.9 s behind the objective panel
  ok();
  EXPECT_EQ(timer().text, "00:30");
  EXPECT_NE(timer().color.g, 0) << "not red at 00:30";
  // The tick starts together with the red colour: nothing has been played at 00:30, and exactly
  // one tick at 00:29.
  EXPECT_TRUE(l._audioSource->oneShots().empty());
  runScaledTo(1.01);  // the call at 1 s: 00:29
  EXPECT_EQ(timer().text, "00:29");
  EXPECT_EQ(timer().color.g, 0);
  EXPECT_TRUE(engine::tween::isTweening(timer().gameObject())) << "punched";
  ASSERT_EQ(l._audioSource->oneShots().size(), 1u);
  EXPECT_EQ(l._audioSource->oneShots().front().clip, tick);
  // Outlasts the punch but stays short of the next call at 2 s, which would start a new one.
  run(0.5);
  EXPECT_FALSE(engine::tween::isTweening(timer().gameObject())) << "the punch lasts 0.3 s";
  EXPECT_NEAR(timer().transform().localScale().x, 1, 1e-4) << "and ends at the rest scale";
}

TEST_F(LevelFramework, ZeroSecondsShowsZeroAndFailsOnTheSecondCall) {
  oneLevel(0);
  w.step(kFrame);
  EXPECT_EQ(timer().text, "00:00");
  EXPECT_EQ(outcomes.failed, 0) << "the first call leaves it";
  // The freeze stops the scaled clock near 0.9 s, so the second call, due at 1 s, cannot come
  // before OK is pressed.
  run(1);
  ok();
  // 0.98 s and 1.01 s lie on either side of the call at 1 s, which pins the failure to that call
  // and not to some later one.
  runScaledTo(0.98);
  EXPECT_EQ(outcomes.failed, 0);
  runScaledTo(1.01);
  EXPECT_EQ(outcomes.failed, 1);
  EXPECT_EQ(timer().text, "00:00");
}

TEST_F(LevelFramework, ThirtySecondsTurnsRedOnTheFirstCall) {
  // One second less than the limit test above: the first call already goes from 00:30 to 00:29, so
  // the label is red after a single frame.
  oneLevel(30);
  LabelWatch* watch = nullptr;
  w.build([&] { watch = &watchTimer(); });
  w.step(kFrame);
  EXPECT_EQ(watch->seen.front().second, "00:30");
  EXPECT_EQ(timer().text, "00:29");
  EXPECT_EQ(timer().color.g, 0);
}

TEST_F(LevelFramework, ANegativeTimeLimitCountsFromZeroWithAnErrorLine) {
  oneLevel(-5);
  w.step(kFrame);
  EXPECT_TRUE(engine::log::contains("Level 1: time limit -5 s is negative; counting from 0"));
  EXPECT_EQ(timer().text, "00:00");
}

TEST_F(LevelFramework, ALevelHiddenAndShownAgainRunsNoTimerButAnswersTheEventsAndShowsThePanel) {
  Level& l = oneLevel(120);
  w.step(kFrame);
  run(1);
  ok();
  // The calls at 0, 1 and 2 s take 120 down to 117 seconds, which reads 01:57.
  runScaledTo(2.5);
  EXPECT_EQ(timer().text, "01:57");
  l.gameObject().setActive(false);
  EXPECT_FALSE(l.isActivated);
  EXPECT_FALSE(l.isInvoking(&Level::Timer));
  run(0.5);  // the objective panel is away
  ASSERT_TRUE(near(*objectivePanel, *ui.awayMarker));

  // Showing the level again brings back its handlers, the panel and the freeze. The countdown is
  // not restarted by this; the next test starts it through Load_Level().
  l.gameObject().setActive(true);
  run(0.6);
  EXPECT_TRUE(near(*objectivePanel, *ui.onScreenMarker)) << "the panel comes in again";
  run(0.4);
  EXPECT_DOUBLE_EQ(w.time().timeScale, 0) << "and the freeze follows again";
  ok();
  // Long enough for five calls, so a timer that had come back would show a lower time.
  run(5);
  EXPECT_EQ(timer().text, "01:57") << "no countdown runs";
  EXPECT_FALSE(l.isActivated);
  _EventManager::RaiseLevelPassed();
  EXPECT_TRUE(l.isCompleted) << "the handlers are back";
}

TEST_F(LevelFramework, LoadLevelStartsTheCountdownAgainWithOneTimer) {
  Level& l = oneLevel(90);
  w.step(kFrame);
  run(1);
  ok();
  runScaledTo(10.5);  // calls at 0, 1, ... 10
  // Calls at 0 to 10 s are eleven calls, and 90 - 11 = 79 seconds is 01:19.
  EXPECT_EQ(timer().text, "01:19");
  // Called while the old timer is still pending. The level has to replace that timer, or two would
  // run side by side.
  l.Load_Level();
  EXPECT_TRUE(engine::log::contains("level Initialized"));
  // Counts the pending calls of this level by owner and operation name, because isInvoking() would
  // give the same answer for one timer as for two.
  int timers = 0;
  for (auto& p : w.pendingInvokes())
    if (p.owner.get() == &l && p.op == "Timer") ++timers;
  EXPECT_EQ(timers, 1);
  w.step(kFrame);
  EXPECT_EQ(timer().text, "01:29") << "from the full time, the first call at once";
  // Three more calls lead from 01:29 to 01:26. With a second timer the clock would lose two
  // seconds per second and show 01:23.
  run(3);
  EXPECT_EQ(timer().text, "01:26") << "one second per second";
}

// ---------------- pass and fail ----------------

TEST_F(LevelFramework, APassUnlocksTheNextLevelOnlyUpward) {
  struct Case {
    int id, unlocked, expected;
  };
  // Passing level n offers n + 1. With 7 unlocked, level 4 offers 5 and 7 stays; with 3 unlocked,
  // level 7 offers 8 and raises it; with 8 unlocked the offer is equal and nothing changes.
  for (Case c : {Case{4, 7, 7}, Case{7, 3, 8}, Case{7, 8, 8}}) {
    SCOPED_TRACE(c.id);
    World fresh;
    engine::log::clear();
    Level* l = nullptr;
    // A bare level with no list, panels, sounds or source: a pass has to be recorded without any
    // of them.
    fresh.build([&] {
      auto& o = fresh.createObject("Level");
      l = &o.addComponent<Level>();
      l->ID = c.id;
      l->levelTimer = 60;
    });
    fresh.store().setInt("LevelsUnlocked", c.unlocked);
    fresh.step(kFrame);
    _EventManager::RaiseLevelPassed();
    EXPECT_TRUE(l->isCompleted);
    EXPECT_EQ(fresh.store().getInt("LevelsUnlocked", 0), c.expected);
    EXPECT_TRUE(engine::log::contains("Level Passed called from Level"));
    EXPECT_TRUE(engine::log::contains(engine::cat("TOTAL UNLOCKED LEVELS: ", c.expected)));
  }
}

TEST_F(LevelFramework, APassPlaysThePassSound) {
  Level& l = oneLevel(60, 2);
  w.step(kFrame);
  _EventManager::RaiseLevelPassed();
  EXPECT_EQ(l._audioSource->clip, passSound);
  EXPECT_EQ(l._audioSource->playCount(), 1u);
  // The ID is 2 and nothing was stored before, so the pass unlocks 3.
  EXPECT_EQ(stored("LevelsUnlocked"), 3);
}

TEST_F(LevelFramework, APassEndsTheCountdownSoTheLevelNeverFailsAfterIt) {
  Level& l = oneLevel(10, 2);
  w.step(kFrame);
  run(1);
  ok();
  runScaledTo(3);
  _EventManager::RaiseLevelPassed();
  EXPECT_FALSE(l.isActivated);
  EXPECT_FALSE(l.isInvoking(&Level::Timer));
  // Kept so that the later comparison can show a failure arriving after the pass, which would
  // reset the counter to 0.
  int streak = _EventManager::Instance()->_winCounter;
  EXPECT_EQ(streak, 1) << "the results controller counted the pass";
  std::string shown = timer().text;
  runScaledTo(3.8);  // the results controller's slow-down behind its panel has come
  // The slow-down is lifted by hand so that the scaled clock can reach 20 s. Left running, ten
  // seconds would show 00:00 at 9 s and fail at 11 s, so the wait covers that moment amply.
  w.setTimeScale(1);
  runScaledTo(20);
  EXPECT_EQ(outcomes.failed, 0);
  EXPECT_TRUE(l.isCompleted);
  EXPECT_EQ(_EventManager::Instance()->_winCounter, streak);
  EXPECT_EQ(timer().text, shown) << "the clock stands where the pass found it";
}

TEST_F(LevelFramework, AFailResetsTheStreakAndPlaysTheFailSoundNotLooping) {
  Level& l = oneLevel(60);
  w.step(kFrame);
  // The loop flag, the win counter and isCompleted all start at the opposite of what a failure
  // should leave, so each check proves that the handler changed something.
  l._audioSource->loop = true;
  _EventManager::Instance()->_winCounter = 3;
  l.isCompleted = true;
  _EventManager::RaiseLevelFailed();
  EXPECT_FALSE(l.isCompleted);
  EXPECT_EQ(_EventManager::Instance()->_winCounter, 0);
  EXPECT_EQ(l._audioSource->clip, failSound);
  EXPECT_FALSE(l._audioSource->loop);
  EXPECT_EQ(l._audioSource->playCount(), 1u);
}

TEST_F(LevelFramework, AFailWithoutASoundSourceFallsBackToTheLevelsOwn) {
  Level& l = oneLevel(60);
  // Clears only the level's reference. The component stays on the object, and that is where the
  // fallback finds it.
  l._audioSource.reset();
  w.step(kFrame);
  _EventManager::RaiseLevelFailed();
  EXPECT_TRUE(engine::log::contains("No sound source set on level Level 1; using its own"));
  auto* own = l.gameObject().getComponent<engine::AudioSource>();
  EXPECT_EQ(l._audioSource.get(), own);
  EXPECT_EQ(own->clip, failSound);
  EXPECT_EQ(own->playCount(), 1u);
}

TEST_F(LevelFramework, AHiddenLevelDoesNotAnswerTheEvents) {
  Level& l = oneLevel(60);
  w.step(kFrame);
  // Hiding takes the level's handlers off the events, so a level that is not on show cannot record
  // somebody else's pass.
  l.gameObject().setActive(false);
  _EventManager::RaiseLevelPassed();
  EXPECT_FALSE(l.isCompleted);
}

TEST_F(LevelFramework, TheOtherOperations) {
  Level& l = oneLevel(60);
  w.step(kFrame);
  EXPECT_FALSE(l.Check_Objectives());
  // Raises the pass for everyone: the outcome counter sees it, and the level completes through its
  // own handler.
  l.Update_Level_Objectives();
  EXPECT_EQ(outcomes.passed, 1);
  EXPECT_TRUE(l.isCompleted);

  _EventManager::Instance()->_winCounter = 2;
  // Clears the completed flag and the streak directly, as a failure would, but without the event,
  // so the failure count stays at 0.
  l.TimeOut_Level_Failed();
  EXPECT_FALSE(l.isCompleted);
  EXPECT_EQ(_EventManager::Instance()->_winCounter, 0);
  EXPECT_EQ(outcomes.failed, 0) << "raises nothing";

  l.Show_Objective_Panel("Find the red gate");
  EXPECT_TRUE(engine::log::contains("Showing objective panel from Level"));
  EXPECT_EQ(objectivePanel->getComponent<ObjectivePanel_ViewPresenter>()->objective_text->text, "Find the red gate");

  // The pass and the panel above may have changed the time scale. Starting from 1 ties the 0 read
  // next to Pause_Timescale().
  w.setTimeScale(1);
  l.Pause_Timescale();
  EXPECT_DOUBLE_EQ(w.time().timeScale, 0);
  std::string before = timer().text;
  l.ToggleTimer();
  EXPECT_EQ(timer().text, before);
}

// ---------------- environment pieces ----------------

struct EnvCase {
  // A plain int, cast when it is given to the level, so that numbers such as -1 can be tried as
  // well.
  int type;
  bool military, port, water;
};
class EnvironmentSwitch : public LevelFramework, public ::testing::WithParamInterface<EnvCase> {};

TEST_P(EnvironmentSwitch, ShowsThePiecesOfItsType) {
  const EnvCase& c = GetParam();
  GameObject *military = nullptr, *port = nullptr, *water = nullptr;
  w.build([&] {
    military = &w.createObject("Military");
    port = &w.createObject("Port");
    water = &w.createObject("Water");
    // The scene's own state: military and port shown, water hidden.
    water->setActive(false);
    Level& l = addLevel("Level 1", 0, 60);
    l._environmentType = static_cast<eEnvironments>(c.type);
    l._env_Military = military;
    l._env_Port = port;
    l._env_Water = water;
  });
  w.step(kFrame);
  EXPECT_EQ(military->activeSelf(), c.military);
  EXPECT_EQ(port->activeSelf(), c.port);
  EXPECT_EQ(water->activeSelf(), c.water);
}

// Types 0 to 2 show water, with military added for 1 and port for 2. Types 3 and -1 expect
// military and port without water, which is exactly the state the test set up, so these two change
// nothing.
INSTANTIATE_TEST_SUITE_P(Types, EnvironmentSwitch,
                         ::testing::Values(EnvCase{0, false, false, true}, EnvCase{1, true, false, true},
                                           EnvCase{2, false, true, true}, EnvCase{3, true, true, false},
                                           EnvCase{-1, true, true, false}));

}  // namespace
