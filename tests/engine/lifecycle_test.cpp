#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "support/Recorder.h"

using engine::GameObject;
using engine::Ref;
using engine::World;
using testing_support::Journal;
using testing_support::Recorder;

namespace testing_support {
KESTREL_REGISTER(Recorder) {
  r.op(MEMBER(Ping))
      .op(MEMBER(Say))
      .op(MEMBER(Add))
      .op(MEMBER(Twice))
      .field(MEMBER(value))
      .field(MEMBER(id))
      .routine(MEMBER(WaitScaled))
      .routine(MEMBER(WaitReal));
}
}  // namespace testing_support

namespace {

Recorder& addRecorder(GameObject& o, Journal& j, const std::string& id) {
  auto& r = o.addComponent<Recorder>();
  r.journal = &j;
  r.id = id;
  return r;
}

TEST(Lifecycle, HooksRunInOrderOverAComponentsLife) {
  Journal j;  // outlives the world, whose end still reports hooks
  World w;
  Recorder::current = &j;
  GameObject& o = w.createObject("o");
  addRecorder(o, j, "r");
  Recorder::current = nullptr;
  w.step(0.02);  // exactly one physics step
  o.setActive(false);
  o.setActive(true);
  w.destroy(&o);
  w.step(0.001);  // too short for a physics step
  // A destroyed object takes no further frames; its hooks end at the frame's end.
  std::vector<std::string> want = {"awake", "onEnable",  "start",    "fixedUpdate", "update",   "lateUpdate",
                                   "onGui", "onDisable", "onEnable", "onDisable",   "onDestroy"};
  EXPECT_EQ(j.of("r"), want);
}

TEST(Lifecycle, SceneBuiltObjectsWakeAfterTheirValuesAreSet) {
  Journal j;  // outlives the world, whose end still reports hooks
  World w;
  Recorder* rec = nullptr;
  w.build([&] {
    GameObject& o = w.createObject("o");
    rec = &addRecorder(o, j, "r");
    EXPECT_TRUE(j.of("r").empty()) << "nothing wakes while the scene is being built";
    rec->value = 42;
  });
  EXPECT_EQ(rec->seenAtAwake, 42);
  EXPECT_EQ(j.of("r"), (std::vector<std::string>{"awake", "onEnable"}));
}

TEST(Lifecycle, HiddenObjectWakesWhenFirstShown) {
  Journal j;  // outlives the world, whose end still reports hooks
  World w;
  GameObject& parent = w.createObject("parent");
  parent.setActive(false);
  GameObject& child = w.createObject("child", &parent);
  addRecorder(child, j, "c");
  w.step(0.02);
  EXPECT_TRUE(j.of("c").empty());
  parent.setActive(true);
  w.step(0.001);
  EXPECT_EQ(j.of("c"), (std::vector<std::string>{"awake", "onEnable", "start", "update", "lateUpdate", "onGui"}));
}

TEST(Lifecycle, DisablingAComponentStopsItsFramesOnly) {
  Journal j;  // outlives the world, whose end still reports hooks
  World w;
  Recorder::current = &j;
  GameObject& o = w.createObject("o");
  auto& r = addRecorder(o, j, "r");
  Recorder::current = nullptr;
  w.step(0.001);
  r.setEnabled(false);
  r.setEnabled(false);  // no second onDisable
  w.step(0.001);
  r.setEnabled(true);
  EXPECT_EQ(j.count("r:onDisable"), 1);
  EXPECT_EQ(j.count("r:onEnable"), 2);
  EXPECT_EQ(j.count("r:update"), 1);
  EXPECT_EQ(j.count("r:start"), 1);
}

TEST(Lifecycle, DestroyIsDeferredAndReferencesThenReadEmpty) {
  Journal j;  // outlives the world, whose end still reports hooks
  World w;
  GameObject& parent = w.createObject("parent");
  GameObject& child = w.createObject("child", &parent);
  auto& rc = addRecorder(child, j, "c");
  Ref<GameObject> pref(&parent), cref(&child);
  Ref<Recorder> compRef(&rc);
  Ref<engine::Component> asBase(compRef);
  Ref<Recorder> moved(&rc);
  Ref<Recorder> movedTo(std::move(moved));
  EXPECT_EQ(compRef.get(), &rc);
  EXPECT_EQ(asBase.get(), static_cast<engine::Component*>(&rc));
  EXPECT_EQ(movedTo.get(), &rc);
  EXPECT_EQ(moved.get(), nullptr) << "a reference moved away reads empty";  // NOLINT(bugprone-use-after-move)
  w.destroy(&parent);
  EXPECT_TRUE(pref.live()) << "still there until the end of the frame";
  EXPECT_EQ(cref.get(), &child);
  EXPECT_TRUE(parent.destroyed());
  EXPECT_EQ(w.find("parent"), nullptr) << "a destroyed object is no longer found";
  w.step(0.001);
  EXPECT_FALSE(pref.live());
  EXPECT_FALSE(cref.live());
  EXPECT_FALSE(compRef.live());
  EXPECT_EQ(compRef.get(), nullptr);
  EXPECT_EQ(asBase.get(), nullptr);
  EXPECT_EQ(movedTo.get(), nullptr);
  EXPECT_EQ(cref.get(), nullptr);
  EXPECT_EQ(j.of("c").back(), "onDestroy");
}

// A component that destroys another object and itself in the middle of the frame.
class Destroyer : public engine::Component {
 public:
  engine::Ref<GameObject> victim;
  void update() override {
    if (victim.live()) world().destroy(victim.get());
    world().destroy(&gameObject());
  }
};

TEST(Lifecycle, DestroyingDuringUpdateIsSafeAndTheVictimStillFinishesItsFrame) {
  Journal j;  // outlives the world, whose end still reports hooks
  World w;
  GameObject& a = w.createObject("a");
  GameObject& b = w.createObject("b");
  addRecorder(b, j, "b");
  a.addComponent<Destroyer>().victim = &b;
  w.step(0.001);
  EXPECT_EQ(w.objects().size(), 0u);
  EXPECT_EQ(j.count("b:onDestroy"), 1);
}

TEST(Lifecycle, FindsByTypeNameAndTagInCreationOrderActiveFirst) {
  Journal j;  // outlives the world, whose end still reports hooks
  World w;
  GameObject& hidden = w.createObject("x");
  addRecorder(hidden, j, "hidden");
  hidden.setActive(false);
  GameObject& a = w.createObject("x");
  a.setTag("Player");
  addRecorder(a, j, "a");
  GameObject& b = w.createObject("y");
  addRecorder(b, j, "b");
  EXPECT_EQ(w.find("x"), &a);
  EXPECT_EQ(w.findIncludingInactive("x"), &a);
  EXPECT_EQ(w.findWithTag("Player"), &a);
  EXPECT_EQ(w.findObjectOfType<Recorder>()->id, "a");
  EXPECT_EQ(w.findObjectOfType<Recorder>(true)->id, "hidden");
  EXPECT_EQ(w.findObjectsOfType<Recorder>().size(), 2u);
  EXPECT_EQ(static_cast<Recorder*>(w.findByTypeName("Recorder", 0))->id, "a");
  EXPECT_EQ(static_cast<Recorder*>(w.findByTypeName("Recorder", 1))->id, "b");
  EXPECT_EQ(static_cast<Recorder*>(w.findByTypeName("Recorder", 2))->id, "hidden");
  EXPECT_EQ(w.findByTypeName("Recorder", 3), nullptr);
}

// The components a type lookup should find, worked out by walking the objects (no kept answers).
std::vector<Recorder*> walkFor(const World& w, bool includeInactive) {
  std::vector<Recorder*> out;
  for (const auto& o : w.objects()) {
    if (o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
    for (const auto& c : o->components())
      if (auto* r = dynamic_cast<Recorder*>(c.get()); r && !c->destroyed()) out.push_back(r);
  }
  return out;
}

// A component of another type, whose changes leave the lookups of Recorder as they are.
class Quiet : public engine::Component {};

// Type lookups are kept between changes: every kind of change to what they find must show at once.
TEST(Lifecycle, TypeLookupsFollowEveryChangeOfObjectsAndComponents) {
  Journal j;  // outlives the world, whose end still reports hooks
  World w;
  GameObject& parent = w.createObject("parent");
  GameObject& child = w.createObject("child", &parent);
  GameObject& other = w.createObject("other");
  addRecorder(child, j, "child");
  Recorder* onOther = nullptr;
  GameObject* made = nullptr;
  GameObject* quiet = nullptr;
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"a component added", [&] { onOther = &addRecorder(other, j, "other"); }},
      {"an object created", [&] { made = &w.createObject("made"); }},
      {"a component on the new object", [&] { addRecorder(*made, j, "made"); }},
      {"the object hidden", [&] { other.setActive(false); }},
      {"the object shown again", [&] { other.setActive(true); }},
      {"a parent hidden", [&] { parent.setActive(false); }},
      {"moved out from under the hidden parent", [&] { child.setParent(nullptr, true); }},
      {"moved back under it", [&] { child.setParent(&parent, true); }},
      {"the parent shown", [&] { parent.setActive(true); }},
      {"a component destroyed", [&] { w.destroy(onOther); }},
      {"the end of the frame", [&] { w.step(0.001); }},
      {"an object destroyed", [&] { w.destroy(made); }},
      {"the end of that frame", [&] { w.step(0.001); }},
      {"a component added twice over", [&] { addRecorder(other, j, "second"); }},
      {"a component of another type beside it", [&] { other.addComponent<Quiet>(); }},
      {"an object with a component of another type",
       [&] {
         quiet = &w.createObject("quiet");
         quiet->addComponent<Quiet>();
       }},
      {"that object hidden", [&] { quiet->setActive(false); }},
      {"a hidden object given a component", [&] { addRecorder(*quiet, j, "late"); }},
      {"that object shown", [&] { quiet->setActive(true); }},
      {"the component's object destroyed", [&] { w.destroy(&child); }},
  };
  for (const auto& [what, change] : changes) {
    for (bool inactive : {false, true}) {  // asked before the change, so that the answers are kept
      w.findObjectOfType<Recorder>(inactive);
      w.findObjectsOfType<Recorder>(inactive);
    }
    change();
    for (bool inactive : {false, true}) {
      const std::vector<Recorder*> want = walkFor(w, inactive);
      EXPECT_EQ(w.findObjectsOfType<Recorder>(inactive), want) << what << (inactive ? ", hidden ones too" : "");
      EXPECT_EQ(w.findObjectOfType<Recorder>(inactive), want.empty() ? nullptr : want.front())
          << what << (inactive ? ", hidden ones too" : "");
    }
  }
  EXPECT_EQ(w.findObjectsOfType<Recorder>().size(), 2u) << "the second one on \"other\" and the late one are left";
}

