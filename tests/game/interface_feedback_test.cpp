// The interface's answers to what happens in the game: the ride setup marks the stored
// choice, the HUD's readouts (the field beside the position, the lap where laps count, the race
// clock, the speed), the minimap of the course with every car on it, a balance's change shown
// for a moment, a notice shown for a moment, and the finishing-order board naming the player
// "YOU".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/MapView.h"
#include "engine/ui/Text.h"
#include "engine/vehicles/ComputerDriver.h"
#include "engine/vehicles/VehicleController.h"
#include "engine/vehicles/WaypointContainer.h"
#include "game/game_state/StoredKeys.h"
#include "game/gameplay/CarPosition.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/PlayerPosition.h"
#include "game/gameplay/PositionCalculator.h"
#include "game/gameplay/RaceManager.h"
#include "game/gameplay/RacerName.h"
#include "game/menu/SetupChoiceMarker.h"
#include "game/presentation/BalanceDelta.h"
#include "game/presentation/ButtonsTweening.h"
#include "game/presentation/MiniMap.h"
#include "game/presentation/NoticeFlash.h"
#include "game/presentation/NumberCaption.h"
#include "game/presentation/RaceReadouts.h"

using namespace game;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;

namespace {

constexpr double kFrame = 1.0 / 60;

struct Feedback : ::testing::Test {
  World w;
  void run(double seconds) {
    for (long i = std::lround(seconds / kFrame); i > 0; --i) w.step(kFrame);
  }
  engine::Text& text(const std::string& name) { return w.createObject(name).addComponent<engine::Text>(); }
};

// ---- the ride setup marks the stored choice ----

TEST_F(Feedback, TheSetupPageMarksTheStoredChoiceAndFollowsTheStore) {
  SetupChoiceMarker* marks = nullptr;
  std::vector<GameObject*> rings;
  w.build([&] {
    auto& page = w.createObject("WeatherSelection");
    marks = &page.addComponent<SetupChoiceMarker>();
    for (std::string_view key : {keys::kSunnyView.name, keys::kNightView.name, keys::kRainView.name}) {
      auto& ring = w.createObject(std::string(key) + "Ring", &page);
      rings.push_back(&ring);
      marks->options.push_back({std::string(key), 1, &ring});
    }
    auto& time = w.createObject("TimeRing", &page);
    rings.push_back(&time);
    marks->options.push_back({std::string(keys::kDayTime.name), 0, &time});
  });
  auto shown = [&] {
    std::vector<bool> s;
    for (auto* r : rings) s.push_back(r->activeSelf());
    return s;
  };
  w.step(kFrame);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false})) << "nothing chosen on a fresh install";
  keys::set(keys::kNightView, true);
  keys::set(keys::kDayTime, 0);  // stored 0 is a choice: the first time of day
  w.step(kFrame);
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, false, true}));
  keys::set(keys::kNightView, false);
  keys::set(keys::kRainView, true);
  keys::set(keys::kDayTime, 2);
  w.step(kFrame);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, false}));
}

// ---- the HUD's readouts ----

TEST(RaceReadoutsClock, MinutesAndSecondsOfWholeSeconds) {
  struct Case {
    double seconds;
    const char* text;
  };
  for (const Case c :
       {Case{0, "00:00"}, Case{59.99, "00:59"}, Case{65, "01:05"}, Case{3661, "61:01"}, Case{-3, "00:00"}})
    EXPECT_EQ(RaceReadouts::clockText(c.seconds), c.text) << c.seconds;
}

struct Readouts : Feedback {
  RaceReadouts* r = nullptr;
  engine::Text *racers = nullptr, *lap = nullptr, *clock = nullptr, *speed = nullptr;
  GameObject *lapHolder = nullptr, *clockHolder = nullptr;
  engine::VehicleController* car = nullptr;
  LevelController* level = nullptr;

  void build(int rivals, int totalLaps) {
    w.build([&] {
      auto& player = w.createObject("Car_Sparrow");
      player.setTag("Player");
      car = &player.addComponent<engine::VehicleController>();
      level = &player.addComponent<LevelController>();
      player.addComponent<CarPosition>();
      for (int i = 0; i < rivals; ++i) w.createObject("Rival" + std::to_string(i)).addComponent<CarPosition>();
      w.createObject("Ranking").addComponent<PlayerPosition>();
      if (totalLaps > 0) w.createObject("LapLine").addComponent<RaceManager>().TotalLaps = totalLaps;
      auto& hud = w.createObject("HUD");
      r = &hud.addComponent<RaceReadouts>();
      racers = &text("Racers");
      lapHolder = &w.createObject("LapPlate");
      lap = &text("Lap");
      clockHolder = &w.createObject("ClockPlate");
      clock = &text("Clock");
      speed = &text("Speed");
      r->Racers = racers;
      r->Lap = lap;
      r->LapHolder = lapHolder;
      r->Clock = clock;
      r->ClockHolder = clockHolder;
      r->Speed = speed;
    });
    w.step(kFrame);
  }
};

