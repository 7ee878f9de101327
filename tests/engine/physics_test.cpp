// Rigid bodies, colliders, triggers and casts through the engine's physics layer.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"

using namespace engine;

namespace {

// Exercises the physics layer as components meet it: trigger and collision messages, forces and
// constraints, sphere casts and step listeners. A test places boxes and balls through
// PhysicsFixture, advances the world in steps of 0.02 s, and compares what a Recorder on each
// object wrote down. Comparing the whole list of events catches a wrong order, a missing message
// and a repeated one alike. Behaviour that must hold for several speeds, force modes or ways of
// removing something is written once and run as a parameterised test.
constexpr double kStep = 0.02;

// Writes down every physics message its object receives.
struct Recorder : Component {
  std::vector<std::string> events;
  std::vector<Collision> hits;
  // c is the other side's collider, so the name is that of the object carrying it, which may be a
  // child of the object with the body.
  void onTriggerEnter(Collider& c) override { events.push_back("enter:" + c.gameObject().name()); }
  void onTriggerExit(Collider& c) override { events.push_back("exit:" + c.gameObject().name()); }
  void onCollisionEnter(const Collision& c) override {
    events.push_back("hit:" + c.gameObject->name());
    // Kept as a copy, so that the impact can be examined after the steps are over.
    hits.push_back(c);
  }
  int count(const std::string& e) const { return int(std::count(events.begin(), events.end(), e)); }
};

struct PhysicsFixture : ::testing::Test {
  World w;

  // Gives no rigid body, so the box stays where it is put; a test that wants it to react to forces
  // adds one.
  GameObject& box(const std::string& name, Vec3 pos, Vec3 size, bool trigger) {
    auto& o = w.createObject(name);
    o.transform().setPosition(pos);
    auto& b = o.addComponent<BoxCollider>();
    b.size = size;
    b.isTrigger = trigger;
    o.addComponent<Recorder>();
    return o;
  }

  // A sphere with a rigid body, gravity off unless asked for.
  GameObject& ball(const std::string& name, Vec3 pos, float radius, bool gravity = false) {
    auto& o = w.createObject(name);
    o.transform().setPosition(pos);
    o.addComponent<SphereCollider>().radius = radius;
    auto& rb = o.addComponent<RigidBody>();
    rb.setUseGravity(gravity);
    o.addComponent<Recorder>();
    return o;
  }

