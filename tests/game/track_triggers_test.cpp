// Track triggers: the yaw lock around "Fix" zones, the respawn zone, the timed gate and the
// stone trap.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/MoveAndRotate.h"
#include "engine/ui/Image.h"
#include "game/gameplay/StoneTrigger.h"
#include "game/gameplay/WrongRight.h"
#include "game/gameplay/openGate.h"
#include "game/gameplay/resetCarPos.h"

using namespace game;
using engine::GameObject;
using engine::RigidbodyConstraints;
using engine::Vec3;
using engine::World;

namespace {

// Builds a small World for each case, advances it in fixed steps of 1/60 s and compares the
// scene's state with what a trigger component should have done. Some cases let a moving box reach
// a volume, so the physics raises the events; others call onTriggerEnter or onTriggerExit
// directly, which tests the tag check and timing alone. The yaw lock and the respawn sit on the
// car and react to the volume's tag, while the gate and the stones sit on the volume side and
// react to the visitor's tag. Where a component takes its settings through public fields, they are
// set before the first step.
constexpr double kDt = 1.0 / 60.0;

void run(World& w, double seconds) {
  // Rounds to the nearest whole step: 1.05 s gives 63 steps. Plain truncation could drop a step
  // when the division lands just under a whole number.
  for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5); i < n; ++i) w.step(kDt);
}

// The volume gets no RigidBody of its own; the car that meets it brings one.
GameObject& triggerBox(World& w, const char* name, const char* tag, Vec3 at, Vec3 size) {
  auto& o = w.createObject(name);
  o.setTag(tag);
  o.transform().setPosition(at);
  auto& box = o.addComponent<engine::BoxCollider>();
  box.isTrigger = true;
  box.size = size;
  return o;
}

// A floating box of a car that slides along +Z through the volumes on its way.
struct Slider {
  // Both pointers refer into the World that made the car, so a Slider must not outlive it.
  GameObject* car;
  engine::RigidBody* rb;
};
// Gravity is off by default, so the box keeps its height and its position along Z is simply speed
// times time.
Slider slider(World& w, Vec3 at, Vec3 velocity, bool gravity = false) {
  auto& car = w.createObject("Car");
  car.setTag("Player");
  car.transform().setPosition(at);
  auto& rb = car.addComponent<engine::RigidBody>();
  rb.setUseGravity(gravity);
  rb.setMass(1000);
  car.addComponent<engine::BoxCollider>().size = Vec3(1.8f, 1.4f, 4);
  rb.setVelocity(velocity);
  return {&car, &rb};
}

float yawRate(const engine::RigidBody& rb) { return rb.angularVelocity().y; }

TEST(YawLock, ACarTurnsFreelyInsideAFixZoneAndCannotTurnAfterLeavingIt) {
  World w;
  triggerBox(w, "FixZone", "Fix", Vec3(0, 0, 20), Vec3(10, 4, 10));
  Slider s = slider(w, Vec3(0, 0, 0), Vec3(0, 0, 10));
  auto& lock = s.car->addComponent<WrongRight>();
  EXPECT_EQ(WrongRight::instance.get(), &lock);
  // Set so that entering the zone has something besides the yaw freeze to overwrite; a result of
  // None then shows the whole value is replaced.
  s.rb->setConstraints(RigidbodyConstraints::FreezePositionY);
  // At 10 m/s the centre is at z = 18 and the front at 20, within the zone's 15 to 25.
  run(w, 1.8);  // the car's front is inside the zone
  ASSERT_EQ(s.rb->constraints(), RigidbodyConstraints::None) << "the other freeze is lost, not combined";
  // A solid 1000 kg box 1.8 m by 4 m has a yaw inertia of about 1603, so this impulse gives about
  // 1.87 rad/s, above the 1 checked for.
  s.rb->addTorque(Vec3(0, 3000, 0), engine::ForceMode::Impulse);
  w.step(kDt);
  EXPECT_GT(yawRate(*s.rb), 1) << "turns inside";
  // Spin, heading and velocity are put back so that the car goes on straight along +Z and leaves
  // by the far side.
  s.rb->setAngularVelocity(Vec3(0, 0, 0));
  s.car->transform().setRotation(engine::Quat(1, 0, 0, 0));
  s.rb->setVelocity(Vec3(0, 0, 10));
  run(w, 2.0);  // out the far side
  EXPECT_EQ(s.rb->constraints(), RigidbodyConstraints::FreezeRotationY);
  float heading = s.car->transform().eulerAngles().y;
  s.rb->addTorque(Vec3(0, 3000, 0), engine::ForceMode::Impulse);
  // Unlocked, the same impulse would turn the car by some 50 degrees in this half second, far
  // beyond the tolerance of 0.01.
  run(w, 0.5);
  EXPECT_NEAR(s.car->transform().eulerAngles().y, heading, 0.01) << "cannot turn after leaving";
}

