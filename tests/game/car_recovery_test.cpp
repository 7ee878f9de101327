// A lost car put back on the road by the game: below the world, or far off the racing line,
// for a few seconds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicles/VehicleController.h"
#include "engine/vehicles/WaypointContainer.h"
#include "game/gameplay/CarRecovery.h"
#include "game/gameplay/LevelController.h"

using namespace game;
using engine::GameObject;
using engine::Vec3;
using engine::World;

namespace {

constexpr double kDt = 1.0 / 60.0;
const std::string kPutBack = "The car left the road: put back on it";

struct Recovery : ::testing::Test {
  World w;
  GameObject* car = nullptr;
  engine::RigidBody* body = nullptr;
  engine::VehicleController* vc = nullptr;
  LevelController* player = nullptr;
  CarRecovery* recovery = nullptr;
  const Vec3 start{0, 0.9f, 0};

  // The car on the ground at the start of a square loop of road 600 m round (its racing line
  // a waypoint container), or on a scene without one.
  void build(bool road = true) {
    engine::log::clear();
    auto& ground = w.createObject("Ground");
    ground.transform().setPosition(Vec3(0, -0.5f, 0));
    ground.addComponent<engine::BoxCollider>().size = Vec3(600, 1, 600);
    if (road) {
      auto& line = w.createObject("Waypoints");
      line.addComponent<engine::WaypointContainer>();
      for (Vec3 p : {Vec3(0, 0, -100), Vec3(0, 0, 100), Vec3(100, 0, 100), Vec3(100, 0, -100)})
        w.createObject("Waypoint", &line).transform().setPosition(p);
    }

    car = &w.createObject("Car");
    car->setTag("Player");
    car->transform().setPosition(start);
    body = &car->addComponent<engine::RigidBody>();
    body->setMass(1200);
    vc = &car->addComponent<engine::VehicleController>();
    w.createObject("Colliders", car).addComponent<engine::BoxCollider>().size = Vec3(1.8f, 0.7f, 4.2f);
    player = &car->addComponent<LevelController>();
    recovery = &car->addComponent<CarRecovery>();
    seconds(1);
  }
  void seconds(double s) {
    for (int i = 0, n = static_cast<int>(s / kDt + 0.5); i < n; ++i) w.step(kDt);
  }
  int putBacks() const {
    int n = 0;
    for (const auto& e : engine::log::history()) n += e.text == kPutBack ? 1 : 0;
    return n;
  }
  // Holds the car where it is put (a car that cannot come back by itself) for s seconds, or
  // until the game puts it back.
  void holdAt(Vec3 p, double s) {
    const int before = putBacks();
    for (int i = 0, n = static_cast<int>(s / kDt + 0.5); i < n && putBacks() == before; ++i) {
      body->movePosition(p);
      body->setVelocity(Vec3(0, 0, 0));
      w.step(kDt);
    }
  }
};

TEST_F(Recovery, AFallingCarComesBackAtItsLastRespawnPointWithoutItsSpeed) {
  build();
  auto& point = w.createObject("Respawn_003");
  point.transform().setPosition(Vec3(0, 1, 60));
  point.transform().setEulerAngles(Vec3(0, 90, 0));
  player->respawnpoint = &point;

  car->transform().setPosition(Vec3(0, -12, 30));  // fallen through the ground
  body->setVelocity(Vec3(20, -45, 30));
  seconds(2.9);
  EXPECT_EQ(putBacks(), 0) << "left alone for a few seconds";
  EXPECT_LT(car->transform().position().y, -100) << "still falling";
  while (putBacks() == 0 && recovery->lostFor() < 5) w.step(kDt);
  ASSERT_EQ(putBacks(), 1);
  EXPECT_LT(glm::length(car->transform().position() - Vec3(0, 3, 60)), 1e-3f) << "2 units above the respawn point";
  EXPECT_NEAR(car->transform().eulerAngles().y, 90, 0.1f) << "facing its way";
  EXPECT_LT(glm::length(body->velocity()), 1e-3f) << "its speed taken away";
  EXPECT_EQ(vc->currentSpeed, 0);
  seconds(3);
  EXPECT_LT(glm::length(car->transform().position() - Vec3(0, 0.9f, 60)), 1.0f) << "standing on the road";
  EXPECT_EQ(putBacks(), 1) << "once";
}

// Its start is where it stood when it first drove off: a level places the car after it is made.
TEST_F(Recovery, FarOffTheRoadBeforeAnyRespawnPointItGoesBackWhereItStarted) {
  build();
  car->transform().setPositionAndRotation(Vec3(100, 0.9f, 40), glm::angleAxis(glm::radians(180.0f), Vec3(0, 1, 0)));
  seconds(1);
  const Vec3 stood = car->transform().position();
  body->setVelocity(Vec3(0, 0, -15));  // drives off
  seconds(1);
  holdAt(Vec3(170, 0.9f, 0), 3.1);  // 70 m from the line, on the ground
  ASSERT_EQ(putBacks(), 1);
  EXPECT_LT(glm::length(car->transform().position() - (stood + Vec3(0, 2, 0))), 0.05f);
  EXPECT_NEAR(std::abs(car->transform().eulerAngles().y), 180, 0.5f);
  EXPECT_LT(glm::length(body->velocity()), 0.2f);
}

// Where the car may stay as long as it likes, and where it must not stay for long.
TEST_F(Recovery, OnlyACarLostForTheWholeWaitIsPutBack) {
  build();
  struct Case {
    const char* what;
    Vec3 at;
    bool lost;
  };
  const std::vector<Case> cases = {
      {"on the road", Vec3(0, 0.9f, 50), false},
      {"on the ground beside it", Vec3(-50, 0.9f, 50), false},
      {"high over the road, jumping", Vec3(100, 30, 0), false},
      {"beyond the loop, 100 m from the road", Vec3(50, 0.9f, 200), true},
      {"under the road", Vec3(0, -15, 50), true},
  };
  for (const Case& c : cases) {
    const int before = putBacks();
    holdAt(c.at, 4);
    EXPECT_EQ(putBacks() - before, c.lost ? 1 : 0) << c.what;
  }

  // Lost twice for 2 s with a frame back on the road between: the wait starts again.
  const int before = putBacks();
  holdAt(Vec3(-80, 0.9f, 0), 2);
  holdAt(Vec3(0, 0.9f, 0), kDt);
  holdAt(Vec3(-80, 0.9f, 0), 2);
  EXPECT_EQ(putBacks(), before);
}

TEST_F(Recovery, WithoutARacingLineOnlyTheHeightCounts) {
  build(false);
  holdAt(Vec3(1000, 0.9f, 1000), 4);
  EXPECT_EQ(putBacks(), 0) << "no road to be far from";
  holdAt(Vec3(0, -11, 0), 4);
  EXPECT_EQ(putBacks(), 1);
}

}  // namespace
