// The rendering model: which renderers the cameras see, screen and world points of cameras,
// the main camera, the scene's sky, the frame-rate setting and the effect components.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraEffect.h"
#include "engine/render/RainEffect.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override { log::clear(); }
  void TearDown() override { screen::setSize(1280, 720); }

  Camera& camera(Vec3 at, bool ortho = false) {
    auto& o = w.createObject("Camera");
    o.setTag("MainCamera");
    o.transform().setPosition(at);
    auto& c = o.addComponent<Camera>();
    c.orthographic = ortho;
    return c;
  }
  Renderer& prop(Vec3 at, Vec3 size = Vec3(1)) {
    auto& o = w.createObject("Prop");
    o.transform().setPosition(at);
    auto& r = o.addComponent<Renderer>();
    r.localBounds.extents = size * 0.5f;
    return r;
  }
  World w;
};

TEST_F(RenderTest, RendererIsVisibleOnlyInsideSomeCamerasView) {
  camera(Vec3(0, 0, 0));  // looks along +z, 60 degrees high, 16:9
  struct Case {
    const char* what;
    Vec3 at, size;
    bool visible;
  };
  const Case cases[] = {
      {"straight ahead", {0, 0, 10}, {1, 1, 1}, true},
      {"behind the camera", {0, 0, -10}, {1, 1, 1}, false},
      {"far off to the right", {100, 0, 10}, {1, 1, 1}, false},
      {"above the view", {0, 10, 10}, {1, 1, 1}, false},  // the top edge is at y = 5.77 at z = 10
      {"just inside the top", {0, 5.5f, 10}, {1, 1, 1}, true},
      {"reaching in from outside", {0, 7, 10}, {1, 4, 1}, true},
      {"nearer than the near plane", {0, 0, 0.1f}, {0.1f, 0.1f, 0.1f}, false},
      {"beyond the far plane", {0, 0, 1200}, {1, 1, 1}, false},
  };
  std::vector<Renderer*> rs;
  for (const auto& c : cases) rs.push_back(&prop(c.at, c.size));
  for (auto* r : rs) EXPECT_FALSE(r->isVisible());  // nothing drawn yet
  w.step(1.0 / 60);
  for (std::size_t i = 0; i < rs.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(rs[i]->isVisible(), cases[i].visible);
    EXPECT_EQ(rs[i]->typeInfo()->findField("isVisible")->get(*rs[i]).as<bool>(), cases[i].visible);
  }
}

TEST_F(RenderTest, VisibilityFollowsCamerasAndTheRendererEachFrame) {
  Camera& cam = camera(Vec3(0, 0, 0));
  Renderer& r = prop(Vec3(0, 0, 10));
  w.step(1.0 / 60);
  ASSERT_TRUE(r.isVisible());

  cam.transform().setEulerAngles(Vec3(0, 180, 0));  // turned around
  w.step(1.0 / 60);
  EXPECT_FALSE(r.isVisible());

  auto& second = w.createObject("Mirror").addComponent<Camera>();  // any camera counts
  second.transform().setPosition(Vec3(0, 0, 20));
  second.transform().setEulerAngles(Vec3(0, 180, 0));
  w.step(1.0 / 60);
  EXPECT_TRUE(r.isVisible());

  second.setEnabled(false);
  w.step(1.0 / 60);
  EXPECT_FALSE(r.isVisible());

  cam.transform().setEulerAngles(Vec3(0, 0, 0));
  w.step(1.0 / 60);
  EXPECT_TRUE(r.isVisible());
  r.gameObject().setActive(false);
  EXPECT_FALSE(r.isVisible());
  r.gameObject().setActive(true);
  w.step(1.0 / 60);
  EXPECT_TRUE(r.isVisible());

  // A scaled object: its box grows with it.
  r.transform().setPosition(Vec3(14, 0, 10));  // the right edge is at x = 10.3 here
  w.step(1.0 / 60);
  EXPECT_FALSE(r.isVisible());
  r.transform().setLocalScale(Vec3(8, 1, 1));
  w.step(1.0 / 60);
  EXPECT_TRUE(r.isVisible());
  // Turned a quarter about z, the long side stands upright: out of view again.
  r.transform().setEulerAngles(Vec3(0, 0, 90));
  w.step(1.0 / 60);
  EXPECT_FALSE(r.isVisible());
}

