// Cars on the raycast-wheel vehicle model, the computer driver, walkers and the autopilot.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/automation/Commands.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicles/ComputerDriver.h"
#include "engine/vehicles/PathFollowers.h"
#include "engine/vehicles/PedalInput.h"
#include "engine/vehicles/VehicleAudio.h"
#include "engine/vehicles/VehicleController.h"
#include "engine/vehicles/WaypointContainer.h"

using namespace engine;

namespace {

// Seconds per simulated step, 50 steps to the second. The loops and run() turn their durations
// into step counts with it.
constexpr double kFrame = 0.02;

// Speeds are in km/h, as is currentSpeed. The defaults are the middle one of the three cars in the
// top speed test.
struct CarSpec {
  float topSpeed = 140;
  float mass = 1200;
  float engineForce = 7000;
};

// Assembles the whole car inside one build() call and returns it. The wheels are rays of the
// controller, so no wheel objects are needed to drive.
GameObject& makeCar(World& w, Vec3 pos, float yawDeg = 0, CarSpec spec = {}) {
  GameObject* root = nullptr;
  w.build([&] {
    root = &w.createObject("Car");
    root->transform().setPosition(pos);
    // With a yaw of 0 the car faces +z and has +x on its right, which the checks on position and
    // heading rely on.
    root->transform().setRotation(glm::angleAxis(yawDeg * kDeg2Rad, Vec3(0, 1, 0)));
    root->addComponent<RigidBody>();
    auto& vc = root->addComponent<VehicleController>();
    vc.topSpeed = spec.topSpeed;
    vc.mass = spec.mass;
    vc.engineForce = spec.engineForce;
    auto& cols = w.createObject("Colliders", root);
    auto& box = cols.addComponent<BoxCollider>();
    // Half the height of 0.7 equals the centre's height of 0.35, so the body's underside is level
    // with the root. Cars placed at y = 0.6 thus start with their body 0.6 above the ground.
    box.size = {1.8f, 0.7f, 4.2f};
    box.center = {0, 0.35f, 0};
  });
  return *root;
}

void flatGround(World& w, float size = 4000) {
  auto& g = w.createObject("Ground");
  // The slab is 1 thick and centred half a unit down, which puts its upper face at exactly y = 0.
  g.transform().setPosition({0, -0.5f, 0});
  g.addComponent<BoxCollider>().size = {size, 1, size};
}

void run(World& w, double seconds) {
  // Rounded and not cut off, so that a quotient a hair below a whole number does not lose a step:
  // 0.1 s is 5 steps.
  int n = int(std::lround(seconds / kFrame));
  for (int i = 0; i < n; ++i) w.step(kFrame);
}

// ---------------- driving ----------------

class VehicleTopSpeed : public ::testing::TestWithParam<CarSpec> {};

TEST_P(VehicleTopSpeed, ReachesItsTopSpeedOnAStraightAndNoMore) {
  World w;
  flatGround(w);
  // Starts far back because the ground ends at z = 2000: the fastest car, at 200 km/h or 55.6 m/s,
  // covers at most about 2200 m in 40 s.
  auto& car = makeCar(w, {0, 0.6f, -1500}, 0, GetParam());
  auto* vc = car.getComponent<VehicleController>();
  // Lets the car drop and settle on its wheels before it is asked to drive.
  run(w, 1);
  vc->throttleInput = 1;
  float fastest = 0;
  for (int i = 0; i < int(40 / kFrame); ++i) {
    w.step(kFrame);
    // The peak is kept over the whole run, so going briefly past the top speed and falling back is
    // caught too. The final speed alone would hide it.
    fastest = std::max(fastest, vc->currentSpeed);
  }
  float top = GetParam().topSpeed;
  EXPECT_GT(vc->currentSpeed, top * 0.97f);
  EXPECT_LE(fastest, top * 1.005f);
  // An upward axis of 0.99 allows a lean of about 8 degrees.
  EXPECT_GT(car.transform().up().y, 0.99f);
  EXPECT_NEAR(car.transform().position().x, 0, 1.0f) << "runs straight";
  EXPECT_EQ(vc->wheelsOnGround(), 4);
}

// Values in the order top speed, mass and engine force: light and weak, middling, heavy and
// strong.
INSTANTIATE_TEST_SUITE_P(Vehicle, VehicleTopSpeed,
                         ::testing::Values(CarSpec{90, 900, 5000}, CarSpec{140, 1200, 7000},
                                           CarSpec{200, 1500, 11000}));

TEST(VehicleDriving, BrakesToAStopAndSteersLessAtSpeed) {
  World w;
  flatGround(w);
  auto& car = makeCar(w, {0, 0.6f, 0});
  auto* vc = car.getComponent<VehicleController>();
  // The loop that follows also stops after 30 s of simulated time, so a car that cannot reach 100
  // km/h fails the assertion below instead of running forever.
  vc->throttleInput = 1;
  while (vc->currentSpeed < 100 && w.time().time < 30) w.step(kFrame);
  ASSERT_GE(vc->currentSpeed, 100);
  vc->steerInput = 0.0f;
  vc->throttleInput = 0;
  vc->brakeInput = 1;
  // Stopping within 80 m from 27.8 m/s takes a mean deceleration of at least 27.8 * 27.8 / (2 *
  // 80) = 4.8 m/s2.
  float z0 = car.transform().position().z;
  run(w, 6);
  // The absolute value also rules out that a brake held down for 6 s ends in driving backwards.
  EXPECT_LT(std::abs(vc->currentSpeed), 1.0f);
  // 100 km/h = 27.8 m/s; good brakes stop in well under 80 m.
  EXPECT_LT(car.transform().position().z - z0, 80.0f);
  EXPECT_GT(car.transform().up().y, 0.99f);
}

TEST(VehicleDriving, FullLockCornerDoesNotRollTheCar) {
  World w;
  flatGround(w);
  auto& car = makeCar(w, {0, 0.6f, 0});
  auto* vc = car.getComponent<VehicleController>();
  vc->throttleInput = 1;
  while (vc->currentSpeed < 70 && w.time().time < 30) w.step(kFrame);
  // Full lock is applied in one step at 70 km/h, the harshest way to start the corner, and some
  // throttle is kept on so that the car goes on circling.
  vc->steerInput = 1;
  vc->throttleInput = 0.6f;
  // Extremes over the whole corner, since a brief tip or half a circle would not show in the final
  // pose. minForwardX gathers the lowest forward().z; it starts at 1 because the car set off along
  // +z.
  float lowestUp = 1, furthest = 0, minForwardX = 1;
  Vec3 start = car.transform().position();
  for (int i = 0; i < int(6 / kFrame); ++i) {
    w.step(kFrame);
    lowestUp = std::min(lowestUp, car.transform().up().y);
    furthest = std::max(furthest, glm::length(car.transform().position() - start));
    minForwardX = std::min(minForwardX, car.transform().forward().z);
  }
  // 0.9 allows a lean of about 26 degrees at the worst moment.
  EXPECT_GT(lowestUp, 0.9f) << "the car leans but stays on its wheels";
  EXPECT_EQ(vc->wheelsOnGround(), 4);
  // It went round in a circle of sensible size: it turned back on itself and travelled.
  EXPECT_GT(furthest, 15.0f);
  // The greatest distance from the start is roughly the circle's diameter. The lower bound rejects
  // a car that spins on the spot, the upper one a car that slides straight on.
  EXPECT_LT(furthest, 80.0f);
  EXPECT_LT(minForwardX, -0.9f) << "it came to head the other way";
}

TEST(VehicleDriving, SteeringRightTurnsTowardTheCarsRight) {
  World w;
  flatGround(w);
  auto& car = makeCar(w, {0, 0.6f, 0});
  auto* vc = car.getComponent<VehicleController>();
  vc->throttleInput = 0.5f;
  vc->steerInput = 1;
  run(w, 3);
  // Facing +z, the car has +x on its right. Both where it went and where it points are checked, so
  // a sideways slide alone would not pass.
  EXPECT_GT(car.transform().position().x, 1.0f);
  EXPECT_GT(car.transform().forward().x, 0.2f);
}

TEST(VehicleDriving, PlayerInputFlagGatesKeysAndPedals) {
  World w;
  flatGround(w);
  auto& car = makeCar(w, {0, 0.6f, 0});
  auto* vc = car.getComponent<VehicleController>();
  auto& gasButton = w.createObject("GasButton");
  auto& gas = gasButton.addComponent<PedalInput>();
  // The pedal is an object of its own with no link to the car.
  gas.pedal = Pedal::Gas;
  run(w, 0.5);
  // The key goes down while the player is locked out and stays down, so the car sets off as soon
  // as playerInput is turned on, without a new press.
  w.input().keyDown(Key::Up);
  run(w, 2);
  EXPECT_LT(std::abs(car.transform().position().z), 0.1f) << "locked while playerInput is off";
  vc->playerInput = true;
  run(w, 2);
  float afterKeys = car.transform().position().z;
  EXPECT_GT(afterKeys, 3.0f);
  w.input().keyUp(Key::Up);
  gas.pressed = true;  // the on-screen gas pedal alone drives too
  // Taken after the key is released, so the gain of more than 5 km/h in the next second has to
  // come from the pedal.
  float v0 = vc->currentSpeed;
  run(w, 1);
  EXPECT_GT(vc->currentSpeed, v0 + 5);
  gas.pressed = false;
  w.input().keyDown(Key::Space);
  run(w, 0.1);
  // The handbrake input goes to its full value within five frames.
  EXPECT_EQ(vc->handbrakeInput, 1.0f);
}

TEST(VehicleDriving, TheGamepadsTriggersStickAndBumpersDriveThePlayersCar) {
  World w;
  flatGround(w);
  auto& car = makeCar(w, {0, 0.6f, 0});
  auto* vc = car.getComponent<VehicleController>();
  vc->playerInput = true;
  run(w, 0.5);
  w.input().gamepadAxis(GamepadAxis::RightTrigger, 1);
  run(w, 2);
  // A fully drawn trigger arrives as exactly 1, with nothing lost to a dead zone or to smoothing.
  EXPECT_EQ(vc->throttleInput, 1.0f);
  EXPECT_GT(vc->currentSpeed, 20);
  w.input().gamepadAxis(GamepadAxis::LeftX, -1);
  run(w, 0.1);
  EXPECT_EQ(vc->steerInput, -1.0f);
  // Both triggers feed throttleInput, so the right one is let go first; the -1 below can then come
  // from nothing but the left.
  w.input().gamepadAxis(GamepadAxis::RightTrigger, 0);
  w.input().gamepadAxis(GamepadAxis::LeftTrigger, 1);
  w.input().gamepadButton(GamepadButton::RightBumper, true);
  run(w, 0.1);
  EXPECT_EQ(vc->throttleInput, -1.0f) << "the left trigger brakes";
  EXPECT_EQ(vc->handbrakeInput, 1.0f);
}

// ---------------- the car's sound ----------------

struct SoundedCar {
  VehicleController* vc;
  VehicleAudio* sound;
  AudioSource *engine, *tyres, *effects;
};

SoundedCar soundedCar(World& w) {
  auto& car = makeCar(w, {0, 0.6f, 0});
  SoundedCar c{car.getComponent<VehicleController>(), nullptr, nullptr, nullptr, nullptr};
  // The car is already built; this second build() hangs three sources under it and then wires them
  // to the sound component.
  w.build([&] {
    auto src = [&](const char* name, const AudioClip* clip) {
      auto& s = w.createObject(name, &car).addComponent<AudioSource>();
      // Kept silent at the start, so a source heard later was started by VehicleAudio.
      s.playOnAwake = false;
      s.clip = clip;
      return &s;
    };
    c.engine = src("EngineSound", audio::addClip("t-engine", 1));
    c.tyres = src("TyreSound", audio::addClip("t-tyres", 1));
    // No clip of its own: the one-shots played on it bring theirs.
    c.effects = src("CarEffects", nullptr);
    c.sound = &car.addComponent<VehicleAudio>();
    c.sound->engineSource = c.engine;
    c.sound->tyreSource = c.tyres;
    c.sound->effectSource = c.effects;
    c.sound->nitrousClip = audio::addClip("t-nitrous", 1);
    c.sound->hitClip = audio::addClip("t-hit", 0.5);
    c.sound->pickupClip = audio::addClip("t-pickup", 0.5);
    // Triggers are recognised as pickups by their object's tag.
    c.sound->pickupTags = {"Nospicker"};
  });
  return c;
}

TEST(VehicleSound, TheEngineNoteClimbsWithSpeedAndTheTyresSquealOnALockedHandbrake) {
  World w;
  flatGround(w);
  SoundedCar c = soundedCar(w);
  run(w, 1);
  EXPECT_TRUE(c.engine->clipPlaying());
  EXPECT_TRUE(c.engine->loop);
  // Read after a second of standing still, and used as the floor for the first comparison in the
  // loop.
  const float idle = c.engine->pitch;
  EXPECT_NEAR(idle, c.sound->idlePitch, 0.01f);
  c.vc->throttleInput = 1;
  float last = idle;
  for (int second = 0; second < 5; ++second) {
    run(w, 1);
    // Compared second by second, so a note that stalls or drops on the way up fails even if it
    // ends higher.
    EXPECT_GT(c.engine->pitch, last) << "after " << second + 1 << " s of throttle";
    last = c.engine->pitch;
  }
  // Checked before the handbrake: hard acceleration in a straight line does not make the tyres
  // squeal.
  EXPECT_FALSE(c.tyres->clipPlaying());
  c.vc->throttleInput = 0;
  c.vc->handbrakeInput = 1;
  // Short on purpose, so that the car is still moving with its wheels locked when the sound is
  // checked.
  run(w, 0.3);
  EXPECT_TRUE(c.tyres->clipPlaying());
  EXPECT_GT(c.tyres->volume, 0.1f);
}

TEST(VehicleSound, NitrousHardHitsAndPickupsEachPlayTheirOneShot) {
  World w;
  flatGround(w);
  SoundedCar c = soundedCar(w);
  run(w, 0.2);
  // Names in the order the shots were started. The nitrous clip lasts 1 s and about 0.1 s passes
  // after it starts, so it is still listed at the end.
  auto shots = [&] {
    std::vector<std::string> names;
    for (const auto& o : c.effects->oneShots()) names.push_back(o.clip->name);
    return names;
  };
  // The flag stays on for the five frames that follow, yet one shot is listed: the sound belongs
  // to the change and not to the state.
  c.vc->exhaustEffect = true;
  run(w, 0.1);
  EXPECT_EQ(shots(), (std::vector<std::string>{"t-nitrous"})) << "once, as the flames come on";
  Collision soft, hard;
  // Closing speeds of 1 and 12 lie on either side of what counts as a hard hit.
  soft.relativeVelocity = Vec3(1, 0, 0);
  hard.relativeVelocity = Vec3(0, 0, 12);
  // The component's hooks are called directly, so no simulated time passes between the hits and no
  // real crash has to be staged.
  c.sound->onCollisionEnter(soft);
  c.sound->onCollisionEnter(hard);
  c.sound->onCollisionEnter(hard);  // the same instant: one hit heard
  EXPECT_EQ(shots(), (std::vector<std::string>{"t-nitrous", "t-hit"}));
  auto& pickup = w.createObject("NosPickup");
  pickup.setTag("Nospicker");
  auto& trigger = pickup.addComponent<SphereCollider>();
  auto& wall = w.createObject("Wall").addComponent<BoxCollider>();
  // A trigger call from an object without the pickup tag comes first and must add nothing.
  c.sound->onTriggerEnter(wall);
  c.sound->onTriggerEnter(trigger);
  EXPECT_EQ(shots(), (std::vector<std::string>{"t-nitrous", "t-hit", "t-pickup"}));
}

TEST(VehicleDriving, ResetPutsAnUpturnedCarBackOnItsWheels) {
  World w;
  flatGround(w);
  auto& car = makeCar(w, {0, 0.6f, 0}, 30);
  auto* vc = car.getComponent<VehicleController>();
  car.transform().setPosition({5, 1.5f, 5});
  // The yaw of 30 degrees is applied first and the half turn about z after it, so the car hangs
  // upside down but keeps a heading of its own.
  car.transform().setRotation(glm::angleAxis(kPi, Vec3(0, 0, 1)) * glm::angleAxis(30 * kDeg2Rad, Vec3(0, 1, 0)));
  run(w, 2);
  // Without these two checks a car that had landed on its wheels by itself would let reset() pass
  // for nothing.
  ASSERT_LT(car.transform().up().y, -0.9f) << "lying on its roof";
  ASSERT_EQ(vc->wheelsOnGround(), 0);
  // The position is checked against 5, 5, where the car lies, and not against the origin where it
  // was made: reset() turns it over on the spot.
  vc->reset();
  run(w, 1.5);
  EXPECT_GT(car.transform().up().y, 0.99f);
  EXPECT_EQ(vc->wheelsOnGround(), 4);
  EXPECT_NEAR(car.transform().position().x, 5, 0.2f);
  EXPECT_NEAR(car.transform().position().z, 5, 0.2f);
  Vec3 before = car.transform().position();
  vc->throttleInput = 1;
  run(w, 3);
  // Standing upright is not enough; the wheels must carry and push the car again.
  EXPECT_GT(glm::length(car.transform().position() - before), 8.0f) << "drives off after the reset";
}

// A car whose rotation constraints the game changed (a heading lock, a yaw zone) and that then
// stands still for a while must still drive off when its driver accelerates.
class VehicleConstrained : public ::testing::TestWithParam<RigidbodyConstraints> {};

TEST_P(VehicleConstrained, StandingStillAfterAConstraintChangeItStillDrivesOff) {
  World w;
  flatGround(w);
  auto& car = makeCar(w, {0, 0.6f, 0});
  auto* vc = car.getComponent<VehicleController>();
  run(w, 1);
  // Changed from outside while the controller is running, after the car has settled.
  car.getComponent<RigidBody>()->setConstraints(GetParam());
  run(w, 5);  // well past the time a body at rest takes to fall asleep
  // Makes sure that the car really stands still, since the point is to wake a resting body.
  ASSERT_LT(std::abs(vc->currentSpeed), 0.5f);
  Vec3 before = car.transform().position();
  // From a standstill a negative throttle drives backwards, and currentSpeed then counts below
  // zero.
  vc->throttleInput = -1;  // reverse
  run(w, 3);
  EXPECT_GT(glm::length(car.transform().position() - before), 5.0f);
  EXPECT_LT(vc->currentSpeed, -5.0f);
}

// None is in the list too, so that setting the constraints without freezing anything is covered as
// well.
INSTANTIATE_TEST_SUITE_P(Vehicle, VehicleConstrained,
                         ::testing::Values(RigidbodyConstraints::FreezeRotation, RigidbodyConstraints::FreezeRotationY,
                                           RigidbodyConstraints::None));

// ---------------- a parked car that goes ----------------

// An opponent stopped at its stop line: its controller is disabled while the car stays shown,
// so its step hooks keep the brakes on. When the car then goes (destroyed, or with its scene)
// the controller gets no onDisable on the way out, and the physics must never call it again.
struct ParkedCarGoes {
  // Becomes the last part of the test's name, so it consists of letters, digits and underscores,
  // as gtest demands.
  const char* name;
  // True loads the scene again, which replaces both cars; false destroys the parked one alone.
  bool reloadScene;
};

class VehicleParkedCar : public ::testing::TestWithParam<ParkedCarGoes> {};

TEST_P(VehicleParkedCar, ADisabledControllerThatGoesIsNeverCalledAgain) {
  World w;
  // The function runs at each load and makes new cars in the world it is given, so pointers from
  // before a reload are not valid after it.
  w.scenes().add("Ride", [](World& sw) {
    flatGround(sw);
    makeCar(sw, {-5, 0.6f, 0}).setName("Parked");
    makeCar(sw, {5, 0.6f, 0}).setName("Runner");
  });
  ASSERT_TRUE(w.loadScene("Ride"));
  w.step(kFrame);
  auto* parked = w.find("Parked")->getComponent<VehicleController>();
  // The throttle stays at 1 from here on. When the controller is disabled, the car has to stop in
  // spite of it.
  parked->throttleInput = 1;
  run(w, 1);
  ASSERT_GT(parked->currentSpeed, 5);
  parked->setEnabled(false);
  run(w, 3);
  EXPECT_LT(std::abs(parked->currentSpeed), 1.0f) << "a disabled controller on a shown car brakes it to a halt";

  if (GetParam().reloadScene)
    w.loadScene("Ride");
  else
    w.destroy(w.find("Parked"));
  // `parked` points to a component that is gone after this step and must not be used below.
  w.step(kFrame);  // the car goes at the end of this frame
  // Looked up again by name, because after a reload this is a different object from the one made
  // first.
  auto* runner = w.find("Runner")->getComponent<VehicleController>();
  runner->throttleInput = 1;
  run(w, 2);
  // A reload brings a new car of that name, while after the destruction there is none to find.
  EXPECT_EQ(w.find("Parked") != nullptr, GetParam().reloadScene);
  EXPECT_GT(runner->currentSpeed, 20) << "the other cars' step hooks still run";
}

INSTANTIATE_TEST_SUITE_P(Vehicle, VehicleParkedCar,
                         ::testing::Values(ParkedCarGoes{"destroyed", false},
                                           ParkedCarGoes{"scene_loaded_again", true}),
                         [](const auto& i) { return std::string(i.param.name); });

// ---------------- the computer driver on a closed track ----------------

// A flat stadium loop: two 120 m straights joined by half circles of radius 40 m, 12 m wide.
struct Track {
  // A closed loop: the last point joins the first. Neighbours must not coincide, because
  // distanceFromCentre() divides by the squared length between them.
  std::vector<Vec3> centre;  // every ~2 m
  float halfWidth = 6;