  // Each call counts as one physics step: ten of them carry a body at 1 m/s over 0.2 m.
  void steps(int n) {
    for (int i = 0; i < n; ++i) w.step(kStep);
  }
};

// ---------------- triggers ----------------

struct CrossingCase {
  const char* name;
  float speed;      // m/s along +x
  float thickness;  // of the trigger along x
  int steps;
  float turnDeg = 0;  // the trigger turned about y
  float z = 0;        // the body's line, across the trigger's face
  // At 2 m a step, starting from -5.5 gives step ends at -1.5 and 0.5. The turned gate is met at x
  // = 1 or -1, so the nearest end is 0.5 m off along x and 0.35 m square to the gate. That is more
  // than the 0.3 m of half its thickness plus the ball's radius, so no step ends in contact. A
  // start at -5 would end a step right on the gate.
  float fromX = -5;
};

class PhysicsTriggerCrossing : public PhysicsFixture, public ::testing::WithParamInterface<CrossingCase> {};

TEST_P(PhysicsTriggerCrossing, EntersAndLeavesExactlyOnceOnBothSides) {
  const CrossingCase& c = GetParam();
  auto& gate = box("Gate", {0, 0, 0}, {c.thickness, 4, 4}, true);
  gate.transform().setEulerAngles({0, c.turnDeg, 0});
  auto& b = ball("Car", {c.fromX, 0, c.z}, 0.25f);
  b.getComponent<RigidBody>()->setVelocity({c.speed, 0, 0});
  steps(c.steps);
  // Checked first, so that a body that never got through is reported as such and not as a missing
  // exit.
  ASSERT_GT(b.transform().position().x, 3.0f) << "the body should have passed the gate";
  auto* gateLog = gate.getComponent<Recorder>();
  auto* carLog = b.getComponent<Recorder>();
  EXPECT_EQ(gateLog->events, (std::vector<std::string>{"enter:Car", "exit:Car"}));
  EXPECT_EQ(carLog->events, (std::vector<std::string>{"enter:Gate", "exit:Gate"}));
}

// The case names become test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsTriggerCrossing,
                         ::testing::Values(CrossingCase{"slow_wide", 4, 2, 200},
                                           CrossingCase{"slow_thin", 3, 0.1f, 200},
                                           // 2 m per step against a 0.1 m volume: it is never inside at a step's end
                                           CrossingCase{"fast_thin", 100, 0.1f, 10},
                                           // the same turned, crossed off its centre: met 1 m to one side of x = 0
                                           CrossingCase{"fast_thin_turned", 100, 0.1f, 10, 45, 1, -5.5f},
                                           CrossingCase{"fast_thin_turned_back", 100, 0.1f, 10, -45, 1, -5.5f}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(PhysicsFixture, PhysicsStayingInsideATriggerGivesNoRepeatedEnter) {
  auto& zone = box("Zone", {0, 0, 0}, {10, 10, 10}, true);
  // Starts inside without ever crossing a face; that still counts as entering, once.
  ball("Car", {0, 0, 0}, 0.5f);
  steps(50);
  EXPECT_EQ(zone.getComponent<Recorder>()->events, (std::vector<std::string>{"enter:Car"}));
}

TEST_F(PhysicsFixture, PhysicsChildCollidersReportToTheBodysObject) {
  auto& gate = box("Gate", {0, 0, 0}, {1, 4, 4}, true);
  auto& car = w.createObject("Car");
  car.transform().setPosition({-4, 0, 0});
  auto& rb = car.addComponent<RigidBody>();
  rb.setUseGravity(false);
  auto& carLog = car.addComponent<Recorder>();
  // Has no rigid body of its own, so its box belongs to the car's body and both objects are told
  // of the gate.
  auto& cols = w.createObject("Colliders", &car);
  cols.addComponent<BoxCollider>().size = {1, 0.5f, 2};
  auto& colLog = cols.addComponent<Recorder>();
  rb.setVelocity({5, 0, 0});
  // 10 m at 5 m/s, from -4 to 6, which takes the whole box through the gate.
  steps(100);
  EXPECT_EQ(carLog.events, (std::vector<std::string>{"enter:Gate", "exit:Gate"}));
  EXPECT_EQ(colLog.events, (std::vector<std::string>{"enter:Gate", "exit:Gate"}));
  // The volume sees the collider itself, whose parent is the car.
  EXPECT_EQ(gate.getComponent<Recorder>()->events, (std::vector<std::string>{"enter:Colliders", "exit:Colliders"}));
  EXPECT_EQ(cols.getComponent<BoxCollider>()->attachedRigidbody(), &rb);
}

TEST_F(PhysicsFixture, PhysicsKinematicBodyMovedByItsTransformEntersATrigger) {
  auto& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  auto& walker = ball("Walker", {-5, 0, 0}, 0.3f);
  // A kinematic body goes where its transform is put. Here that is 0.1 m before each step, from -5
  // to 5, right through the zone.
  walker.getComponent<RigidBody>()->setIsKinematic(true);
  for (int i = 0; i < 100; ++i) {
    walker.transform().translate({0.1f, 0, 0});
    w.step(kStep);
  }
  EXPECT_EQ(zone.getComponent<Recorder>()->events, (std::vector<std::string>{"enter:Walker", "exit:Walker"}));
}

// Ways for an overlap to end without either side moving; each must still produce an exit.
enum class Removal { Destroy, Hide, DisableCollider, HideTrigger };

class PhysicsTriggerRemoval : public PhysicsFixture, public ::testing::WithParamInterface<Removal> {};

TEST_P(PhysicsTriggerRemoval, ColliderRemovedInsideATriggerLeavesIt) {
  auto& zone = box("Zone", {0, 0, 0}, {4, 4, 4}, true);
  auto& car = ball("Car", {0, 0, 0}, 0.5f);
  steps(3);
  // The removal only means something once the car is known to be inside, so the test ends here if
  // it is not.
  ASSERT_EQ(zone.getComponent<Recorder>()->events, (std::vector<std::string>{"enter:Car"}));
  switch (GetParam()) {
    case Removal::Destroy:
      w.destroy(&car);
      break;
    case Removal::Hide:
      car.setActive(false);
      break;
    case Removal::DisableCollider:
      car.getComponent<SphereCollider>()->setEnabled(false);
      break;
    case Removal::HideTrigger:
      zone.getComponent<BoxCollider>()->setEnabled(false);
      break;
  }
  steps(5);
  EXPECT_EQ(zone.getComponent<Recorder>()->events, (std::vector<std::string>{"enter:Car", "exit:Car"}));
  // After Destroy the car's recorder no longer exists, and for a hidden car nothing is claimed
  // about it. In the other two cases the car stays alive and active, so its own list is checked
  // too.
  if (GetParam() == Removal::HideTrigger || GetParam() == Removal::DisableCollider) {
    EXPECT_EQ(car.getComponent<Recorder>()->events, (std::vector<std::string>{"enter:Zone", "exit:Zone"}));
  }
  // Shown again (where possible) it enters again, once.
  if (GetParam() == Removal::Hide) {
    car.setActive(true);
    steps(3);
    // Counted instead of compared as a list, which by now also holds the exit between the two
    // enters.
    EXPECT_EQ(zone.getComponent<Recorder>()->count("enter:Car"), 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsTriggerRemoval,
                         ::testing::Values(Removal::Destroy, Removal::Hide, Removal::DisableCollider,
                                           Removal::HideTrigger));

// A handler that hides the volume it entered (each respawn volume works once).
struct HideOnEnter : Component {
  int entered = 0;
  void onTriggerEnter(Collider& c) override {
    ++entered;
    // Deactivates the other object while physics messages are still being handed out.
    c.gameObject().setActive(false);
  }
};

TEST_F(PhysicsFixture, PhysicsHandlersMayHideObjectsWhileMessagesAreDelivered) {
  auto& a = box("A", {0, 0, 0}, {2, 2, 2}, true);
  auto& b = box("B", {0, 0, 0}, {2, 2, 2}, true);
  auto& car = ball("Car", {0, 0, 0}, 0.5f);
  auto& h = car.addComponent<HideOnEnter>();
  steps(3);
  // The car starts inside both volumes, and hiding A must not cost it the message about B.
  EXPECT_EQ(h.entered, 2);
  EXPECT_FALSE(a.activeSelf());
  EXPECT_FALSE(b.activeSelf());
  // A's exit comes right after it is hidden, before B's enter, so each enter is closed before the
  // next one.
  EXPECT_EQ(car.getComponent<Recorder>()->events, (std::vector<std::string>{"enter:A", "exit:A", "enter:B", "exit:B"}));
}

// Destroys whatever enters it and moves itself away, from inside its own message.
struct DestroyAndMoveOnEnter : Component {
  std::vector<std::string> seen;
  void onTriggerEnter(Collider& c) override {
    seen.push_back("enter:" + c.gameObject().name());
    // The destruction waits for the end of the frame, so the other object still exists for the
    // rest of this pass.
    world().destroy(&c.gameObject());
    transform().setPosition({100, 0, 0});
  }
  void onTriggerExit(Collider& c) override { seen.push_back("exit:" + c.gameObject().name()); }
};

TEST_F(PhysicsFixture, PhysicsHandlersMayDestroyAndMoveObjectsWhileMessagesAreDelivered) {
  auto& zone = box("Zone", {0, 0, 0}, {4, 4, 4}, true);
  auto& h = zone.addComponent<DestroyAndMoveOnEnter>();
  // Both balls start inside the zone, which reaches 2 m to each side, so the second enter is still
  // due when the first one is handled.
  ball("A", {-1, 0, 0}, 0.3f);
  ball("B", {1, 0, 0}, 0.3f);
  steps(3);
  // B's enter was found in the same step as A's and still comes after the zone moved; both
  // leave when they are destroyed at the end of that frame.
  EXPECT_EQ(h.seen, (std::vector<std::string>{"enter:A", "enter:B", "exit:A", "exit:B"}));
  EXPECT_EQ(w.findIncludingInactive("A"), nullptr);
  EXPECT_EQ(w.findIncludingInactive("B"), nullptr);
  EXPECT_NEAR(zone.transform().position().x, 100, 1e-4f);
  // The recorder beside the handler on the same object gets the same messages in the same order.
  EXPECT_EQ(zone.getComponent<Recorder>()->events,
            (std::vector<std::string>{"enter:A", "enter:B", "exit:A", "exit:B"}));
}

// ---------------- collisions ----------------

TEST_F(PhysicsFixture, PhysicsCollisionBegunOnceWithTheImpactVelocity) {
  // The top of the ground is at y = 0: half the height of 1 above the centre at -0.5. A ball of
  // radius 0.5 dropped from y = 5 therefore falls 4.5 m.
  auto& ground = box("Ground", {0, -0.5f, 0}, {20, 1, 20}, false);
  auto& b = ball("Ball", {0, 5, 0}, 0.5f, true);
  // 3 s. The fall takes about 1 s and the rest lets the ball settle; bounces or resting contact
  // must not bring a second hit.
  steps(150);
  auto* ballLog = b.getComponent<Recorder>();
  auto* groundLog = ground.getComponent<Recorder>();
  ASSERT_EQ(ballLog->events, (std::vector<std::string>{"hit:Ground"}));
  ASSERT_EQ(groundLog->events, (std::vector<std::string>{"hit:Ball"}));
  // Fell 4.5 m: about sqrt(2 g h) = 9.4 m/s when it struck.
  float impact = std::sqrt(2 * 9.81f * 4.5f);
  EXPECT_NEAR(glm::length(ballLog->hits[0].relativeVelocity), impact, 0.5f);
  // Each side is given its own velocity relative to the other, so the falling ball sees a negative
  // y and the ground the same amount with the opposite sign.
  EXPECT_LT(ballLog->hits[0].relativeVelocity.y, 0);
  EXPECT_NEAR(groundLog->hits[0].relativeVelocity.y, -ballLog->hits[0].relativeVelocity.y, 1e-4f);
  EXPECT_EQ(ballLog->hits[0].collider.get(), ground.getComponent<BoxCollider>());
  EXPECT_NEAR(b.transform().position().y, 0.5f, 0.05f) << "the ball rests on the ground";
}

TEST_F(PhysicsFixture, PhysicsCollisionOfAChildColliderReachesTheBody) {
  box("Wall", {5, 0, 0}, {1, 4, 4}, false);
  auto& car = w.createObject("Car");
  auto& rb = car.addComponent<RigidBody>();
  rb.setUseGravity(false);
  auto& carLog = car.addComponent<Recorder>();
  auto& cols = w.createObject("Colliders", &car);
  cols.addComponent<BoxCollider>();
  rb.setVelocity({6, 0, 0});
  // 7.2 m at 6 m/s, enough to run through the wall at x = 5 if nothing stopped the car.
  steps(60);
  EXPECT_EQ(carLog.events, (std::vector<std::string>{"hit:Wall"}));
  ASSERT_EQ(carLog.hits.size(), 1u);
  // The speed at which the car struck, not what is left of it after the wall has held it back.
  EXPECT_NEAR(carLog.hits[0].relativeVelocity.x, 6.0f, 0.2f);
  EXPECT_LT(car.transform().position().x, 4.0f) << "the wall stopped the car";
}

// ---------------- bodies ----------------

struct ForceCase {
  ForceMode mode;
  float expectedDv;  // for a 10 N push of a 2 kg body over one 0.02 s step
};

class PhysicsForceModes : public PhysicsFixture, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(PhysicsForceModes, VelocityChangeAfterOneStep) {
  auto& b = ball("Body", {0, 0, 0}, 0.5f);
  auto* rb = b.getComponent<RigidBody>();
  // Any mass but 1 will do: with 1 kg, Force and Acceleration would give the same result, and so
  // would Impulse and VelocityChange.
  rb->setMass(2);
  steps(1);
  rb->addForce({10, 0, 0}, GetParam().mode);
  steps(1);
  EXPECT_NEAR(rb->velocity().x, GetParam().expectedDv, 1e-4f);
  EXPECT_NEAR(rb->velocity().y, 0, 1e-6f);
  steps(1);  // forces do not carry over to the next step
  EXPECT_NEAR(rb->velocity().x, GetParam().expectedDv, 1e-4f);
}

// Force divides by the mass and acts over the step: 10 / 2 * 0.02 = 0.1 m/s. Acceleration leaves
// out the mass: 0.2. Impulse leaves out the time: 5. VelocityChange leaves out both: 10.
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsForceModes,
                         ::testing::Values(ForceCase{ForceMode::Force, 10 * 0.02f / 2},
                                           ForceCase{ForceMode::Acceleration, 10 * 0.02f},
                                           ForceCase{ForceMode::Impulse, 10 / 2.0f},
                                           ForceCase{ForceMode::VelocityChange, 10}));

TEST_F(PhysicsFixture, PhysicsTorqueModes) {
  auto& b = ball("Body", {0, 0, 0}, 0.5f);
  auto* rb = b.getComponent<RigidBody>();
  // Neither mode used below depends on the mass, so this must not show in the results.
  rb->setMass(3);
  // With drag the first 2 rad/s would fade, and the sum 2 + 5 * 0.02 = 2.1 would not come out.
  rb->setAngularDrag(0);
  steps(1);
  rb->addTorque({0, 2, 0}, ForceMode::VelocityChange);
  steps(1);
  EXPECT_NEAR(rb->angularVelocity().y, 2, 1e-4f);
  rb->addTorque({0, 5, 0}, ForceMode::Acceleration);
  steps(1);
  EXPECT_NEAR(rb->angularVelocity().y, 2 + 5 * 0.02f, 1e-3f);
}

TEST_F(PhysicsFixture, PhysicsFrozenRotationStays) {
  auto& b = ball("Body", {0, 0, 0}, 0.5f);
  auto* rb = b.getComponent<RigidBody>();
  auto& lockedObj = box("Locked", {5, 0, 0}, {1, 1, 1}, false);
  auto& locked = lockedObj.addComponent<RigidBody>();
  // Matters once the constraints are lifted near the end: from then on only the torque should act
  // on the box.
  locked.setUseGravity(false);
  locked.setConstraints(RigidbodyConstraints::FreezeAll);
  rb->setConstraints(RigidbodyConstraints::FreezeRotationY);
  steps(1);
  rb->addTorque({0, 10, 0}, ForceMode::VelocityChange);
  locked.addTorque({3, 3, 3}, ForceMode::VelocityChange);
  locked.addForce({5, 0, 0}, ForceMode::VelocityChange);
  // 0.4 s: at 10 rad/s a free body would have turned by about 4 rad, so a freeze that failed could
  // not go unnoticed.
  steps(20);
  EXPECT_NEAR(b.transform().eulerAngles().y, 0, 1e-3f) << "no yaw about the frozen axis";
  EXPECT_NEAR(locked.transform().position().x, 5, 1e-4f) << "frozen position";
  Quat q = lockedObj.transform().rotation();
  // w is the cosine of half the turn, so 1 means no turn at all. The absolute value is taken
  // because q and -q are the same rotation.
  EXPECT_NEAR(std::abs(q.w), 1, 1e-5f) << "frozen rotation";
  // The other axes still turn.
  rb->addTorque({4, 0, 0}, ForceMode::VelocityChange);
  steps(5);
  // 4 rad/s for 0.1 s is about 23 degrees, well clear of the limit.
  EXPECT_GT(std::abs(b.transform().eulerAngles().x), 5.0f);
  // Freed again, it turns.
  locked.setConstraints(RigidbodyConstraints::None);
  locked.addTorque({0, 3, 0}, ForceMode::VelocityChange);
  steps(10);
  // 3 rad/s for 0.2 s turns it by 0.6 rad; the cosine of half of that is about 0.955.
  EXPECT_LT(std::abs(lockedObj.transform().rotation().w), 0.99f);
}

TEST_F(PhysicsFixture, PhysicsMovingTheTransformTeleportsTheBody) {
  auto& b = ball("Body", {0, 0, 0}, 0.5f);
  auto* rb = b.getComponent<RigidBody>();
  rb->setVelocity({1, 0, 0});
  steps(10);
  EXPECT_NEAR(b.transform().position().x, 0.2f, 1e-3f);
  // Writing the position of a moving body puts it there at once. The 0.2 m travelled afterwards
  // shows that its velocity came through.
  b.transform().setPosition({100, 0, 0});
  steps(10);
  EXPECT_NEAR(b.transform().position().x, 100.2f, 1e-3f) << "teleported, velocity kept";
  EXPECT_NEAR(rb->velocity().x, 1, 1e-4f);
}

TEST_F(PhysicsFixture, PhysicsBareColliderHasNoPhysics) {
  auto& o = w.createObject("Probe");
  auto& c = o.addComponent<Collider>();
  // The plain Collider has no shape to simulate, and an id of 0 means that it was not entered in
  // the physics.
  EXPECT_EQ(c.physicsId(), 0u);
  EXPECT_EQ(w.findSystem<PhysicsSystem>(), nullptr) << "no physics world for a bare collider";
  // Stepping must also work while the world has no physics system.
  steps(2);
}

// ---------------- casts ----------------

TEST_F(PhysicsFixture, PhysicsSphereCastReturnsEveryHitNearestFirst) {
  auto& far = box("Far", {12, 0, 0}, {1, 1, 1}, false);
  // The near edges of both tie boxes are 0.7 m off the line of the cast, within its radius of 1 m.
  // They mirror each other in z, so they are met at the same distance.
  auto& tieA = box("TieA", {8, 0, 1.2f}, {1, 1, 1}, false);
  auto& tieB = box("TieB", {8, 0, -1.2f}, {1, 1, 1}, false);
  box("Behind", {-5, 0, 0}, {1, 1, 1}, false);
  box("Beside", {6, 0, 10}, {1, 1, 1}, false);
  auto& zone = box("Zone", {4, 0, 0}, {1, 1, 1}, true);
  // Overlaps the sphere where it begins, which counts as a hit at distance 0. "Behind" stays out,
  // as its near face is 4.5 m back.
  auto& start = box("Start", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, false);
  auto hits = physics::sphereCastAll({0, 0, 0}, 1.0f, {1, 0, 0}, 20);
  std::vector<std::string> names;
  for (auto& h : hits) names.push_back(h.gameObject->name());
  // Tied hits come in the order their colliders joined the physics.
  EXPECT_EQ(names, (std::vector<std::string>{"Start", "Zone", "TieA", "TieB", "Far"}));
  ASSERT_EQ(hits.size(), 5u);
  EXPECT_EQ(hits[0].distance, 0.0f);
  // The distance is how far the sphere's centre travels: the zone's face is at 3.5 and the sphere
  // touches it 1 m earlier, at 2.5. Triggers count as hits too.
  EXPECT_NEAR(hits[1].distance, 4 - 0.5f - 1, 0.05f);
  EXPECT_NEAR(hits[2].distance, hits[3].distance, 1e-3f);
  EXPECT_NEAR(hits[4].distance, 12 - 0.5f - 1, 0.05f);
  EXPECT_EQ(hits[4].collider.get(), far.getComponent<BoxCollider>());
  (void)tieA, (void)tieB, (void)zone, (void)start;
  // Shorter casts stop short.
  EXPECT_EQ(physics::sphereCastAll({0, 0, 0}, 1.0f, {1, 0, 0}, 3).size(), 2u);
}

TEST_F(PhysicsFixture, PhysicsCastSeesAMovedCollider) {
  auto& o = box("Mover", {5, 0, 0}, {1, 1, 1}, false);
  ASSERT_EQ(physics::sphereCastAll({0, 0, 0}, 0.5f, {1, 0, 0}, 10).size(), 1u);
  // The test never steps the world, so the cast itself has to take notice of the new position.
  o.transform().setPosition({0, 50, 0});
  EXPECT_TRUE(physics::sphereCastAll({0, 0, 0}, 0.5f, {1, 0, 0}, 10).empty());
}

// A collider that kept still long enough is watched for moves instead of looked at every step;
// a move made then, by the object itself, an ancestor or a new parent, must still be seen.
enum class MoveBy { Itself, Parent, Reparent };
struct StillMoveCase {
  const char* name;
  MoveBy how;
  bool trigger;
};

class PhysicsStillColliderMoved : public PhysicsFixture, public ::testing::WithParamInterface<StillMoveCase> {};

TEST_P(PhysicsStillColliderMoved, IsFoundAtItsNewPlaceAfterLongStill) {
  const StillMoveCase& c = GetParam();
  auto& holder = w.createObject("Holder");
  auto& other = w.createObject("Other");
  // The same place the other two ways of moving aim for, so the checks below fit all three.
  other.transform().setPosition({0, 0, 40});
  auto& o = box("Still", {0, 0, 0}, {2, 2, 2}, c.trigger);
  o.setParent(&holder, true);
  // Inside the trigger from the start; kept away from the solid box, which would push it out.
  auto& probe = ball("Probe", c.trigger ? Vec3(0, 0, 0) : Vec3(100, 0, 0), 0.3f);
  // Twice: watched, moved away (no longer watched), still again, moved back.
  for (int round = 0; round < 2; ++round) {
    // Two seconds without a move, to bring the collider to the watched state in each round.
    steps(100);
    Vec3 to = round == 0 ? Vec3(0, 0, 40) : Vec3(0, 0, 0);
    if (c.how == MoveBy::Itself) o.transform().setPosition(to);
    if (c.how == MoveBy::Parent) holder.transform().setPosition(to);
    // Passing false keeps the local position of zero, so the box lands where its new parent is: at
    // z = 40 under "Other", back at the origin under "Holder".
    if (c.how == MoveBy::Reparent) o.setParent(round == 0 ? &other : &holder, false);
    // One step has to be enough; a move noticed later would fail the checks.
    steps(1);
    bool expectHere = round == 1;
    if (c.trigger) {
      auto& events = probe.getComponent<Recorder>()->events;
      // Ends the test on an empty list, since back() below may not be called on one.
      ASSERT_FALSE(events.empty()) << c.name << " round " << round;
      // Only the latest event counts, because the list grows over the rounds: enter, then exit,
      // then enter again.
      EXPECT_EQ(events.back(), expectHere ? "enter:Still" : "exit:Still") << c.name << " round " << round;
    } else {
      // Casts straight down from 5 m above each of the two places. One must hit and the other
      // miss, so a box left behind at its old place is caught as well as one missing from the new
      // one.
      EXPECT_EQ(physics::sphereCastAll({0, 5, 0}, 0.2f, {0, -1, 0}, 10).size(), expectHere ? 1u : 0u)
          << c.name << " round " << round;
      EXPECT_EQ(physics::sphereCastAll({0, 5, 40}, 0.2f, {0, -1, 0}, 10).size(), expectHere ? 0u : 1u)
          << c.name << " round " << round;
    }
  }
  // A removed collider leaves no watch behind on its object or the objects above it.
  o.getComponent<BoxCollider>()->setEnabled(false);
  steps(1);
  probe.setActive(false);
  // Both are asked, because after the second round the box is a child of the holder again in each
  // of the cases.
  EXPECT_FALSE(o.transform().watchedHereOrBelow());
  EXPECT_FALSE(holder.transform().watchedHereOrBelow());
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsStillColliderMoved,
                         ::testing::Values(StillMoveCase{"solid_itself", MoveBy::Itself, false},
                                           StillMoveCase{"solid_parent", MoveBy::Parent, false},
                                           StillMoveCase{"solid_reparented", MoveBy::Reparent, false},
                                           StillMoveCase{"trigger_itself", MoveBy::Itself, true},
                                           StillMoveCase{"trigger_parent", MoveBy::Parent, true},
                                           StillMoveCase{"trigger_reparented", MoveBy::Reparent, true}),
                         [](const auto& i) { return std::string(i.param.name); });

// ---------------- 2D loop ----------------

// ---------------- step listeners ----------------

// Writes its name to a shared journal before and after every step. It never unsubscribes
// itself, so whether a destroyed probe is called is up to the physics alone.
struct StepProbe : Component, PhysicsStepListener {
  std::vector<std::string>* journal = nullptr;
  // Lets a test act in the middle of the pass that is calling the listeners.
  std::function<void()> duringPre;
  void prePhysicsStep(double) override {
    journal->push_back(name() + ":pre");
    // Calling an empty std::function would throw, and most probes never get one.
    if (duringPre) duringPre();
  }
  void postPhysicsStep(double) override { journal->push_back(name() + ":post"); }
};

struct ListenerRemoval {
  const char* name;
  // What the first listener does to the second in the middle of the pass.
  void (*act)(World& w, StepProbe& victim);
};

class PhysicsStepListeners : public PhysicsFixture, public ::testing::WithParamInterface<ListenerRemoval> {};

TEST_P(PhysicsStepListeners, OneRemovedDuringAPassIsSkippedAndTheOthersAreNot) {
  ball("Ball", {0, 0, 0}, 0.5f);  // the simulation exists once something physical does
  std::vector<std::string> journal;
  auto probe = [&](const char* name) -> StepProbe& {
    auto& p = w.createObject(name).addComponent<StepProbe>();
    // Must be set before the first step, as both callbacks write through it without a check.
    p.journal = &journal;
    w.system<PhysicsSystem>().addListener(p);
    return p;
  };
  // Listeners are called in the order they subscribed, so creating A, B and C in this order fixes
  // the journal.
  StepProbe& a = probe("A");
  StepProbe& b = probe("B");
  probe("C");
  w.system<PhysicsSystem>().addListener(a);  // a second subscription changes nothing
  steps(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"A:pre", "B:pre", "C:pre", "A:post", "B:post", "C:post"}));

  journal.clear();
  a.duringPre = [&, act = GetParam().act] {
    // A is called first, so both of B's calls in this step are still to come when it is removed,
    // and neither may be made.
    act(w, b);
    a.duringPre = nullptr;
  };
  steps(1);
  // C stands right behind the removed listener, so it is the one a pass would lose if the removal
  // shifted the list under it.
  EXPECT_EQ(journal, (std::vector<std::string>{"A:pre", "C:pre", "A:post", "C:post"}));

  // A destroyed B is freed at the end of that frame; it stays out of every later step.
  journal.clear();
  steps(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"A:pre", "C:pre", "A:post", "C:post", "A:pre", "C:pre", "A:post",
                                               "C:post", "A:pre", "C:pre", "A:post", "C:post"}));
}