// Renderers that keep still are filed in the render system's index and watched; the index must
// answer exactly as each renderer tested on its own would, and a move of the renderer, of an
// object above it, or a new parent must reach it in the frame it happens.
TEST_F(RenderTest, StillRenderersAnswerAsEachTestedOnItsOwn) {
  Camera& cam = camera(Vec3(0, 2, -30));
  Camera& map = camera(Vec3(0, 80, 0), true);
  map.orthographicSize = 20;
  map.transform().setEulerAngles(Vec3(90, 0, 0));  // looking down
  auto& group = w.createObject("Group");
  auto& other = w.createObject("Other");
  other.transform().setPosition(Vec3(300, 0, 0));
  std::vector<Renderer*> rs;
  std::mt19937 gen(7);
  auto range = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(gen); };
  for (int i = 0; i < 400; ++i) {
    Vec3 at(range(-150.0f, 150.0f), range(-5.0f, 20.0f), range(-60.0f, 400.0f));
    Renderer& r = prop(at, Vec3(range(0.2f, 8.0f), range(0.2f, 8.0f), range(0.2f, 8.0f)));
    if (i % 3 == 0) r.gameObject().setParent(&group);
    rs.push_back(&r);
  }
  auto& rsys = w.system<RenderSystem>();
  auto expectSameAsOneByOne = [&](const char* when) {
    SCOPED_TRACE(when);
    int seen = 0;
    for (Renderer* r : rs) {
      bool want = r->gameObject().activeInHierarchy() && (cam.sees(r->bounds()) || map.sees(r->bounds()));
      EXPECT_EQ(r->isVisible(), want) << r->bounds().center.x << " " << r->bounds().center.y << " "
                                      << r->bounds().center.z;
      seen += want;
    }
    EXPECT_GT(seen, 20);
    EXPECT_LT(seen, 380);
  };
  w.frames(RenderSystem::kSettleFrames + 2);
  EXPECT_EQ(rsys.stillRenderers(), rs.size()) << "all settled into the index";
  expectSameAsOneByOne("settled");

  for (int turn = 0; turn < 12; ++turn) {
    cam.transform().setEulerAngles(Vec3(range(-20.0f, 20.0f), range(-60.0f, 60.0f), 0));
    cam.transform().setPosition(Vec3(range(-50.0f, 50.0f), 2, range(-40.0f, 100.0f)));
    cam.fieldOfView = range(30.0f, 90.0f);
    w.step(1.0 / 60);
    expectSameAsOneByOne("the camera turned");
  }

  // One of them moves: seen where it is now, in this frame.
  Renderer& mover = *rs[1];
  mover.transform().setPosition(Vec3(0, 2, 0));
  w.step(1.0 / 60);
  EXPECT_TRUE(mover.isVisible());
  expectSameAsOneByOne("one moved");
  // An object above a third of them moves.
  group.transform().setPosition(Vec3(0, 0, 500));
  w.step(1.0 / 60);
  expectSameAsOneByOne("their parent moved");
  EXPECT_LT(rsys.stillRenderers(), rs.size()) << "the moved ones are out of the index";
  // One gets a new parent far off, which then moves back into view.
  Renderer& adopted = *rs[2];
  adopted.gameObject().setParent(&other, false);
  w.step(1.0 / 60);
  expectSameAsOneByOne("a new parent");
  w.frames(RenderSystem::kSettleFrames + 2);
  EXPECT_EQ(rsys.stillRenderers(), rs.size()) << "settled again";
  other.transform().setPosition(Vec3(0, 0, 0));
  adopted.transform().setLocalPosition(Vec3(0, 2, 10));
  w.step(1.0 / 60);
  EXPECT_TRUE(adopted.isVisible());
  expectSameAsOneByOne("the new parent moved back");
  // Hidden and shown again.
  for (int i = 0; i < 400; i += 7) rs[static_cast<std::size_t>(i)]->gameObject().setActive(false);
  w.step(1.0 / 60);
  expectSameAsOneByOne("some hidden");
  for (int i = 0; i < 400; i += 7) rs[static_cast<std::size_t>(i)]->gameObject().setActive(true);
  w.step(1.0 / 60);
  expectSameAsOneByOne("shown again");
}

TEST_F(RenderTest, OrthographicCameraMapsScreenCornersToItsViewRectangle) {
  Camera& cam = camera(Vec3(0, 0, -10), true);
  cam.orthographicSize = 5;  // 10 units high, 17.78 wide at 16:9
  const float halfW = 5.0f * 1280 / 720;
  struct Case {
    Vec3 screen, world;
  };
  const Case cases[] = {
      {{0, 0, 0.3f}, {-halfW, -5, -9.7f}},
      {{0, 720, 0.3f}, {-halfW, 5, -9.7f}},
      {{1280, 720, 0.3f}, {halfW, 5, -9.7f}},
      {{1280, 0, 0.3f}, {halfW, -5, -9.7f}},
      {{640, 360, 10}, {0, 0, 0}},
      {{960, 180, 10}, {halfW / 2, -2.5f, 0}},
  };
  for (const auto& c : cases) {
    Vec3 got = cam.screenToWorldPoint(c.screen);
    expectNear(got, c.world);
    expectNear(cam.worldToScreenPoint(got), c.screen, 1e-2f);
  }
  // Follows the screen size and the camera's heading.
  screen::setSize(800, 800);
  cam.transform().setEulerAngles(Vec3(0, 90, 0));  // now looking along +x; its right is -z
  expectNear(cam.screenToWorldPoint(Vec3(800, 400, 2)), Vec3(2, 0, -15));
}

