// Every call by name that the build holds resolves: in every scene of the build, built headless
// and run for its first frames, each binding of every button, toggle and input field, and each
// delayed call still to run, names an operation that its live target has, taking the arguments
// the call passes; and no member was named that is not registered. A small fixture shows the
// check catching each way a binding can go wrong.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

// What is wrong with a call of `op` on `target` passing `arity` arguments; none when it resolves.
std::optional<std::string> faultOf(const Ref<Component>& target, const std::string& op, std::size_t arity) {
  // The checks run from the target inwards and the first fault found is the one reported. The
  // target comes first because the later messages read its type name; a component still in memory
  // but marked destroyed counts as gone too.
  const Component* t = target.get();
  if (!t || t->destroyed()) return "its target is gone";
  // Binding a member that was never registered leaves an empty name, as the fixture's Unlisted
  // case shows, so this gets its own message instead of a failed lookup.
  if (op.empty()) return cat("it names a member of ", t->typeName(), " that is not registered");
  const auto* overloads = t->typeInfo() ? t->typeInfo()->findOp(op) : nullptr;
  if (!overloads) return cat(t->typeName(), " has no operation '", op, "'");
  // One name may have several overloads, and one with the right number of arguments is enough. The
  // argument's type is not compared.
  for (const auto& o : *overloads)
    if (o.arity == arity) return std::nullopt;
  // The wording follows the call, not the operation: a call that passed nothing must have met an
  // operation that wants something, and the other way round. This works because the walk only
  // passes 0 or 1.
  return cat(t->typeName(), ".", op, arity == 0 ? " needs an argument" : " takes no argument");
}

struct Walk {
  std::vector<std::string> faults;
  int resolved = 0;  // calls that resolved
};

// Goes over the world's whole object list, whether or not an object is active, so buttons on
// closed panels are checked as well. Faults are collected rather than raised, which lets the scene
// test report them all and the fixture test compare their text.
Walk walk(const World& w) {
  Walk out;
  auto note = [&](const std::string& what, const std::optional<std::string>& fault) {
    if (fault)
      out.faults.push_back(what + ": " + *fault);
    else
      ++out.resolved;
  };
  auto check = [&](const Component& control, const char* list, const std::vector<BoundCall>& calls) {
    // A call carries one argument if it forwards the control's value or holds a fixed one, and
    // none otherwise.
    for (const auto& c : calls)
      note(cat("\"", control.name(), "\" ", list, " -> '", c.op, "'"),
           faultOf(c.target, c.op, c.passValue || c.arg ? 1 : 0));
  };
  for (const auto& o : w.objects()) {
    for (const auto& c : o->components()) {
      if (const auto* b = dynamic_cast<const Button*>(c.get())) check(*b, "onClick", b->onClick);
      if (const auto* t = dynamic_cast<const Toggle*>(c.get())) check(*t, "onValueChanged", t->onValueChanged);
      if (const auto* f = dynamic_cast<const InputField*>(c.get())) {
        check(*f, "onValueChanged", f->onValueChanged);
        check(*f, "onEndEdit", f->onEndEdit);
      }
    }
  }
  // Delayed calls are made without arguments, so an operation that needs one is a fault here. The
  // owner is the component the call will run on.
  for (const auto& p : w.pendingInvokes()) note(cat("the delayed call '", p.op, "'"), faultOf(p.owner, p.op, 0));
  return out;
}

// Reads whatever the log holds at the moment, so the log has to be cleared before the scene under
// test is loaded.
bool loggedUnregistered() { return log::contains("is not registered") || log::contains("unregistered operation"); }

TEST(Bindings, EveryCallByNameInEverySceneOfTheBuildResolves) {
  std::vector<std::string> names;
  {
    // This world serves only to list the scene names and is gone at the end of the block, which is
    // why the names are copied out.
    World w;
    content::installScenes(w);
    for (const auto& s : w.scenes().all()) names.push_back(s.name);
  }
  ASSERT_FALSE(names.empty());
  int resolved = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    // Each scene gets a fresh world, so objects and delayed calls from the one before cannot be
    // counted again. The position in the name list doubles as the index to load.
    World w;
    content::installScenes(w);
    // Cleared after the scenes are installed and before the load, so a message found later comes
    // from this scene's building or its first frames.
    log::clear();
    ASSERT_TRUE(w.loadScene(static_cast<int>(i)));
    w.frames(3);  // built, woken and started: the first delayed calls are set
    EXPECT_EQ(w.activeSceneName(), names[i]);
    Walk r = walk(w);
    for (const auto& f : r.faults) ADD_FAILURE() << f;
    EXPECT_FALSE(loggedUnregistered()) << "a member named in the scene's code is not registered";
    resolved += r.resolved;
  }
  EXPECT_GT(resolved, 0) << "the walk reached no binding at all";
}

// The fixture: a registered target with an operation without argument and one with one.
class BindingCheckTarget : public Component {
 public:
  void Ping() {}
  void Take(int) {}
  // Left out of the registration below on purpose. Registering it would give the binding a name
  // that resolves, and the case that expects a fault would fail.
  void Unlisted() {}
};

}  // namespace

