// The ride controller, the player car's finish, the ranking and the objective panel, on small
// hand-built scenes.
#include <gtest/gtest.h>

#include "content/tuning/TimeLimits.h"
#include "content/tuning/Tune.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/CameraEffect.h"
#include "engine/render/RenderSettings.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vehicles/ComputerDriver.h"
#include "engine/vehicles/VehicleController.h"
#include "engine/vehicles/WaypointContainer.h"
#include "game/app_flow/_SoundManager.h"
#include "game/game_state/_EventManager.h"
#include "game/gameplay/CarPosition.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/MissionsManager.h"
#include "game/gameplay/PlayerPosition.h"
#include "game/gameplay/gameplayController.h"
#include "game/levels/ObjectivePanel_ViewPresenter.h"
#include "support/RideOutcomes.h"

using namespace game;
using engine::GameObject;
using engine::World;

namespace {

// One frame at 60 a second, so a frame count divided by 60 gives seconds of unscaled time.
constexpr double kDt = 1.0 / 60.0;

// ---------- the placement and time tables ----------

TEST(RideTables, EnvironmentAndSpawnPointForEveryLevel) {
  // level: environment, with snow, spawn point, environment in drift mode, spawn in drift mode
  struct Row {
    int env, envSnow, spawn, envDrift, spawnDrift;
  };
  // The columns without drift follow a pattern that helps when editing: the environment is L % 4,
  // and the spawn point is 5 × (L % 4) + L / 4, so level 7 gives 3 and 5 × 3 + 1 = 16. Snow adds 4
  // to the environment except at levels 0 and 4, which stay at 0. The rows with -1 are those with
  // L % 4 equal to 2, and their drift spawn equals the plain one.
  const Row table[20] = {{0, 0, 0, 0, 0},  {1, 5, 5, 2, 11}, {2, 6, 10, -1, 10}, {3, 7, 15, 2, 11},
                         {0, 0, 1, 2, 10}, {1, 5, 6, 2, 11}, {2, 6, 11, -1, 11}, {3, 7, 16, 2, 12},
                         {0, 4, 2, 2, 10}, {1, 5, 7, 2, 12}, {2, 6, 12, -1, 12}, {3, 7, 17, 2, 10},
                         {0, 4, 3, 2, 13}, {1, 5, 8, 2, 10}, {2, 6, 13, -1, 13}, {3, 7, 18, 2, 10},
                         {0, 4, 4, 2, 12}, {1, 5, 9, 2, 10}, {2, 6, 14, -1, 14}, {3, 7, 19, 2, 10}};
  for (int L = 0; L < 20; ++L) {
    const Row& r = table[L];
    RidePlacement plain = placementFor(L, false, false), snow = placementFor(L, false, true);
    RidePlacement drift = placementFor(L, true, false), driftSnow = placementFor(L, true, true);
    EXPECT_EQ(plain.environment, r.env) << "level " << L;
    EXPECT_EQ(plain.spawnPoint, r.spawn) << "level " << L;
    EXPECT_EQ(snow.environment, r.envSnow) << "level " << L;
    EXPECT_EQ(snow.spawnPoint, r.spawn) << "level " << L;
    EXPECT_EQ(drift.spawnPoint, r.spawnDrift) << "level " << L;
    EXPECT_EQ(driftSnow.spawnPoint, r.spawnDrift) << "level " << L;
    if (r.envDrift < 0) {  // "as without drift": the weather still counts
      EXPECT_EQ(drift.environment, r.env) << "level " << L;
      EXPECT_EQ(driftSnow.environment, r.envSnow) << "level " << L;
    } else {
      EXPECT_EQ(drift.environment, r.envDrift) << "level " << L;
      EXPECT_EQ(driftSnow.environment, r.envDrift) << "drift mode wins over snow, level " << L;
    }
  }
}

TEST(RideTables, TimeLimitsAndTheTimeLeftText) {
  const float limits[] = {30, 50, 80, 110, 140, 170, 200, 230, 260, 300, 300, 300};
  // A level without a limit would turn into -1 and fail the comparison, instead of throwing from
  // an empty optional.
  for (int L = 0; L < 12; ++L) EXPECT_EQ(timeLimitFor(content::tuning::kTimeLimits, L).value_or(-1), limits[L]) << L;
  // Seconds are rounded, not cut, so the first frame of a 30 s ride (29.98 s) still reads 30.
  EXPECT_EQ(timeLeftText(30.0f - 1.0f / 60), "Time Left\n00 : 30");
  // Minutes are cut and the seconds rounded on their own: 59.7 s is 0 whole minutes and 59.7
  // rounds to 60, with no carry into the minutes.
  EXPECT_EQ(timeLeftText(59.7f), "Time Left\n00 : 60");
  // Exact halves: 125.5 s leaves 5.5, which goes up to 6, while 64.5 s leaves 4.5, which goes down
  // to 4.
  EXPECT_EQ(timeLeftText(125.5f), "Time Left\n02 : 06") << "halves go to the even neighbour";
  EXPECT_EQ(timeLeftText(64.5f), "Time Left\n01 : 04");
  EXPECT_EQ(timeLeftText(300), "Time Left\n05 : 00");
  EXPECT_EQ(timeLeftText(0), "Time Left\n00 : 00");
  // Time below zero is shown as zero, so a last frame that overshoots cannot print a negative
  // clock.
  EXPECT_EQ(timeLeftText(-3), "Time Left\n00 : 00");
}

// ---------- a ride controller on a hand-built scene ----------

// Counts camera switches.
struct CameraCounter : engine::Component {
  int switches = 0;
  void Switch() { ++switches; }
};
}  // namespace

