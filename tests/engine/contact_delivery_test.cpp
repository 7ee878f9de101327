// One delivery rule for contacts: the physics after a step and the scenario command `contact`
// tell the same components in the same order, and the rule itself says who hears, in which
// order, and what keeps the second side of a collision from hearing it.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/automation/Scenario.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactDelivery.h"
#include "engine/physics/RigidBody.h"

namespace engine {

// Writes "HEARER:what:OTHER:kind" in one journal for every message its object hears, both named
// by their objects' tags, so that a real object and the command's temporary one, tagged alike,
// read the same. Hearing a collision, it gives the other object a listener of its own when that
// has none: a collision's second side, told after the first, then shows in the journal too.
class Heard : public Component {
 public:
  static inline std::vector<std::string>* journal = nullptr;
  void onTriggerEnter(Collider& c) override { note("enter", c); }
  void onTriggerExit(Collider& c) override { note("exit", c); }
  void onCollisionEnter(const Collision& c) override {
    Collider* other = c.collider.get();
    if (!other) return;
    note("hit", *other);
    if (!other->gameObject().getComponent<Heard>()) other->gameObject().addComponent<Heard>();
  }

 private:
  void note(const char* what, Collider& c) {
    journal->push_back(gameObject().tag() + ":" + what + ":" + c.gameObject().tag() +
                       (c.isTrigger ? ":trigger" : ":solid"));
  }
};
// The same listener under the name the scenario command finds the collider's object by.
class HeardOnCollider : public Heard {};

KESTREL_REGISTER(Heard) {}
KESTREL_REGISTER(HeardOnCollider) {}

namespace {

constexpr double kStep = 0.02;

struct ContactDeliveryTest : ::testing::Test {
  std::vector<std::string> journal;
  void SetUp() override { Heard::journal = &journal; }
  void TearDown() override { Heard::journal = nullptr; }

