// The fifteen player-car templates: what each is made of, how they differ, and how they drive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/cars/CarCatalog.h"
#include "content/cars/PlayerCars.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/media/Media.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/vehicles/VehicleController.h"
#include "game/gameplay/CarPosition.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/audios.h"

using namespace engine;
using content::cars::playerCarTemplate;

namespace {

// Seconds per physics step, so 50 steps make one second in the loops below.
constexpr double kStep = 0.02;

// The box is 1 high and centred at -0.5, which puts its top face at y = 0. It reaches from -6000
// to 6000 along z and 200 to each side, room for the flat-out run below.
void flatGround(World& w) {
  auto& g = w.createObject("Ground");
  g.transform().setPosition({0, -0.5f, 0});
  g.addComponent<BoxCollider>().size = {400, 1, 12000};
}

class PlayerCar : public ::testing::TestWithParam<int> {};

TEST_P(PlayerCar, HasEveryPartTheRideNeeds) {
  const int carNo = GetParam();
  World w;
  w.store().setInt("CurrentCarNo", carNo);
  GameObject& car = w.instantiate(playerCarTemplate(carNo));

  EXPECT_EQ(car.name(), content::cars::car(carNo).objectName);
  EXPECT_EQ(car.tag(), "Player");
  EXPECT_EQ(w.findWithTag("Player"), &car) << "the ranking and the autopilot find the root by the tag";
  auto* rb = car.getComponent<RigidBody>();
  auto* vc = car.getComponent<VehicleController>();
  ASSERT_NE(rb, nullptr);
  ASSERT_NE(vc, nullptr);
  EXPECT_NE(car.getComponent<game::LevelController>(), nullptr);
  EXPECT_NE(car.getComponent<game::CarPosition>(), nullptr);
  EXPECT_FLOAT_EQ(vc->topSpeed, float(content::cars::car(carNo).baseTopSpeed));
  EXPECT_FLOAT_EQ(rb->mass(), content::cars::car(carNo).mass);

  // The solid shapes hang below "Colliders" and move with the car's body.
  GameObject* cols = car.findChild("Colliders");
  ASSERT_NE(cols, nullptr);
  std::vector<BoxCollider*> boxes = cols->getComponentsInChildren<BoxCollider>();
  // Without at least one box the loop below would pass without checking anything.
  ASSERT_GE(boxes.size(), 1u);
  for (auto* b : boxes) {
    EXPECT_EQ(b->attachedRigidbody(), rb);
    EXPECT_FALSE(b->isTrigger);
    EXPECT_EQ(b->gameObject().parent(), cols) << "a collider's parent object is the one named Colliders";
  }
  // This looks for every kind of collider in the car, not just boxes, so a shape hung under a
  // wheel or the flame fails here.
  for (auto* c : car.getComponentsInChildren<Collider>(true))
    EXPECT_EQ(c->gameObject().parent(), cols) << c->gameObject().name() << ": only the Colliders hold shapes";

  // The nitrous flame: a child the car shows on request, hidden before the first frame.
  auto* au = car.getComponent<game::audios>();
  ASSERT_NE(au, nullptr);
  ASSERT_TRUE(au->NOS.live());
  EXPECT_EQ(au->NOS->name(), "NOS");
  EXPECT_EQ(au->NOS->parent(), &car);
  EXPECT_NE(au->NOS->getComponent<ParticleEffect>(), nullptr);
  // The flame's active flag is read only after this step, so the check is about a car that has
  // been through one update.
  w.step(1.0 / 60);
  EXPECT_FALSE(au->NOS->activeSelf());

  // The pickup it drops: a small trigger that opponents recognise.
  ASSERT_TRUE(static_cast<bool>(au->Pickup));
  GameObject& pick = w.instantiate(au->Pickup);
  EXPECT_EQ(pick.tag(), "Nospicker");
  auto* trig = pick.getComponentInChildren<SphereCollider>();
  ASSERT_NE(trig, nullptr);
  EXPECT_TRUE(trig->isTrigger);
  EXPECT_LE(trig->radius, 3.0f);

  auto* lc = car.getComponent<game::LevelController>();
  EXPECT_GT(lc->ForceValues.z, 0);
  EXPECT_GT(lc->ForceRotationValues.y, 0);
  EXPECT_EQ(lc->defaultspeed(), content::cars::car(carNo).baseTopSpeed);
}

INSTANTIATE_TEST_SUITE_P(AllCars, PlayerCar, ::testing::Range(0, 15));

TEST(PlayerCars, FifteenDistinctCars) {
  ASSERT_EQ(content::cars::playerCarCount(), 15);
  World w;
  std::set<std::string> names;
  // A set drops exact duplicates, so two cars alike would leave 14 entries. The comparison is
  // exact: paints that differ by a hair still count as two. A shape entry joins the paint's
  // extents with engine force and grip, so cars of equal size pass if either of those differs.
  std::set<std::vector<float>> paints, shapes;
  for (int i = 0; i < 15; ++i) {
    // All fifteen cars share one world at the same spot, which does no harm because the world is
    // never stepped.
    GameObject& car = w.instantiate(playerCarTemplate(i));
    names.insert(car.name());
    // The search has to go deeper than the car's direct children, since the paint hangs below the
    // body.
    GameObject* paint = car.findInChildren("Paint");
    ASSERT_NE(paint, nullptr);
    auto* r = paint->getComponent<Renderer>();
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->material, nullptr);
    Color c = r->material->color();
    paints.insert({c.r, c.g, c.b});
    Vec3 e = r->localBounds.extents;
    auto* vc = car.getComponent<VehicleController>();
    shapes.insert({e.x, e.y, e.z, vc->engineForce, vc->grip});
  }
  EXPECT_EQ(names.size(), 15u);
  EXPECT_EQ(paints.size(), 15u) << "every car its own colour";
  EXPECT_EQ(shapes.size(), 15u) << "every car its own proportions and handling";
}