  // Goes up the straight at x = 40, round the far half circle, down at x = -40 and round the near
  // one. Each piece stops short of its end, which the next piece supplies as its first point. That
  // gives 60 + 63 + 60 + 63 = 246 points, and 40 * pi / 63 = 1.995 m between those on the bends.
  Track() {
    const float r = 40, straight = 120;
    for (float z = -straight / 2; z < straight / 2; z += 2) centre.push_back({r, 0, z});
    for (int i = 0; i < 63; ++i) {
      float a = kPi * float(i) / 63;
      centre.push_back({r * std::cos(a), 0, straight / 2 + r * std::sin(a)});
    }
    for (float z = straight / 2; z > -straight / 2; z -= 2) centre.push_back({-r, 0, z});
    for (int i = 0; i < 63; ++i) {
      float a = kPi + kPi * float(i) / 63;
      centre.push_back({r * std::cos(a), 0, -straight / 2 + r * std::sin(a)});
    }
  }

  // The distance to the nearest piece of the centre line, not to the nearest point, which could be
  // 1 m off along the road. Height is dropped, so bouncing on the springs does not count.
  float distanceFromCentre(Vec3 p) const {
    float best = 1e9f;
    for (std::size_t i = 0; i < centre.size(); ++i) {
      Vec3 a = centre[i], b = centre[(i + 1) % centre.size()];
      Vec3 ab = b - a, ap = Vec3(p.x, 0, p.z) - a;
      // The share of the way from a to b at which p lies nearest, held to 0..1 so that the result
      // stays on this piece and not on its extension.
      float t = std::clamp(glm::dot(ap, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
      best = std::min(best, glm::length(ap - ab * t));
    }
    return best;
  }

  // Lays the road as one band of triangles and sets waypoints along its middle. The band is 8 m
  // wide to each side, so a car that strays past halfWidth still has ground under it and is
  // measured instead of falling.
  void build(World& w) const {
    auto& road = w.createObject("Road");
    auto& mesh = road.addComponent<MeshCollider>();
    std::size_t n = centre.size();
    for (std::size_t i = 0; i < n; ++i) {
      // The direction comes from the neighbours on both sides, which keeps the edges even through
      // the bends. Adding n before subtracting 1 keeps the unsigned index from wrapping at i = 0.
      Vec3 t = glm::normalize(centre[(i + 1) % n] - centre[(i + n - 1) % n]);
      Vec3 side = glm::normalize(glm::cross(Vec3(0, 1, 0), t)) * (halfWidth + 2);  // a 2 m verge each side
      // Two corners per point: the even index 2 * i is on the `side` edge, the odd 2 * i + 1
      // opposite. The triangles below depend on this order.
      mesh.vertices.push_back(centre[i] + side);
      mesh.vertices.push_back(centre[i] - side);
    }
    for (std::uint32_t i = 0; i < n; ++i) {
      std::uint32_t j = (i + 1) % std::uint32_t(n);
      // Two triangles between point i and the next, wound so that their normals point up; the last
      // pair joins back to the first point.
      mesh.indices.insert(mesh.indices.end(), {2 * i, 2 * i + 1, 2 * j, 2 * j, 2 * i + 1, 2 * j + 1});
    }
    auto& wps = w.createObject("Waypoints");
    wps.addComponent<WaypointContainer>();
    // Every fifth point, so about 10 m apart. They are added as children in driving order, which
    // the container uses when its own list is empty.
    for (std::size_t i = 0; i < n; i += 5) {
      auto& p = w.createObject("wp" + std::to_string(i), &wps);
      p.transform().setPosition(centre[i]);
    }
  }
};

TEST(VehicleComputerDriver, DrivesLapsOfAClosedTrackWithoutLeavingIt) {
  World w;
  Track track;
  track.build(w);
  // A small field, one behind the other on the start straight, heading along it (+z).
  std::vector<GameObject*> cars;
  for (int i = 0; i < 3; ++i) {
    CarSpec spec;
    spec.topSpeed = 130.0f + 20.0f * float(i);
    // The cars stand alternately 2.5 m left and right of the middle, 9 m apart along the road, the
    // one with the highest top speed in front.
    auto& c = makeCar(w, {40 + (i % 2 ? 2.5f : -2.5f), 0.6f, -50.0f + 9.0f * float(i)}, 0, spec);
    c.addComponent<ComputerDriver>();
    cars.push_back(&c);
  }
  float worst = 0;
  double limit = 90;
  bool allDone = false;
  // Ends as soon as the whole field has two laps, or at 90 s of simulated time, which asks for a
  // mean of about 11 m/s over 980 m.
  while (w.time().time < limit && !allDone) {
    w.step(kFrame);
    // Assumed true afresh in each frame and then withdrawn by a car that is still short of two
    // laps.
    allDone = true;
    for (auto* c : cars) {
      // Measured in each frame for each car, so one excursion anywhere fails the test even if the
      // car finds its way back.
      worst = std::max(worst, track.distanceFromCentre(c->transform().position()));
      allDone = allDone && c->getComponent<ComputerDriver>()->lapsCompleted() >= 2;
    }
  }
  EXPECT_TRUE(allDone) << "two laps each of a 490 m loop within " << limit << " s";
  EXPECT_LT(worst, track.halfWidth) << "no car left the road";
  for (auto* c : cars) {
    // Catches a car that has sunk through the road, which the flat distance above would not
    // notice.
    EXPECT_GT(c->transform().position().y, 0.2f);
    EXPECT_GT(c->transform().up().y, 0.9f);
  }
}

TEST(VehicleComputerDriver, MaxSpeedFractionCapsTheCar) {
  World w;
  flatGround(w);
  auto& wps = w.createObject("Waypoints");
  wps.addComponent<WaypointContainer>();
  // Points at z = 400 to 1600. At 75 km/h the car covers about 420 m in 20 s, so it stays on the
  // straight throughout.
  for (int i = 0; i < 4; ++i) w.createObject("p", &wps).transform().setPosition({0, 0, 400.0f * float(i + 1)});
  // Close the loop far away, so the path ahead is a long straight.
  w.createObject("back", &wps).transform().setPosition({300, 0, 800});
  auto& car = makeCar(w, {0, 0.6f, 0}, 0, CarSpec{150, 1200, 8000});
  auto& d = car.addComponent<ComputerDriver>();
  // Half of the 150 km/h top speed is 75. The bounds of 65 and 80 show that the driver comes close
  // to the cap and does not pass it by much.
  d.maxSpeedFraction = 0.5f;
  float fastest = 0;
  for (int i = 0; i < int(20 / kFrame); ++i) {
    w.step(kFrame);
    fastest = std::max(fastest, car.getComponent<VehicleController>()->currentSpeed);
  }
  EXPECT_GT(fastest, 65);
  EXPECT_LT(fastest, 80);
}

// ---------------- autopilot ----------------

TEST(VehicleAutopilot, TakesOverThePlayersCarAndGivesItBack) {
  World w;
  flatGround(w);
  auto& wps = w.createObject("Waypoints");
  wps.addComponent<WaypointContainer>();
  // The remainder gives x and the whole-number quotient gives z: (0, 0), (30, 0), (0, 30), (30,
  // 30).
  for (int i = 0; i < 4; ++i) w.createObject("p", &wps).transform().setPosition({30.0f * (i % 2), 0, 30.0f * (i / 2)});
  auto& car = makeCar(w, {0, 0.6f, 0});
  // The autopilot finds its car by this tag, and moves to another one when the tag does, as shown
  // further down.
  car.setTag("Player");
  auto* vc = car.getComponent<VehicleController>();
  vc->playerInput = true;
  const auto* cmd = automation::findCommand("autopilot");
  ASSERT_NE(cmd, nullptr);
  std::string msg;
  // An unknown word is turned down with its own result code, distinct from success.
  EXPECT_EQ((*cmd)(w, {"sideways"}, msg), automation::kMalformed);
  ASSERT_EQ((*cmd)(w, {"on"}, msg), automation::kOk);
  run(w, 2);
  auto* d = car.getComponent<ComputerDriver>();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->isActiveAndEnabled());
  // The player's keys are shut out, but this flag being on beforehand is also what told the
  // autopilot that the car was free to drive.
  EXPECT_FALSE(vc->playerInput);
  EXPECT_GT(vc->currentSpeed, 5) << "the computer drives it";
  // Game code handing the car to the player meanwhile does not stop the autopilot...
  vc->playerInput = true;
  run(w, 0.1);
  EXPECT_FALSE(vc->playerInput);
  // ...and a new player car after a scene change is covered too.
  auto& second = makeCar(w, {50, 0.6f, 0});
  // No frame runs between the two changes, so the world is not stepped with two player cars or
  // with none.
  car.setTag("Untagged");
  second.setTag("Player");
  run(w, 0.1);
  ASSERT_NE(second.getComponent<ComputerDriver>(), nullptr);
  // Its playerInput is still off, so a driver is attached but kept waiting.
  EXPECT_FALSE(second.getComponent<ComputerDriver>()->enabled()) << "the game has not handed this car over yet";
  ASSERT_EQ((*cmd)(w, {"off"}, msg), automation::kOk);
  run(w, 0.1);
  EXPECT_EQ(car.getComponent<ComputerDriver>(), nullptr) << "the driver it added is gone";
  EXPECT_EQ(second.getComponent<ComputerDriver>(), nullptr);
  // The autopilot had turned this flag off when it took over, so it has to restore it itself.
  EXPECT_TRUE(vc->playerInput) << "handed back to the player";
}

TEST(VehicleAutopilot, KeepsADriverTheCarAlreadyHad) {
  World w;
  flatGround(w);
  auto& car = makeCar(w, {0, 0.6f, 0});
  car.setTag("Player");
  auto& own = car.addComponent<ComputerDriver>();
  // The car's own driver starts out disabled. No waypoints are laid, since just its enabled state
  // is looked at.
  own.setEnabled(false);
  car.getComponent<VehicleController>()->playerInput = true;
  const auto* cmd = automation::findCommand("autopilot");
  std::string msg;
  (*cmd)(w, {"on"}, msg);
  run(w, 0.1);
  EXPECT_TRUE(own.enabled());
  (*cmd)(w, {"off"}, msg);
  run(w, 0.1);
  // The same component as before, and disabled again as it was found: the autopilot removes just
  // the drivers it added.
  EXPECT_EQ(car.getComponent<ComputerDriver>(), &own);
  EXPECT_FALSE(own.enabled());
}

TEST(VehicleAutopilot, AHeldCarStaysHeldUntilTheGameHandsItOver) {
  World w;
  flatGround(w);
  auto& wps = w.createObject("Waypoints");
  wps.addComponent<WaypointContainer>();
  for (int i = 0; i < 4; ++i) w.createObject("p", &wps).transform().setPosition({30.0f * (i % 2), 0, 30.0f * (i / 2)});
  auto& car = makeCar(w, {0, 0.6f, 0});
  car.setTag("Player");
  auto* vc = car.getComponent<VehicleController>();
  const auto* cmd = automation::findCommand("autopilot");
  std::string msg;
  ASSERT_EQ((*cmd)(w, {"on"}, msg), automation::kOk);
  // playerInput was left at its default of off, so the autopilot is on but has not been given the
  // car.
  run(w, 2);
  EXPECT_LT(std::abs(vc->currentSpeed), 1) << "before \"Go\" the car waits";
  vc->playerInput = true;  // the countdown's "Go"
  run(w, 2);
  EXPECT_GT(vc->currentSpeed, 5);
  // The flag works as a signal: the autopilot takes note that it was turned on, then turns it off
  // again.
  EXPECT_FALSE(vc->playerInput) << "the keys stay out while the autopilot drives";
}

// ---------------- walkers ----------------

TEST(VehicleWalkers, PathFollowerWalksItsPointsAtItsSpeedAndLoops) {
  World w;
  auto& o = w.createObject("Walker");
  auto& f = o.addComponent<WaypointPathFollower>();
  // The walker starts at the first point, so 1 s at speed 2 brings it halfway along the first leg.
  f.points = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}};
  f.speed = 2;
  run(w, 1);
  EXPECT_NEAR(o.transform().position().x, 2, 0.05f);
  f.speed = 0;
  run(w, 1);
  EXPECT_NEAR(o.transform().position().x, 2, 0.05f) << "speed 0 stands still";
  f.speed = 4;
  run(w, 1);  // 4 m more: to (4,0,0) and 2 m up the second leg
  EXPECT_NEAR(o.transform().position().x, 4, 0.05f);
  EXPECT_NEAR(o.transform().position().z, 2, 0.05f);
  // 0.75 s is 37.5 steps and is rounded to 38, so the walker goes 3.04 m and not 3; the tolerance
  // of 0.05 covers that.
  run(w, 0.75);  // 2 m to the last point, then 1 m back toward the first
  EXPECT_EQ(f.currentPoint(), 0);
  // The way back is the diagonal from (4, 4) to the origin, so 1 m along it takes 1 / sqrt(2) =
  // 0.71 off z.
  EXPECT_NEAR(o.transform().position().z, 4 - 1 / std::sqrt(2.0f), 0.05f);
}