// A component deriving from another, to be found under the base type too.
class LoudRecorder : public Recorder {};

// getComponent's answers are kept per object: each change of its components must show at once.
TEST(Lifecycle, GetComponentFollowsAddedAndDestroyedComponents) {
  Journal j;  // outlives the world, whose end still reports hooks
  World w;
  GameObject& o = w.createObject("o");
  GameObject& other = w.createObject("other");
  EXPECT_EQ(o.getComponent<Recorder>(), nullptr) << "none yet (and that answer kept)";
  Recorder& first = addRecorder(o, j, "first");
  EXPECT_EQ(o.getComponent<Recorder>(), &first) << "added after a look that found none";
  Recorder& second = addRecorder(o, j, "second");
  EXPECT_EQ(o.getComponent<Recorder>(), &first) << "the first of two";
  EXPECT_EQ(other.getComponent<Recorder>(), nullptr) << "answers belong to their object";
  w.destroy(&first);
  EXPECT_EQ(o.getComponent<Recorder>(), &second) << "one marked to go is passed over at once";
  w.step(0.001);
  EXPECT_EQ(o.getComponent<Recorder>(), &second);
  EXPECT_EQ(o.getComponent<LoudRecorder>(), nullptr);
  auto& loud = o.addComponent<LoudRecorder>();
  EXPECT_EQ(o.getComponent<LoudRecorder>(), &loud);
  EXPECT_EQ(o.getComponent<Recorder>(), &second) << "the derived one comes after";
  w.destroy(&second);
  EXPECT_EQ(o.getComponent<Recorder>(), &loud) << "a derived one answers for its base";
  // More types asked for than answers kept: each still right.
  EXPECT_EQ(o.getComponent<engine::Component>(), &loud);
  EXPECT_EQ(o.getComponent<LoudRecorder>(), &loud);
  EXPECT_EQ(other.getComponent<engine::Component>(), nullptr);
  w.destroy(&o);
  EXPECT_EQ(o.getComponent<Recorder>(), nullptr) << "an object marked to go takes its components along";
  EXPECT_EQ(o.getComponent<LoudRecorder>(), nullptr);
}

