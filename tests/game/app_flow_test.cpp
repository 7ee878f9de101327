/*
 * Steps a World by hand to test two features: Fading, which moves the alpha of an overlay image
 * frame by frame, and _SceneManager, which loads a scene and holds it back until a key goes down
 * or activates it by itself. The fixture hands Fading its overlay before the first step, because
 * its start already begins a fade. The scene tests enter a first scene and step once before they
 * ask for the second.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RawImage.h"
#include "game/app_flow/Fading.h"
#include "game/app_flow/_SceneManager.h"

using namespace game;
using engine::World;

namespace {

struct FadeFixture : ::testing::Test {
  World w;
  engine::RawImage* overlay = nullptr;
  Fading* fading = nullptr;
  void SetUp() override {
    auto& o = w.createObject("Fader");
    overlay = &o.addComponent<engine::RawImage>();
    fading = &o.addComponent<Fading>();
    fading->fader = overlay;
  }
  // Counts steps from 1 and gives -1 at the limit, so a fade that doesn't end fails the comparison
  // instead of hanging the test.
  int framesUntilStopped(int limit) {
    for (int i = 1; i <= limit; ++i) {
      w.step(1.0 / 60);
      if (!fading->isSceneChanging) return i;
    }
    return -1;
  }
};

TEST_F(FadeFixture, FadeTowardBlackTakesOneHundredFrames) {
  overlay->color = engine::Color(0, 0, 0, 0);
  w.step(1.0 / 60);  // its start begins a fade toward clear, which ends at once on a clear overlay
  EXPECT_FALSE(fading->isSceneChanging);
  fading->FadeIn1();
  EXPECT_EQ(framesUntilStopped(200), 100);
  EXPECT_NEAR(overlay->color.a, 1.0f, 1e-3f);
  EXPECT_FALSE(fading->sceneChanged);
  EXPECT_FALSE(fading->co);
}

TEST_F(FadeFixture, ResetBoolMidwayTurnsTheFadeBackTowardClear) {
  overlay->color = engine::Color(0, 0, 0, 0);
  w.step(1.0 / 60);
  fading->FadeIn1();
  w.frames(40);
  EXPECT_NEAR(overlay->color.a, 0.40f, 1e-3f);
  fading->ResetBool();
  EXPECT_TRUE(fading->isSceneChanging);
  // Alpha moves 0.01 a frame, so the 40 frames up to 0.40 take 40 to undo, not a full 100.
  EXPECT_EQ(framesUntilStopped(200), 40);
  EXPECT_NEAR(overlay->color.a, 0.0f, 1e-3f);
}

TEST_F(FadeFixture, ProgressValueFollowsDirectionAndStaysInRange) {
  fading->alpha = 0.5f;
  EXPECT_FLOAT_EQ(fading->BeginFade(-1), 0.8f);
  w.frames(30);  // 0.5 s at 0.8 per second
  EXPECT_NEAR(fading->alpha, 0.1f, 1e-4f);
  // One more second would take 0.8 from the 0.1 left, so the exact zero shows the clamp.
  w.frames(60);
  EXPECT_EQ(fading->alpha, 0.0f);
  fading->startCoroutine(&game::Fading::Fade);
  w.frames(61);
  EXPECT_EQ(fading->fadeDir, 1);
  w.frames(180);
  EXPECT_EQ(fading->fadeDir, -1);
}

TEST(SceneManager, HeldAtNinetyPercentUntilTheKeyGoesDown) {
  World w;
  w.scenes().add("Here", [](World& world) { world.createObject("here"); });
  w.scenes().add("There", [](World& world) { world.createObject("there"); });
  w.loadScene("Here");
  w.step(1.0 / 60);
  engine::log::clear();
  _SceneManager::Instance()->LoadNewSceneAsychronous("There", engine::Key::Space, false);
  w.frames(30);
  EXPECT_EQ(w.activeSceneName(), "Here");
  EXPECT_TRUE(engine::log::contains("Loading progress: 100%"));
  EXPECT_TRUE(engine::log::contains("Tap to start..."));
  w.input().keyPress(engine::Key::Space);
  w.frames(2);
  EXPECT_EQ(w.activeSceneName(), "There");
  EXPECT_NE(w.findObjectOfType<_SceneManager>(), nullptr) << "the loader survives the change";
}

TEST(SceneManager, ActivatesByItselfWhenAsked) {
  World w;
  w.scenes().add("Here", [](World& world) { world.createObject("here"); });
  w.scenes().add("There", [](World& world) { world.createObject("there"); });
  w.loadScene(0);
  w.step(1.0 / 60);
  // Scenes count from 0 in the order they were added, so 1 is "There".
  _SceneManager::Instance()->LoadNewSceneAsychronous(1, engine::Key::Space, true);
  w.frames(10);
  EXPECT_EQ(w.activeSceneName(), "There");
}

}  // namespace