// The unnamed namespace is closed for this registration and opened again after it. The type can
// still be named here because members of an unnamed namespace are visible in the scope around it.
KESTREL_REGISTER(CameraCounter) { r.op(MEMBER(Switch)); }

namespace {

// Fixture for the ride controller. Values such as the level, the car and the mode are read while
// the scene is created, so a test writes the store first, then calls build(), and then enable() to
// start the ride. The pointers are null until build() has run.
struct Ride : ::testing::Test {
  World w;
  gameplayController* gpc = nullptr;
  engine::Text* counting = nullptr;
  engine::Text* timerLabel = nullptr;
  engine::Image* gauge = nullptr;
  engine::Button* nosButton = nullptr;
  engine::Button* right = nullptr;
  engine::Button* left = nullptr;
  CameraCounter* cams = nullptr;
  engine::AudioSource* voice = nullptr;
  std::vector<engine::Ref<GameObject>> spawns;

  // A car without physics: enough for the controller's set-up and the countdown.
  static GameObject& car(World& world) {
    // Serves as the factory behind the controller's single car template. There is no vehicle
    // controller on it, which is why the countdown test accepts a null one.
    GameObject& c = world.createObject("TestCar");
    c.setTag("Player");
    content::tuning::tune(c.addComponent<LevelController>());
    c.addComponent<CarPosition>();
    return c;
  }