// A box-shaped vehicle on a path: a kinematic body with its collider on a child, as traffic is.
WaypointPathFollower& pathVehicle(World& w, const char* name, std::vector<Vec3> path, float speed, float gap) {
  auto& v = w.createObject(name);
  // Needs at least one point, and must come before the path is moved into the follower below.
  v.transform().setPosition(path.front());
  // Kinematic: the follower moves it, and neither gravity nor a collision pushes it off its path.
  v.addComponent<RigidBody>().setIsKinematic(true);
  auto& cols = w.createObject("Colliders", &v);
  auto& box = cols.addComponent<BoxCollider>();
  box.size = {2.5f, 3.4f, 8};
  // With a height of 3.4 the box spans 0.4 to 3.8 and does not touch the ground.
  box.center = {0, 2.1f, 0};
  auto& f = v.addComponent<WaypointPathFollower>();
  f.points = std::move(path);
  f.speed = speed;
  // Half the vehicle's width, at the height of the box's centre: the look ahead spans 0.85 to 3.35
  // above the ground and so does not take the road for an obstacle. frontOffset is half the length
  // of 8.
  f.lookRadius = 1.25f;
  f.lookHeight = 2.1f;
  f.frontOffset = 4;
  f.keepDistance = gap;
  return f;
}

// These two vehicles drive along +z, so z alone tells how far each has come.
float along(const GameObject& o) { return o.transform().position().z; }

