// Opponents, the lap counter, the finish counters and the distance order.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/vehicles/ComputerDriver.h"
#include "engine/vehicles/VehicleController.h"
#include "game/game_state/_EventManager.h"
#include "game/gameplay/AICars.h"
#include "game/gameplay/AiLevel.h"
#include "game/gameplay/DistanceMeter.h"
#include "game/gameplay/EnemyArrow.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/POSMAN.h"
#include "game/gameplay/PlayerArrow.h"
#include "game/gameplay/PlayerPosition.h"
#include "game/gameplay/PosIncr.h"
#include "game/gameplay/PositionCalculator.h"
#include "game/gameplay/RaceManager.h"
#include "game/gameplay/positionManager.h"
#include "support/RideOutcomes.h"

using namespace game;
using engine::GameObject;
using engine::World;

namespace {

// Checks how a race is counted and ranked: which opponents a level brings in, how crossings of the
// lap line and the finish become laps, positions and a single pass, and how cars are ordered by
// distance. The trigger callbacks are called by hand with colliders built for the purpose, so each
// test chooses the exact order of entries and exits. Where a test steps the world between two
// calls, the calls fall in different frames, and the lap counter relies on that to tell one
// crossing from the next. Results are read from the components' counters and from RideOutcomes,
// which belongs to one world.
constexpr double kDt = 1.0 / 60.0;

TEST(Opponents, SetByLevelAndNoneInFreeRide) {
  // Each pair is a level and the index of the one set it switches on. Levels 3 and 4 lie on either
  // side of a change of set, and so do 11 and 12, so a limit that is off by one shows up here.
  for (auto [level, set] :
       std::vector<std::pair<int, int>>{{0, 0}, {3, 0}, {4, 1}, {11, 2}, {12, 3}, {17, 4}, {19, 4}}) {
    World w;
    w.store().setInt("CurrentLevelNo", level);
    std::vector<engine::Ref<GameObject>> sets;
    AiLevel* ai = nullptr;
    // Levels is filled after the component is added, and no step follows the build. The choice of
    // set therefore has to wait until the lambda has run, and the sets must be known by then.
    w.build([&] {
      for (int i = 0; i < 5; ++i) {
        auto& s = w.createObject("Set" + std::to_string(i));
        s.setActive(false);
        sets.emplace_back(&s);
      }
      ai = &w.createObject("AiLevel").addComponent<AiLevel>();
      ai->Levels = sets;
    });
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(sets[static_cast<std::size_t>(i)]->activeSelf(), i == set) << "level " << level;
  }
  World w;
  w.store().setInt("FreeRide", 1);
  auto& s = w.createObject("Set0");
  s.setActive(false);
  auto& ai = w.createObject("AiLevel").addComponent<AiLevel>();
  (void)ai;
  EXPECT_FALSE(s.activeSelf());
}

struct Crossing : ::testing::Test {
  World w;
  testing_support::RideOutcomes outcomes{w, "crossing-pass"};
  // A car's collider: car / "Colliders" / Body, every level tagged with the car's tag.
  engine::Collider& carCollider(const char* tag, const char* name = "car") {
    auto& root = w.createObject(name);
    root.setTag(tag);
    auto& cols = w.createObject("Colliders", &root);
    cols.setTag(tag);
    auto& body = w.createObject("Body", &cols);
    body.setTag(tag);
    return body.addComponent<engine::Collider>();
  }
};

TEST_F(Crossing, LapCounterIsBlindForFifteenSecondsThenPassesAtTotalLaps) {
  auto& vol = w.createObject("FinishLap");
  auto& box = vol.addComponent<engine::BoxCollider>();
  box.isTrigger = true;
  // The volume starts switched off, and only the counter's own timer turns it on.
  box.setEnabled(false);
  auto& laps = vol.addComponent<RaceManager>();
  laps.TotalLaps = 2;
  auto& player = carCollider("Player");
  auto& enemy = carCollider("Enemy Car");
  w.step(kDt);
  w.frames(60 * 14);
  EXPECT_FALSE(box.enabled()) << "blind for 15 s";
  // One step and 840 frames make just over 14 s, and these 70 frames bring the total to about 15.2
  // s, so the two checks lie on either side of the 15 s limit.
  w.frames(70);
  EXPECT_TRUE(box.enabled());
  laps.onTriggerExit(enemy);
  // The step keeps the two exits apart. Exits of one car within the same step count as one
  // crossing, and Position would then stop at 1.
  w.step(kDt);
  laps.onTriggerExit(enemy);
  EXPECT_EQ(laps.Position, 2);
  laps.onTriggerExit(player);
  EXPECT_EQ(laps.CurrentLap, 1);
  // Position counts the crossings of both cars. The enemy has made two, so the player's first
  // crossing is the third, and PlayerPosition keeps that number.
  EXPECT_EQ(laps.PlayerPosition, 3);
  EXPECT_EQ(outcomes.passed, 0);
  w.step(kDt);
  laps.onTriggerExit(player);
  EXPECT_EQ(outcomes.passed, 1) << "the laps are done, and with no race ranking in the scene nobody leads the player";
  w.step(kDt);
  laps.onTriggerExit(player);
  EXPECT_EQ(outcomes.passed, 1) << "later crossings do not pass again";
}

TEST_F(Crossing, OneCrossingIsOneLapForACarWithSeveralColliders) {
  auto& laps = w.createObject("FinishLap").addComponent<RaceManager>();
  laps.TotalLaps = 2;
  // One car, two colliders (body and cabin), as every car of the game has.
  auto& root = w.createObject("PlayerCar");
  root.setTag("Player");
  auto& cols = w.createObject("Colliders", &root);
  cols.setTag("Player");
  std::vector<engine::Collider*> parts;
  for (const char* n : {"BodyCollider", "CabinCollider"}) {
    auto& o = w.createObject(n, &cols);
    o.setTag("Player");
    parts.push_back(&o.addComponent<engine::Collider>());
  }
  auto& enemy = carCollider("Enemy Car");
  // The parent of the body is the car's "Colliders" object, so the cabin ends up beside it, under
  // the same root, and both count as one car.
  auto& enemyCabin = w.createObject("Cabin", enemy.gameObject().parent());
  enemyCabin.setTag("Enemy Car");
  auto& enemyCabinCollider = enemyCabin.addComponent<engine::Collider>();

  // Both colliders of each car go in, then out, over a few frames.
  for (auto* c : parts) laps.onTriggerEnter(*c);
  laps.onTriggerEnter(enemy);
  laps.onTriggerEnter(enemyCabinCollider);
  w.step(kDt);
  // The cabin leaves first although it went in last. The lap has to wait for the last collider of
  // the car, whichever that is, and the enemy's pair is treated alike.
  laps.onTriggerExit(*parts[1]);
  laps.onTriggerExit(enemyCabinCollider);
  EXPECT_EQ(laps.CurrentLap, 0) << "the car is still in the volume";
  w.step(kDt);
  laps.onTriggerExit(*parts[0]);
  laps.onTriggerExit(enemy);
  EXPECT_EQ(laps.CurrentLap, 1);
  EXPECT_EQ(laps.Position, 2) << "one crossing for each car";
  EXPECT_EQ(outcomes.passed, 0);

  // Colliders that jump the volume in one physics step enter and leave at once: still one lap.
  w.step(kDt);
  // The first collider is out again before the second goes in, so the volume is empty for a moment
  // between the two. Counting "last one out" alone would give two laps here; both visits fall in
  // the same step and make one.
  for (auto* c : parts) {
    laps.onTriggerEnter(*c);
    laps.onTriggerExit(*c);
  }
  EXPECT_EQ(laps.CurrentLap, 2);
  EXPECT_EQ(outcomes.passed, 1);
}

TEST_F(Crossing, LapsDoneBehindTheLeaderDoNotPass) {
  auto& ranking = w.createObject("Waypoints").addComponent<PlayerPosition>();
  auto& laps = w.createObject("FinishLap").addComponent<RaceManager>();
  laps.TotalLaps = 1;
  auto& player = carCollider("Player");
  w.step(kDt);
  // Set after the step and used at once, so no update of the ranking can come between the value
  // and the crossing.
  ranking.playerPosition = 3;
  laps.onTriggerExit(player);
  EXPECT_EQ(laps.CurrentLap, 1);
  EXPECT_EQ(outcomes.passed, 0) << "third place: the finish line decides, on position";
  EXPECT_TRUE(engine::log::contains("the finish line decides"));

  World w2;  // a world of its own, with event lists of its own
  testing_support::RideOutcomes w2Outcomes{w2, "crossing-pass"};
  auto& ranking2 = w2.createObject("Waypoints").addComponent<PlayerPosition>();
  auto& laps2 = w2.createObject("FinishLap").addComponent<RaceManager>();
  auto& root = w2.createObject("car");
  auto& c = w2.createObject("Body", &root);
  // Only the body carries the tag in this car, not its root, and the crossing still counts as the
  // player's.
  c.setTag("Player");
  auto& col = c.addComponent<engine::Collider>();
  w2.step(kDt);
  ranking2.playerPosition = 1;
  laps2.onTriggerExit(col);
  EXPECT_EQ(w2Outcomes.passed, 1) << "in the lead the laps pass the ride";
  EXPECT_EQ(outcomes.passed, 0) << "the other world hears nothing of it";
}

// The coast road's finish: the lap line and the player car's finish volume ("Cam") stand on
// the same spot and see the same crossing. Whichever the car leaves first in that frame, the
// ride is passed once.
TEST_F(Crossing, ALapLineOnTheFinishPassesTheRideOnceWhicheverSeesTheCrossingFirst) {
  for (bool lapLineFirst : {true, false}) {
    World rideWorld;
    testing_support::RideOutcomes rideOutcomes{rideWorld, "crossing-pass"};
    RaceManager* laps = nullptr;
    LevelController* car = nullptr;
    engine::Collider* carCollider = nullptr;
    engine::Collider* finish = nullptr;
    rideWorld.build([&] {
      // No race ranking: nobody leads the player.
      laps = &rideWorld.createObject("LapLine").addComponent<RaceManager>();
      laps->TotalLaps = 1;
      auto& finishObj = rideWorld.createObject("FinishLine");
      finishObj.setTag("Cam");
      finish = &finishObj.addComponent<engine::Collider>();
      auto& root = rideWorld.createObject("PlayerCar");
      root.setTag("Player");
      car = &root.addComponent<LevelController>();
      auto& cols = rideWorld.createObject("Colliders", &root);
      cols.setTag("Player");
      auto& body = rideWorld.createObject("Body", &cols);
      body.setTag("Player");
      carCollider = &body.addComponent<engine::Collider>();
    });
    rideWorld.step(kDt);
    if (lapLineFirst) {
      laps->onTriggerExit(*carCollider);
      car->onTriggerExit(*finish);
    } else {
      car->onTriggerExit(*finish);
      laps->onTriggerExit(*carCollider);
    }
    // 600 frames are 10 s, enough for a wait of 0.3 s even with the clock slowed to 0.03. A second
    // pass on its way would arrive within this time and show in the count.
    rideWorld.frames(600);  // the finish's own pass comes 0.3 s of slowed time later
    EXPECT_EQ(rideOutcomes.passed, 1) << (lapLineFirst ? "lap line first" : "finish volume first");
    EXPECT_EQ(rideOutcomes.failed, 0);
    EXPECT_TRUE(car->call) << "the finish is handled";
  }
}

TEST_F(Crossing, PosIncrCountsItsCarOnceAndPosmanEveryTime) {
  auto& playerCar = w.createObject("PlayerCar");
  playerCar.setTag("Player");
  auto& lc = playerCar.addComponent<LevelController>();
  auto& opp = w.createObject("Opponent");
  auto& once = opp.addComponent<PosIncr>();
  auto& every = w.createObject("Counter").addComponent<POSMAN>();
  auto& cam = w.createObject("Finish");
  cam.setTag("Cam");
  auto& camCol = cam.addComponent<engine::Collider>();
  auto& other = w.createObject("Other").addComponent<engine::Collider>();
  // Three exits, one count: the second is a repeat by the same car, and the third is from a
  // collider without the "Cam" tag.
  once.onTriggerExit(camCol);
  once.onTriggerExit(camCol);
  once.onTriggerExit(other);
  EXPECT_EQ(lc.position, 1);
  // Both exits count here, so the position goes from 1 to 3. The two components add to the same
  // counter on the player's LevelController.
  every.onTriggerExit(camCol);
  every.onTriggerExit(camCol);
  EXPECT_EQ(lc.position, 3);
  EXPECT_EQ(lc.mypostion, 3) << "the player car copies its count";
}

TEST_F(Crossing, FinishOrderRecorderNamesEachCarOnceInOrder) {
  auto& rec = w.createObject("Recorder").addComponent<PositionCalculator>();
  // Two entries are all the room the list has. Counter is not bound by it: the third finisher
  // below raises it to 3 and leaves the list as it is.
  rec.CarPositions.assign(2, "");
  w.step(kDt);
  // The name is on the car's root, two levels above the collider. The collider's own object is
  // called "Body", so the recorder has to climb to the root to tell the cars apart.
  auto& a = carCollider("Enemy Car", "Opponent0_1");
  auto& aCabin = w.createObject("Cabin", a.gameObject().parent()).addComponent<engine::Collider>();
  auto& b = carCollider("Player", "Car_Sparrow");
  auto& c = carCollider("Enemy Car", "Opponent0_2");
  auto& loose = w.createObject("loose").addComponent<engine::Collider>();
  // This collider has no parent object and so belongs to no car; it must neither take an entry nor
  // raise the counter.
  rec.onTriggerExit(loose);
  EXPECT_EQ(rec.Counter, 0);
  rec.onTriggerExit(a);
  rec.onTriggerExit(aCabin);  // the same car's second collider
  rec.onTriggerExit(a);       // and the same car on its next lap
  EXPECT_EQ(rec.CarPositions, (std::vector<std::string>{"Opponent0_1", ""})) << "the car's name, once";
  EXPECT_EQ(rec.Counter, 1);
  rec.onTriggerExit(b);
  rec.onTriggerExit(c);  // more finishers than entries: the list keeps the first ones
  EXPECT_EQ(rec.CarPositions, (std::vector<std::string>{"Opponent0_1", "Car_Sparrow"}));
  EXPECT_EQ(rec.Counter, 3);
}

TEST(DistanceOrderTest, LargestFirstWithTruncatedDistancesAndLowIndexTies) {
  World w;
  const float d[5] = {40.9f, 12.2f, 12.7f, 3.0f, 8.0f};
  auto& mgr = w.createObject("Order").addComponent<positionManager>();
  std::vector<GameObject*> cars;
  for (int i = 0; i < 5; ++i) {
    auto& c = w.createObject("Car" + std::to_string(i));
    auto& m = c.addComponent<DistanceMeter>();
    // The distance is written by hand. The meter has no checkpoints here, and the value has to
    // survive the step for the order to come out as expected.
    m.Distance = d[i];
    mgr.ScriptRef.emplace_back(&m);
    mgr.Pos.emplace_back(&w.createObject("Pos" + std::to_string(i)).addComponent<engine::Text>());
    cars.push_back(&c);
  }
  w.step(kDt);
  // Cut to whole numbers the distances are 40, 12, 12, 3 and 8. Car1 and Car2 tie at 12, so the
  // lower index goes first although 12.7 is more than 12.2, and Car4 with 8 comes before Car3 with
  // 3.
  const int want[5] = {0, 1, 2, 4, 3};
  for (int r = 0; r < 5; ++r) {
    EXPECT_EQ(mgr.Sorted[static_cast<std::size_t>(r)].get(), cars[static_cast<std::size_t>(want[r])]) << r;
    EXPECT_EQ(mgr.Pos[static_cast<std::size_t>(r)]->text, "Car" + std::to_string(want[r]));
  }
  EXPECT_EQ(mgr.large, (std::array<int, 5>{40, 12, 12, 8, 3}));
}

TEST(DistanceOrderTest, MeterAdvancesWithinTwentyFiveUnitsAndStaysOnTheLast) {
  World w;
  auto& car = w.createObject("Car");
  auto& m = car.addComponent<DistanceMeter>();
  for (int i = 0; i < 2; ++i) {
    auto& cp = w.createObject("CP" + std::to_string(i));
    // The checkpoints stand at z = 100 and z = 200, so the car at the origin first measures 100.
    cp.transform().setPosition(engine::Vec3(0, 0, 100.0f * (i + 1)));
    m.CheckPoints.emplace_back(&cp);
  }
  w.step(kDt);
  EXPECT_FLOAT_EQ(m.Distance, 100);
  // At z = 80 the car is 20 from the first checkpoint, inside the limit of 25, so the meter moves
  // on to CP1.
  car.transform().setPosition(engine::Vec3(0, 0, 80));
  w.step(kDt);
  EXPECT_EQ(m.CurrentCheckPoint->name(), "CP1");
  // At z = 190 the car is 10 from CP1, so the limit is met again, this time with no checkpoint
  // left to move to. The second frame shows that the index does not run on past the end.
  car.transform().setPosition(engine::Vec3(0, 0, 190));
  w.frames(2);
  EXPECT_EQ(m.CurrentCheckPoint->name(), "CP1") << "after the last checkpoint it stays";
}

TEST(OpponentCar, VolumesAndTheStartAtGo) {
  World w;
  auto& opp = w.createObject("Opponent");
  opp.setTag("Enemy Car");
  auto& ai = opp.addComponent<AICars>();
  auto volume = [&](const char* tag) -> engine::Collider& {
    auto& v = w.createObject(tag);
    v.setTag(tag);
    return v.addComponent<engine::Collider>();
  };
  auto& pickup = volume("Nospicker");
  // The reference outlives the pickup: after the step the plain reference must not be used, while
  // live() can still be asked.
  engine::Ref<GameObject> pickupRef(&pickup.gameObject());
  ai.onTriggerEnter(pickup);
  // Each call makes a new volume, and the two entries come with no step between them. Both count,
  // so this lap counter goes by entries and does not merge those of one frame.
  ai.onTriggerEnter(volume("FinishLine"));
  ai.onTriggerEnter(volume("FinishLine"));
  w.step(kDt);
  EXPECT_FALSE(pickupRef.live()) << "an opponent takes the pickup away";
  EXPECT_EQ(ai.lapcounter(), 2);
  ai.threetwo();
  // The test adds no driver of its own, so the one found here came with AICars.
  auto* driver = opp.getComponent<engine::ComputerDriver>();
  ASSERT_NE(driver, nullptr);
  EXPECT_TRUE(driver->enabled());
}

TEST(Markers, ArrowsHoverOverTheirCars) {
  World w;
  auto& car = w.createObject("Car");
  car.transform().setPosition(engine::Vec3(5, 0, 7));
  car.transform().setRotation(engine::eulerDegrees(0, 30, 0));
  // EnemyArrow is handed its car, but PlayerArrow gets none and has to find the player's. This car
  // has no tag, and the LevelController is what marks it out.
  car.addComponent<LevelController>();
  auto& enemy = w.createObject("EnemyArrow").addComponent<EnemyArrow>();
  enemy.car = &car;
  auto& playerArrow = w.createObject("PlayerArrow").addComponent<PlayerArrow>();
  w.step(kDt);
  EXPECT_EQ(enemy.transform().position(), engine::Vec3(5, 100, 7));
  EXPECT_EQ(playerArrow.transform().position(), engine::Vec3(5, 105, 7));
  engine::Vec3 e = playerArrow.transform().eulerAngles();
  // At a pitch of 90 degrees yaw and roll turn about the same axis, so how a rotation splits
  // between them is not unique and only x is a steady value to compare.
  EXPECT_NEAR(e.x, 90, 1e-3);
}

}  // namespace
