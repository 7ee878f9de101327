// Operations and routines named by their member: the name comes from the registry (the type's
// own registration or its bases'), a delayed call, a routine and a control's binding go by it,
// and a member that is not registered writes an error line and calls, schedules or binds nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace engine {

// Checks how a pointer to a member is turned into its registered name and what the calls that rest
// on that name then do. The components write every call into a list, so comparing the whole list
// shows order, arguments and calls that should not have happened. The derived type has registered
// members beside unregistered ones, and a second type is missing from the registry altogether.
// Delayed calls run as the world is stepped, whereas a routine runs up to its first wait as soon
// as it is started.
class MemberBase : public Component {
 public:
  std::vector<std::string> calls;
  void BaseOp() { calls.push_back("BaseOp"); }
};

// Registered names differ from the member names on purpose: the registry gives the name.
class MemberDerived : public MemberBase {
 public:
  void Op() { calls.push_back("Op"); }
  // Left out of the registration below, like Quiet. The pointer to it still compiles, so the gap
  // only shows when the name is looked up.
  void Unlisted() { calls.push_back("Unlisted"); }
  void Pick() { calls.push_back("Pick"); }
  void Pick(std::string s) { calls.push_back("Pick:" + s); }
  // Writes before it waits, so Count(5) gives "Count:0" on starting and one more entry for each
  // following frame.
  Routine Count(int n) {
    for (int i = 0; i < n; ++i) {
      calls.push_back("Count:" + std::to_string(i));
      co_await wait::nextFrame();
    }
  }
  Routine Quiet() {
    calls.push_back("Quiet");
    // Makes this a coroutine although it never waits.
    co_return;
  }
};

// Not registered at all.
class MemberStranger : public Component {
 public:
  int calls = 0;
  void Op() { ++calls; }
  Routine Run() {
    ++calls;
    co_return;
  }
};

KESTREL_REGISTER(MemberBase) { r.op("Base_Op", &MemberBase::BaseOp); }
KESTREL_REGISTER_DERIVED(MemberDerived, MemberBase) {
  // The casts choose between the two Pick overloads, since a bare &MemberDerived::Pick would be
  // ambiguous here. Each overload needs its own name, or a name could not tell which one to call.
  r.op("Op_Name", &MemberDerived::Op)
      .op("Pick_None", static_cast<void (MemberDerived::*)()>(&MemberDerived::Pick))
      .op("Pick_One", static_cast<void (MemberDerived::*)(std::string)>(&MemberDerived::Pick))
      .routine("Count_Up", &MemberDerived::Count);
}