TEST_F(RenderTest, PerspectiveScreenPointsFollowTheFieldOfView) {
  Camera& cam = camera(Vec3(0, 1, 0));
  cam.fieldOfView = 90;  // the top edge rises 1 per unit of distance
  expectNear(cam.worldToScreenPoint(Vec3(0, 1, 5)), Vec3(640, 360, 5));
  expectNear(cam.worldToScreenPoint(Vec3(0, 6, 5)), Vec3(640, 720, 5));
  expectNear(cam.screenToWorldPoint(Vec3(1280, 0, 2)), Vec3(2.0f * 1280 / 720, -1, 2));
  // The matrices agree: the near plane's top-right corner lands on clip (1, 1, -1).
  Vec3 corner = cam.screenToWorldPoint(Vec3(1280, 720, cam.nearClipPlane));
  Vec4 clip = cam.projectionMatrix() * cam.viewMatrix() * Vec4(corner, 1);
  expectNear(Vec3(clip) / clip.w, Vec3(1, 1, -1));
}

TEST_F(RenderTest, MainCameraIsTheFirstEnabledOneTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  w.createObject("Untagged").addComponent<Camera>();
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& first = camera(Vec3(0));
  Camera& second = camera(Vec3(1));
  EXPECT_EQ(Camera::main(), &first);
  first.setEnabled(false);
  EXPECT_EQ(Camera::main(), &second);
  second.gameObject().setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderTest, SkyMaterialBelongsToTheSceneAndIsShared) {
  auto night = Material::create("nightsky");
  auto day = Material::create("daysky");
  w.scenes().add("Ride", [&](World&) { render::setSkybox(day); });
  w.scenes().add("Empty", nullptr);
  EXPECT_EQ(render::skybox(), nullptr);
  render::setSkybox(night);
  night->setColor("_Tint", Color(0.1f, 0.1f, 0.3f, 1));
  EXPECT_EQ(render::skybox()->getColor("_Tint"), Color(0.1f, 0.1f, 0.3f, 1));
  EXPECT_EQ(render::skybox()->getFloat("_Exposure"), 0.0f);
  EXPECT_FALSE(render::skybox()->hasProperty("_Exposure"));

  ASSERT_TRUE(w.loadScene("Ride"));
  w.step(1.0 / 60);
  EXPECT_EQ(render::skybox(), day);  // the new scene set its own
  ASSERT_TRUE(w.loadScene("Empty"));
  w.step(1.0 / 60);
  EXPECT_EQ(render::skybox(), nullptr);  // and one without a sky keeps none of the last
}

TEST_F(RenderTest, TargetFrameRateKeepsPositiveRatesAndOtherwiseTheDefault) {
  render::setTargetFrameRate(60);
  EXPECT_EQ(render::targetFrameRate(), 60);
  render::setTargetFrameRate(0);
  EXPECT_EQ(render::targetFrameRate(), -1);
}

TEST_F(RenderTest, EffectsSwitchByTheirEnabledFlagAndRainIsClamped) {
  auto& cam = camera(Vec3(0));
  auto& blur = cam.gameObject().addComponent<MotionBlur>();
  blur.setEnabled(false);
  Component* found = w.findByTypeName("CameraEffect");
  ASSERT_EQ(found, &blur);
  ASSERT_TRUE(found->typeInfo()->findField("enabled")->set(*found, Value(true)));
  EXPECT_TRUE(blur.enabled());
  EXPECT_EQ(found->typeInfo()->findField("blurAmount")->get(*found).as<double>(), 0.6f);

  auto& rain = w.createObject("Rain").addComponent<RainEffect>();
  const FieldInfo* intensity = rain.typeInfo()->findField("intensity");
  for (auto [in, out] : {std::pair{1.0, 1.0}, {3.0, 1.0}, {-1.0, 0.0}, {0.25, 0.25}}) {
    ASSERT_TRUE(intensity->set(rain, Value(in)));
    EXPECT_FLOAT_EQ(rain.intensity(), static_cast<float>(out));
  }
  rain.setIntensity(std::nanf(""));
  EXPECT_FLOAT_EQ(rain.intensity(), 0.25f);
}

TEST_F(RenderTest, ScreenSizeRefusesNonPositiveSides) {
  screen::setSize(0, 100);
  EXPECT_TRUE(log::contains("Screen size 0 x 100 ignored"));
  EXPECT_EQ(screen::width(), 1280);
  EXPECT_EQ(screen::height(), 720);
}

}  // namespace
}  // namespace engine
