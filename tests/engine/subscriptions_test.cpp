// Everything that keeps a component to call it later: callback lists, a control's click and
// change lists, delayed calls. A subscriber destroyed, disabled or hidden by an earlier one in
// the middle of a pass is not called and no other one is skipped; one that never removed itself
// cannot dangle once its memory is gone (the sanitizer build would catch it).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Callbacks.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

namespace engine {

// The three kinds of harm are kept apart because the passes answer them differently: a click
// binding still calls a disabled or hidden subscriber, but not a destroyed one.
enum class Harm { Destroy, Disable, Hide };

// Notes each call; in its turn it may harm another subscriber.
class PassHearer : public Component {
 public:
  // Points at the list inside Three, not owned. It must be set before the first Hear, which uses
  // it unchecked.
  std::vector<std::string>* heard = nullptr;
  std::string id;
  // Left unset in b and c, so in a pass only a does harm and the other two just note their call.
  Ref<PassHearer> victim;
  Harm harm = Harm::Destroy;

  // Notes its own id first, then does the harm from inside the call, so the pass that is calling
  // it is still under way when the victim changes.
  void Hear() {
    heard->push_back(id);
    PassHearer* v = victim.get();
    if (!v) return;
    switch (harm) {
      case Harm::Destroy:
        world().destroy(&v->gameObject());
        break;
      case Harm::Disable:
        v->setEnabled(false);
        break;
      case Harm::Hide:
        v->gameObject().setActive(false);
        break;
    }
  }
  // The toggle and input field listener lists hand over a value. These two drop it and forward to
  // Hear, so every kind of pass fills the same list of ids.
  void HearFlag(bool) { Hear(); }
  void HearText(const std::string&) { Hear(); }
};

// Only Hear is registered, for the bindings and delayed calls. HearFlag and HearText are used by
// listener lists alone.
KESTREL_REGISTER(PassHearer) { r.op(MEMBER(Hear)); }

namespace {

using Strings = std::vector<std::string>;

// A world with three subscribers writing to one list. The components belong to the world and hold
// the address of heard, so a Three must stay where it was built, and a pointer such as b must not
// be used once its object is destroyed and the world has stepped.
struct Three {
  World& w;
  Strings heard;
  PassHearer *a, *b, *c;
  explicit Three(World& world) : w(world) {
    a = &make("a");
    b = &make("b");
    c = &make("c");
  }
  PassHearer& make(const char* id) {
    auto& h = w.createObject(id).addComponent<PassHearer>();
    h.heard = &heard;
    h.id = id;
    return h;
  }
  // The order here is the order of subscribing, and so the order of ids the tests expect.
  std::vector<PassHearer*> all() const { return {a, b, c}; }
};

// Each kind of pass: subscribes a, b and c in that order and returns what runs the pass once.
using Pass = std::function<std::function<void()>(Three&)>;

// The control gets an object of its own, so harm done to a subscriber's object leaves the control
// that runs the pass alone.
GameObject& control(World& w) { return w.createObject("control"); }

// Keyed by the text that PassCase::kind carries; the test looks it up with at(), so a misspelt
// kind throws instead of passing unnoticed.
const std::map<std::string, Pass>& passes() {
  static const std::map<std::string, Pass> kinds = {
      {"callback list",
       [](Three& t) {
         // Shared ownership keeps the list alive after this setup lambda returns, and lets the
         // returned closure be copied, which std::function requires.
         auto list = std::make_shared<CallbackList<>>();
         for (auto* h : t.all()) list->add(h, &PassHearer::Hear);
         return [list] { list->invoke(); };
       }},
      {"button click bindings",
       [](Three& t) {
         auto& b = control(t.w).addComponent<Button>();
         for (auto* h : t.all()) b.bind(*h, &PassHearer::Hear);
         // The button is captured by reference and belongs to the world, so this runner may be
         // called only while the world lives.
         return [&b] { b.press(); };
       }},
      {"button click listeners",
       [](Three& t) {
         auto& b = control(t.w).addComponent<Button>();
         for (auto* h : t.all()) b.onClickListeners.add(h, &PassHearer::Hear);
         return [&b] { b.press(); };
       }},
      {"toggle change bindings",
       [](Three& t) {
         auto& g = control(t.w).addComponent<Toggle>();
         // A binding calls Hear without an argument, while the listener list of the same toggle
         // passes the new value and so needs HearFlag.
         for (auto* h : t.all()) g.onValueChanged.emplace_back(*h, &PassHearer::Hear);
         return [&g] { g.press(); };
       }},
      {"toggle change listeners",
       [](Three& t) {
         auto& g = control(t.w).addComponent<Toggle>();
         for (auto* h : t.all()) g.onValueChangedListeners.add(h, &PassHearer::HearFlag);
         return [&g] { g.press(); };
       }},
      {"input field end-edit bindings",
       [](Three& t) {
         auto& f = control(t.w).addComponent<InputField>();
         for (auto* h : t.all()) f.onEndEdit.emplace_back(*h, &PassHearer::Hear);
         return [&f] { f.endEdit(); };
       }},
      {"input field listeners",
       [](Three& t) {
         auto& f = control(t.w).addComponent<InputField>();
         for (auto* h : t.all()) f.onEndEditListeners.add(h, &PassHearer::HearText);
         return [&f] { f.endEdit(); };
       }},
      {"delayed calls",
       [](Three& t) {
         // All three are due at 0.05 and the single step covers 0.1, so b is still waiting in the
         // same step when a harms it.
         for (auto* h : t.all()) h->invoke(&PassHearer::Hear, 0.05);
         return [&t] { t.w.step(0.1); };
       }},
      {"repeating calls",
       [](Three& t) {
         // With a period of 10 the second round would be due at 10.05, far beyond the step of 0.1,
         // so each subscriber is heard at most once.
         for (auto* h : t.all()) h->invokeRepeating(&PassHearer::Hear, 0.05, 10);
         return [&t] { t.w.step(0.1); };
       }},
  };
  return kinds;
}

struct PassCase {
  std::string kind;
  Harm harm;
  Strings heard;
  // googletest finds this by argument lookup and prints the case readably when it fails.
  friend void PrintTo(const PassCase& c, std::ostream* os) {
    *os << c.kind << (c.harm == Harm::Destroy ? " / destroy" : c.harm == Harm::Disable ? " / disable" : " / hide");
  }
};

class MidPass : public ::testing::TestWithParam<PassCase> {};

// Since a harms b, the very next in line, c shows whether the pass kept its place: a list that
// closed the gap at once would move c into b's position and step over it.
TEST_P(MidPass, TheHarmedSubscriberIsSkippedAndNoOtherIs) {
  const PassCase& p = GetParam();
  World w;
  Three t(w);
  t.a->victim = t.b;
  t.a->harm = p.harm;
  auto run = passes().at(p.kind)(t);
  run();
  EXPECT_EQ(t.heard, p.heard);
}

// kAC means b was left out after the harm, kABC that it was called in spite of it.
const Strings kAC{"a", "c"}, kABC{"a", "b", "c"};

// Scene bindings call the component the scene named whether or not it is enabled or shown (an
// objective panel's OK enables the ride controller that waits disabled); only a destroyed target
// is left out. Everything else holds subscribers that are called only while live and enabled.
INSTANTIATE_TEST_SUITE_P(
    Passes, MidPass,
    ::testing::Values(
        PassCase{"callback list", Harm::Destroy, kAC}, PassCase{"callback list", Harm::Disable, kAC},
        PassCase{"callback list", Harm::Hide, kAC}, PassCase{"button click bindings", Harm::Destroy, kAC},
        PassCase{"button click bindings", Harm::Disable, kABC}, PassCase{"button click bindings", Harm::Hide, kABC},
        PassCase{"button click listeners", Harm::Destroy, kAC}, PassCase{"button click listeners", Harm::Disable, kAC},
        PassCase{"toggle change bindings", Harm::Destroy, kAC}, PassCase{"toggle change listeners", Harm::Hide, kAC},
        PassCase{"input field end-edit bindings", Harm::Destroy, kAC},
        PassCase{"input field listeners", Harm::Destroy, kAC}, PassCase{"delayed calls", Harm::Destroy, kAC},
        PassCase{"delayed calls", Harm::Disable, kAC}, PassCase{"delayed calls", Harm::Hide, kAC},
        PassCase{"repeating calls", Harm::Destroy, kAC}, PassCase{"repeating calls", Harm::Disable, kAC}),
    [](const auto& info) {
      std::string n;
      // Test names may hold only letters, digits and underscores, so "input field end-edit
      // bindings" becomes input_field_end_edit_bindings, and the harm is added to keep names
      // unique.
      for (char ch : info.param.kind) n += ch == ' ' || ch == '-' ? '_' : ch;
      const Harm h = info.param.harm;
      return n + (h == Harm::Destroy ? "_destroy" : h == Harm::Disable ? "_disable" : "_hide");
    });

TEST(Subscriptions, ASubscriberThatNeverRemovedItselfIsNotCalledOnceGone) {
  World w;
  Three t(w);
  CallbackList<> list;
  for (auto* h : t.all()) list.add(h, &PassHearer::Hear);
  // A free callback has a name in place of a component, so no component's state can silence it.
  list.add("free", [&] { t.heard.push_back("free"); });
  w.destroy(&t.b->gameObject());
  w.step(0.01);  // b's memory is gone now
  list.invoke();
  EXPECT_EQ(t.heard, (Strings{"a", "c", "free"}));
  EXPECT_EQ(list.size(), 3u) << "a, c and the free callback";
  t.c->setEnabled(false);
  list.invoke();
  EXPECT_EQ(t.heard, (Strings{"a", "c", "free", "a", "free"})) << "disabled without removing itself: not called";
  // c is heard again without a new add, so being disabled only silenced its entry, whereas b's
  // entry was dropped.
  t.c->setEnabled(true);
  list.remove(t.a, &PassHearer::Hear);
  list.invoke();
  EXPECT_EQ(t.heard, (Strings{"a", "c", "free", "a", "free", "c", "free"}));
}

// Here the list itself is changed from inside its own pass: "second" is removed before its turn,
// and c behind it must still be reached.
TEST(Subscriptions, ACallbackRemovedDuringAPassIsSkipped) {
  World w;
  Three t(w);
  CallbackList<> list;
  list.add("first", [&] {
    t.heard.push_back("first");
    list.remove("second");
  });
  list.add("second", [&] { t.heard.push_back("second"); });
  list.add(t.c, &PassHearer::Hear);
  list.invoke();
  EXPECT_EQ(t.heard, (Strings{"first", "c"}));
}

TEST(Subscriptions, ADelayedCallOfADisabledComponentWaitsUntilItIsEnabledAgain) {
  World w;
  Three t(w);
  t.a->invoke(&PassHearer::Hear, 0.05);
  t.b->invokeRepeating(&PassHearer::Hear, 0.05, 0.1);
  // The two ways of going quiet are both covered: a is disabled as a component, b through its
  // hidden object.
  t.a->setEnabled(false);
  t.b->gameObject().setActive(false);
  // By its schedule b would have been due at 0.05, 0.15 and so on up to 0.45, five times in this
  // step.
  w.step(0.5);
  EXPECT_TRUE(t.heard.empty());
  EXPECT_TRUE(t.a->isInvoking(&PassHearer::Hear));
  t.a->setEnabled(true);
  t.b->gameObject().setActive(true);
  w.step(0.01);
  EXPECT_EQ(t.heard, (Strings{"a", "b"})) << "each once, not a burst of the calls missed";
  // b ran in the step before, so its next call is 0.1 after that: 0.05 is too early, and the
  // further 0.06 makes 0.11 and brings it.
  w.step(0.05);
  EXPECT_EQ(t.heard.size(), 2u);
  w.step(0.06);
  EXPECT_EQ(t.heard, (Strings{"a", "b", "b"})) << "the repeating call goes on from the moment it ran";
  EXPECT_FALSE(t.a->isInvoking(&PassHearer::Hear));
}

// Registers on enable and, like a car whose controller is switched off at its stop line, keeps
// its registration while merely disabled on a shown object.
class Keeper : public Component {
 public:
  CallbackList<>* list = nullptr;
  std::vector<std::string>* hooks = nullptr;
  // Uses list and hooks unchecked, so both must be set before the component is first enabled.
  void onEnable() override {
    hooks->push_back("onEnable");
    list->add(this, &Keeper::Step);
  }
  void onDisable() override {
    // Being destroyed is asked first, so that label wins even if the object still counts as
    // active.
    hooks->push_back(destroyed()                        ? "onDisable destroyed"
                     : gameObject().activeInHierarchy() ? "onDisable"
                                                        : "onDisable hidden");
    // Only the merely disabled case keeps the registration; when hidden or destroyed it falls
    // through to the removal.
    if (gameObject().activeInHierarchy() && !destroyed()) return;
    list->remove(this, &Keeper::Step);
  }
  void Step() {}
};

// The component is already disabled when its end comes, so onDisable has to run a second time;
// otherwise the entry kept the first time would stay in the list.
TEST(Subscriptions, DestroyingOrHidingADisabledComponentLetsGoOfWhatItKept) {
  struct Case {
    const char* how;
    std::function<void(World&, Keeper&)> end;
    Strings hooks;
  };
  const Case cases[] = {
      {"destroyed",
       [](World& w, Keeper& k) { w.destroy(&k.gameObject()); },
       {"onEnable", "onDisable", "onDisable destroyed"}},
      {"component destroyed",
       [](World& w, Keeper& k) { w.destroy(&k); },
       {"onEnable", "onDisable", "onDisable destroyed"}},
      {"hidden, then destroyed",
       [](World& w, Keeper& k) {
         k.gameObject().setActive(false);
         // The hiding has already released the entry, and the destruction adds no third onDisable
         // line.
         w.destroy(&k.gameObject());
       },
       {"onEnable", "onDisable", "onDisable hidden"}},
  };
  for (const auto& c : cases) {
    World w;
    CallbackList<> list;
    Strings hooks;
    Keeper* built = nullptr;
    // The pointers are filled in inside the build block, so they are in place when onEnable
    // registers the component.
    w.build([&] {
      built = &w.createObject("car").addComponent<Keeper>();
      built->list = &list;
      built->hooks = &hooks;
    });
    Keeper& k = *built;
    ASSERT_EQ(list.size(), 1u);
    k.setEnabled(false);
    EXPECT_EQ(list.size(), 1u) << c.how << ": kept while merely disabled";
    c.end(w, k);
    // Lets the destruction finish; k must not be used from here on.
    w.step(0.01);
    EXPECT_EQ(list.size(), 0u) << c.how;
    EXPECT_EQ(hooks, c.hooks) << c.how;
  }
}

}  // namespace
}  // namespace engine