TEST(VehicleWalkers, AFasterFollowerKeepsItsGapBehindASlowerOneAndTakesItsPace) {
  World w;
  flatGround(w);
  const std::vector<Vec3> lane = {{0, 0, 0}, {0, 0, 2000}};
  // Starts 40 m ahead, which is 32 m from bumper to bumper. At 2 m/s faster the follower needs
  // about 12 s to close up to a gap of 8, well within the minute.
  auto& slow = pathVehicle(w, "Truck", {{0, 0, 40}, {0, 0, 2000}}, 12, 8);
  auto& fast = pathVehicle(w, "Bus", lane, 14, 8);
  float closest = 1e9f;
  for (int i = 0; i < 60 * 50; ++i) {  // a minute
    w.step(kFrame);
    // Positions are the vehicles' middles, so two half lengths of 4 are taken off to get the space
    // between them.
    closest = std::min(closest, along(slow.gameObject()) - along(fast.gameObject()) - 8);  // bumper to bumper
  }
  EXPECT_GE(closest, 8 - 0.05f) << "never closer than its gap";
  EXPECT_LT(closest, 8 + 1.0f) << "it closed up to its gap";
  const float before = along(fast.gameObject());
  run(w, 10);
  // A mean over 10 s, which shows that the follower has settled at 12 and is not just passing
  // through that speed.
  EXPECT_NEAR((along(fast.gameObject()) - before) / 10, 12, 0.05f) << "at the pace of the one ahead";
}

