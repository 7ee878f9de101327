// What the player sees of the content: the cars' looks, the opponents' paints, the tracks'
// drawn meshes and the ride's light.
#include <gtest/gtest.h>

#include <cmath>

#include "content/cars/CarBodies.h"
#include "content/cars/CarCatalog.h"
#include "content/cars/PlayerCars.h"
#include "content/environments/Daylight.h"
#include "content/environments/Track.h"
#include "content/environments/TrackLook.h"
#include "content/opponents/RaceField.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/vehicles/VehicleController.h"

namespace content {
namespace {

using engine::Color;

// Straight-line distance between two colours over red, green and blue; the conversion to Vec3
// drops alpha. A difference of 0.2 in each of the three channels gives about 0.35, which passes
// the 0.3 used below, while 0.17 in each gives about 0.29 and fails.
float distance(Color a, Color b) { return glm::length(engine::Vec3(a) - engine::Vec3(b)); }

TEST(OpponentPaints, NoPlayerCarSharesAnOpponentsColour) {
  for (int i = 0; i < 5; ++i)
    for (const cars::CarInfo& c : cars::catalog())
      EXPECT_GT(distance(opponents::opponentPaint(i), c.body), 0.3f) << "opponent " << i << " and " << c.displayName;
  // Starting j at i + 1 takes each of the ten pairs once and keeps a paint from being compared
  // with itself, which would give 0.
  for (int i = 0; i < 5; ++i)
    for (int j = i + 1; j < 5; ++j) EXPECT_GT(distance(opponents::opponentPaint(i), opponents::opponentPaint(j)), 0.3f);
}

class CarLook : public ::testing::TestWithParam<int> {};

TEST_P(CarLook, ABodyOfItsStyleInItsPaintOnFourTurningWheels) {
  const int n = GetParam();
  engine::World w;
  // The world is never stepped here, so the checks see the car just as instantiated, before any
  // physics moves it.
  engine::GameObject& car = w.instantiate(cars::playerCarTemplate(n));
  engine::GameObject* body = car.findChild("Body");
  ASSERT_NE(body, nullptr);
  auto* paint = body->findChild("Paint")->getComponent<engine::Renderer>();
  ASSERT_NE(paint, nullptr);
  EXPECT_TRUE(engine::isCarBody(paint->model)) << static_cast<int>(paint->model);
  EXPECT_EQ(paint->material->color(), cars::car(n).body);
  const cars::CarShape s = cars::carShape(n);
  EXPECT_NEAR(paint->localBounds.size().z, s.length, 1e-4);
  auto* vc = car.getComponent<engine::VehicleController>();
  // Fatal on purpose: the checks after the loop index wheel 0.
  ASSERT_EQ(vc->wheelModels.size(), 4u);
  for (const auto& wheel : vc->wheelModels) {
    ASSERT_TRUE(wheel.live());
    EXPECT_EQ(wheel->getComponent<engine::Renderer>()->model, engine::ModelKind::Wheel);
  }
  // The order of wheelModels matters: index 0 must be ahead of the car's origin (positive z) and
  // to its left (negative x).
  EXPECT_GT(vc->wheelModels[0]->transform().localPosition().z, 0) << "front left first";
  EXPECT_LT(vc->wheelModels[0]->transform().localPosition().x, 0);
}

// Range leaves out its end, so the last car tested is kCarCount - 1.
INSTANTIATE_TEST_SUITE_P(Cars, CarLook, ::testing::Range(0, cars::kCarCount));

TEST(CarLook, ACarOnShowStandsOnItsWheels) {
  engine::World w;
  engine::GameObject& car = w.createObject("OnShow");
  cars::CarLook look = cars::buildCarLook(w, car, 9, cars::car(9).body, true);
  const auto* wheel = look.wheels[0]->getComponent<engine::Renderer>();
  EXPECT_NEAR(wheel->bounds().min().y, 0, 1e-3) << "its tyres touch the floor under the car's origin";
}

TEST(TrackLook, EachTrackHasItsRoadBarriersAndBanks) {
  for (int layout = 0; layout < 4; ++layout) {
    const environments::TrackLook& look = environments::trackLook(layout);
    const environments::Track& t = environments::track(layout);
    for (const engine::MeshPtr& m : {look.road, look.barriers, look.embankment}) {
      ASSERT_TRUE(m);
      EXPECT_TRUE(m->valid()) << layout;
      EXPECT_GT(m->triangles(), 100) << layout;
    }
    // The road's texture coordinates: metres across (to the walls) and along the whole loop.
    float across = 0, along = 0;
    // The u coordinate is signed, negative on one side of the centre line, so its size is taken; v
    // grows along the loop, so its maximum is the full length.
    for (engine::Vec2 uv : look.road->uvs) across = std::max(across, std::abs(uv.x)), along = std::max(along, uv.y);
    EXPECT_NEAR(across, t.wallOffset(), 1e-3) << layout;
    EXPECT_NEAR(along, t.length(), 1e-2) << layout;
    // The surface lies on the centre line's height everywhere.
    for (std::size_t i = 0; i < look.road->positions.size(); i += 97) {
      float s = 0;
      // Fills s with the distance along the track nearest this vertex, which pointAt then turns
      // into the centre line's height there.
      t.distanceToCentre(look.road->positions[i], &s);
      EXPECT_NEAR(look.road->positions[i].y, t.pointAt(s).y, 0.3f) << layout;
    }
  }
}

TEST(Daylight, TheSunStandsByTheTimeOfDay) {
  const auto& morning = environments::daylight(0);
  const auto& noon = environments::daylight(1);
  const auto& evening = environments::daylight(2);
  EXPECT_GT(noon.elevation, morning.elevation);
  EXPECT_GT(noon.elevation, evening.elevation);
  // Red minus blue measures warmth: a sun of 1.0 red and 0.6 blue scores 0.4, a white one 0.
  EXPECT_GT(evening.sun.r - evening.sun.b, noon.sun.r - noon.sun.b) << "a redder evening sun";
  // Compares addresses, so the fallback must return the noon entry itself, not an equal copy.
  EXPECT_EQ(&environments::daylight(7), &noon) << "an unknown time of day is noon";
  engine::World w;
  engine::GameObject& sun = environments::addSun(w, 2);
  EXPECT_LT(sun.transform().forward().y, 0) << "it shines down";
  // The forward vector has unit length, so its downward part is the sine of the elevation: at 30
  // degrees y is -0.5, and asin(0.5) gives 30 back.
  EXPECT_NEAR(std::asin(-sun.transform().forward().y) * engine::kRad2Deg, evening.elevation, 0.01f);
}

}  // namespace
}  // namespace content