  void build() {
    w.build([&] {
      cams = &w.createObject("Cams").addComponent<CameraCounter>();
      auto& soundObj = w.createObject("Sound");
      voice = &soundObj.addComponent<engine::AudioSource>();
      auto& sound = soundObj.addComponent<_SoundManager>();
      // The countdown test reads these clip names back from the audio source to check the order in
      // which the voice lines are played.
      sound.three = engine::audio::addClip("t-three", 0.5);
      sound.two = engine::audio::addClip("t-two", 0.5);
      sound.one = engine::audio::addClip("t-one", 0.5);
      sound.go = engine::audio::addClip("t-go", 0.5);
      auto& hud = w.createObject("HUD");
      counting = &w.createObject("Counting", &hud).addComponent<engine::Text>();
      counting->gameObject().setActive(false);
      auto& timerObj = w.createObject("Timer", &hud);
      timerLabel = &timerObj.addComponent<engine::Text>();
      timerObj.setActive(false);
      gauge = &w.createObject("NOSImage", &hud).addComponent<engine::Image>();
      nosButton = &w.createObject("NosButton", &hud).addComponent<engine::Button>();
      right = &w.createObject("Right", &hud).addComponent<engine::Button>();
      // Fully transparent at first: the steering hint is recognised by the alpha going to 1, and
      // its end by the alpha returning to 0.
      right->gameObject().addComponent<engine::Image>().color.a = 0;
      left = &w.createObject("Left", &hud).addComponent<engine::Button>();
      left->gameObject().addComponent<engine::Image>().color.a = 0;
      auto& camButton = w.createObject("CameraButton", &hud).addComponent<engine::Button>();
      // The controller gets this button as MainCamera, so each camera switch it triggers adds one
      // to the counter.
      camButton.bind(*cams, &CameraCounter::Switch);
      for (int i = 0; i < 20; ++i) {
        auto& s = w.createObject("Spawn" + std::to_string(i));
        // Spawn point i sits at x = 10 × i, so a car's position tells which point was used: x =
        // 160 means point 16.
        s.transform().setPosition(engine::Vec3(i * 10.0f, 0, 0));
        spawns.emplace_back(&s);
      }
      auto& o = w.createObject("RideController");
      gpc = &o.addComponent<gameplayController>();
      content::tuning::tune(*gpc);
      // Starts disabled, as behind an objective panel. Creating the car and the environment does
      // not wait for the enabling, but the countdown does.
      gpc->setEnabled(false);
      gpc->Cars.push_back(engine::Template{"car", &Ride::car});
      // Eight environments cover the indices 0 to 7 that the placement table can give. Each lambda
      // keeps its own copy of e; a reference would refer to a loop variable that is gone by the
      // time the template is used.
      for (int e = 0; e < 8; ++e)
        gpc->Env.push_back(engine::Template{
            "env", [e](World& world) -> GameObject& { return world.createObject("Environment" + std::to_string(e)); }});
      gpc->LevelPositions = spawns;
      gpc->CountingText = counting;
      gpc->timer = &timerObj;
      gpc->NOSImage = gauge;
      gpc->NosButton = nosButton;
      gpc->RightButton = right;
      gpc->LeftButton = left;
      gpc->MainCamera = &camButton;
    });
  }
  void enable() { gpc->setEnabled(true); }
  // Frames until pred holds; -1 if never within limit frames.
  template <class F>
  int framesUntil(F pred, int limit) {
    for (int i = 1; i <= limit; ++i) {
      w.step(kDt);
      if (pred()) return i;
    }
    return -1;
  }
};

// Level 7 in snow should give environment 7 and spawn point 16, as in the table test. The ride is
// not enabled, which shows that placement happens at creation.
TEST_F(Ride, CreationPlacesTheCarAndTheEnvironmentByLevel) {
  w.store().setInt("CurrentLevelNo", 7);
  w.store().setInt("SnowView", 1);
  build();
  ASSERT_TRUE(gpc->SelectedCar.live());
  EXPECT_EQ(gameplayController::instance.get(), gpc);
  EXPECT_EQ(gpc->Environment, 7);
  EXPECT_NE(w.find("Environment7"), nullptr);
  EXPECT_EQ(gpc->SelectedCar->transform().position(), engine::Vec3(160, 0, 0)) << "spawn point 16";
}

// The fallback has two stages. At creation, level 25 gives environment 0 and applies no weather,
// although SunnyView is set; SelectedLevel itself is brought back to 0 at the first enabling.
TEST_F(Ride, LevelOutsideTheGameCreatesEnvironmentZeroAndPlacesNothing) {
  w.store().setInt("CurrentLevelNo", 25);
  w.store().setInt("SunnyView", 1);
  engine::log::clear();
  build();
  EXPECT_EQ(gpc->Environment, 0);
  EXPECT_NE(w.find("Environment0"), nullptr);
  EXPECT_EQ(gpc->SelectedCar->transform().position(), engine::Vec3(0, 0, 0));
  EXPECT_EQ(engine::render::skybox(), nullptr) << "no weather applied";
  enable();
  w.step(kDt);
  EXPECT_EQ(gpc->SelectedLevel, 0) << "a level of 20 or more falls back to 0 at the first enabling";
}

// A car number without a template must not leave the ride without a car: one is still created, and
// the log names the number that was not found.
TEST_F(Ride, UnknownCarNumberStillGivesARideWithAnErrorLine) {
  w.store().setInt("CurrentCarNo", 99);
  engine::log::clear();
  build();
  EXPECT_TRUE(gpc->SelectedCar.live());
  EXPECT_TRUE(engine::log::contains("no car template for car number 99"));
  EXPECT_EQ(w.store().getInt("Total_Speed"), 0) << "no table entry: the stored top speed or 0";
}

// The stock becomes the larger of the stored stock and the stored maximum, and at least 1. So 5 of
// 3 stays 5, 1 of 3 is filled to 3, 0 of 0 gives 1, and a negative stock of -4 with a maximum of 2
// gives 2.
TEST_F(Ride, NitrousRefillAtTheFirstEnabling) {
  struct Case {
    int stock, max;  // -1: not stored
    int want;
  };
  for (Case c : {Case{5, 3, 5}, Case{1, 3, 3}, Case{-1, -1, 1}, Case{0, 0, 1}, Case{-4, 2, 2}}) {
    World fresh;
    if (c.stock != -1) fresh.store().setInt("CurrentNos", c.stock);
    if (c.max != -1) fresh.store().setInt("MaxNos", c.max);
    gameplayController* g = nullptr;
    fresh.build([&] {
      g = &fresh.createObject("gpc").addComponent<gameplayController>();
      // Disabled while the scene is built, so that the setEnabled(true) below is the first
      // enabling, the moment at which the refill happens.
      g->setEnabled(false);
    });
    g->setEnabled(true);
    fresh.step(kDt);
    EXPECT_EQ(fresh.store().getInt("CurrentNos"), c.want) << c.stock << " / " << c.max;
  }
}

TEST_F(Ride, CountdownRunsOnScaledTimeAndHandsOverAtGo) {
  build();
  w.frames(10);
  EXPECT_FALSE(counting->gameObject().activeSelf()) << "nothing runs while the controller is disabled";
  enable();
  std::vector<std::pair<std::string, int>> seen;
  std::string last;
  std::vector<std::string> voiceLines;
  for (int f = 1; f <= 60 * 8; ++f) {
    w.step(kDt);
    // A shot can still be listed on later frames, so a name is noted just when it differs from the
    // last one noted.
    for (const auto& shot : voice->oneShots())
      if (voiceLines.empty() || voiceLines.back() != shot.clip->name) voiceLines.push_back(shot.clip->name);
    // The text counts only while the label is active; what a hidden label holds is not part of the
    // countdown.
    if (counting->gameObject().activeSelf() && counting->text != last) {
      last = counting->text;
      seen.emplace_back(last, f);
    }
  }
  ASSERT_EQ(seen.size(), 4u);
  const char* words[] = {"3", "2", "1", "Go"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(seen[static_cast<std::size_t>(i)].first, words[i]);
    // 0.55 s + 1.5 s per step, at 60 frames a second (a frame's rounding either way)
    EXPECT_NEAR(seen[static_cast<std::size_t>(i)].second, (0.55 + 1.5 * i) * 60, 1.5) << words[i];
  }
  EXPECT_EQ(counting->fontSize, 150);
  EXPECT_EQ(cams->switches, 2) << "camera callbacks at 0.55 s and at Go";
  EXPECT_EQ(voiceLines, (std::vector<std::string>{"t-three", "t-two", "t-one", "t-go"}));
  EXPECT_TRUE(gpc->SelectedCar->getComponent<engine::VehicleController>() == nullptr ||
              gpc->SelectedCar->getComponent<engine::VehicleController>()->playerInput);
  EXPECT_FALSE(counting->gameObject().activeSelf()) << "hidden 1.5 s after Go";
}

// The first word is due at 0.55 s of scaled time, which at a scale of 0.01 would take 55 s of real
// time.
TEST_F(Ride, CountdownStretchesUnderSlowMotion) {
  build();
  enable();
  w.setTimeScale(0.01);
  w.frames(60 * 10);
  EXPECT_FALSE(counting->gameObject().activeSelf()) << "10 s of real time is 0.1 s of scaled time";
}

// Level 0 has a limit of 30 s, or 1800 frames. One frame has been spent before the count starts,
// hence 1799, give or take 2. The search limit of 31 s makes a timer that does not run out return
// -1.
TEST_F(Ride, TimerModeCountsDownAndShowsTheLabel) {
  w.store().setInt("TimerMode", 1);
  w.store().setInt("TUTORIAL", 1);  // no steering hint slowing the game
  build();
  enable();
  w.step(kDt);
  EXPECT_TRUE(timerLabel->gameObject().activeSelf());
  EXPECT_EQ(timerLabel->text, "Time Left\n00 : 30");
  int f = framesUntil([&] { return gpc->time <= 0; }, 60 * 31);
  EXPECT_NEAR(f, 30 * 60 - 1, 2);
  EXPECT_EQ(timerLabel->text, "Time Left\n00 : 00");
}

// No TimerMode is stored here, so two seconds of riding must leave the full 30 s untouched and the
// label off.
TEST_F(Ride, OtherModesKeepTheTimeAndHideTheTimer) {
  build();
  enable();
  w.frames(120);
  EXPECT_EQ(gpc->time, 30.0f);
  EXPECT_FALSE(timerLabel->gameObject().activeSelf());
}

// Follows the first ride's two steering hints. About a second after Go the right button lights up
// and the game slows to 0.3; FirstOff ends that, and about a second later the left button does the
// same. SecondOff ends the second hint and stores TUTORIAL, which keeps the hints away on later
// rides.
TEST_F(Ride, SteeringHintOnTheFirstRideOnly) {
  build();
  enable();
  // Go falls near frame 303. The two extra frames allow for the cast, which cuts the product down
  // to a whole number.
  w.frames(static_cast<int>(5.05 * 60) + 2);  // just after Go
  EXPECT_EQ(w.time().timeScale, 1);
  w.frames(61);
  EXPECT_EQ(w.time().timeScale, 0.3) << "the first hint slows the game";
  EXPECT_EQ(right->gameObject().getComponent<engine::Image>()->color.a, 1.0f);
  // The hints have to be confirmed in order: a SecondOff before the second hint must not mark the
  // tutorial as done.
  gpc->SecondOff();  // not yet: the second hint has not been shown
  EXPECT_FALSE(gpc->SecondOk);
  gpc->FirstOff();
  EXPECT_EQ(w.time().timeScale, 1);
  EXPECT_EQ(right->gameObject().getComponent<engine::Image>()->color.a, 0.0f);
  w.frames(61);
  EXPECT_EQ(w.time().timeScale, 0.3);
  EXPECT_EQ(left->gameObject().getComponent<engine::Image>()->color.a, 1.0f);
  gpc->SecondOff();
  EXPECT_EQ(w.time().timeScale, 1);
  EXPECT_EQ(w.store().getInt("TUTORIAL"), 1);
  EXPECT_EQ(left->gameObject().getComponent<engine::Image>()->color.a, 0.0f);
}

// Eight seconds is well past the time of the first hint, about 6 s after enabling. Calling
// FirstOff by hand must change nothing either, because no hint is showing.
TEST_F(Ride, HintNeverRunsOnceCompleted) {
  w.store().setInt("TUTORIAL", 1);
  build();
  enable();
  w.frames(60 * 8);
  EXPECT_EQ(w.time().timeScale, 1);
  gpc->FirstOff();
  EXPECT_FALSE(gpc->firstOk);
  EXPECT_EQ(right->gameObject().getComponent<engine::Image>()->color.a, 0.0f);
}

// A boost needs a full gauge and uses up one unit of stock. The refill at enabling gives a stock
// of 1, the press at half gauge leaves it, and the press at full gauge takes it to 0. When the 4 s
// (240 frames) are over, blur and boost end, the gauge is empty and the button goes off, as no
// stock remains.
TEST_F(Ride, NitrousButtonNeedsAFullGaugeAndTheStock) {
  w.store().setInt("MaxNos", 1);
  build();
  auto& blurObj = w.createObject("Main Camera");
  auto& blur = blurObj.addComponent<engine::MotionBlur>();
  // Off beforehand, so that finding it enabled later shows that the boost turned it on.
  blur.setEnabled(false);
  enable();
  w.step(kDt);
  gauge->setFillAmount(0.5f);
  gpc->Zooooooooooom();
  w.step(kDt);
  EXPECT_EQ(w.store().getInt("CurrentNos"), 1) << "ignored while the gauge is not full";
  gauge->setFillAmount(1);
  gpc->Zooooooooooom();
  EXPECT_EQ(w.store().getInt("CurrentNos"), 0);
  EXPECT_TRUE(blur.enabled());
  EXPECT_TRUE(gpc->levelcontroller->nosBool());
  int f = framesUntil([&] { return !gpc->levelcontroller->nosBool(); }, 600);
  EXPECT_NEAR(f, 240, 2) << "a boost lasts 4 s of scaled time";
  EXPECT_FALSE(blur.enabled());
  EXPECT_FALSE(nosButton->enabled()) << "no stock left: the button goes off";
  EXPECT_EQ(gauge->fillAmount(), 0.0f);
}

// Confirming the objective lifts the near-stop of 0.001 back to normal speed and stores LoadNo as
// 1. ManageLevels then leaves just the object at index SelectedLevel active.
TEST_F(Ride, ObjectivePanelConfirmationAndLevels) {
  build();
  w.setTimeScale(0.001);
  gpc->ObjectivePannelCheck();
  EXPECT_EQ(w.time().timeScale, 1);
  EXPECT_EQ(w.store().getInt("LoadNo"), 1);
  auto& a = w.createObject("L0");
  auto& b = w.createObject("L1");
  gpc->Levels = {engine::Ref<GameObject>(&a), engine::Ref<GameObject>(&b)};
  gpc->SelectedLevel = 1;
  gpc->ManageLevels();
  EXPECT_FALSE(a.activeSelf());
  EXPECT_TRUE(b.activeSelf());
}

// The respawn point is empty until the car has passed a respawn volume, so a reset before that
// must leave the car where it is.
TEST_F(Ride, ResetWithoutARespawnPointDoesNothing) {
  build();
  enable();
  w.step(kDt);
  auto before = gpc->SelectedCar->transform().position();
  gpc->ResetCar();
  EXPECT_EQ(gpc->SelectedCar->transform().position(), before);
  auto& point = w.createObject("Respawn");
  point.transform().setPosition(engine::Vec3(5, 1, 5));
  gpc->levelcontroller->respawnpoint = &point;
  gpc->ResetCar();
  EXPECT_EQ(gpc->SelectedCar->transform().position(), engine::Vec3(5, 3, 5)) << "2 units above the point";
}

// ---------- the player car ----------

struct Finish : ::testing::Test {
  World w;
  LevelController* car = nullptr;
  PlayerPosition* ranking = nullptr;
  testing_support::RideOutcomes outcomes{w, "finish"};
  // The car tells volumes apart by tag: "Cam" is the finish line, "respawn" a respawn point and
  // "CheckPoint" a mission checkpoint.
  engine::Collider& volume(const char* tag) {
    auto& v = w.createObject(tag);
    v.setTag(tag);
    auto& c = v.addComponent<engine::Collider>();
    c.isTrigger = true;
    return c;
  }
  // The step comes before the place is set, so that the ranking has started and done its first
  // update. After that raceCompleted freezes it and the place chosen by the test stays.
  void build(int playerPosition) {
    auto& track = w.createObject("Track");
    ranking = &track.addComponent<PlayerPosition>();
    auto& o = w.createObject("PlayerCar");
    o.setTag("Player");
    car = &o.addComponent<LevelController>();
    o.addComponent<CarPosition>();
    w.step(kDt);
    ranking->raceCompleted = true;  // hold the position the test sets
    ranking->playerPosition = playerPosition;
  }
};

// Leaving the finish line slows the game to 0.15 and delays the result by 0.3 s of scaled time.
// That is 0.3 / 0.15 = 2 s or 120 frames, so there is no pass at 119 and exactly one at 121. A
// second exit must not raise a second pass.
TEST_F(Finish, FirstPlacePassesAfterSlowMotion) {
  build(1);
  auto& cam = volume("Cam");
  car->onTriggerExit(cam);
  EXPECT_TRUE(car->call);
  EXPECT_EQ(w.time().timeScale, 0.15);
  EXPECT_EQ(car->position, 1);
  EXPECT_TRUE(ranking->raceCompleted);
  // 0.3 s of scaled time at 0.15 is 2 s of real time
  w.frames(119);
  EXPECT_EQ(outcomes.passed, 0);
  w.frames(2);
  EXPECT_EQ(outcomes.passed, 1);
  EXPECT_EQ(w.time().timeScale, 0.15) << "the result screens set the time scale after a pass";
  car->onTriggerExit(cam);  // a second exit changes nothing
  w.frames(200);
  EXPECT_EQ(outcomes.passed, 1);
  EXPECT_EQ(car->flag, 2);
}

// The same delay applies, and 125 frames is just past it. Unlike a pass, a fail puts the time
// scale back to 1 itself.
TEST_F(Finish, OtherPlacesFailAndRestoreTheTimeScale) {
  build(2);
  car->onTriggerExit(volume("Cam"));
  w.frames(125);
  EXPECT_EQ(outcomes.failed, 1);
  EXPECT_EQ(outcomes.passed, 0);
  EXPECT_EQ(w.time().timeScale, 1);
}

// A stored upgrade value wins, then the car's table entry, then 0. Car 14 takes its stored 338 and
// car 3 the 200 from the table. Car 15 has neither and gives 0, while car -2 uses its stored 77
// although no table entry exists. The value is ready straight after the build, without a step.
TEST_F(Finish, TopSpeedComesFromTheUpgradesOrTheTable) {
  struct Case {
    int carNo;
    int stored;  // -1: nothing stored
    int want;
  };
  for (Case c : {Case{3, -1, 200}, Case{14, 338, 338}, Case{0, -1, 160}, Case{15, -1, 0}, Case{-2, 77, 77}}) {
    World fresh;
    fresh.store().setInt("CurrentCarNo", c.carNo);
    if (c.stored >= 0) fresh.store().setInt("topspeed" + std::to_string(c.carNo), c.stored);
    fresh.build([&] { content::tuning::tune(fresh.createObject("car").addComponent<LevelController>()); });
    EXPECT_EQ(fresh.store().getInt("Total_Speed"), c.want) << "car " << c.carNo;
  }
}

// Entering makes the volume the car's respawn point and switches its object off, so it cannot be
// entered a second time.
TEST_F(Finish, RespawnVolumesWorkOnce) {
  build(1);
  auto& r = volume("respawn");
  car->onTriggerEnter(r);
  EXPECT_EQ(car->respawnpoint.get(), &r.gameObject());
  EXPECT_FALSE(r.gameObject().activeSelf());
}

// With no checkpoints to collect, the chain passes on its first frame, even from third place. The
// car that is handed over is the one held by the ride controller as SelectedCar, so that has to be
// set first.
TEST_F(Finish, EmptyCheckpointChainPassesAtOnceAndHandsTheCarToTheDriver) {
  build(3);
  auto& g = w.createObject("gpc");
  g.addComponent<gameplayController>().SelectedCar = &car->gameObject();
  w.createObject("Chain").addComponent<MissionsManager>();
  w.step(kDt);
  EXPECT_EQ(outcomes.passed, 1);
  EXPECT_NE(car->gameObject().getComponent<engine::ComputerDriver>(), nullptr);
}

// The chain shows its first object and hides the rest; each checkpoint exit hides the current one
// and shows the next. Progress follows the chain's own count, not the volume that was left, so one
// volume can serve for both exits here.
TEST_F(Finish, CheckpointChainShowsOneAtATimeAndPassesAfterTheLast) {
  build(4);
  auto& chain = w.createObject("Chain").addComponent<MissionsManager>();
  auto& a = w.createObject("CP1");
  auto& b = w.createObject("CP2");
  chain.Missions = {engine::Ref<GameObject>(&a), engine::Ref<GameObject>(&b)};
  w.step(kDt);
  EXPECT_TRUE(a.activeSelf());
  EXPECT_FALSE(b.activeSelf());
  auto& cp = volume("CheckPoint");
  car->onTriggerExit(cp);
  EXPECT_FALSE(a.activeSelf());
  EXPECT_TRUE(b.activeSelf());
  EXPECT_EQ(outcomes.passed, 0);
  car->onTriggerExit(cp);
  EXPECT_EQ(outcomes.passed, 1) << "leaving the last checkpoint passes, whatever the race position";
}

// ---------- the ranking ----------

struct Ranking : ::testing::Test {
  World w;
  PlayerPosition* ranking = nullptr;
  std::vector<GameObject*> points;
  // The "Player" tag decides whose place playerPosition reports; the other cars are rivals.
  CarPosition* add(const char* name, bool player, engine::Vec3 at) {
    auto& o = w.createObject(name);
    if (player) o.setTag("Player");
    o.transform().setPosition(at);
    return &o.addComponent<CarPosition>();
  }
  // Four waypoints stand at z = 0, 100, 200 and 300, and the ranking sits on the same object as
  // their container. The pointers are kept so that a test can turn one waypoint into a trigger
  // volume.
  void track() {
    auto& t = w.createObject("Track");
    auto& container = t.addComponent<engine::WaypointContainer>();
    for (int i = 0; i < 4; ++i) {
      auto& p = w.createObject("WP" + std::to_string(i), &t);
      p.transform().setPosition(engine::Vec3(0, 0, 100.0f * i));
      p.setTag("position");
      points.push_back(&p);
    }
    (void)container;
    ranking = &t.addComponent<PlayerPosition>();
  }
};

// The first target is waypoint 1 at z = 100. The distances are 10, 50, 50 and 90, so one car is
// strictly nearer than the player and the place is 2. At z = 99 the player is nearest and comes
// first. Moving back to z = -50 would mean last place, but the finish has frozen the ranking.
TEST_F(Ranking, LastPlaceUntilTheFirstFrameThenByDistanceTiesForThePlayer) {
  track();
  add("ahead", false, {0, 0, 90});
  auto* me = add("me", true, {0, 0, 50});
  add("tied", false, {0, 0, 50});
  add("behind", false, {0, 0, 10});
  ranking->start();  // before the first frame
  EXPECT_EQ(ranking->playerPosition, 4);
  w.step(0.02);
  EXPECT_EQ(ranking->playerPosition, 2) << "one car strictly nearer; the tie counts for the player";
  me->transform().setPosition(engine::Vec3(0, 0, 99));
  w.step(0.02);
  EXPECT_EQ(ranking->playerPosition, 1);
  ranking->raceCompleted = true;
  me->transform().setPosition(engine::Vec3(0, 0, -50));
  w.step(0.02);
  EXPECT_EQ(ranking->playerPosition, 1) << "frozen at the finish";
}

TEST_F(Ranking, AloneIsFirstAndVolumesRaiseTheLeadersMark) {
  track();
  auto* me = add("me", true, {0, 0, 0});
  w.step(0.02);
  EXPECT_EQ(ranking->playerPosition, 1);
  // Has the right tag but is not a waypoint of the container, so entering it must leave both the
  // car's checkpoint number and the leader's mark as they were.
  auto stray = &w.createObject("stray");
  stray->setTag("position");
  auto& strayVol = stray->addComponent<engine::Collider>();
  me->onTriggerEnter(strayVol);
  EXPECT_EQ(me->checkpointNumber, -1);
  EXPECT_EQ(ranking->MaxCovered, 0);
  // Entering waypoint 2 raises MaxCovered to 2 and moves the target on to waypoint 3 at z = 300.
  // The car is still at z = 0, and carDistance holds the squared distance, 90000.
  auto& vol2 = points[2]->addComponent<engine::Collider>();
  me->onTriggerEnter(vol2);
  EXPECT_EQ(me->checkpointNumber, 2);
  EXPECT_EQ(ranking->MaxCovered, 2);
  w.step(0.02);
  EXPECT_FLOAT_EQ(me->carDistance, 300.0f * 300.0f) << "every car measures to waypoint MaxCovered + 1";
}

// ---------- the objective panel ----------

TEST(ObjectivePanel, AnnouncesAndStoresTheRideReward) {
  struct Case {
    int level;
    const char* coins;
    const char* gems;
    // Kept apart from the label texts because the two can differ: level 0 shows 30 gems and stores
    // 50.
    int storedCoins, storedGems;
  };
  for (Case c : {Case{0, "850", "30", 850, 50}, Case{5, "2229", "79", 2229, 79}, Case{17, "3407", "120", 3407, 120},
                 Case{20, "scene", "scene", 11, 12}, Case{-1, "scene", "scene", 11, 12}}) {
    World w;
    w.store().setInt("CurrentLevelNo", c.level);
    // Marker values that appear in no table row. For levels 20 and -1 they must survive, as must
    // the "scene" texts, which shows that a level outside the table writes nothing.
    w.store().setInt("RaceReward", 11);
    w.store().setInt("RaceRewardGem", 12);
    auto& p = w.createObject("Panel");
    auto& coins = w.createObject("Coins").addComponent<engine::Text>();
    auto& gems = w.createObject("Gems").addComponent<engine::Text>();
    coins.text = gems.text = "scene";
    auto& panel = p.addComponent<ObjectivePanel_ViewPresenter>();
    content::tuning::tune(panel);
    panel.objective_text = &coins;
    panel.GemText = &gems;
    w.step(kDt);
    EXPECT_EQ(coins.text, c.coins) << c.level;
    EXPECT_EQ(gems.text, c.gems) << c.level;
    EXPECT_EQ(w.store().getInt("RaceReward"), c.storedCoins) << c.level;
    EXPECT_EQ(w.store().getInt("RaceRewardGem"), c.storedGems) << c.level;
  }
}

// TimeDown holds the game at 0.001, not at 0, while the panel is up. GPC then enables the ride
// controller given as Script, which starts the ride.
TEST(ObjectivePanel, OkEnablesTheRideControllerAndTimeDownHolds) {
  World w;
  gameplayController* g = nullptr;
  ObjectivePanel_ViewPresenter* panel = nullptr;
  w.build([&] {
    g = &w.createObject("gpc").addComponent<gameplayController>();
    g->setEnabled(false);
    panel = &w.createObject("panel").addComponent<ObjectivePanel_ViewPresenter>();
    panel->Script = g;
  });
  panel->TimeDown();
  EXPECT_EQ(w.time().timeScale, 0.001);
  panel->GPC();
  EXPECT_TRUE(g->enabled());
}

}  // namespace

