// The frame's draw list built from a world's render model: what is drawn and how, without a
// display.
#include <gtest/gtest.h>

#include <algorithm>

#include "client/SceneDrawList.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraEffect.h"
#include "engine/render/Fog.h"
#include "engine/render/Light.h"
#include "engine/render/RainEffect.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/SnowEffect.h"
#include "engine/render/WorldBendController.h"

namespace client {
namespace {

using engine::Color;
using engine::Vec3;

// Each test gets a fresh fixture, so its world starts empty. The helpers fill it, and
// buildDrawList(w) then turns it into a list. The skybox is the exception: it is set through a
// free function that takes no world.
class DrawListTest : public ::testing::Test {
 protected:
  // The tag is what lets the draw list find its camera. The object is left unrotated, so it looks
  // along +z, and the 500 m far plane is the limit that distance checks count on.
  engine::Camera& camera(Vec3 at = Vec3(0, 1, 0)) {
    auto& o = w.createObject("Main Camera");
    o.setTag("MainCamera");
    o.transform().setPosition(at);
    auto& c = o.addComponent<engine::Camera>();
    c.farClipPlane = 500;
    return c;
  }
  // Places the object by local position: a world position without a parent, an offset from the
  // parent with one. The material starts opaque, and the returned reference lets a test change the
  // material, bounds or mesh before the list is built.
  engine::Renderer& shape(const std::string& name, Vec3 at, ModelKind model = ModelKind::Box,
                          engine::GameObject* parent = nullptr) {
    auto& o = w.createObject(name, parent);
    o.transform().setLocalPosition(at);
    auto& r = o.addComponent<engine::Renderer>();
    r.model = model;
    r.material = engine::Material::create(name);
    r.material->setColor(Color(0.2f, 0.4f, 0.6f, 1));
    return r;
  }
  // Returns the first item of that kind, or null. Items with a mesh of their own are skipped,
  // because their model field does not say what is drawn. The pointer leads into d.items, so the
  // list must be a named one that outlives it, not a temporary.
  const DrawItem* find(const DrawList& d, ModelKind k) {
    auto it = std::find_if(d.items.begin(), d.items.end(), [&](const DrawItem& i) { return !i.mesh && i.model == k; });
    return it == d.items.end() ? nullptr : &*it;
  }
  engine::World w;
};

// The box stands in front of where a camera would look, so an empty list comes from the missing
// camera and not from an empty world.
TEST_F(DrawListTest, WithoutAMainCameraNothingIsDrawn) {
  shape("Box", Vec3(0, 0, 10));
  DrawList d = buildDrawList(w);
  EXPECT_FALSE(d.hasCamera);
  EXPECT_TRUE(d.items.empty());
}

TEST_F(DrawListTest, EachEnabledRendererIsAnItemWithItsModelColourAndSurface) {
  camera();
  auto& pine = shape("Pine", Vec3(0, 0, 20), ModelKind::Pine);
  // Extents are half sizes, so 2, 5, 2 gives a box 4 x 10 x 4.
  pine.localBounds.extents = Vec3(2, 5, 2);
  pine.material->setTexture("_MainTex", "rock");
  pine.material->setFloat("_Snow", 1);
  // From here on each shape has its own model kind, so find() can tell which ones were kept. Three
  // of the six must drop out: the one at 900 m, the inactive one and the one with zero alpha.
  shape("Behind", Vec3(0, 0, -20), ModelKind::Rock);
  shape("TooFar", Vec3(0, 0, 900), ModelKind::Cone);
  shape("Hidden", Vec3(0, 0, 10), ModelKind::Cactus).gameObject().setActive(false);
  auto& clear = shape("Invisible", Vec3(0, 0, 10), ModelKind::Wheel);
  clear.material->setColor(Color(1, 1, 1, 0));
  shape("Plain", Vec3(3, 0, 10));

  DrawList d = buildDrawList(w);
  ASSERT_TRUE(d.hasCamera);
  const DrawItem* p = find(d, ModelKind::Pine);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->inView);
  EXPECT_EQ(p->surface, Surface::Rock);
  EXPECT_FLOAT_EQ(p->snow, 1);
  EXPECT_FLOAT_EQ(p->color.b, 0.6f);
  // The unit model is stretched to the renderer's box: 4 x 10 x 4 m at (0, 0, 20).
  EXPECT_NEAR(glm::length(Vec3(p->world[1])), 10, 1e-4);
  EXPECT_NEAR(p->world[3].z, 20, 1e-4);
  const DrawItem* behind = find(d, ModelKind::Rock);
  ASSERT_NE(behind, nullptr) << "things out of view still cast shadows into it";
  EXPECT_FALSE(behind->inView);
  EXPECT_EQ(find(d, ModelKind::Cone), nullptr) << "beyond the far plane";
  EXPECT_EQ(find(d, ModelKind::Cactus), nullptr) << "on a hidden object";
  EXPECT_EQ(find(d, ModelKind::Wheel), nullptr) << "fully see-through";
  EXPECT_EQ(d.items.size(), 3u) << "pine, rock and the plain box";
  EXPECT_NE(find(d, ModelKind::Box), nullptr);
}

TEST_F(DrawListTest, TheContentsOwnMeshIsDrawnInItsObjectsSpace) {
  camera();
  auto mesh = std::make_shared<engine::Mesh>();
  // The triangle lies 5 m off its own origin and spans x from 0 to 1. Fitting a box would add the
  // bounds' middle and put the item at x = 2.5 instead of the object's 2.
  mesh->positions = {{0, 0, 5}, {1, 0, 5}, {0, 1, 5}};
  mesh->normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
  mesh->uvs = {{0, 0}, {1, 0}, {0, 1}};
  mesh->indices = {0, 1, 2};
  auto& r = shape("Road", Vec3(2, 0, 0));
  r.mesh = mesh;
  r.localBounds = mesh->bounds();
  DrawList d = buildDrawList(w);
  // Read by index, since find() passes over items with their own mesh.
  ASSERT_EQ(d.items.size(), 1u);
  EXPECT_EQ(d.items[0].mesh, mesh);
  EXPECT_NEAR(d.items[0].world[3].x, 2, 1e-5) << "only the object's own placing, no box fitted";
  EXPECT_NEAR(glm::length(Vec3(d.items[0].world[0])), 1, 1e-5);
}

TEST_F(DrawListTest, ThePlayersCarIsMarkedAndOutlined) {
  camera(Vec3(0, 3, -8));
  auto& car = w.createObject("PlayerCar");
  car.setTag("Player");
  car.transform().setPosition(Vec3(0, 0, 2));
  // Only the parent carries the Player tag, so the mark has to reach the renderer through the
  // hierarchy. The opponent has the same model and no such parent.
  shape("Paint", Vec3(0, 0.6f, 0), ModelKind::CarCoupe, &car);
  shape("Opponent", Vec3(4, 0.6f, 2), ModelKind::CarCoupe);
  DrawList d = buildDrawList(w);
  int player = 0, other = 0;
  for (const DrawItem& it : d.items)
    if (it.model == ModelKind::CarCoupe) (it.player ? player : other)++;
  EXPECT_EQ(player, 1);
  EXPECT_EQ(other, 1);
  // No shape here is a chevron: the draw list adds it itself, above the car at z = 2.
  const DrawItem* marker = find(d, ModelKind::Chevron);
  ASSERT_NE(marker, nullptr);
  EXPECT_GT(marker->world[3].y, 2.0f) << "over the car's roof";
  EXPECT_NEAR(marker->world[3].z, 2, 1e-4);
  EXPECT_FALSE(marker->castsShadow);
}

TEST_F(DrawListTest, LightFogSkyAndEffectsComeFromTheScene) {
  auto& cam = camera();
  auto& sun = w.createObject("Directional Light");
  // From the origin this aims along (0, -1, 1), which normalised has y = -0.7071, the value
  // expected below.
  sun.transform().lookAt(Vec3(0, -1, 1));
  auto& light = sun.addComponent<engine::Light>();
  light.intensity = 0.8f;
  light.color = Color(1, 0.5f, 0.25f, 1);
  auto& env = w.createObject("Env");
  auto& bend = env.addComponent<engine::WorldBendController>();
  bend.verticalBend = 0.0003f;
  bend.sidewaysBend = -0.0001f;
  auto& fog = env.addComponent<engine::Fog>();
  fog.density = 0.004f;
  fog.color = Color(1, 0, 0, 1);
  fog.tint = 1;
  auto sky = engine::Material::create("sky");
  sky->setColor("_SkyTint", Color(0.3f, 0.5f, 0.9f, 1));
  sky->setColor("_HorizonColor", Color(0.8f, 0.8f, 0.9f, 1));
  sky->setFloat("_LightScale", 0.5f);
  engine::render::setSkybox(sky);
  cam.gameObject().addComponent<engine::MotionBlur>().blurAmount = 0.7f;

  DrawList d = buildDrawList(w);
  EXPECT_NEAR(d.light.direction.y, -std::sqrt(0.5f), 1e-4);
  // 0.8 from the light times the sky's 0.5 gives 0.4.
  EXPECT_NEAR(d.light.intensity, 0.4f, 1e-5) << "the sky's scale dims the sun";
  EXPECT_FLOAT_EQ(d.light.color.g, 0.5f);
  EXPECT_FLOAT_EQ(d.fog.density, 0.004f);
  EXPECT_FLOAT_EQ(d.fog.color.r, 1);
  EXPECT_FLOAT_EQ(d.sky.zenith.b, 0.9f);
  EXPECT_FLOAT_EQ(d.night, 0) << "a bright sky is a day sky";
  EXPECT_FLOAT_EQ(d.sky.horizon.r, 0.8f);
  EXPECT_FLOAT_EQ(d.motionBlur, 0.7f);
  EXPECT_FLOAT_EQ(d.rain, 0);
  EXPECT_FLOAT_EQ(d.bendVertical, 0.0003f);
  EXPECT_FLOAT_EQ(d.bendSideways, -0.0001f);

  // A draw list is a snapshot, so the change shows only in a newly built one.
  cam.gameObject().getComponent<engine::MotionBlur>()->setEnabled(false);
  EXPECT_FLOAT_EQ(buildDrawList(w).motionBlur, 0) << "the blur is off while its effect is disabled";
}

TEST_F(DrawListTest, RainAndSnowCloudTheSkyDimTheSunAndThickenTheAir) {
  camera();
  // The baseline must be built before any weather is added, as the later checks are relative to
  // it.
  DrawList clear = buildDrawList(w);
  auto& rainObj = w.createObject("RainDrops");
  rainObj.addComponent<engine::RainEffect>().setIntensity(1);
  DrawList rain = buildDrawList(w);
  EXPECT_FLOAT_EQ(rain.rain, 1);
  EXPECT_LT(rain.light.intensity, clear.light.intensity);
  EXPECT_GT(rain.fog.density, clear.fog.density);
  EXPECT_GT(rain.sky.clouds, clear.sky.clouds);
  // A grey has equal channels, so a smaller gap between blue and red means less colour.
  EXPECT_LT(rain.sky.zenith.b - rain.sky.zenith.r, clear.sky.zenith.b - clear.sky.zenith.r) << "greyer";
  // The rain is hidden before the snow is added, so the thicker fog in the next list is the snow's
  // doing.
  rainObj.setActive(false);
  auto& snowObj = w.createObject("Snow");
  snowObj.addComponent<engine::SnowEffect>().setIntensity(0.5f);
  DrawList snow = buildDrawList(w);
  EXPECT_FLOAT_EQ(snow.rain, 0) << "a hidden rain falls no more";
  EXPECT_FLOAT_EQ(snow.snow, 0.5f);
  EXPECT_GT(snow.fog.density, clear.fog.density);
}

TEST_F(DrawListTest, AtNightCarsLightTheRoadAndLampsGlow) {
  camera(Vec3(0, 2, -30));
  auto night = engine::Material::create("sky_night");
  night->setColor("_SkyTint", Color(0.02f, 0.03f, 0.1f, 1));
  night->setFloat("_Night", 1);
  engine::render::setSkybox(night);
  // The cars stand at z = 0, 10, up to 50 and the camera at -30, so the first one made is the
  // nearest.
  for (int i = 0; i < 6; ++i)
    shape("Car" + std::to_string(i), Vec3(0, 0.6f, 10.0f * static_cast<float>(i)), ModelKind::CarHatch);
  auto& lamp = shape("Lamp", Vec3(5, 6, 0));
  lamp.material->setTexture("_MainTex", "glow");
  DrawList d = buildDrawList(w);
  EXPECT_FLOAT_EQ(d.night, 1);
  ASSERT_EQ(d.lamps.size(), DrawList::kMaxLamps) << "the nearest cars only";
  // The tolerance accepts -0.1 to 1.1, which fits the car at z = 0 and rules out the next one at
  // 10.
  EXPECT_NEAR(d.lamps[0].at.z, 0.5f * 1.0f, 0.6f) << "the nearest car's nose first";
  EXPECT_GT(d.lamps[0].direction.z, 0.9f);
  EXPECT_GT(find(d, ModelKind::Box)->glow, 0.9f);

  // The cars stay in the world, so an empty lamp list is due to the sky alone.
  engine::render::setSkybox(nullptr);
  EXPECT_TRUE(buildDrawList(w).lamps.empty()) << "no headlights on a dry day";
}

// A texture name that stands for no known surface falls back to Plain.
TEST(Surfaces, NamedByTheMaterialsTexture) {
  EXPECT_EQ(surfaceNamed("asphalt"), Surface::Asphalt);
  EXPECT_EQ(surfaceNamed("windows"), Surface::Windows);
  EXPECT_EQ(surfaceNamed("water"), Surface::Water);
  EXPECT_EQ(surfaceNamed(""), Surface::Plain);
  EXPECT_EQ(surfaceNamed("brick_01.png"), Surface::Plain);
}

}  // namespace
}  // namespace client