TEST(YawLock, OtherVolumesLeaveTheConstraints) {
  World w;
  auto& car = w.createObject("Car");
  auto& rb = car.addComponent<engine::RigidBody>();
  rb.setConstraints(RigidbodyConstraints::FreezePositionX);
  auto& lock = car.addComponent<WrongRight>();
  auto& other = w.createObject("CheckPoint");
  other.setTag("CheckPoint");
  auto& c = other.addComponent<engine::Collider>();
  // The handlers are called without a step, so only the lock's own code can have touched the
  // constraints.
  lock.onTriggerEnter(c);
  lock.onTriggerExit(c);
  EXPECT_EQ(rb.constraints(), RigidbodyConstraints::FreezePositionX);
}

TEST(RespawnZone, ACarFallingInAtSpeedIsPutBackWithItsSpeed) {
  World w;
  // The pit's top is at y = -28. The car falls about 32 m to reach it, which takes it to roughly
  // 25 m/s, and drifts only about 5 m along Z, well inside the 40 m width.
  triggerBox(w, "Pit", "respawn", Vec3(0, -30, 0), Vec3(40, 4, 40));
  Slider s = slider(w, Vec3(0, 5, 0), Vec3(0, 0, 2), /*gravity=*/true);
  auto& reset = s.car->addComponent<resetCarPos>();
  s.car->transform().setEulerAngles(Vec3(0, 30, 0));
  w.step(kDt);
  // One step at 2 m/s moves the car 0.03 m, so this tolerance shows that the position was stored
  // before the car moved.
  EXPECT_LT(glm::length(reset.tempposition - Vec3(0, 5, 0)), 1e-4f);
  float fallSpeed = 0;
  for (int i = 0; i < 600; ++i) {
    // Read before the step, because the put-back happens inside it. If no put-back comes,
    // fallSpeed stays 0 and the assertion after the loop fails.
    float before = s.rb->velocity().y;
    float y = s.car->transform().position().y;
    w.step(kDt);
    // A falling car cannot rise 10 m in one step, so such a jump can only be the put-back.
    if (s.car->transform().position().y > y + 10) {  // put back
      fallSpeed = before;
      break;
    }
  }
  ASSERT_LT(fallSpeed, -20) << "the car reached the pit falling fast";
  // The tolerance is wide because a car that keeps its speed can fall about 0.4 m in a single
  // step.
  EXPECT_NEAR(s.car->transform().position().y, 5, 1.0);
  EXPECT_LT(s.rb->velocity().y, -20) << "the speed stays";
  EXPECT_NEAR(s.car->transform().eulerAngles().y, 30, 1) << "the rotation stays";
}