TEST(VehicleWalkers, AFollowerWaitsBeforeABodyInItsWayAndGoesOnWhenItClears) {
  World w;
  flatGround(w);
  // A bend: the gate stands on the second leg, out of a straight line ahead of the start.
  auto& truck = pathVehicle(w, "Truck", {{0, 0, 0}, {0, 0, 40}, {60, 0, 40}}, 12, 8);
  auto& gate = w.createObject("Gate");
  gate.transform().setPosition({30, 0, 40});
  // The body is what makes the gate an obstacle; the hillside below has none and is driven
  // through.
  gate.addComponent<RigidBody>().setIsKinematic(true);
  auto& bars = gate.addComponent<BoxCollider>();
  bars.size = {0.5f, 2.5f, 14};
  bars.center = {0, 1.25f, 0};
  // Nothing without a body stops it, nor a trigger volume: a hillside rising into its look
  // ahead (as the road does over a crest) and a volume across the road.
  auto& hill = w.createObject("Hillside");
  hill.transform().setPosition({0, 1.5f, 20});
  hill.addComponent<BoxCollider>().size = {14, 3, 1};
  auto& volume = w.createObject("Volume");
  volume.transform().setPosition({10, 2, 40});
  volume.addComponent<RigidBody>().setIsKinematic(true);
  auto& trigger = volume.addComponent<BoxCollider>();
  trigger.size = {2, 4, 14};
  // This one has a body but is a trigger, so both conditions are tried separately.
  trigger.isTrigger = true;
  run(w, 10);
  const float front = truck.transform().position().x + 4;
  // The gate's near face is at 30 - 0.25 and the gap is 8, so the front stops at 21.75. Driving
  // freely for 10 s would have taken the truck 120 m along its path.
  EXPECT_NEAR(front, 30 - 0.25f - 8, 0.3f) << "stopped its gap before the gate, past the hillside and the volume";
  run(w, 5);
  // A far tighter tolerance than before: the truck must stand completely and not creep forward.
  EXPECT_NEAR(truck.transform().position().x + 4, front, 1e-4f) << "waits while the gate stays";
  // Raised well above the look ahead, though still at the same place across the road.
  gate.transform().setPosition({30, 20, 40});  // opened
  run(w, 3);
  // From 17.75 the truck can make 36 m in 3 s, which keeps it short of the end of its leg at 60.
  EXPECT_GT(truck.transform().position().x, 40) << "goes on once the way is clear";
}

