/*
 * Exercises scene changes in a world with three registered scenes, each of which builds one root
 * object that shows whether it is present. A load is only a request: the switch happens in a later
 * step, so the tests step the world before they look. Background loads return an operation whose
 * progress and activation flag are followed frame by frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

using engine::World;

namespace {

struct Scenes : ::testing::Test {
  World w;
  void SetUp() override {
    w.scenes().add("Zero", [](World& world) { world.createObject("zero-root"); });
    w.scenes().add("One", [](World& world) { world.createObject("one-root"); });
    w.scenes().add("Two", [](World& world) { world.createObject("two-root"); });
  }
};

TEST_F(Scenes, PlainLoadSwitchesAtTheEndOfTheFrame) {
  ASSERT_TRUE(w.loadScene(1));
  // -1 is the index while no scene has been loaded yet.
  EXPECT_EQ(w.activeSceneIndex(), -1) << "nothing changes before the frame ends";
  w.step(1.0 / 60);
  EXPECT_EQ(w.activeSceneName(), "One");
  EXPECT_NE(w.find("one-root"), nullptr);
  w.loadScene("Two");
  w.step(1.0 / 60);
  EXPECT_EQ(w.activeSceneIndex(), 2);
  EXPECT_EQ(w.find("one-root"), nullptr);
}

TEST_F(Scenes, MissingSceneWritesAnErrorAndStaysPut) {
  w.loadScene("One");
  w.step(1.0 / 60);
  engine::log::clear();
  EXPECT_FALSE(w.loadScene("Nowhere"));
  // Indices run from 0 to 2 here, so 3 is the first one past the end.
  EXPECT_FALSE(w.loadScene(3));
  EXPECT_FALSE(w.loadScene(-1));
  EXPECT_EQ(w.loadSceneAsync("Nowhere"), nullptr);
  w.step(1.0 / 60);
  EXPECT_EQ(w.activeSceneName(), "One");
  EXPECT_NE(w.find("one-root"), nullptr);
  int errors = 0;
  for (auto& e : engine::log::history()) errors += e.level == engine::LogLevel::Error;
  // One error for each of the four failed requests.
  EXPECT_EQ(errors, 4);
}

TEST_F(Scenes, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
  w.loadScene("Zero");
  w.step(1.0 / 60);
  auto op = w.loadSceneAsync(2);
  ASSERT_NE(op, nullptr);
  op->allowSceneActivation = false;
  std::vector<float> seen;
  for (int i = 0; i < 10; ++i) {
    w.step(1.0 / 60);
    seen.push_back(op->progress());
  }
  EXPECT_FLOAT_EQ(seen[0], 0.3f);
  // Compared exactly, since code waiting for progress >= 0.9f would never go on if the value
  // stopped a rounding error short.
  EXPECT_EQ(seen[2], 0.9f) << "exactly the 0.9 mark";
  EXPECT_EQ(seen[9], 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(w.activeSceneName(), "Zero") << "the current scene keeps running";
  op->allowSceneActivation = true;
  w.step(1.0 / 60);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(w.activeSceneName(), "Two");
}

}  // namespace