// The parking car's reset: put back as it started, its heading and at rest, however it fell.
TEST(RespawnZone, ACarThatRestoresItsStartComesBackAtRestFacingAsItStarted) {
  World w;
  triggerBox(w, "Pit", "respawn", Vec3(0, -30, 0), Vec3(40, 4, 40));
  Slider s = slider(w, Vec3(0, 5, 0), Vec3(0, 0, 2), /*gravity=*/true);
  auto& reset = s.car->addComponent<resetCarPos>();
  reset.restoresStart = true;
  // Turned after the component is added but before the first step, so the start heading must not
  // be taken as early as addComponent.
  s.car->transform().setEulerAngles(Vec3(0, 30, 0));
  w.step(kDt);
  // Heading and spin now differ from the start, so restoring them can be told apart from leaving
  // them alone.
  s.car->transform().setEulerAngles(Vec3(0, 80, 0));  // turned on its way down
  s.rb->setAngularVelocity(Vec3(0, 2, 0));
  bool putBack = false;
  for (int i = 0; i < 600 && !putBack; ++i) {
    float y = s.car->transform().position().y;
    w.step(kDt);
    putBack = s.car->transform().position().y > y + 10;
  }
  ASSERT_TRUE(putBack);
  EXPECT_NEAR(s.car->transform().position().y, 5, 0.1);
  EXPECT_NEAR(s.car->transform().position().z, 0, 0.1) << "not carried on by the speed it had";
  // Leaves room for a step of gravity after the put-back, about 0.16 m/s.
  EXPECT_GT(s.rb->velocity().y, -1) << "at rest, not falling at the speed it fell";
  EXPECT_LT(glm::length(s.rb->angularVelocity()), 0.1f);
  EXPECT_NEAR(s.car->transform().eulerAngles().y, 30, 1) << "facing as it started";
}

// The World is declared first and owns what the pointers refer to. The tests hand the player's
// collider straight to onTriggerEnter, so neither volume nor car needs a shape or a body.
struct Gate : ::testing::Test {
  World w;
  openGate* gate = nullptr;
  engine::MoveAndRotate* mover = nullptr;
  engine::Image* picture = nullptr;
  GameObject* fillObject = nullptr;
  engine::Collider* player = nullptr;
  void SetUp() override {
    auto& door = w.createObject("Gate");
    mover = &door.addComponent<engine::MoveAndRotate>();
    mover->velocity = Vec3(0, 2, 0);
    fillObject = &w.createObject("GateFill");
    picture = &fillObject->addComponent<engine::Image>();
    auto& volume = w.createObject("GateTrigger");
    gate = &volume.addComponent<openGate>();
    gate->Gate = mover;
    gate->buttonFillImage = picture;
    gate->FillImage = fillObject;
    auto& car = w.createObject("Car");
    car.setTag("Player");
    player = &car.addComponent<engine::Collider>();
    // Runs once the gate's references are wired. Nothing in this set-up disables the mover or
    // hides the picture, so the closed state the tests start from is the gate's own doing.
    w.step(kDt);
  }
  float height() const { return mover->transform().position().y; }
};

TEST_F(Gate, StartsClosedWithAnEmptyHiddenPicture) {
  EXPECT_FALSE(mover->enabled());
  EXPECT_EQ(picture->fillAmount(), 0);
  EXPECT_FALSE(fillObject->activeSelf());
  auto& stray = w.createObject("Opponent");
  stray.setTag("Enemy Car");
  gate->onTriggerEnter(stray.addComponent<engine::Collider>());
  // Long enough to pass the first fill step at 1 s, had the stray car started the routine.
  run(w, 1.1);
  EXPECT_FALSE(mover->enabled()) << "only the player opens it";
  EXPECT_EQ(height(), 0);
}