TEST(PlayerCars, AnUnknownCarNumberGivesTheFirstCarWithAnError) {
  World w;
  log::clear();
  // 15 is the first number past the end of the range 0 to 14, and -1 below is the last one before
  // it.
  GameObject& car = w.instantiate(playerCarTemplate(15));
  EXPECT_EQ(car.name(), content::cars::car(0).objectName);
  EXPECT_TRUE(log::contains("No player car 15"));
  // Clearing the log again keeps the first message from being taken for the second.
  log::clear();
  EXPECT_EQ(w.instantiate(playerCarTemplate(-1)).name(), content::cars::car(0).objectName);
  EXPECT_TRUE(log::contains("No player car -1"));
}

TEST(PlayerCars, SettleOnTheirWheels) {
  for (int carNo : {0, 7, 14}) {
    World w;
    flatGround(w);
    GameObject& car = w.instantiate(playerCarTemplate(carNo), {0, 0.9f, 0}, Quat(1, 0, 0, 0));
    // Two seconds for the car to drop from its start height and for the springs to calm down.
    for (int i = 0; i < 100; ++i) w.step(kStep);
    auto* vc = car.getComponent<VehicleController>();
    EXPECT_EQ(vc->wheelsOnGround(), 4) << "car " << carNo;
    // An up vector with y of 0.999 leans about 2.6 degrees from the vertical.
    EXPECT_GT(car.transform().up().y, 0.999f) << "car " << carNo;
    // The body rides on its springs, clear of the ground.
    for (auto* b : car.findChild("Colliders")->getComponentsInChildren<BoxCollider>()) {
      // Half the height is taken off the box's centre in its own space, and the resulting middle
      // of the bottom face is then turned into a world position. With the car level, as checked
      // above, that is close to the box's lowest point.
      float bottom = b->gameObject().transform().transformPoint(b->center - Vec3(0, b->size.y / 2, 0)).y;
      EXPECT_GT(bottom, 0.1f) << "car " << carNo << " " << b->gameObject().name();
    }
    // At rest: it no longer moves.
    Vec3 before = car.transform().position();
    // Half a second more; a drift under 0.002 in that time is a mean speed below 0.004 per second.
    for (int i = 0; i < 25; ++i) w.step(kStep);
    EXPECT_LT(glm::length(car.transform().position() - before), 0.002f) << "car " << carNo;
  }
}

// Flat out on a long straight: each car reaches its own top speed, and a car further up the
// range gets to 100 km/h no later than the one before it.
TEST(PlayerCars, FasterCarsAreFaster) {
  // 1e9 stands for "not reached yet". A car that never gets to 100 keeps it and fails against a
  // faster predecessor below, and if no car gets there the last check fails, as 1e9 is not below
  // 0.8e9.
  std::vector<double> to100(15, 1e9);
  for (int carNo = 0; carNo < 15; ++carNo) {
    World w;
    flatGround(w);
    GameObject& car = w.instantiate(playerCarTemplate(carNo), {0, 0.9f, -5800}, Quat(1, 0, 0, 0));
    auto* vc = car.getComponent<VehicleController>();
    // One second to settle before the throttle opens, so the drop onto the wheels is not part of
    // the timing.
    for (int i = 0; i < 50; ++i) w.step(kStep);
    vc->throttleInput = 1;
    float fastest = 0;
    double t0 = w.time().time;
    // 3500 steps, or 70 seconds. From z = -5800 there are 11800 metres of ground ahead, so a car
    // would have to average about 600 km/h to run off the end.
    for (int i = 0; i < int(70 / kStep); ++i) {
      w.step(kStep);
      fastest = std::max(fastest, vc->currentSpeed);
      // The test against 1e8 lets only the first crossing of 100 be stored; later steps above 100
      // leave the time alone.
      if (vc->currentSpeed >= 100 && to100[std::size_t(carNo)] > 1e8) to100[std::size_t(carNo)] = w.time().time - t0;
    }
    float top = float(content::cars::car(carNo).baseTopSpeed);
    // The peak must come within 3 percent below and 1 percent above the catalogue figure: for a
    // top speed of 200, between 194 and 202.
    EXPECT_GT(fastest, top * 0.97f) << "car " << carNo;
    EXPECT_LE(fastest, top * 1.01f) << "car " << carNo;
    EXPECT_NEAR(car.transform().position().x, 0, 1.0f) << "car " << carNo << " runs straight";
  }
  // Times come in steps of 0.02 s, so the slack of 0.05 s forgives a neighbour two steps slower.
  for (int carNo = 1; carNo < 15; ++carNo)
    EXPECT_LE(to100[std::size_t(carNo)], to100[std::size_t(carNo - 1)] + 0.05) << "car " << carNo;
  // The slack above could add up from car to car, so the two ends are compared as well: if car 0
  // needs 10 s, car 14 must need less than 8.
  EXPECT_LT(to100[14], to100[0] * 0.8) << "the fastest car pulls away clearly quicker";
}

}  // namespace
