// The clock, the random source and the input model: what tests and scenarios rely on.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace {

TEST(Clock, SetClockRunsOnWithUnscaledTimeAndAdvances) {
  engine::World w;
  engine::LocalDateTime t;
  ASSERT_TRUE(engine::LocalDateTime::parse("2026-12-31 23:59:30", t));
  // Setting the time doesn't stop the clock. The 45 seconds of frames below carry 23:59:30 over
  // midnight to 00:00:15, rolling day, month and year together.
  engine::clock::set(t);
  w.setTimeScale(0);  // the clock follows real (unscaled) time, not the game's
  w.frames(60 * 45);
  EXPECT_EQ(engine::clock::now().toString(), "2027-01-01 00:00:15");
  engine::clock::advanceHours(25);
  EXPECT_EQ(engine::clock::now().toString(), "2027-01-02 01:00:15");
  // The clock is reached through free functions, not through the world, so a set time would
  // outlast this test. Give it back to the system before leaving.
  engine::clock::useSystem();
}

TEST(Clock, ParsesOnlyWholeDates) {
  engine::LocalDateTime t;
  // Each entry breaks one thing: nothing at all, month 13, a missing time, hour 24, a trailing
  // character.
  for (const char* bad : {"", "2026-13-01 00:00:00", "2026-01-01", "2026-01-01 24:00:00", "2026-01-01 10:00:00x"})
    EXPECT_FALSE(engine::LocalDateTime::parse(bad, t)) << bad;
  ASSERT_TRUE(engine::LocalDateTime::parse("2024-02-29 12:00:00", t));
  // 2024 is a leap year, so one day (86400 seconds) after 29 February is 1 March.
  EXPECT_EQ(engine::LocalDateTime::fromSeconds(t.toSeconds() + 86400).toString(), "2024-03-01 12:00:00");
}

TEST(Random, SeedMakesRunsRepeatAndRangesHold) {
  engine::random::seed(42);
  std::vector<int> a, b;
  for (int i = 0; i < 50; ++i) a.push_back(engine::random::range(0, 4));
  // Seeding again with the same number restarts the sequence, so the second fifty draws must equal
  // the first.
  engine::random::seed(42);
  for (int i = 0; i < 50; ++i) b.push_back(engine::random::range(0, 4));
  EXPECT_EQ(a, b);
  // The integer range leaves out its upper end: range(0, 4) gives 0 to 3. The float check below
  // admits both ends.
  for (int v : a) EXPECT_TRUE(v >= 0 && v < 4);
  EXPECT_EQ(engine::random::range(3, 3), 3) << "an empty range gives its start";
  for (int i = 0; i < 100; ++i) {
    float f = engine::random::range(-1.0f, 1.0f);
    EXPECT_TRUE(f >= -1.0f && f <= 1.0f);
  }
}

TEST(Input, DownAndUpLastOneFrameAndPressReleasesItself) {
  engine::World w;
  auto& in = w.input();
  // Input reported between steps is seen by the getters after the next step, so every check here
  // follows a step.
  in.keyDown(engine::Key::Escape);
  w.step(1.0 / 60);
  EXPECT_TRUE(in.getKeyDown(engine::Key::Escape));
  EXPECT_TRUE(in.getKey(engine::Key::Escape));
  w.step(1.0 / 60);
  EXPECT_FALSE(in.getKeyDown(engine::Key::Escape));
  EXPECT_TRUE(in.getKey(engine::Key::Escape));
  in.keyUp(engine::Key::Escape);
  w.step(1.0 / 60);
  EXPECT_TRUE(in.getKeyUp(engine::Key::Escape));
  EXPECT_FALSE(in.getKey(engine::Key::Escape));

  // No keyUp is sent: the press shows as down in the first frame and as up in the second.
  in.keyPress(engine::Key::Z);
  w.step(1.0 / 60);
  EXPECT_TRUE(in.getKeyDown(engine::Key::Z));
  w.step(1.0 / 60);
  EXPECT_TRUE(in.getKeyUp(engine::Key::Z));
  EXPECT_FALSE(in.getKey(engine::Key::Z));

  in.pointerDelta(3, -2);
  in.pointerButton(1, true);
  w.step(1.0 / 60);
  EXPECT_EQ(in.getAxis("Mouse X"), 3);
  EXPECT_EQ(in.getAxis("Mouse Y"), -2);
  EXPECT_TRUE(in.getMouseButtonDown(1));
  w.step(1.0 / 60);
  EXPECT_EQ(in.getAxis("Mouse X"), 0) << "pointer movement is per frame";
  EXPECT_TRUE(in.getMouseButton(1));
  EXPECT_FALSE(in.getMouseButtonDown(1));
}

TEST(Input, KeyNames) {
  EXPECT_EQ(engine::keyFromName("escape"), engine::Key::Escape);
  EXPECT_EQ(engine::keyFromName("keypad-enter"), engine::Key::KeypadEnter);
  EXPECT_EQ(engine::keyFromName("Z"), engine::Key::Z);
  EXPECT_EQ(engine::keyFromName("7"), engine::Key::Alpha7);
  EXPECT_EQ(engine::keyFromName("f13"), engine::Key::None);
  // Names must survive the round trip from key to name and back.
  for (auto k : {engine::Key::Escape, engine::Key::Space, engine::Key::A, engine::Key::Alpha0, engine::Key::Left})
    EXPECT_EQ(engine::keyFromName(engine::keyName(k)), k);
}

}  // namespace
