/*
 * Steps a World frame by frame and checks what has run by then: delayed and repeating calls,
 * routines waiting on scaled or real time, fixed steps, and the clean-up of routines that end
 * early. Tests built on Fixture read the results from a Recorder's call count or journal, and
 * framesUntil turns a wait into a number of frames. Nested and Flash are local components, one for
 * routines that await others, one for a routine that must undo what it showed. Calls and routines
 * are started first and the world stepped afterwards, so results are exact frame counts.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "support/Recorder.h"

using engine::GameObject;
using engine::World;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

// Sixty frames make one second, so a wait of 0.5 is expected to take 30 frames.
constexpr double kDt = 1.0 / 60.0;

// Frames until `done` holds, at most `limit`; -1 when it never does.
template <class F>
int framesUntil(World& w, F done, int limit) {
  // Steps before asking, so the result is at least 1 even if the condition held from the start.
  for (int i = 1; i <= limit; ++i) {
    w.step(kDt);
    if (done()) return i;
  }
  return -1;
}

// The journal is declared before the world and so is destroyed after it, because the Recorder
// inside the world keeps a pointer to it. Per-frame lines are off unless a test turns them on.
struct Fixture {
  Journal j;
  World w;
  Recorder* r;
  Fixture() {
    GameObject& o = w.createObject("o");
    r = &o.addComponent<Recorder>();
    r->journal = &j;
    r->recordFrames = false;
  }
};

// At scale 0.01 one scaled second takes 100 real ones, 6000 frames, which fits under the limit of
// 7000; at scale 0 scaled time stands still.
struct ScaleCase {
  double scale;
  int framesFor1s;  // -1: never (checked over 7000 frames)
};

class TimeScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(TimeScaleTest, InvokeAfterADelayRunsOnScaledTime) {
  Fixture f;
  f.w.setTimeScale(GetParam().scale);
  f.r->invoke(&Recorder::Ping, 1.0);
  EXPECT_TRUE(f.r->isInvoking(&Recorder::Ping));
  int n = framesUntil(
      f.w, [&] { return f.r->calls > 0; }, 7000);
  EXPECT_EQ(n, GetParam().framesFor1s);
  if (n > 0) {
    // At scale 1 these frames are over three seconds, enough for a wrongly repeated call to show.
    f.w.frames(200);
    EXPECT_EQ(f.r->calls, 1) << "a plain invoke runs once";
  }
}

TEST_P(TimeScaleTest, RoutineWaitsOnScaledTime) {
  Fixture f;
  f.w.setTimeScale(GetParam().scale);
  f.r->startCoroutine(&Recorder::WaitScaled, 1.0f);
  EXPECT_EQ(f.j.count("r:routine-begin"), 1) << "a routine runs at once up to its first wait";
  int n = framesUntil(
      f.w, [&] { return f.j.count("r:routine-end") > 0; }, 7000);
  EXPECT_EQ(n, GetParam().framesFor1s);
}

TEST_P(TimeScaleTest, RealTimeRoutinesIgnoreTheScale) {
  Fixture f;
  f.w.setTimeScale(GetParam().scale);
  f.r->startCoroutine(&Recorder::WaitReal, 1.0f);
  // The same 60 frames are expected at every scale, even at 0, where the scaled wait never ends.
  EXPECT_EQ(framesUntil(
                f.w, [&] { return f.j.count("r:real-end") > 0; }, 7000),
            60);
}

INSTANTIATE_TEST_SUITE_P(Scales, TimeScaleTest,
                         ::testing::Values(ScaleCase{1.0, 60}, ScaleCase{0.01, 6000}, ScaleCase{0.0, -1}));

TEST(Time, InvokeRepeatingAndCancel) {
  Fixture f;
  // First due at 0.5, then every 0.25: 0.75 and 1.0 make three calls in the first second.
  f.r->invokeRepeating(&Recorder::Ping, 0.5, 0.25);
  f.w.frames(30);  // 0.5 s
  EXPECT_EQ(f.r->calls, 1);
  f.w.frames(30);  // 1.0 s: 0.75 and 1.0
  EXPECT_EQ(f.r->calls, 3);
  f.r->cancelInvoke(&Recorder::Ping);
  EXPECT_FALSE(f.r->isInvoking(&Recorder::Ping));
  // Without the cancel this second would bring four more calls.
  f.w.frames(60);
  EXPECT_EQ(f.r->calls, 3);
}

TEST(Time, ADelayedCallOfAMissingOperationWritesAnErrorLine) {
  Fixture f;
  engine::log::clear();
  // The name is looked up only when the call falls due, so the error is expected after the step;
  // the log is cleared first so that an older line cannot satisfy the check.
  f.w.addInvoke(*f.r, "NoSuchThing", 0, 0);  // by name, as the engine keeps it
  f.w.step(kDt);
  EXPECT_TRUE(engine::log::contains("NoSuchThing"));
}

TEST(Time, RoutineStartedByNameWithItsArgument) {
  Fixture f;
  ASSERT_TRUE(f.r->startCoroutineByName("WaitScaled", {engine::Value(0.5)}));
  EXPECT_EQ(framesUntil(
                f.w, [&] { return f.j.count("r:routine-end") > 0; }, 100),
            30);
  engine::log::clear();
  // Unlike a delayed call, an unknown routine is reported at once, by the result as well as in the
  // log.
  EXPECT_FALSE(f.r->startCoroutineByName("NoSuchRoutine"));
  EXPECT_TRUE(engine::log::contains("NoSuchRoutine"));
}

TEST(Time, RoutinesEndWithTheirObjectAndWhenItIsHidden) {
  Fixture f;
  // The wait is only about 6 frames, so had hiding merely paused the routine, the 20 frames after
  // showing the object again would have ended it.
  f.r->startCoroutine(&Recorder::WaitScaled, 0.1f);
  f.r->gameObject().setActive(false);
  f.w.frames(20);
  f.r->gameObject().setActive(true);
  f.w.frames(20);
  EXPECT_EQ(f.j.count("r:routine-end"), 0) << "hiding the object stopped the routine";
  f.r->startCoroutine(&Recorder::WaitScaled, 0.1f);
  f.w.destroy(&f.r->gameObject());
  f.w.frames(20);
  EXPECT_EQ(f.w.routineCount(), 0u);
}

TEST(Time, StopCoroutineStopsOnlyThatRoutine) {
  Fixture f;
  f.r->startCoroutine(&Recorder::WaitScaled, 0.1f);
  f.r->startCoroutine(&Recorder::WaitReal, 0.1f);
  f.r->startCoroutine(&Recorder::WaitReal, 0.1f);
  // Stopping goes by method, not by single run, so both WaitReal runs end while WaitScaled
  // finishes within the 10 frames.
  f.r->stopCoroutine(&Recorder::WaitReal);
  f.w.frames(10);
  EXPECT_EQ(f.j.count("r:routine-end"), 1);
  EXPECT_EQ(f.j.count("r:real-end"), 0) << "both runs of the stopped routine ended";
}

class Nested : public engine::Component {
 public:
  std::vector<std::string> trace;
  engine::Routine Inner() {
    trace.push_back("inner-begin");
    co_await engine::wait::nextFrame();
    trace.push_back("inner-end");
  }
  engine::Routine Outer() {
    trace.push_back("outer-begin");
    // Inner runs at once up to its own first wait, and Outer goes on only after Inner has ended.
    co_await Inner();
    trace.push_back("outer-after-inner");
    // The condition is asked again as frames pass, so the routine stays here until a test sets
    // flag.
    co_await engine::wait::until([this] { return flag; });
    trace.push_back("outer-end");
  }
  bool flag = false;
};

TEST(Time, RoutinesAwaitInnerRoutinesAndConditions) {
  World w;
  auto& n = w.createObject("n").addComponent<Nested>();
  n.startCoroutine(n.Outer());
  EXPECT_EQ(n.trace, (std::vector<std::string>{"outer-begin", "inner-begin"}));
  // Enough frames for Inner to end; Outer then stays at its condition, as flag is still false.
  w.frames(3);
  EXPECT_EQ(n.trace.back(), "outer-after-inner");
  n.flag = true;
  w.frames(1);
  EXPECT_EQ(n.trace.back(), "outer-end");
}

TEST(Time, FixedStepFollowsScaledTime) {
  Fixture f;
  f.r->recordFrames = true;
  f.w.frames(60);  // 1 s: 50 steps of 0.02
  EXPECT_EQ(f.j.count("r:fixedUpdate"), 50);
  f.j.lines.clear();
  f.w.setTimeScale(0.01);
  // Sixty frames add 0.01 of scaled time, half a fixed step; the next sixty complete the 0.02.
  // Updates still come once a frame, 120 in all.
  f.w.frames(60);  // 0.01 s of scaled time: no step yet
  EXPECT_EQ(f.j.count("r:fixedUpdate"), 0);
  f.w.frames(60);
  EXPECT_EQ(f.j.count("r:fixedUpdate"), 1);
  EXPECT_EQ(f.j.count("r:update"), 120);
}

TEST(Time, FrameCountersAndUnscaledTime) {
  World w;
  w.setTimeScale(0.5);
  w.frames(60);
  EXPECT_EQ(w.time().frameCount, 60);
  EXPECT_NEAR(w.time().unscaledTime, 1.0, 1e-9);
  EXPECT_NEAR(w.time().time, 0.5, 1e-9);
  // A negative scale is held at 0, so time cannot run backwards.
  w.setTimeScale(-3);
  EXPECT_EQ(w.time().timeScale, 0);
}

}  // namespace

namespace {
// Started outside a step, the wait must end in the very next step and not one frame later.
TEST(Time, NextFrameWaitFromBetweenFramesResumesInTheComingFrame) {
  engine::World w;
  auto& n = w.createObject("n").addComponent<Nested>();
  n.startCoroutine(n.Inner());
  EXPECT_EQ(n.trace, (std::vector<std::string>{"inner-begin"}));
  w.step(kDt);
  EXPECT_EQ(n.trace.back(), "inner-end");
}
}  // namespace

#include "engine/core/AtEnd.h"

namespace {

// Shows a marker for a moment; the marker is hidden however the routine ends.
class Flash : public engine::Component {
 public:
  engine::Ref<GameObject> marker;
  bool keep = false;
  engine::Routine Show(double seconds) {
    marker->setActive(true);
    // The guard lives in the routine's own frame, so it runs both on a normal finish and when the
    // routine is dropped during its wait. It copies the reference because the component may be
    // gone by then, and asks live() because the marker may be too.
    auto hide = engine::atEnd([m = marker] {
      if (m.live()) m->setActive(false);
    });
    co_await engine::wait::seconds(seconds);
    // Reached only when the wait runs out, so a routine that ends early hides the marker even with
    // keep set.
    if (keep) hide.dismiss();
  }
};

KESTREL_REGISTER(Flash) { r.routine(MEMBER(Show)); }

// The world comes first because the members after it are made from it. Owner and marker are
// separate objects, so hiding or destroying the owner does not by itself hide the marker.
struct FlashCase : ::testing::Test {
  World w;
  GameObject& owner = w.createObject("owner");
  GameObject& marker = w.createObject("marker");
  Flash& flash = owner.addComponent<Flash>();
  void SetUp() override {
    marker.setActive(false);
    flash.marker = &marker;
  }
};

TEST_F(FlashCase, WhatARoutineShowedGoesWhenItsWaitIsOver) {
  flash.startCoroutine(&Flash::Show, 0.5);
  EXPECT_TRUE(marker.activeSelf());
  EXPECT_EQ(framesUntil(
                w, [&] { return !marker.activeSelf(); }, 100),
            30);
}

// Each wait is 5 seconds, 300 frames, so within these few frames the marker can go only because
// the routine was cut short.
TEST_F(FlashCase, WhatARoutineShowedGoesWhenItEndsEarly) {
  // Its object hidden: the marker goes at the end of that frame, and stays hidden when the
  // object is shown again.
  flash.startCoroutine(&Flash::Show, 5.0);
  owner.setActive(false);
  w.step(kDt);
  EXPECT_FALSE(marker.activeSelf());
  owner.setActive(true);
  w.frames(2);
  EXPECT_FALSE(marker.activeSelf());

  // Stopped by name.
  flash.startCoroutine(&Flash::Show, 5.0);
  flash.stopCoroutine(&Flash::Show);
  w.step(kDt);
  EXPECT_FALSE(marker.activeSelf());

  // Its component destroyed with its object: the marker, elsewhere, still goes.
  flash.startCoroutine(&Flash::Show, 5.0);
  // Must stay the last part, since owner and flash cannot be used afterwards.
  w.destroy(&owner);
  w.step(kDt);
  EXPECT_FALSE(marker.activeSelf());
  EXPECT_EQ(w.routineCount(), 0u);
}

TEST_F(FlashCase, DismissedItStays) {
  flash.keep = true;
  flash.startCoroutine(&Flash::Show, 0.1);
  w.frames(20);
  EXPECT_TRUE(marker.activeSelf());
}

TEST_F(FlashCase, PuttingAwayMayHideObjectsThatRunRoutines) {
  // The marker runs a routine of its own: hiding it from inside the world's clean-up of ended
  // routines stops that one too, and it is cleaned up in turn.
  auto& inner = marker.addComponent<Flash>();
  auto& dot = w.createObject("dot");
  dot.setActive(false);
  inner.marker = &dot;
  // The outer routine starts first because it shows the marker, the object that inner's routine
  // runs on.
  flash.startCoroutine(&Flash::Show, 5.0);
  inner.startCoroutine(&Flash::Show, 5.0);
  EXPECT_TRUE(dot.activeSelf());
  // One hiding sets off a chain: the owner's routine ends and hides the marker, which ends the
  // marker's routine, which hides the dot.
  owner.setActive(false);
  w.frames(3);
  EXPECT_FALSE(marker.activeSelf());
  EXPECT_FALSE(dot.activeSelf()) << "the marker's own routine ended with it and put its dot away";
  EXPECT_EQ(w.routineCount(), 0u);
}

}  // namespace