TEST(Lifecycle, TemplatesBuildIndependentCopies) {
  Journal j;  // outlives the world, whose end still reports hooks
  World w;
  engine::Template t{"car", [&](World& world) -> GameObject& {
                       GameObject& root = world.createObject("car");
                       world.createObject("Colliders", &root);
                       addRecorder(root, j, "car").value = 7;
                       return root;
                     }};
  GameObject& one = w.instantiate(t, engine::Vec3(1, 2, 3), engine::identityRotation());
  GameObject& two = w.instantiate(t);
  EXPECT_NE(&one, &two);
  EXPECT_EQ(one.transform().position(), engine::Vec3(1, 2, 3));
  ASSERT_NE(one.findChild("Colliders"), nullptr);
  EXPECT_NE(one.findChild("Colliders"), two.findChild("Colliders"));
  one.getComponent<Recorder>()->value = 1;
  EXPECT_EQ(two.getComponent<Recorder>()->value, 7);
  EXPECT_EQ(one.getComponent<Recorder>()->seenAtAwake, 7);
}

TEST(Lifecycle, PersistentObjectsSurviveSceneChanges) {
  Journal j;  // outlives the world, whose end still reports hooks
  World w;
  w.scenes().add("A", [&](World& world) { addRecorder(world.createObject("inA"), j, "inA"); });
  w.scenes().add("B", [&](World& world) { world.createObject("inB"); });
  ASSERT_TRUE(w.loadScene("A"));
  w.step(0.001);
  GameObject& keeper = w.createObject("keeper");
  GameObject& kid = w.createObject("kid", &keeper);
  w.dontDestroyOnLoad(kid);  // the root is what survives
  w.loadScene("B");
  w.step(0.001);
  EXPECT_EQ(w.activeSceneName(), "B");
  EXPECT_NE(w.find("keeper"), nullptr);
  EXPECT_NE(w.find("kid"), nullptr);
  EXPECT_EQ(w.find("inA"), nullptr);
  EXPECT_EQ(j.count("inA:onDestroy"), 1);
}

}  // namespace

