/*
 * Gathers what one frame needs from the world into a single DrawList that each helper fills in
 * turn. The order of the steps matters, because later ones read or scale what earlier ones stored:
 * the sky material scales the light already copied and sets the night level, which then darkens
 * the weather's greys, the fog and the glow of lamps. Headlights are found by scanning the items
 * the renderers produced. A part missing from the scene leaves the list's defaults in place.
 */
#include "client/SceneDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraEffect.h"
#include "engine/render/Fog.h"
#include "engine/render/Light.h"
#include "engine/render/RainEffect.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SnowEffect.h"
#include "engine/render/WorldBendController.h"

namespace client {
namespace {

using engine::Color;
using engine::Vec3;

// Alpha is blended along with the colours, and t is not clamped here.
Color mix(Color a, Color b, float t) { return a + (b - a) * t; }
float luma(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

const Color kOvercast{0.50f, 0.53f, 0.57f, 1};
const Color kSnowCloud{0.80f, 0.82f, 0.86f, 1};
const Color kMarker{1.0f, 0.82f, 0.12f, 1};

// The first match in the world's own order wins; null tells the caller to keep the list's
// defaults.
template <class T>
T* firstActive(engine::World& w) {
  for (T* c : w.findObjectsOfType<T>())
    if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

// Looks at the object itself and up to seven ancestors, so a part nested deeper than that is not
// recognised. Null gives false.
bool ofPlayer(const engine::GameObject* o) {
  for (int depth = 0; o && depth < 8; ++depth, o = o->parent())
    if (o->compareTag("Player")) return true;
  return false;
}

// Multiplies the light's intensity and colour, so the scene's Light must be copied into the list
// first.
void readSky(DrawList& d) {
  engine::MaterialPtr sky = engine::render::skybox();
  if (!sky) return;
  // The tint alone also gives a horizon halfway to white: a channel of 0.2 becomes 0.6. An
  // explicit horizon colour below replaces it.
  if (sky->hasProperty("_SkyTint")) {
    d.sky.zenith = sky->getColor("_SkyTint");
    d.sky.horizon = mix(d.sky.zenith, Color(1, 1, 1, 1), 0.5f);
  }
  if (sky->hasProperty("_HorizonColor")) d.sky.horizon = sky->getColor("_HorizonColor");
  if (sky->hasProperty("_GroundColor")) d.sky.ground = sky->getColor("_GroundColor");
  if (sky->hasProperty("_Stars")) d.sky.stars = std::clamp(sky->getFloat("_Stars"), 0.0f, 1.0f);
  if (sky->hasProperty("_Clouds")) d.sky.clouds = std::clamp(sky->getFloat("_Clouds"), 0.0f, 1.0f);
  if (sky->hasProperty("_LightScale")) d.light.intensity *= std::max(0.0f, sky->getFloat("_LightScale"));
  if (sky->hasProperty("_LightTint")) d.light.color *= sky->getColor("_LightTint");
  if (sky->hasProperty("_Ambient"))
    d.light.ambient = sky->getColor("_Ambient");
  else
    d.light.ambient = mix(d.sky.zenith, d.sky.horizon, 0.5f) * 0.75f;
  // Without an explicit value, night follows from the zenith's brightness: 0.25 or more is day
  // (0), 0.05 or less is full night (1), and 0.15 gives 0.5.
  d.night = sky->hasProperty("_Night") ? std::clamp(sky->getFloat("_Night"), 0.0f, 1.0f)
                                       : std::clamp((0.25f - luma(d.sky.zenith)) / 0.2f, 0.0f, 1.0f);
}

void readWeather(engine::World& w, DrawList& d) {
  if (auto* rain = firstActive<engine::RainEffect>(w)) d.rain = rain->intensity();
  if (auto* snow = firstActive<engine::SnowEffect>(w)) d.snow = snow->intensity();
  // Rain and snow fall from a grey sky: less sun, softer shadows, thicker air.
  if (d.rain > 0) {
    // Full rain pulls the zenith three quarters of the way to grey; at full night that grey is cut
    // to a fifth, so bad weather does not brighten a dark sky.
    const float k = 0.75f * d.rain;
    d.sky.zenith = mix(d.sky.zenith, kOvercast * (1 - 0.8f * d.night), k);
    d.sky.horizon = mix(d.sky.horizon, kOvercast * 1.2f * (1 - 0.8f * d.night), k);
    d.sky.clouds = std::max(d.sky.clouds, d.rain);
    d.light.intensity *= 1 - 0.55f * d.rain;
    d.light.shadowStrength *= 1 - 0.6f * d.rain;
    d.fog.density += 0.006f * d.rain;
  }
  if (d.snow > 0) {
    const float k = 0.7f * d.snow;
    d.sky.zenith = mix(d.sky.zenith, kSnowCloud * (1 - 0.75f * d.night), k);
    d.sky.horizon = mix(d.sky.horizon, kSnowCloud * 1.1f * (1 - 0.75f * d.night), k);
    d.sky.clouds = std::max(d.sky.clouds, 0.9f * d.snow);
    // Snow adds to what rain has done: with both at 1 the sun keeps 0.45 * 0.65, about 0.29 of its
    // intensity.
    d.light.intensity *= 1 - 0.35f * d.snow;
    d.light.shadowStrength *= 1 - 0.45f * d.snow;
    d.fog.density += 0.005f * d.snow;
  }
  // The mixing and scaling above may have changed alpha, so both colours are made opaque again.
  d.sky.zenith.a = d.sky.horizon.a = 1;
}

void addRenderers(engine::World& w, engine::Camera& cam, DrawList& d) {
  auto* rs = w.findSystem<engine::RenderSystem>();
  if (!rs) return;
  const float far2 = cam.farClipPlane * cam.farClipPlane;
  // One extra place for the player's marker, which is added last.
  d.items.reserve(rs->renderers().size() + 1);
  for (engine::Renderer* r : rs->renderers()) {
    if (!r->isActiveAndEnabled()) continue;
    const engine::Material* m = r->material.get();
    DrawItem it;
    it.color = m ? m->color() : Color(0.6f, 0.6f, 0.6f, 1);
    if (it.color.a <= 0) continue;
    const engine::Bounds b = r->bounds();
    // Distance is taken to the nearest point of the box, not its centre, so a long road piece the
    // camera stands in has a gap of zero and stays.
    const Vec3 nearest = glm::clamp(d.eye, b.min(), b.max());
    const Vec3 gap = nearest - d.eye;
    if (glm::dot(gap, gap) > far2) continue;
    // Items out of view are flagged, not dropped; addHeadlights still considers such cars.
    it.inView = cam.sees(b);
    const engine::Mat4 toWorld = r->transform().localToWorld();
    if (r->mesh) {
      it.mesh = r->mesh;
      it.world = toWorld;
    } else {
      it.model = r->model;
      // Read from the right: the model is stretched to the local bounds, moved to their centre,
      // then placed in the world. The tiny minimum size keeps a flat box from making the matrix
      // singular.
      it.world = toWorld * glm::translate(engine::Mat4(1), r->localBounds.center) *
                 glm::scale(engine::Mat4(1), glm::max(r->localBounds.size(), Vec3(1e-4f)));
    }
    if (m) {
      if (m->hasProperty("_Color2")) it.color2 = m->getColor("_Color2");
      it.surface = surfaceNamed(m->getTexture("_MainTex"));
      it.glow = std::clamp(m->getFloat("_Glow"), 0.0f, 1.0f);
      it.snow = std::clamp(m->getFloat("_Snow"), 0.0f, 1.0f);
      it.detail = m->getFloat("_Detail");
    }
    // Lamps glow at least 0.3 by day and fully at night; half night gives 0.65.
    if (it.surface == Surface::Glow) it.glow = std::max(it.glow, 0.3f + 0.7f * d.night);
    // Wide surfaces only catch shadows; see-through things and lamps cast none.
    it.castsShadow = it.color.a >= 1 && it.surface != Surface::Ground && it.surface != Surface::Water &&
                     it.surface != Surface::Asphalt && it.surface != Surface::Glow;
    it.player = ofPlayer(&r->gameObject());
    d.items.push_back(std::move(it));
  }
}

// The cars nearest the camera light the road ahead once it is dark or wet.
void addHeadlights(DrawList& d) {
  if (d.night < 0.3f && d.rain < 0.5f) return;
  std::vector<std::pair<float, DrawList::Lamp>> cars;
  for (const DrawItem& it : d.items) {
    if (it.mesh || !isCarBody(it.model)) continue;
    // In the model's own space z = 0.5 is the front end, and -0.1 lies a tenth of the height below
    // the centre.
    const Vec3 nose = Vec3(it.world * engine::Vec4(0, -0.1f, 0.5f, 1));
    // The third column is the car's forward axis still carrying its length as scale, hence the
    // normalizing.
    const Vec3 ahead = glm::normalize(Vec3(it.world[2]));
    const Vec3 gap = nose - d.eye;
    // On a level car the beam dips 0.12 per unit ahead, about 7 degrees.
    cars.push_back({glm::dot(gap, gap), {nose, glm::normalize(ahead - Vec3(0, 0.12f, 0)), 38}});
  }
  // Squared distances sort in the same order as distances, so no root is needed. Each car gives
  // one lamp, and those beyond kMaxLamps are dropped.
  std::sort(cars.begin(), cars.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < cars.size() && i < DrawList::kMaxLamps; ++i) d.lamps.push_back(cars[i].second);
}

void addPlayerMarker(engine::World& w, DrawList& d) {
  engine::GameObject* player = w.findWithTag("Player");
  if (!player) return;
  // Over the roof of the player's car, bobbing and turning slowly.
  const float t = static_cast<float>(d.time);
  // The height swings between 2.55 and 2.85 above the player's origin.
  const Vec3 at = player->transform().position() + Vec3(0, 2.7f + 0.15f * std::sin(t * 2.5f), 0);
  DrawItem it;
  it.model = ModelKind::Chevron;
  it.world = glm::translate(engine::Mat4(1), at) * glm::rotate(engine::Mat4(1), t * 1.2f, Vec3(0, 1, 0)) *
             glm::scale(engine::Mat4(1), Vec3(0.8f, 0.7f, 0.8f));
  it.color = kMarker;
  it.glow = 0.6f;
  it.castsShadow = false;
  d.items.push_back(std::move(it));
}

}  // namespace

// The match is exact and case-sensitive; any other name, or none, gives Plain.
Surface surfaceNamed(const std::string& texture) {
  static const std::pair<const char*, Surface> kSurfaces[] = {
      {"paint", Surface::Paint},     {"asphalt", Surface::Asphalt}, {"barrier", Surface::Barrier},
      {"ground", Surface::Ground},   {"rock", Surface::Rock},       {"water", Surface::Water},
      {"windows", Surface::Windows}, {"glow", Surface::Glow}};
  for (const auto& [name, s] : kSurfaces)
    if (texture == name) return s;
  return Surface::Plain;
}

DrawList buildDrawList(engine::World& w) {
  DrawList d;
  d.time = w.time().unscaledTime;
  engine::Camera* cam = engine::Camera::main();
  // With no main camera the list carries only the time and a sky switched off.
  if (!cam) {
    d.sky.drawn = false;
    return d;
  }
  d.hasCamera = true;
  d.background = cam->backgroundColor;
  d.view = cam->viewMatrix();
  d.projection = cam->projectionMatrix();
  d.eye = cam->transform().position();
  d.forward = cam->transform().forward();
  d.nearPlane = cam->nearClipPlane;
  d.farPlane = cam->farClipPlane;

  if (auto* light = firstActive<engine::Light>(w)) {
    d.light.direction = glm::normalize(light->transform().forward());
    d.light.color = light->color;
    d.light.intensity = std::max(0.0f, light->intensity);
    d.light.shadows = light->shadows;
    d.light.shadowStrength = std::clamp(light->shadowStrength, 0.0f, 1.0f);
  }
  readSky(d);
  engine::Fog* fog = firstActive<engine::Fog>(w);
  // Assigns the density, so it must come before readWeather, which adds to it.
  if (fog) d.fog.density = std::max(0.0f, fog->density);
  readWeather(w, d);
  // The haze takes the horizon's colour (after the weather has greyed it), tinted by the place's.
  d.fog.color =
      fog ? mix(d.sky.horizon, fog->color * (1 - 0.8f * d.night), std::clamp(fog->tint, 0.0f, 1.0f)) : d.sky.horizon;
  d.fog.color.a = 1;

  if (auto* bend = firstActive<engine::WorldBendController>(w)) {
    d.bendVertical = bend->verticalBend;
    d.bendSideways = bend->sidewaysBend;
  }
  // The strongest active blur counts, not the first found.
  for (auto* blur : w.findObjectsOfType<engine::MotionBlur>())
    if (blur->isActiveAndEnabled()) d.motionBlur = std::max(d.motionBlur, std::clamp(blur->blurAmount, 0.0f, 1.0f));

  addRenderers(w, *cam, d);
  addHeadlights(d);
  addPlayerMarker(w, d);
  return d;
}

}  // namespace client
