// Collisions and damage: the trucks' life, coins, pass and damage volumes, the revive offer,
// knocking objects away, pedestrians and the explosion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/media/Media.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/vehicles/PathFollowers.h"
#include "engine/vehicles/VehicleController.h"
#include "game/game_state/_EventManager.h"
#include "game/gameplay/CollisionDetectionManager.h"
#include "game/gameplay/CollisionEx.h"
#include "game/gameplay/GameplayScript.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/_HumanManager.h"

using namespace game;
using engine::GameObject;
using engine::Vec3;
using engine::World;

namespace {

// Frame length for the whole test file. Tests count time in whole steps of it, so a wait of 4.1 s
// is 246 calls to World::step.
constexpr double kDt = 1.0 / 60.0;

// Shared base of the fixtures. Each test builds its own World, but the pass and fail events are
// static and outlive it, so the base counts them through handlers registered under one key. Tests
// either hand contacts straight to a component's handler or let the physics produce them, then
// read the component's state and the two counters.
struct Contacts : ::testing::Test {
  World w;
  int passed = 0, failed = 0;
  const std::string key = "collisions-test";
  void SetUp() override {
    // The log is shared by the whole process. Without clearing it, a contains() check could be met
    // by a line from an earlier test.
    engine::log::clear();
    _EventManager::OnLevelPassed().add(key, [this] { ++passed; });
    _EventManager::OnLevelFailed().add(key, [this] { ++failed; });
  }
  // The handlers capture this fixture. Left registered, they would be called on a destroyed object
  // when a later test raises the event. Derived fixtures override SetUp but inherit this method,
  // so a new one must call Contacts::SetUp first to keep the pair matched.
  void TearDown() override {
    _EventManager::OnLevelPassed().remove(key);
    _EventManager::OnLevelFailed().remove(key);
  }
  // Creates a tagged object with a plain collider, as a root object when no parent is given. No
  // position is set, because most callers pass the result to hitBy instead of letting bodies meet.
  engine::Collider& thing(const char* name, const char* tag, GameObject* parent = nullptr) {
    auto& o = w.createObject(name, parent);
    o.setTag(tag);
    return o.addComponent<engine::Collider>();
  }
  // Builds a contact by hand with just the collider and its object filled in. A handler that
  // starts to read other fields, such as contact points or speed, would see their defaults in
  // these tests.
  static engine::Collision hitBy(engine::Collider& c) {
    engine::Collision hit;
    hit.collider = &c;
    hit.gameObject = &c.gameObject();
    return hit;
  }
  // Rounds to the nearest whole number of steps. Adding 0.5 before the cast matters because 4.1 /
  // (1/60) may come out slightly under 246 and would then lose a step.
  void seconds(double s, double dt = kDt) {
    for (int i = 0, n = static_cast<int>(s / dt + 0.5); i < n; ++i) w.step(dt);
  }
};

// ---------------- vehicle life ----------------

struct Life : Contacts {
  CollisionDetectionManager* life = nullptr;
  engine::AudioSource* source = nullptr;
  // Builds one tagged truck with its sound source and clip in place before the first frame runs.
  // The source does not play by itself, so a one-shot found later comes from a counted hit.
  void SetUp() override {
    Contacts::SetUp();
    engine::audio::addClip("truck_crash", 1.0);
    auto& truck = w.createObject("Truck");
    truck.setTag("Truck");
    source = &truck.addComponent<engine::AudioSource>();
    source->playOnAwake = false;
    life = &truck.addComponent<CollisionDetectionManager>();
    life->_audioSource = source;
    life->_collisionSound = engine::audio::findClip("truck_crash");
    w.step(kDt);
  }
};

// Each hit takes 15 from a life of 100: six leave 100 - 90 = 10 and the ride goes on, the seventh
// gives -5 and fails it. Life is not held at zero.
TEST_F(Life, SixHitsLeaveTenAndTheSeventhFailsTheRide) {
  auto& car = thing("Car", "Player");
  const std::vector<float> lives = {85, 70, 55, 40, 25, 10, -5};
  for (std::size_t i = 0; i < lives.size(); ++i) {
    life->onCollisionEnter(hitBy(car));
    // The clip lasts 1 s and hits are 4.1 s apart, so the previous shot is over by now. The count
    // therefore stays at one instead of growing with every hit.
    EXPECT_EQ(source->oneShots().size(), 1u) << "the crash sound plays once a hit";
    EXPECT_FLOAT_EQ(life->vehicleLife(), lives[i]) << "hit " << i + 1;
    EXPECT_EQ(failed, i + 1 == lives.size() ? 1 : 0) << "hit " << i + 1;
    // Waits out the 4 s guard with 0.1 s to spare. A shorter wait would make the next hit go
    // uncounted.
    seconds(4.1);
  }
  EXPECT_TRUE(engine::log::contains("Hit: False"));
}

TEST_F(Life, HitsWithinFourSecondsCountOnce) {
  auto& car = thing("Car", "Player");
  life->onCollisionEnter(hitBy(car));
  seconds(2);
  life->onCollisionEnter(hitBy(car));
  EXPECT_FLOAT_EQ(life->vehicleLife(), 85);
  EXPECT_TRUE(life->hit());
  // This is 4.1 s after the first hit but only 2.1 s after the ignored one. The guard being over
  // shows that an ignored contact does not restart it; otherwise it would last until 6 s.
  seconds(2.1);
  EXPECT_FALSE(life->hit()) << "the guard ends 4 s after the hit";
  life->onCollisionEnter(hitBy(car));
  EXPECT_FLOAT_EQ(life->vehicleLife(), 70);
}

TEST_F(Life, TheGuardRunsOnScaledTime) {
  auto& car = thing("Car", "Player");
  life->onCollisionEnter(hitBy(car));
  w.setTimeScale(0.5);
  seconds(6);  // 3 s of scaled time
  life->onCollisionEnter(hitBy(car));
  EXPECT_FLOAT_EQ(life->vehicleLife(), 85) << "slow motion lengthens the guard";
  // At half speed 2.1 s adds 1.05 s of scaled time. With the 3 s before, that makes 4.05 s, just
  // past the guard.
  seconds(2.1);
  life->onCollisionEnter(hitBy(car));
  EXPECT_FLOAT_EQ(life->vehicleLife(), 70);
}

TEST_F(Life, StreetContactsAndOtherVehiclesTakeNoDamage) {
  auto& road = thing("Road", "Street");
  // Ten counted hits would cost 150 and fail the ride, so an unchanged 100 leaves no room for even
  // one of them.
  for (int i = 0; i < 10; ++i) life->onCollisionEnter(hitBy(road));
  EXPECT_FLOAT_EQ(life->vehicleLife(), 100);
  EXPECT_FALSE(life->hit()) << "a street contact starts no guard";

  auto& car = w.createObject("PlayerCar");
  car.setTag("Player");
  auto& notATruck = car.addComponent<CollisionDetectionManager>();
  w.step(kDt);
  notATruck.onCollisionEnter(hitBy(thing("Wall", "Untagged")));
  EXPECT_FLOAT_EQ(notATruck.vehicleLife(), 100) << "only trucks and buses have a life";

  auto& bus = w.createObject("Bus");
  bus.setTag("Bus");
  auto& busLife = bus.addComponent<CollisionDetectionManager>();
  w.step(kDt);
  busLife.onCollisionEnter(hitBy(thing("PlayerCar2", "Player")));
  EXPECT_FLOAT_EQ(busLife.vehicleLife(), 85);
  EXPECT_EQ(failed, 0);
}

// Traffic on its own: the gate, a wall, the vehicle ahead, a cone. However often it touches
// them, it loses nothing and the ride goes on.
TEST_F(Life, ContactsThePlayerHadNoPartInNeverCountNorFailTheRide) {
  auto& otherTruck = w.createObject("Truck_001");
  otherTruck.setTag("Truck");
  auto& bus = w.createObject("Bus_002");
  bus.setTag("Bus");
  const std::vector<engine::Collider*> others = {
      &thing("Gate", "Untagged"),       &thing("Wall", "Untagged"),     &thing("Colliders", "Truck", &otherTruck),
      &thing("Colliders", "Bus", &bus), &thing("ConeCollider", "Blue"), &thing("Block", "Damage")};
  // Eight rounds over six objects make 48 contacts, while seven counted ones would be enough to
  // fail the ride.
  for (int round = 0; round < 8; ++round)
    for (engine::Collider* other : others) {
      life->onCollisionEnter(hitBy(*other));
      EXPECT_FALSE(life->hit()) << other->gameObject().name() << ": no guard either";
      // The contacts spread over 28.8 s, far longer than one 4 s guard, so a guard could not hide
      // most of them.
      seconds(0.6);
    }
  EXPECT_FLOAT_EQ(life->vehicleLife(), 100);
  EXPECT_EQ(failed, 0);
  EXPECT_TRUE(source->oneShots().empty()) << "no crash was heard";
}

// Any part of the player's car counts: its root, its "Colliders" child, a collider below that.
TEST_F(Life, EveryPartOfThePlayersCarCounts) {
  auto& car = w.createObject("PlayerCar");
  car.setTag("Player");
  auto& cols = w.createObject("Colliders", &car);
  cols.setTag("Player");
  // The last collider is untagged itself and counts through the tagged objects above it. A check
  // of the touched object's own tag alone would miss it.
  const std::vector<engine::Collider*> parts = {&car.addComponent<engine::Collider>(),
                                                &cols.addComponent<engine::Collider>(),
                                                &thing("BodyCollider", "Untagged", &cols)};
  float expected = 100;
  for (engine::Collider* part : parts) {
    life->onCollisionEnter(hitBy(*part));
    expected -= 15;
    EXPECT_FLOAT_EQ(life->vehicleLife(), expected) << part->gameObject().name();
    seconds(4.1);
  }
}

// The player's own truck (it carries the player car component) counts whatever it runs into.
TEST_F(Life, ThePlayersOwnTruckCountsWhatItRunsInto) {
  GameObject& truck = life->gameObject();
  // This component is what makes the difference: the same untagged wall costs an ordinary truck
  // nothing and costs this one 15.
  truck.addComponent<LevelController>();
  life->onCollisionEnter(hitBy(thing("Wall", "Untagged")));
  EXPECT_FLOAT_EQ(life->vehicleLife(), 85);
  // The guard has to end first. Otherwise the road contact below would be ignored because of the
  // guard, and the test would say nothing about the road.
  seconds(4.1);
  life->onCollisionEnter(hitBy(thing("Road", "Street")));
  EXPECT_FLOAT_EQ(life->vehicleLife(), 85) << "the road never counts";
}

// Here the contacts come from the physics. The ground's top is at height 0 and the truck's box, 3
// high and centred at 1.5, stands exactly on it. The box sits on a child object while the life
// component is on the truck with the body, so the hit must also reach the parent.
TEST_F(Life, ARealCrashCountsAndTheRoadUnderTheTruckDoesNot) {
  auto& ground = w.createObject("Road");
  ground.setTag("Street");
  ground.transform().setPosition(Vec3(0, -0.5f, 0));
  ground.addComponent<engine::BoxCollider>().size = Vec3(200, 1, 200);
  GameObject& truck = life->gameObject();
  truck.transform().setPosition(Vec3(0, 1.5f, 0));
  auto& rb = truck.addComponent<engine::RigidBody>();
  rb.setMass(8000);
  auto& cols = w.createObject("Colliders", &truck);
  cols.setTag("Truck");
  cols.addComponent<engine::BoxCollider>().size = Vec3(2.5f, 3, 8);
  seconds(1.5);
  EXPECT_FLOAT_EQ(life->vehicleLife(), 100) << "standing on the road is no hit";

  auto& car = w.createObject("Car");
  car.setTag("Player");
  car.transform().setPosition(Vec3(0, 0.8f, -20));
  auto& carBody = car.addComponent<engine::RigidBody>();
  carBody.setMass(1200);
  car.addComponent<engine::BoxCollider>().size = Vec3(1.8f, 1.4f, 4.2f);
  // The car's front is at -17.9 and the truck's near face at -4, a gap of 13.9 m, so at about 20
  // m/s they meet well within the 2 s run. The rest of that run is shorter than the guard, so
  // repeated touches in the same crash still cost 15 once.
  carBody.setVelocity(Vec3(0, 0, 20));
  seconds(2);
  EXPECT_FLOAT_EQ(life->vehicleLife(), 85);
}

// ---------------- the player's car: coins, pass, damage, revive ----------------

struct Car : Contacts {
  GameplayScript* script = nullptr;
  GameObject* panel = nullptr;
  engine::Image* fill = nullptr;
  GameObject* reset = nullptr;
  GameObject* pan = nullptr;
  // The button is a child of the panel, so hiding the panel hides the whole offer. All references
  // are assigned before the first frame, and the panel starts hidden so that a test can see the
  // damage open it.
  void SetUp() override {
    Contacts::SetUp();
    auto& car = w.createObject("Car");
    car.setTag("Player");
    script = &car.addComponent<GameplayScript>();
    panel = &w.createObject("RevivePanel");
    panel->setActive(false);
    auto& button = w.createObject("ReviveButton", panel);
    fill = &button.addComponent<engine::Image>();
    reset = &w.createObject("ResetPosition");
    pan = &w.createObject("Pan");
    script->RevivePannel = panel;
    script->ReviveButton = &button;
    script->ResetPosition = reset;
    script->Pan = pan;
    w.step(kDt);
  }
  engine::Collider& volume(const char* tag, Vec3 at = Vec3(0, 0, 0)) {
    auto& c = thing(tag, tag);
    c.gameObject().transform().setPosition(at);
    return c;
  }
};

TEST_F(Car, ForcevalIsSetBeforeTheFirstFrame) { EXPECT_EQ(script->Forceval, Vec3(-20, 20, 5)); }

TEST_F(Car, ACoinRaisesCoinsByExactlyOneAndDisappears) {
  // Starting from 41 shows that the coin adds to the stored balance and does not overwrite it.
  w.store().setInt("Coins", 41);
  auto& coin = volume("Coins");
  script->onTriggerEnter(coin);
  EXPECT_EQ(w.store().getInt("Coins"), 42);
  EXPECT_FALSE(coin.gameObject().activeSelf());
  EXPECT_EQ(passed + failed, 0);
}

TEST_F(Car, ARealCoinOnTheWayIsTakenOnce) {
  w.store().setInt("Coins", 0);
  GameObject& car = script->gameObject();
  auto& rb = car.addComponent<engine::RigidBody>();
  rb.setUseGravity(false);
  car.addComponent<engine::BoxCollider>().size = Vec3(1.8f, 1.4f, 4);
  auto& coin = w.createObject("Coin");
  coin.setTag("Coins");
  coin.transform().setPosition(Vec3(0, 0, 10));
  auto& sphere = coin.addComponent<engine::SphereCollider>();
  sphere.isTrigger = true;
  // In 2 s the car covers 30 m, right through the coin 10 m ahead. Gravity is off because there is
  // no ground here, and without it the car would drop below the coin.
  rb.setVelocity(Vec3(0, 0, 15));
  seconds(2);
  EXPECT_EQ(w.store().getInt("Coins"), 1);
  EXPECT_FALSE(coin.activeSelf());
}

TEST_F(Car, APassVolumeHidesPanAndPassesEveryTimeItIsTouched) {
  auto& pass = volume("Pass");
  script->onTriggerEnter(pass);
  EXPECT_FALSE(pan->activeSelf());
  EXPECT_EQ(passed, 1);
  // The script keeps no memory of an earlier pass, so each touch raises the event again. Whoever
  // listens to it must cope with repeats.
  script->onTriggerEnter(pass);
  EXPECT_EQ(passed, 2) << "the results controller decides what a second pass means";
}

// The reset position takes over both the place and the rotation of the volume, so a revived car
// also faces the way the volume does.
TEST_F(Car, BallVolumesMoveTheResetPosition) {
  auto& ball = volume("Ball", Vec3(10, 2, 30));
  ball.gameObject().transform().setEulerAngles(Vec3(0, 90, 0));
  script->onTriggerEnter(ball);
  EXPECT_LT(glm::length(reset->transform().position() - Vec3(10, 2, 30)), 1e-4f);
  EXPECT_NEAR(reset->transform().eulerAngles().y, 90, 1e-2);
  // The text must match the logged line letter for letter, spelling included.
  EXPECT_TRUE(engine::log::contains("Psition Saved"));
}

// A solid collider tagged Damage fails the ride at once. A trigger volume with the same tag opens
// the revive offer instead, as the tests below show.
TEST_F(Car, ADamagingColliderFailsAndAStrayTagDoesNothing) {
  script->onCollisionEnter(hitBy(thing("Block", "Damage")));
  EXPECT_EQ(failed, 1);
  script->onCollisionEnter(hitBy(thing("Pole", "Untagged")));
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(engine::log::contains("Damage"));
}

TEST_F(Car, BlueObjectsAreKnockedThroughTheirParentsBody) {
  auto& cone = w.createObject("Cone");
  auto& rb = cone.addComponent<engine::RigidBody>();
  rb.setMass(2);
  rb.setUseGravity(false);
  // The tag and collider are on the child and the body on the parent, so the push has to go one
  // level up. Forceval acts as an impulse: (-20, 20, 5) divided by 2 kg gives (-10, 10, 2.5).
  auto& col = thing("ConeCollider", "Blue", &cone);
  w.step(kDt);
  script->onCollisionEnter(hitBy(col));
  w.step(kDt);
  EXPECT_LT(glm::length(rb.velocity() - Vec3(-10, 10, 2.5f)), 0.05f) << "impulse (-20, 20, 5) on 2 kg";

  // No parent, or a parent without a body: nothing is pushed and nothing breaks.
  script->onCollisionEnter(hitBy(thing("LooseCone", "Blue")));
  auto& bare = w.createObject("Bare");
  script->onCollisionEnter(hitBy(thing("BareCone", "Blue", &bare)));
  w.step(kDt);
  EXPECT_EQ(failed, 0);
}

// The offer counts frames: 900 from a full button to 0.1, whatever the frame rate.
TEST(ReviveOffer, RunsOutAfterNineHundredFrames) {
  // Running the same offer at two frame rates shows that the length in seconds changes while the
  // number of frames does not.
  for (double dt : {1.0 / 60.0, 1.0 / 30.0}) {
    World w;
    int failed = 0;
    const std::string key = "revive-offer-test";
    _EventManager::OnLevelFailed().add(key, [&] { ++failed; });
    auto& car = w.createObject("Car");
    auto& script = car.addComponent<GameplayScript>();
    auto& panel = w.createObject("RevivePanel");
    panel.setActive(false);
    auto& button = w.createObject("ReviveButton", &panel);
    button.addComponent<engine::Image>();
    script.RevivePannel = &panel;
    script.ReviveButton = &button;
    w.step(dt);
    auto& damage = w.createObject("DamageZone");
    damage.setTag("Damage");
    script.onTriggerEnter(damage.addComponent<engine::Collider>());
    EXPECT_TRUE(panel.activeSelf());
    double start = w.time().time;
    int frames = 0;
    // The limit of 2000 frames ends the loop if the failure never comes, so the checks below
    // report it instead of the test hanging.
    while (failed == 0 && frames < 2000) {
      w.step(dt);
      ++frames;
    }
    // Falling from 1 to 0.1 in 900 frames is 0.001 a frame. The bounds leave a frame or two of
    // slack around that.
    EXPECT_GE(frames, 899) << "dt " << dt;
    EXPECT_LE(frames, 902) << "dt " << dt;
    EXPECT_NEAR(w.time().time - start, 900 * dt, 3 * dt) << "15 s at 60 frames a second, 30 s at 30";
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(script.reviveCheck());
    for (int i = 0; i < 120; ++i) w.step(dt);
    EXPECT_EQ(failed, 1) << "the offer fails the ride once";
    // The handler refers to this round's local counter, so it must go before the round ends.
    // Otherwise the second round's failure would also write to a dead variable.
    _EventManager::OnLevelFailed().remove(key);
  }
}

TEST_F(Car, AReviveStopsTheOfferAndPutsTheCarAtTheResetPositionWaitingForTheDriver) {
  auto& ground = w.createObject("Ground");
  ground.transform().setPosition(Vec3(0, -0.5f, 0));
  ground.addComponent<engine::BoxCollider>().size = Vec3(400, 1, 400);
  GameObject& car = script->gameObject();
  car.transform().setPosition(Vec3(0, 0.9f, 0));
  car.addComponent<engine::RigidBody>().setMass(1200);
  auto& vc = car.addComponent<engine::VehicleController>();
  auto& cols = w.createObject("Colliders", &car);
  cols.addComponent<engine::BoxCollider>().size = Vec3(1.8f, 0.7f, 4.2f);
  seconds(1);
  vc.throttleInput = 1;
  seconds(3);
  ASSERT_GT(vc.currentSpeed, 20) << "the car drives before the damage";

  // The ball volume must be touched before the revive, since it sets the place the car returns to:
  // 100 m ahead, at the car's own riding height.
  script->onTriggerEnter(volume("Ball", Vec3(0, 0.9f, 100)));
  script->onTriggerEnter(volume("Damage"));
  seconds(2);
  // The accelerator has to be released first, because accelerating is what frees the handbrake
  // that the revive puts on.
  vc.throttleInput = 0;
  script->OnReviveCalled();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_LT(glm::length(car.transform().position() - Vec3(0, 0.9f, 100)), 1e-3f);
  EXPECT_EQ(vc.handbrakeInput, 1);
  seconds(3);
  EXPECT_LT(std::abs(vc.currentSpeed), 1) << "the revived car waits, handbrake on";
  EXPECT_TRUE(vc.handbrakeHeld());
  EXPECT_EQ(vc.handbrakeInput, 1);
  float before = fill->fillAmount();
  // A countdown still running would lower the fill by about 0.06 in these 60 frames.
  seconds(1);
  EXPECT_EQ(fill->fillAmount(), before) << "the countdown stopped with the panel";

  vc.throttleInput = 1;
  seconds(3);
  EXPECT_FALSE(vc.handbrakeHeld()) << "accelerating releases the handbrake";
  EXPECT_GT(vc.currentSpeed, 20);
  // Longer than the 15 s a full offer lasts at this frame rate, so a countdown that survived the
  // revive would have failed the ride by now.
  seconds(20);
  EXPECT_EQ(failed, 0);
}

TEST_F(Car, APlayersHandbrakeKeyDoesNotReleaseTheReviveHandbrakeButTheAcceleratorDoes) {
  auto& ground = w.createObject("Ground");
  ground.transform().setPosition(Vec3(0, -0.5f, 0));
  ground.addComponent<engine::BoxCollider>().size = Vec3(400, 1, 400);
  GameObject& car = script->gameObject();
  car.transform().setPosition(Vec3(0, 0.9f, 0));
  car.addComponent<engine::RigidBody>().setMass(1200);
  auto& vc = car.addComponent<engine::VehicleController>();
  w.createObject("Colliders", &car).addComponent<engine::BoxCollider>().size = Vec3(1.8f, 0.7f, 4.2f);
  // The controller now takes its inputs from the keys instead of from fields set by the test. With
  // no key down, the handbrake set by the revive must still hold.
  vc.playerInput = true;
  seconds(1);
  // No damage came before and the panel is not open; the revive puts the handbrake on all the
  // same.
  script->OnReviveCalled();
  seconds(2);
  EXPECT_TRUE(vc.handbrakeHeld());
  EXPECT_EQ(vc.handbrakeInput, 1);
  w.input().keyDown(engine::Key::Up);
  seconds(2);
  w.input().keyUp(engine::Key::Up);
  EXPECT_FALSE(vc.handbrakeHeld());
  EXPECT_GT(vc.currentSpeed, 5);
}

// ---------------- pedestrians ----------------

struct Walker : Contacts {
  _HumanManager* human = nullptr;
  engine::WaypointPathFollower* path = nullptr;
  engine::Animation* anim = nullptr;
  void SetUp() override {
    Contacts::SetUp();
    auto& p = w.createObject("Pedestrian");
    p.transform().setPosition(Vec3(0, 1, 0));
    anim = &p.addComponent<engine::Animation>();
    anim->addClip("walk", 1.0, true);
    anim->addClip("idle", 2.0, true);
    path = &p.addComponent<engine::WaypointPathFollower>();
    // Two points a millimetre apart give the walker a direction, +z, but keep it practically on
    // the spot. The distances to the boxes placed ahead of it therefore stay as written.
    path->points = {Vec3(0, 1, 0), Vec3(0, 1, 0.001f)};
    // Neither 0 nor 1, the two speeds seen when something is ahead, so a speed still at 0.5 proves
    // nothing touched it.
    path->speed = 0.5f;
    auto& sound = p.addComponent<engine::AudioSource>();
    sound.playOnAwake = false;
    sound.clip = engine::audio::addClip("civilian_hit", 1.0);
    human = &p.addComponent<_HumanManager>();
  }
  void step() { seconds(0.05); }  // a physics step or two
  // Boxes are 3 m wide and high, so one centred at the walker's height lies squarely across a ray
  // cast straight ahead.
  GameObject& box(const char* name, const char* tag, Vec3 at) {
    auto& o = w.createObject(name);
    o.setTag(tag);
    o.transform().setPosition(at);
    o.addComponent<engine::BoxCollider>().size = Vec3(3, 3, 1);
    return o;
  }
};

TEST_F(Walker, NothingAheadChangesNothing) {
  step();
  EXPECT_FLOAT_EQ(path->speed, 0.5f);
}

TEST_F(Walker, StopsForATruckAhead) {
  box("Truck", "Truck", Vec3(0, 1, 6));
  step();
  EXPECT_FLOAT_EQ(path->speed, 0);
  EXPECT_TRUE(anim->isPlaying("idle"));
  EXPECT_TRUE(engine::log::contains("Raycast hit"));
}

TEST_F(Walker, WalksOnWhenAWallComesLaterInTheHits) {
  auto& truck = box("Truck", "Bus", Vec3(0, 1, 6));
  step();
  ASSERT_FLOAT_EQ(path->speed, 0);
  // The wall stands behind the bus as seen by the walker, so its hit comes after the bus's and
  // overrides the stop. The speed then becomes 1, not the 0.5 the walker had at first.
  box("Wall", "Untagged", Vec3(0, 1, 10));
  step();
  EXPECT_FLOAT_EQ(path->speed, 1) << "the last hit decides";
  EXPECT_TRUE(anim->isPlaying("walk"));
  w.destroy(&truck);
  step();
  EXPECT_FLOAT_EQ(path->speed, 1);
}

TEST_F(Walker, ATruckRunningIntoThePedestrianFailsTheRideOnce) {
  w.step(kDt);
  // Placed well to the side, out of the ray ahead, so the contacts below are the truck's whole
  // effect on the walker.
  auto& truck = box("Truck", "Truck", Vec3(30, 0, 0));
  human->onCollisionEnter(hitBy(*truck.getComponent<engine::Collider>()));
  human->onCollisionEnter(hitBy(*truck.getComponent<engine::Collider>()));
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(human->levelFailed());
  EXPECT_TRUE(human->gameObject().getComponent<engine::AudioSource>()->isPlaying());
  int got = 0;
  // Counts the lines because contains() cannot tell one from two. Both contacts are logged,
  // although just the first fails the ride.
  for (const auto& e : engine::log::history()) got += e.text == "Civilian got hit." ? 1 : 0;
  EXPECT_EQ(got, 2);
  human->onCollisionEnter(hitBy(thing("PlayerCar", "Player")));
  EXPECT_EQ(failed, 1) << "only trucks and buses";
}

// ---------------- water and the explosion ----------------

TEST_F(Contacts, WaterVolumesTurnKinematic) {
  auto& car = w.createObject("Car");
  auto& ex = car.addComponent<CollisionEx>();
  auto& water = w.createObject("Water");
  water.setTag("Water");
  auto& waterBody = water.addComponent<engine::RigidBody>();
  auto& waterVolume = water.addComponent<engine::Collider>();
  auto& mud = w.createObject("Mud");
  mud.setTag("Untagged");
  auto& mudBody = mud.addComponent<engine::RigidBody>();
  // Both volumes carry a body, so the tag alone decides which one turns kinematic.
  ex.onTriggerEnter(mud.addComponent<engine::Collider>());
  ex.onTriggerEnter(waterVolume);
  EXPECT_TRUE(waterBody.isKinematic());
  EXPECT_FALSE(mudBody.isKinematic());
  EXPECT_TRUE(engine::log::contains("trigger tag: Water"));
}

TEST_F(Contacts, AnExplosionFailsTheRideOnceAfterTheBlast) {
  auto& car = w.createObject("Car");
  auto& source = car.addComponent<engine::AudioSource>();
  source.playOnAwake = false;
  auto& ex = car.addComponent<CollisionEx>();
  auto& boom = w.createObject("Explosion");
  auto& ps = boom.addComponent<engine::ParticleEffect>();
  ps.loop = false;
  // The effect starts hidden, so finding it active afterwards shows that Explode switched it on.
  boom.setActive(false);
  ex.explosion_ps = &ps;
  ex.audio_source = &source;
  ex.explosion_sfx = engine::audio::addClip("explosion", 2.0);
  w.step(kDt);
  ex.Explode();
  EXPECT_TRUE(boom.activeSelf());
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(source.oneShots().size(), 1u);
  seconds(0.5);
  EXPECT_EQ(failed, 0) << "the blast takes 0.6 s";
  // A second call while the first blast is still running. If it restarted the delay, the failure
  // would come at 1.1 s, but it is expected by 0.7 s.
  ex.Explode();
  seconds(0.2);
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(car.activeSelf());
  EXPECT_FALSE(boom.activeSelf());
  // Long enough for a second 0.6 s delay to run out, so a failure queued by the repeated call
  // would show here.
  seconds(2);
  EXPECT_EQ(failed, 1) << "one explosion, one failure";
  EXPECT_EQ(source.oneShots().size() <= 1u, true);
}

}  // namespace