TEST(VehicleWalkers, NavigationAgentWalksStopsAndResumes) {
  World w;
  auto& o = w.createObject("Pedestrian");
  o.transform().setPosition({0, 1, 0});
  auto& a = o.addComponent<NavigationAgent>();
  // The target lies 4 higher than the agent. The walk and the remaining distance are both counted
  // level, hence 7.2 left and not 8.2.
  a.setDestination({10, 5, 0});
  run(w, 2);
  EXPECT_NEAR(o.transform().position().x, 2 * 1.4f, 0.1f);
  EXPECT_EQ(o.transform().position().y, 1.0f) << "walks on the ground";
  EXPECT_NEAR(a.remainingDistance(), 10 - 2.8f, 0.1f);
  // The destination is kept while the agent stands, so resume() needs no new one.
  a.stop();
  run(w, 1);
  EXPECT_NEAR(o.transform().position().x, 2.8f, 0.1f);
  a.resume();
  // Longer than the 7.2 m left need at 1.4 m/s, so the agent arrives and then has to stay there.
  run(w, 10);
  EXPECT_NEAR(o.transform().position().x, 10, a.stoppingDistance + 0.01f);
  EXPECT_GT(o.transform().forward().x, 0.9f) << "faces where it walked";
}

TEST(VehicleWaypoints, ContainerOrderIsTheListOrElseTheChildren) {
  World w;
  auto& root = w.createObject("Track");
  auto& c = root.addComponent<WaypointContainer>();
  auto& a = w.createObject("a", &root);
  auto& b = w.createObject("b", &root);
  EXPECT_EQ(c.waypointObjects(), (std::vector<GameObject*>{&a, &b}));
  // Listed in the opposite order to the children, so the result shows which of the two sources was
  // used.
  c.waypoints = {Ref<GameObject>(&b), Ref<GameObject>(&a)};
  EXPECT_EQ(c.waypointObjects(), (std::vector<GameObject*>{&b, &a}));
}

}  // namespace