namespace {
// Crossing the finish overrides distance. With the target at z = 100 the player is 190 away and
// "first" is 400 away, so distance alone would put the player ahead; once "first" has crossed, the
// player is second.
TEST_F(Ranking, CarsOverTheFinishRankFirstInCrossingOrder) {
  track();
  auto* me = add("me", true, {0, 0, 290});
  auto* first = add("first", false, {0, 0, 500});  // far past the line, far from every target
  auto* rolling = add("rolling", false, {0, 0, -100});
  w.step(0.02);
  auto& line = w.createObject("Finish");
  line.setTag("Cam");
  auto& lineVol = line.addComponent<engine::Collider>();
  first->onTriggerExit(lineVol);
  w.step(0.02);
  EXPECT_EQ(ranking->playerPosition, 2) << "one car has finished; the other is behind";
  me->onTriggerExit(lineVol);
  rolling->onTriggerExit(lineVol);
  // Far past the line and farther from the target than both other cars, so a ranking by distance
  // would now put the player last.
  me->transform().setPosition(engine::Vec3(0, 0, 900));
  w.step(0.02);
  EXPECT_EQ(ranking->playerPosition, 2) << "crossing order, not distance, once over the line";
  EXPECT_EQ(first->finishOrder, 1);
  EXPECT_EQ(me->finishOrder, 2);
  EXPECT_EQ(rolling->finishOrder, 3);
}
}  // namespace