namespace {

constexpr double kDt = 1.0 / 60.0;

struct MemberNameTest : ::testing::Test {
  World w;
  // Must stay below w: members are initialised in the order they are declared, and this one is
  // made by w.
  MemberDerived& d = w.createObject("Holder").addComponent<MemberDerived>();
  void SetUp() override { log::clear(); }
  bool logged(const std::string& text) const { return log::contains(text); }
};

TEST_F(MemberNameTest, TheNameIsTheRegisteredOneFoundInTheTypeOrItsBases) {
  const TypeInfo* t = d.typeInfo();
  // An assertion that ends the test, because the last case goes through t->base().
  ASSERT_NE(t, nullptr);
  const auto pickNone = static_cast<void (MemberDerived::*)()>(&MemberDerived::Pick);
  const auto pickOne = static_cast<void (MemberDerived::*)(std::string)>(&MemberDerived::Pick);
  struct Case {
    const char* what;
    const std::string* got;
    const char* want;  // null: not registered
  };
  // The kind is part of the lookup, so Count is found as a routine but not as an operation. The
  // search climbs from a type to its bases and never goes down, so the base type does not know Op.
  const Case cases[] = {
      {"own operation", registeredName(t, MemberKind::Op, &MemberDerived::Op), "Op_Name"},
      {"base's operation", registeredName(t, MemberKind::Op, &MemberBase::BaseOp), "Base_Op"},
      {"overload without argument", registeredName(t, MemberKind::Op, pickNone), "Pick_None"},
      {"overload with one", registeredName(t, MemberKind::Op, pickOne), "Pick_One"},
      {"routine", registeredName(t, MemberKind::Routine, &MemberDerived::Count), "Count_Up"},
      {"routine asked as an operation", registeredName(t, MemberKind::Op, &MemberDerived::Count), nullptr},
      {"unregistered operation", registeredName(t, MemberKind::Op, &MemberDerived::Unlisted), nullptr},
      {"unregistered routine", registeredName(t, MemberKind::Routine, &MemberDerived::Quiet), nullptr},
      {"derived member through the base type", registeredName(t->base(), MemberKind::Op, &MemberDerived::Op), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.want) {
      // Has to end the test on null, as the next line reads through the pointer.
      ASSERT_NE(c.got, nullptr);
      EXPECT_EQ(*c.got, c.want);
    } else {
      EXPECT_EQ(c.got, nullptr);
    }
  }
}

TEST_F(MemberNameTest, DelayedCallsGoByTheRegisteredNameAndRunOnce) {
  d.invoke(&MemberDerived::Op, 0.5);
  d.invoke(&MemberBase::BaseOp, 0.25);
  auto pending = w.pendingInvokes();
  ASSERT_EQ(pending.size(), 2u);
  // The list keeps the order in which the calls were made, not the order in which they fall due:
  // Op, due at 0.5 s, stands before BaseOp, due at 0.25 s.
  EXPECT_EQ(pending[0].op, "Op_Name");
  EXPECT_EQ(pending[1].op, "Base_Op");
  EXPECT_EQ(pending[0].owner.get(), &d);
  EXPECT_TRUE(d.isInvoking(&MemberDerived::Op));
  w.frames(30);
  EXPECT_EQ(d.calls, (std::vector<std::string>{"BaseOp", "Op"}));
  EXPECT_FALSE(d.isInvoking(&MemberDerived::Op));

  d.invokeRepeating(&MemberDerived::Op, 0.1, 0.1);
  // At 1/60 s a frame this is about 0.217 s: past the repeats at 0.1 and 0.2 s and short of the
  // one at 0.3 s.
  w.frames(13);
  d.cancelInvoke(&MemberDerived::Op);
  EXPECT_TRUE(w.pendingInvokes().empty());
  w.frames(30);
  // Four with the "BaseOp" and "Op" left from the first half of the test.
  EXPECT_EQ(d.calls.size(), 4u) << "two repeats at 0.1 and 0.2 s, none after the cancel";
}

TEST_F(MemberNameTest, RoutinesStartAndStopByTheirMember) {
  ASSERT_TRUE(d.startCoroutine(&MemberDerived::Count, 5));
  // Written during startCoroutine itself, before the world has made a step.
  EXPECT_EQ(d.calls, (std::vector<std::string>{"Count:0"}));
  w.step(kDt);
  // Stops it after the second of five rounds, so "Count:2" to "Count:4" must never appear.
  d.stopCoroutine(&MemberDerived::Count);
  w.frames(5);
  EXPECT_EQ(d.calls, (std::vector<std::string>{"Count:0", "Count:1"}));
  EXPECT_FALSE(logged("not registered"));
}

TEST_F(MemberNameTest, AnUnregisteredMemberWritesWhereAndOnWhatAndDoesNothing) {
  auto& stranger = w.createObject("Stranger").addComponent<MemberStranger>();
  auto& button = w.createObject("Btn").addComponent<Button>();
  struct Case {
    const char* what;
    std::function<void()> use;
    const char* says;  // the start of the error line
    bool withPlace;    // names the file and line of the use
  };
  const Case cases[] = {
      {"invoke", [&] { d.invoke(&MemberDerived::Unlisted, 0); }, "invoke on MemberDerived (\"Holder\")", true},
      {"invokeRepeating", [&] { d.invokeRepeating(&MemberDerived::Unlisted, 0, 0.1); },
       "invokeRepeating on MemberDerived", true},
      {"isInvoking", [&] { EXPECT_FALSE(d.isInvoking(&MemberDerived::Unlisted)); }, "isInvoking on MemberDerived",
       true},
      {"startCoroutine", [&] { EXPECT_FALSE(d.startCoroutine(&MemberDerived::Quiet)); },
       "startCoroutine on MemberDerived", false},
      {"a binding", [&] { button.bind(d, &MemberDerived::Unlisted); }, "a control's binding on MemberDerived", true},
      {"an unregistered type's invoke", [&] { stranger.invoke(&MemberStranger::Op, 0); },
       "invoke on an unregistered type (\"Stranger\")", true},
      {"an unregistered type's routine", [&] { EXPECT_FALSE(stranger.startCoroutine(&MemberStranger::Run)); },
       "startCoroutine on an unregistered type", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for each case, so that the last line of the history was written by this use.
    log::clear();
    c.use();
    ASSERT_FALSE(log::history().empty());
    const LogEntry& line = log::history().back();
    EXPECT_EQ(line.level, LogLevel::Error);
    EXPECT_NE(line.text.find(c.says), std::string::npos) << line.text;
    EXPECT_NE(line.text.find("is not registered"), std::string::npos) << line.text;
    // Searching backwards from position 0 can match only at the very start, so this tells whether
    // the line begins with the file's name. The startCoroutine cases expect that it does not.
    EXPECT_EQ(line.text.rfind("member_name_test.cpp:", 0) == 0, c.withPlace) << line.text;
    EXPECT_TRUE(w.pendingInvokes().empty());
  }
  // Gives anything scheduled by mistake, even with a delay of 0, the frames it would need to run.
  w.frames(10);
  EXPECT_TRUE(d.calls.empty());
  EXPECT_EQ(stranger.calls, 0);
  EXPECT_EQ(w.routineCount(), 0u);

  // The binding stays in the list without a name; a press calls nothing and says so.
  ASSERT_EQ(button.onClick.size(), 1u);
  EXPECT_TRUE(button.onClick[0].op.empty());
  log::clear();
  button.press();
  EXPECT_TRUE(d.calls.empty());
  EXPECT_TRUE(logged("The control on \"Btn\" has a binding to an unregistered operation of MemberDerived"));
}

TEST_F(MemberNameTest, BindingsKeepTheRegisteredNameOfTheOverloadTheyName) {
  auto& button = w.createObject("Btn").addComponent<Button>();
  button.bind(d, &MemberDerived::Pick);
  // The argument decides the overload: without a value Pick is bound as "Pick_None", with one as
  // "Pick_One".
  button.bind(d, &MemberDerived::Pick, Value("x"));
  button.bind(d, &MemberBase::BaseOp);
  ASSERT_EQ(button.onClick.size(), 3u);
  EXPECT_EQ(button.onClick[0].op, "Pick_None");
  EXPECT_EQ(button.onClick[1].op, "Pick_One");
  EXPECT_EQ(button.onClick[2].op, "Base_Op");
  EXPECT_TRUE(button.onClick[2].calls(&MemberBase::BaseOp));
  // The counterpart to the line above: a binding must not claim to call just any member.
  EXPECT_FALSE(button.onClick[2].calls(&MemberDerived::Op));
  button.press();
  // A press runs the bindings in the order they were added and hands "x" to the overload that
  // takes a string.
  EXPECT_EQ(d.calls, (std::vector<std::string>{"Pick", "Pick:x", "BaseOp"}));
  EXPECT_FALSE(logged("not registered"));
}

}  // namespace
}  // namespace engine