TEST_F(Readouts, TheFieldBesideThePositionTheSpeedAndTheClockFromGo) {
  build(5, 0);
  EXPECT_EQ(racers->text, "/ 6");
  EXPECT_FALSE(lapHolder->activeSelf()) << "no lap counter: no lap";
  car->currentSpeed = -12.6f;  // reversing shows as a speed
  r->update();
  EXPECT_EQ(speed->text, "13");
  run(1);
  EXPECT_EQ(clock->text, "00:00") << "the clock waits for Go";
  car->playerInput = true;  // Go: the car is the player's
  run(2.05);
  EXPECT_EQ(clock->text, "00:02");
  car->playerInput = false;
  auto& driver = car->gameObject().addComponent<engine::ComputerDriver>();
  driver.setEnabled(true);  // the computer drives the player's car: the ride goes on
  run(1);
  EXPECT_EQ(clock->text, "00:03");
  level->call = true;  // the finish
  run(5);
  EXPECT_EQ(clock->text, "00:03") << "the clock stops with the ride";
  EXPECT_TRUE(clockHolder->activeSelf());
  keys::set(keys::kTimerMode, true);
  w.step(kFrame);
  EXPECT_FALSE(clockHolder->activeSelf()) << "timer mode shows the time left instead";
}

TEST_F(Readouts, TheLapShowsWhereLapsCountAndStopsAtTheLast) {
  build(2, 3);
  auto* laps = w.findObjectOfType<RaceManager>();
  EXPECT_TRUE(lapHolder->activeSelf());
  EXPECT_EQ(lap->text, "1 / 3");
  laps->CurrentLap = 2;  // two laps done: on the last one
  w.step(kFrame);
  EXPECT_EQ(lap->text, "3 / 3");
  laps->CurrentLap = 3;  // over the line at the end
  w.step(kFrame);
  EXPECT_EQ(lap->text, "3 / 3");
  laps->TotalLaps = 1;  // a single lap is no lap count
  w.step(kFrame);
  EXPECT_FALSE(lapHolder->activeSelf());
}

// ---- the minimap ----

TEST_F(Feedback, TheMinimapDrawsTheCourseFittedAndEveryCarOnItThePlayerOnTop) {
  engine::MapView* map = nullptr;
  MiniMap* mini = nullptr;
  GameObject *player = nullptr, *rival = nullptr;
  w.build([&] {
    auto& track = w.createObject("Waypoints");
    track.addComponent<engine::WaypointContainer>();
    // A course 200 m across (x) and 100 m deep (z), from (-100, 0) to (100, 100).
    for (Vec3 p : {Vec3(-100, 0, 0), Vec3(100, 0, 0), Vec3(100, 0, 100), Vec3(-100, 0, 100)})
      w.createObject("Waypoint", &track).transform().setPosition(p);
    auto& hud = w.createObject("MiniMap");
    map = &hud.addComponent<engine::MapView>();
    mini = &hud.addComponent<MiniMap>();
    mini->margin = 0.1f;
    rival = &w.createObject("Rival");
    rival->addComponent<CarPosition>();
    rival->transform().setPosition(Vec3(100, 0, 100));
    player = &w.createObject("Car_Sparrow");
    player->setTag("Player");
    player->addComponent<CarPosition>();
    player->transform().setPosition(Vec3(0, 0, 50));
  });
  w.step(kFrame);
  ASSERT_TRUE(mini->hasCourse());
  ASSERT_EQ(map->line.size(), 4u);
  // The wider side spans the map within its margin; the same scale both ways, centred.
  EXPECT_NEAR(map->line[0].x, 0.1f, 1e-4);
  EXPECT_NEAR(map->line[1].x, 0.9f, 1e-4);
  EXPECT_NEAR(map->line[0].y, 0.3f, 1e-4);
  EXPECT_NEAR(map->line[2].y, 0.7f, 1e-4);
  ASSERT_EQ(map->dots.size(), 2u);
  EXPECT_NEAR(map->dots[0].at.x, 0.9f, 1e-4);
  EXPECT_NEAR(map->dots[0].at.y, 0.7f, 1e-4);
  EXPECT_EQ(map->dots.back().color, mini->playerColor) << "the player's dot is drawn last";
  EXPECT_GT(map->dots.back().size, map->dots[0].size);
  EXPECT_NEAR(map->dots.back().at.x, 0.5f, 1e-4);
  player->transform().setPosition(Vec3(-100, 0, 0));  // the dots follow the cars
  w.step(kFrame);
  EXPECT_NEAR(map->dots.back().at.x, 0.1f, 1e-4);
  EXPECT_NEAR(map->dots.back().at.y, 0.3f, 1e-4);
  player->transform().setPosition(Vec3(-900, 0, 0));  // off the course: held at the map's edge
  w.step(kFrame);
  EXPECT_EQ(map->dots.back().at.x, 0);
}