  // A car as the game builds one: its rigid body on the root "Car", its collider on the child
  // "Colliders", a listener on each. It stands at x, moving at vx along x.
  GameObject& car(World& w, float x, float vx) {
    auto& root = w.createObject("Car");
    root.setTag("Car");
    root.transform().setPosition({x, 0, 0});
    auto& rb = root.addComponent<RigidBody>();
    rb.setUseGravity(false);
    rb.setVelocity({vx, 0, 0});
    root.addComponent<Heard>();
    auto& cols = w.createObject("Colliders", &root);
    cols.setTag("CarColliders");
    cols.addComponent<BoxCollider>().size = {1, 0.5f, 2};
    cols.addComponent<HeardOnCollider>();
    return root;
  }
  GameObject& volume(World& w, const char* tag, Vec3 at, bool trigger) {
    auto& o = w.createObject(tag);
    o.setTag(tag);
    o.transform().setPosition(at);
    auto& b = o.addComponent<BoxCollider>();
    b.size = {1, 4, 4};
    b.isTrigger = trigger;
    return o;
  }
  void steps(World& w, int n) {
    for (int i = 0; i < n; ++i) w.step(kStep);
  }
  void runScenario(World& w, const std::string& text) {
    std::ostringstream out;
    automation::RunOptions opts;
    opts.fileName = "t.scn";
    ASSERT_EQ(automation::runScenarioText(w, text, opts, out), 0) << out.str();
  }
};

// ---------------- the physics and the command hear alike ----------------

struct BothPathsCase {
  const char* name;
  const char* command;  // what the scenario says
  bool trigger;         // the physics' other side is a trigger volume (else a wall)
  int steps;            // the physics' steps: far enough for this message and no other kind
  std::vector<std::string> heard;
};

void PrintTo(const BothPathsCase& c, std::ostream* os) { *os << c.name; }

class ContactBothPaths : public ContactDeliveryTest, public ::testing::WithParamInterface<BothPathsCase> {};

TEST_P(ContactBothPaths, TellTheSameComponentsInTheSameOrder) {
  const BothPathsCase& c = GetParam();
  {
    World w;
    car(w, -4, 5);
    volume(w, c.trigger ? "Gate" : "Wall", {0, 0, 0}, c.trigger);
    steps(w, c.steps);
  }
  std::vector<std::string> byPhysics;
  for (const std::string& e : journal)  // a drive through a gate enters it before it leaves it
    if (std::string(c.command).find(" leave ") == std::string::npos || e.find(":exit:") != std::string::npos)
      byPhysics.push_back(e);
  EXPECT_EQ(byPhysics, c.heard) << "the physics";

  journal.clear();
  World w;
  car(w, -4, 5);
  runScenario(w, c.command);
  EXPECT_EQ(journal, c.heard) << "the scenario command";
}

INSTANTIATE_TEST_SUITE_P(Contacts, ContactBothPaths,
                         ::testing::Values(BothPathsCase{"enter",
                                                         "contact HeardOnCollider enter Gate\n",
                                                         true,
                                                         40,
                                                         {"CarColliders:enter:Gate:trigger", "Car:enter:Gate:trigger"}},
                                           BothPathsCase{"leave",
                                                         "contact HeardOnCollider leave Gate\n",
                                                         true,
                                                         100,
                                                         {"CarColliders:exit:Gate:trigger", "Car:exit:Gate:trigger"}},
                                           BothPathsCase{"collide",
                                                         "contact HeardOnCollider collide Wall\n",
                                                         false,
                                                         40,
                                                         {"CarColliders:hit:Wall:solid", "Car:hit:Wall:solid",
                                                          "Wall:hit:CarColliders:solid"}}),
                         [](const ::testing::TestParamInfo<BothPathsCase>& i) { return std::string(i.param.name); });

// ---------------- the rule ----------------

// Two sides, each a collider on a child of its rigid body's object, a listener on all four.
struct TwoSides {
  ContactSide a, b;
};
TwoSides twoSides(World& w) {
  TwoSides s;
  ContactSide* sides[] = {&s.a, &s.b};
  const char* tags[] = {"A", "B"};
  for (int i = 0; i < 2; ++i) {
    auto& body = w.createObject(std::string(tags[i]) + "Body");
    body.setTag(std::string(tags[i]) + "Body");
    body.addComponent<Heard>();
    auto& col = w.createObject(tags[i], &body);
    col.setTag(tags[i]);
    Collider& c = col.addComponent<Collider>();
    col.addComponent<Heard>();
    *sides[i] = sideOf(c, Ref<GameObject>(&body));
  }
  return s;
}

TEST_F(ContactDeliveryTest, ATriggerSideHearsFirstEachOnItsColliderThenOnItsBody) {
  World w;
  TwoSides s = twoSides(w);
  tellTriggerEnter(s.a, s.b);
  tellTriggerExit(s.a, s.b);
  EXPECT_EQ(journal, (std::vector<std::string>{"A:enter:B:solid", "ABody:enter:B:solid", "B:enter:A:solid",
                                               "BBody:enter:A:solid", "A:exit:B:solid", "ABody:exit:B:solid",
                                               "B:exit:A:solid", "BBody:exit:A:solid"}));
}

TEST_F(ContactDeliveryTest, AHiddenObjectHearsNothingAndABodyOnTheCollidersObjectHearsOnce) {
  World w;
  TwoSides s = twoSides(w);
  s.a.bodyObject->setActive(false);  // hides the collider below it too
  s.b.bodyObject = s.b.object;
  tellTriggerEnter(s.a, s.b);
  EXPECT_EQ(journal, (std::vector<std::string>{"B:enter:A:solid"}));
}

TEST_F(ContactDeliveryTest, ASideWithoutAColliderIsHeardOfByNobody) {
  World w;
  TwoSides s = twoSides(w);
  s.b.collider.reset();
  tellTriggerEnter(s.a, s.b);
  tellCollisionEnter(s.a, s.b, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, [] { return true; });
  EXPECT_EQ(journal,
            (std::vector<std::string>{"B:enter:A:solid", "BBody:enter:A:solid", "B:hit:A:solid", "BBody:hit:A:solid"}))
      << "the side without a collider still hears of the other";
}

struct SecondSideCase {
  const char* name;
  bool stillInContact;
  std::vector<std::string> heard;
};

void PrintTo(const SecondSideCase& c, std::ostream* os) { *os << c.name; }

class ContactCollisionSecondSide : public ContactDeliveryTest, public ::testing::WithParamInterface<SecondSideCase> {};

TEST_P(ContactCollisionSecondSide, HearsItTurnedRoundOnlyWhileStillInContact) {
  World w;
  TwoSides s = twoSides(w);
  std::vector<Collision> seen;
  struct Keeper : Component {
    std::vector<Collision>* out = nullptr;
    void onCollisionEnter(const Collision& c) override { out->push_back(c); }
  };
  s.a.object->addComponent<Keeper>().out = &seen;
  s.b.object->addComponent<Keeper>().out = &seen;
  int asked = 0;
  tellCollisionEnter(s.a, s.b, {3, 0, 0}, {1, 2, 3}, {0, 0, 1}, [&] {
    ++asked;
    return GetParam().stillInContact;
  });
  EXPECT_EQ(asked, 1) << "asked once, between the sides";
  EXPECT_EQ(journal, GetParam().heard);
  ASSERT_EQ(seen.size(), GetParam().stillInContact ? 2u : 1u);
  EXPECT_EQ(seen[0].gameObject.get(), s.b.object.get());
  EXPECT_EQ(seen[0].relativeVelocity, Vec3(3, 0, 0));
  if (seen.size() == 2) {
    EXPECT_EQ(seen[1].collider.get(), s.a.collider.get());
    EXPECT_EQ(seen[1].relativeVelocity, Vec3(-3, 0, 0));
    EXPECT_EQ(seen[1].normal, Vec3(0, 0, -1));
    EXPECT_EQ(seen[1].point, Vec3(1, 2, 3));
  }
}

INSTANTIATE_TEST_SUITE_P(Contacts, ContactCollisionSecondSide,
                         ::testing::Values(SecondSideCase{"InContact",
                                                          true,
                                                          {"A:hit:B:solid", "ABody:hit:B:solid", "B:hit:A:solid",
                                                           "BBody:hit:A:solid"}},
                                           SecondSideCase{"Parted", false, {"A:hit:B:solid", "ABody:hit:B:solid"}}),
                         [](const ::testing::TestParamInfo<SecondSideCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace engine