// Two of the ways destroy B, which is freed only at the end of the frame, so the physics has to
// pass over a listener that still exists. The third takes it off the list directly.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsStepListeners,
    ::testing::Values(ListenerRemoval{"object_destroyed", [](World& w, StepProbe& v) { w.destroy(&v.gameObject()); }},
                      ListenerRemoval{"component_destroyed", [](World& w, StepProbe& v) { w.destroy(&v); }},
                      ListenerRemoval{"unsubscribed",
                                      [](World& w, StepProbe& v) { w.system<PhysicsSystem>().removeListener(v); }}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(PhysicsEdgeLoop, ClosestPointAndInside) {
  World w;
  auto& o = w.createObject("Loop");
  auto& e = o.addComponent<EdgeCollider2D>();
  // A rectangle 4 wide and 2 high. The first point is not repeated at the end, so the left side
  // exists only as the closing edge.
  e.points = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
  EXPECT_TRUE(e.contains({1, 1}));
  EXPECT_FALSE(e.contains({5, 1}));
  // Just 0.1 outside the left side, which shows that the closing edge also bounds the inside.
  EXPECT_FALSE(e.contains({-0.1f, 1}));
  // Straight above the top edge, so the nearest point is (2, 2) on the edge itself and not one of
  // its corners.
  Vec2 c = e.closestPoint({2, 5});
  EXPECT_NEAR(c.x, 2, 1e-5f);
  EXPECT_NEAR(c.y, 2, 1e-5f);
  // The closing edge (last point back to the first) counts.
  EXPECT_NEAR(e.distance({-3, 1}), 3, 1e-5f);
}

}  // namespace
