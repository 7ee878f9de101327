// A whole free ride through heavy traffic, driven by the autopilot, past the pedestrians and
// the hazards, to its result and payout.
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "content/tuning/LevelRewards.h"
#include "engine/automation/Commands.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/game_state/_EventManager.h"
#include "game/gameplay/CollisionDetectionManager.h"
#include "game/gameplay/_HumanManager.h"
#include "game/levels/_UIController.h"

using engine::GameObject;
using engine::World;

namespace {

// Runs one ride from store settings to payout and checks the surroundings as well as the result.
// Positions and states of the truck, gate, stones and ford are taken before the drive and compared
// after it, so the order of snapshot, drive and checks matters. The pass and fail events end the
// drive.
constexpr double kDt = 1.0 / 60.0;

TEST(TrafficRide, TheAutopilotDrivesALongFreeRideThroughHeavyTrafficToItsPass) {
  World w;
  content::installScenes(w);
  int passed = 0, failed = 0;
  const std::string key = "traffic-ride";
  game::_EventManager::OnLevelPassed().add(key, [&] { ++passed; });
  game::_EventManager::OnLevelFailed().add(key, [&] { ++failed; });
  std::string msg;
  auto autopilot = *engine::automation::findCommand("autopilot");

  w.loadScene(0);
  w.frames(2);
  // The ride's choices are stored before the ride scene loads. The 100 coins are the base for the
  // payout sum at the end.
  w.store().setInt("FreeRide", 1);
  w.store().setInt("Traffic", 2);
  w.store().setInt("CurrentLevelNo", 16);  // the longest route of Harbour City, past every hazard
  w.store().setInt("TUTORIAL", 1);
  w.store().setInt("Coins", 100);
  w.loadScene("Scene_Gameplay");
  w.frames(2);

  std::vector<game::CollisionDetectionManager*> traffic = w.findObjectsOfType<game::CollisionDetectionManager>();
  EXPECT_EQ(traffic.size(), 8u) << "heavy traffic";
  int buses = 0;
  for (auto* v : traffic) buses += v->gameObject().compareTag("Bus") ? 1 : 0;
  EXPECT_EQ(buses, 4);
  auto walkers = w.findObjectsOfType<game::_HumanManager>();
  ASSERT_FALSE(walkers.empty());
  GameObject* truck = &traffic.front()->gameObject();
  engine::Vec3 truckStart = truck->transform().position();
  GameObject* gate = w.find("Gate");
  // The stones start inactive, so the lookup has to include inactive objects; the gate and the
  // ford are found by the plain one.
  GameObject* stones = w.findIncludingInactive("Stones");
  auto* ford = w.find("WaterFord")->getComponent<engine::RigidBody>();
  ASSERT_TRUE(gate && stones && ford);
  EXPECT_FALSE(stones->activeSelf());
  float gateStart = gate->transform().position().y;

  autopilot(w, {"on"}, msg);
  w.find("ObjectiveOK")->getComponent<engine::Button>()->press();
  int frames = 0;
  // Stops at the first result or after 14400 steps, four minutes of game time at full speed.
  while (passed + failed == 0 && frames < 60 * 240) {
    w.step(kDt);
    ++frames;
  }
  ASSERT_GT(passed + failed, 0) << "the ride ends";
  // Another 60 frames run before the result and the coins are read, with the autopilot still on.
  w.frames(60);
  autopilot(w, {"off"}, msg);

  EXPECT_GE(passed, 1);
  EXPECT_EQ(failed, 0);
  auto* ui = game::_UIController::Instance.get();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->rideResult(), "passed");
  int taken = 0;
  // A coin that was taken stays in the world as an inactive object, so counting inactive ones
  // gives the number collected.
  for (const auto& o : w.objects()) taken += o->compareTag("Coins") && !o->activeSelf() ? 1 : 0;
  EXPECT_GT(taken, 10) << "the autopilot drives the racing line, where the coins are";
  // Each coin taken is worth one: with 12 taken, the store must hold 112 plus the pass reward.
  // Index 16 matches the level chosen above.
  EXPECT_EQ(w.store().getInt("Coins"), 100 + taken + content::tuning::kPassRewards[16].coins);

  // The world went on around the car.
  EXPECT_GT(glm::length(truck->transform().position() - truckStart), 100) << "the traffic drives its lane";
  EXPECT_GT(gate->transform().position().y, gateStart + 5) << "the gate opened ahead of the car";
  EXPECT_TRUE(stones->activeSelf()) << "the stone trap went off";
  EXPECT_TRUE(ford->isKinematic()) << "the car drove through the ford";
  // No traffic vehicle may have lost all its life during the ride.
  for (auto* v : traffic) EXPECT_GT(v->vehicleLife(), 0);

  // The handlers refer to this function's local counters, so they are removed before those go out
  // of scope.
  game::_EventManager::OnLevelPassed().remove(key);
  game::_EventManager::OnLevelFailed().remove(key);
}

}  // namespace