KESTREL_REGISTER(BindingCheckTarget) { r.op(MEMBER(Ping)).op(MEMBER(Take)); }

namespace {

// Takes the operation as plain text, so a misspelt name can be stored; binding through a member
// pointer could not express one. Without an argument the call counts as passing none.
BoundCall named(Component& target, std::string op, std::optional<Value> arg = std::nullopt) {
  BoundCall c;  // by name, as data would hold it
  c.target = Ref<Component>(&target);
  c.op = std::move(op);
  c.arg = std::move(arg);
  return c;
}

TEST(Bindings, TheCheckCatchesEachWayABindingCanBeWrong) {
  using T = BindingCheckTarget;
  // The fault is matched as a part of the message, so a case may give only the end of the text
  // that matters to it.
  struct Case {
    const char* what;
    std::function<void(World&, T&)> make;
    const char* fault;  // null: the check finds nothing
  };
  const Case cases[] = {
      {"bindings that resolve",
       [](World& w, T& t) {
         auto& b = w.createObject("Good").addComponent<Button>();
         b.bind(t, &T::Ping);
         b.bind(t, &T::Take, Value(7));
         w.createObject("Switch").addComponent<Toggle>().onValueChanged.push_back(BoundCall::passing(t, &T::Take));
         // Together with the two button bindings and the toggle's, this makes the four resolved
         // calls expected below. Its delay of 5 seconds keeps it pending when the walk runs.
         t.invoke(&T::Ping, 5);
       },
       nullptr},
      {"a button naming an unknown operation",
       [](World& w, T& t) { w.createObject("Btn").addComponent<Button>().onClick.push_back(named(t, "Pnig")); },
       "\"Btn\" onClick -> 'Pnig': BindingCheckTarget has no operation 'Pnig'"},
      {"a toggle naming an unknown operation",
       [](World& w, T& t) { w.createObject("Tgl").addComponent<Toggle>().onValueChanged.push_back(named(t, "Flip")); },
       "\"Tgl\" onValueChanged -> 'Flip': BindingCheckTarget has no operation 'Flip'"},
      {"an input field naming an unknown operation",
       [](World& w, T& t) { w.createObject("Fld").addComponent<InputField>().onEndEdit.push_back(named(t, "Nmae")); },
       "\"Fld\" onEndEdit -> 'Nmae': BindingCheckTarget has no operation 'Nmae'"},
      {"a binding of an unregistered member",
       [](World& w, T& t) { w.createObject("Btn").addComponent<Button>().bind(t, &T::Unlisted); },
       "\"Btn\" onClick -> '': it names a member of BindingCheckTarget that is not registered"},
      {"an argument the operation does not take",
       [](World& w, T& t) {
         w.createObject("Btn").addComponent<Button>().onClick.push_back(named(t, "Ping", Value(1)));
       },
       "BindingCheckTarget.Ping takes no argument"},
      {"no argument for an operation that needs one",
       [](World& w, T& t) { w.createObject("Btn").addComponent<Button>().onClick.push_back(named(t, "Take")); },
       "BindingCheckTarget.Take needs an argument"},
      {"a target that is gone",
       [](World& w, T&) {
         auto& gone = w.createObject("Gone").addComponent<T>();
         // Bound while the target is alive, so the operation's name is valid and the destroyed
         // target is the only thing wrong.
         w.createObject("Btn").addComponent<Button>().bind(gone, &T::Ping);
         w.destroy(&gone.gameObject());
       },
       "\"Btn\" onClick -> 'Ping': its target is gone"},
      {"a hidden panel's button",
       [](World& w, T& t) {
         auto& panel = w.createObject("Panel");
         w.createObject("Btn", &panel).addComponent<Button>().onClick.push_back(named(t, "Pnig"));
         panel.setActive(false);
       },
       "has no operation 'Pnig'"},
      {"a delayed call of an unknown operation", [](World& w, T& t) { w.addInvoke(t, "Pnig", 5, 0); },
       "the delayed call 'Pnig': BindingCheckTarget has no operation 'Pnig'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    auto& target = w.createObject("Target").addComponent<T>();
    c.make(w, target);
    // A single step of a sixtieth of a second is far shorter than the 5-second delays, so the
    // delayed calls are still waiting.
    w.step(1.0 / 60);
    Walk r = walk(w);
    if (!c.fault) {
      // The message is evaluated only when the check fails, so front is not called on an empty
      // list.
      EXPECT_TRUE(r.faults.empty()) << r.faults.front();
      EXPECT_EQ(r.resolved, 4);
      continue;
    }
    // Exactly one fault shows that the check raises no side complaints, and stopping here
    // otherwise keeps the index below valid.
    ASSERT_EQ(r.faults.size(), 1u);
    EXPECT_NE(r.faults[0].find(c.fault), std::string::npos) << r.faults[0];
  }
}

}  // namespace