// ---------------- the drawn wheels ----------------

TEST(VehicleWheels, DrawnWheelsRollWithTheCarAndTheFrontOnesSteer) {
  World w;
  flatGround(w);
  auto& car = makeCar(w, {0, 0.6f, 0});
  auto* vc = car.getComponent<VehicleController>();
  std::vector<GameObject*> wheels;
  // Front wheels first: the checks below rely on 0 and 1 being steered and 2 being a rear one.
  for (const char* n : {"FL", "FR", "RL", "RR"}) wheels.push_back(&w.createObject(n, &car));
  for (GameObject* g : wheels) vc->wheelModels.emplace_back(g);
  run(w, 0.5);
  // A w of 1 or -1 both mean no rotation at all, hence the absolute value.
  for (GameObject* g : wheels) EXPECT_NEAR(std::abs(g->transform().localRotation().w), 1, 1e-3) << "at rest, untouched";

  vc->throttleInput = 1;
  vc->steerInput = 1;
  run(w, 1.5);
  ASSERT_GT(vc->currentSpeed, 10);
  // Rolling: a turn about the axle (x); the rear wheels have no other turn.
  const Quat rear = wheels[2]->transform().localRotation();
  EXPECT_GT(std::abs(glm::angle(rear)), 0.01f);
  // Turning about x leaves the x axis where it is, so an axle still along x shows that the rear
  // wheel rolls without steering.
  const Vec3 rearAxle = rear * Vec3(1, 0, 0);
  EXPECT_NEAR(rearAxle.x, 1, 1e-4);
  // Steering: the front wheels' axles turn about y by the steering angle.
  const Vec3 frontAxle = wheels[0]->transform().localRotation() * Vec3(1, 0, 0);
  // A turn by an angle about y takes the x axis to (cos, 0, -sin), which is why z is negated.
  // Rolling does not move the axle, so the steering can be read from it alone.
  EXPECT_NEAR(std::atan2(-frontAxle.z, frontAxle.x) * kRad2Deg, vc->steerAngle(), 0.5f);
  EXPECT_GT(vc->steerAngle(), 5);
  EXPECT_EQ(wheels[0]->transform().localRotation(), wheels[1]->transform().localRotation());

  // A destroyed wheel is skipped, not touched.
  w.destroy(wheels[3]);
  // The wheel's entry stays in wheelModels while its object goes, and the frames after this one
  // still update the other three. Getting through them is the whole check.
  w.step(kFrame);
  run(w, 0.2);
}