TEST_F(Gate, FillsInQuartersAndStopsAfterFiveSeconds) {
  gate->onTriggerEnter(*player);
  EXPECT_TRUE(mover->enabled());
  EXPECT_TRUE(fillObject->activeSelf());
  const float want[] = {0.25f, 0.5f, 0.75f, 1.0f};
  for (float f : want) {
    run(w, 1.0);
    EXPECT_NEAR(picture->fillAmount(), f, 1e-5);
    EXPECT_TRUE(mover->enabled());
  }
  // Ends at 5.05 s, three steps past the stop, so the checks don't hang on the exact frame; at 2
  // m/s those steps are worth 0.1 m, the tolerance used for the height.
  run(w, 1.05);
  EXPECT_NEAR(picture->fillAmount(), 1.0, 1e-6) << "after four steps the routine stops at full";
  // At 5 s the gate stops where it is.
  EXPECT_FALSE(mover->enabled());
  EXPECT_FALSE(fillObject->activeSelf());
  float stopped = height();
  EXPECT_NEAR(stopped, 10, 0.1) << "5 s at 2 m/s";
  run(w, 3);
  EXPECT_EQ(height(), stopped);
  EXPECT_NEAR(picture->fillAmount(), 1.0, 1e-6) << "the fill is not reset";
}

TEST_F(Gate, EnteredTwiceThreeSecondsApartTheFirstStopWins) {
  gate->onTriggerEnter(*player);
  run(w, 3.0);
  EXPECT_NEAR(picture->fillAmount(), 0.75, 1e-5);
  gate->onTriggerEnter(*player);
  // At 4 s the first routine's last quarter and the second's first fall due together: 0.75 + 0.25
  // + 0.25 would be 1.25, and the picture holds at 1.
  run(w, 1.0);
  EXPECT_NEAR(picture->fillAmount(), 1.0, 1e-5) << "both routines add at their own steps; full is the top";
  run(w, 1.05);  // 5 s after the first entry
  EXPECT_FALSE(mover->enabled());
  EXPECT_FALSE(fillObject->activeSelf());
  float stopped = height();
  // Reaches 8.05 s. The second entry neither put off the stop at 5 s nor moves the gate again when
  // its own time runs out.
  run(w, 3.0);  // past the second entry's own stop at 8 s
  EXPECT_FALSE(mover->enabled());
  EXPECT_EQ(height(), stopped);
  // An entry after the stop moves the gate for another 5 s.
  gate->onTriggerEnter(*player);
  EXPECT_TRUE(fillObject->activeSelf());
  EXPECT_NEAR(picture->fillAmount(), 1.0, 1e-6) << "a later entry shows the full picture";
  run(w, 5.05);
  EXPECT_NEAR(height(), stopped + 10, 0.15);
  EXPECT_FALSE(mover->enabled());
}

TEST(Stones, HiddenUntilThePlayerComesAndShownForGood) {
  World w;
  auto& stones = w.createObject("Stones");
  auto& trap = w.createObject("StoneTrap");
  auto& trigger = trap.addComponent<StoneTrigger>();
  trigger.Stones = &stones;
  // Stones has to be assigned before this step, after which they are expected to be hidden.
  w.step(kDt);
  EXPECT_FALSE(stones.activeSelf());
  auto& other = w.createObject("Truck");
  other.setTag("Truck");
  trigger.onTriggerEnter(other.addComponent<engine::Collider>());
  EXPECT_FALSE(stones.activeSelf());

  // The real thing: the player's car drives through the trap.
  auto& box = trap.addComponent<engine::BoxCollider>();
  box.isTrigger = true;
  box.size = Vec3(10, 4, 4);
  trap.transform().setPosition(Vec3(0, 0, 15));
  // The trap spans z = 13 to 17. At 20 m/s the car's front reaches it after 0.55 s and its rear is
  // out by 0.95 s, so the checks after 2 s and 7 s both find the stones shown with the car long
  // gone.
  Slider s = slider(w, Vec3(0, 0, 0), Vec3(0, 0, 20));
  run(w, 2);
  EXPECT_TRUE(stones.activeSelf());
  run(w, 5);
  EXPECT_TRUE(stones.activeSelf()) << "the stones stay";
  (void)s;
}

}  // namespace