// ---- a moment of feedback ----

TEST_F(Feedback, ABalanceChangeShowsForAMomentInTheColourOfGainOrLoss) {
  keys::set(keys::kCoins, 1000);
  BalanceDelta* d = nullptr;
  engine::Text* label = nullptr;
  w.build([&] {
    d = &w.createObject("CoinsChip").addComponent<BalanceDelta>();
    d->key = std::string(keys::kCoins.name);
    label = &text("CoinsDelta");
    d->Delta = label;
  });
  w.step(kFrame);
  EXPECT_FALSE(label->gameObject().activeSelf()) << "the balance it starts with is no change";
  keys::set(keys::kCoins, 1500);
  w.step(kFrame);
  EXPECT_TRUE(label->gameObject().activeSelf());
  EXPECT_EQ(label->text, "+500");
  EXPECT_EQ(label->color, d->gain);
  keys::set(keys::kCoins, -2000);  // a spend below zero
  w.step(kFrame);
  EXPECT_EQ(label->text, "-3500");
  EXPECT_EQ(label->color, d->loss);
  w.setTimeScale(0.01);  // real time: the moment passes behind a slowed game too
  run(d->seconds - 0.1);
  EXPECT_TRUE(label->gameObject().activeSelf());
  run(0.2);
  EXPECT_FALSE(label->gameObject().activeSelf());
}

TEST_F(Feedback, ANoticeShowsForAMomentAndASecondPressStartsItAgain) {
  NoticeFlash* n = nullptr;
  GameObject* notice = nullptr;
  w.build([&] {
    n = &w.createObject("Store").addComponent<NoticeFlash>();
    notice = &w.createObject("StoreNotice");
    n->target = notice;
    n->seconds = 1;
  });
  w.step(kFrame);
  EXPECT_FALSE(notice->activeSelf());
  n->Show();
  run(0.6);
  EXPECT_TRUE(notice->activeSelf());
  n->Show();
  run(0.6);
  EXPECT_TRUE(notice->activeSelf()) << "the second press started the moment again";
  run(0.5);
  EXPECT_FALSE(notice->activeSelf());
}

// ---- a caption for a label's number ----

TEST_F(Feedback, ACaptionNamesTheLabelsNumberAndHidesForASentence) {
  for (auto [text, number] :
       std::vector<std::pair<const char*, bool>>{{"1229", true},
                                                 {"-40", true},
                                                 {"0", true},
                                                 {"", false},
                                                 {"-", false},
                                                 {"12 s", false},
                                                 {"Checkpoint 1 of 3: drive through the gate", false}})
    EXPECT_EQ(NumberCaption::isNumber(text), number) << text;
  NumberCaption* n = nullptr;
  engine::Text* value = nullptr;
  GameObject* caption = nullptr;
  w.build([&] {
    n = &w.createObject("Well").addComponent<NumberCaption>();
    value = &text("objective_text");
    value->text = "1229";
    caption = &w.createObject("CoinsCaption");
    n->value = value;
    n->caption = caption;
  });
  w.step(kFrame);
  EXPECT_TRUE(caption->activeSelf());
  value->text = "Checkpoint 1 of 3: drive through the gate";
  w.step(kFrame);
  EXPECT_FALSE(caption->activeSelf());
}

// ---- the finishing order ----

// The player reads "YOU", an opponent its driver's name; a name of no car in the scene, or of a
// car without a driver's name, shows as recorded, and a line past the list stays empty.
TEST_F(Feedback, TheBoardNamesThePlayerYouAndOpponentsByTheirDrivers) {
  std::vector<engine::Text*> lines;
  w.build([&] {
    auto& car = w.createObject("Car_Sparrow");
    car.addComponent<LevelController>();
    w.createObject("Opponent0_1").addComponent<RacerName>().displayName = "Mara Quell";
    w.createObject("Opponent0_2").addComponent<RacerName>().displayName = "Dex Arlow";
    w.createObject("Opponent0_3");  // no driver's name
    auto& calc = w.createObject("Finish").addComponent<PositionCalculator>();
    calc.CarPositions = {"Opponent0_2", "Car_Sparrow", "Opponent0_1", "Opponent0_3", "Nobody"};
    auto& board = w.createObject("Board").addComponent<ButtonsTweening>();
    for (auto* slot : {&board.Txt1, &board.Txt2, &board.Txt3, &board.Txt4, &board.Txt5, &board.Txt6}) {
      auto& t = text("Line");
      t.text = "stale";
      lines.push_back(&t);
      *slot = &t.gameObject();
    }
  });
  w.step(kFrame);
  const std::vector<std::string> want = {"Dex Arlow", "YOU", "Mara Quell", "Opponent0_3", "Nobody", ""};
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_EQ(lines[k]->text, want[k]) << "line " << k + 1;
}

}  // namespace