namespace {
// A component added to an object whose destruction is already on its way goes with the object.
TEST(Lifecycle, ComponentAddedToADyingObjectGoesWithIt) {
  testing_support::Journal j;
  engine::World w;
  auto& o = w.createObject("doomed");
  w.destroy(&o);
  auto& late = o.addComponent<testing_support::Recorder>();
  late.journal = &j;
  engine::Ref<testing_support::Recorder> ref(&late);
  EXPECT_TRUE(late.destroyed());
  w.step(1.0 / 60);
  EXPECT_FALSE(ref.live());
  EXPECT_TRUE(j.of("r").empty()) << "it never woke";
  w.step(1.0 / 60);  // and nothing of it is left to visit
}
}  // namespace

namespace {
// Shows or enables its targets from its own update.
class Switcher : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Component>> enable;
  std::vector<engine::Ref<GameObject>> show;
  void update() override {
    for (auto& c : enable)
      if (c.live()) c->setEnabled(true);
    for (auto& o : show)
      if (o.live()) o->setActive(true);
    enable.clear();
    show.clear();
  }
};

std::vector<std::string> updatesOf(const Journal& j) {
  std::vector<std::string> out;
  for (const auto& l : j.lines)
    if (l.size() > 7 && l.compare(l.size() - 7, 7, ":update") == 0) out.push_back(l.substr(0, l.size() - 7));
  return out;
}

// Disabled and hidden components are left out of the frames while they are so, and come back
// in their place: the frame order stays the order in which components were added.
TEST(Lifecycle, HiddenAndDisabledComponentsComeBackInTheirPlace) {
  Journal j;
  World w;
  std::vector<Recorder*> r;
  std::vector<GameObject*> o;
  for (const char* id : {"a", "b", "c", "d", "e"}) {
    o.push_back(&w.createObject(id));
    r.push_back(&addRecorder(*o.back(), j, id));
  }
  w.step(0.001);
  r[1]->setEnabled(false);
  o[2]->setActive(false);
  r[4]->setEnabled(false);
  for (int i = 0; i < 3; ++i) w.step(0.001);
  j.lines.clear();
  r[4]->setEnabled(true);
  o[2]->setActive(true);
  r[1]->setEnabled(true);
  w.step(0.001);
  EXPECT_EQ(updatesOf(j), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

// Shown or enabled during a frame's updates: updated in that frame when its place comes later
// in the order, from the next frame on otherwise, as if it had never been left out.
TEST(Lifecycle, ComponentBackDuringAFrameKeepsItsPlaceInThatFrame) {
  Journal j;
  World w;
  GameObject& early = w.createObject("early");
  Recorder& a = addRecorder(early, j, "a");
  Switcher& s = w.createObject("switch").addComponent<Switcher>();
  GameObject& later = w.createObject("later");
  addRecorder(later, j, "b");
  Recorder& c = addRecorder(w.createObject("c"), j, "c");
  w.step(0.001);  // all started
  a.setEnabled(false);
  later.setActive(false);
  c.setEnabled(false);
  w.step(0.001);
  w.step(0.001);
  j.lines.clear();
  s.enable = {engine::Ref<engine::Component>(&a), engine::Ref<engine::Component>(&c)};
  s.show = {engine::Ref<GameObject>(&later)};
  w.step(0.001);
  EXPECT_EQ(updatesOf(j), (std::vector<std::string>{"b", "c"})) << "a's place had passed";
  j.lines.clear();
  w.step(0.001);
  EXPECT_EQ(updatesOf(j), (std::vector<std::string>{"a", "b", "c"}));
}
}  // namespace
