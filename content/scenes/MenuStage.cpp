/*
 * Furnishes the 3D set behind the menu: floor, turntable, back wall with glowing strips, one
 * directional light and fog, all under a single "Studio" object. The pieces come from two helpers,
 * one making a coloured material and one a box or cylinder that wears it. The matching sky is made
 * separately by studioSky.
 */
#include "content/scenes/MenuStage.h"

#include <string>

#include "engine/render/Fog.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace content::scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::ModelKind;
using engine::Vec3;

// The disc is 8.2 across, so it reaches from z 2.7 to 10.9 and both car positions lie on it.
const Vec3 kTurntable{0, 0, 6.8f};  // under the menu's car (z 6) and the garage's (z 8)

engine::MaterialPtr material(const std::string& name, Color c, const char* surface = nullptr) {
  auto m = engine::Material::create(name);
  m->setColor(c);
  if (surface) m->setTexture("_MainTex", surface);
  return m;
}

GameObject& shape(engine::World& w, const std::string& name, GameObject* parent, Vec3 at, Vec3 size,
                  engine::MaterialPtr m, ModelKind model = ModelKind::Box) {
  GameObject& o = w.createObject(name, parent);
  o.transform().setLocalPosition(at);
  auto& r = o.addComponent<engine::Renderer>();
  // Sizes are given as full widths, but the bounds hold half of them.
  r.localBounds.extents = size * 0.5f;
  r.material = std::move(m);
  r.model = model;
  return o;
}

}  // namespace

void addMenuStage(engine::World& w) {
  auto& studio = w.createObject("Studio");
  // Centred at -0.1 with a thickness of 0.2, the floor has its top at exactly y 0.
  shape(w, "StudioFloor", &studio, {0, -0.1f, 10}, {80, 0.2f, 60},
        material("StudioFloor", Color(0.2f, 0.21f, 0.24f, 1), "paint"));
  shape(w, "Turntable", &studio, kTurntable + Vec3(0, 0.04f, 0), {8.2f, 0.08f, 8.2f},
        material("Turntable", Color(0.42f, 0.44f, 0.5f, 1), "paint"), ModelKind::Cylinder);
  // Wider than the turntable by 0.2 all round and lower, its top at 0.045 against 0.08, so only a
  // glowing rim shows.
  shape(w, "TurntableRing", &studio, kTurntable + Vec3(0, 0.02f, 0), {8.6f, 0.05f, 8.6f},
        material("TurntableRing", Color(0.3f, 0.75f, 1.0f, 1), "glow"), ModelKind::Cylinder);
  shape(w, "BackWall", &studio, {0, 6, 24}, {60, 12, 0.5f}, material("BackWall", Color(0.16f, 0.17f, 0.21f, 1)));
  // Neon strips along the wall and the floor's edge.
  auto neon = material("Neon", Color(0.3f, 0.75f, 1.0f, 1), "glow");
  neon->setFloat("_Glow", 1);
  // The wall's front is at z 23.75 and the strips' backs at 23.7, so the surfaces never coincide
  // and flicker. Both strips share one material.
  shape(w, "WallStripLow", &studio, {0, 1.2f, 23.6f}, {60, 0.18f, 0.2f}, neon);
  shape(w, "WallStripHigh", &studio, {0, 4.0f, 23.6f}, {60, 0.1f, 0.2f}, neon);

  // A bright key light from high at the back right: the car's soft shadow falls toward the camera's left.
  auto& sun = w.createObject("Directional Light", &studio);
  sun.transform().lookAt(Vec3(-0.55f, -1.0f, -0.35f));
  auto& light = sun.addComponent<engine::Light>();
  light.color = Color(1, 0.97f, 0.92f, 1);
  light.intensity = 1.1f;
  light.shadowStrength = 0.6f;
  auto& haze = studio.addComponent<engine::Fog>();
  haze.color = Color(0.1f, 0.11f, 0.14f, 1);
  haze.density = 0.012f;
  haze.tint = 0.8f;
}

// Only creates the material; making it the skybox is left to the caller.
engine::MaterialPtr studioSky() {
  auto sky = engine::Material::create("sky_menu");
  sky->setColor("_SkyTint", Color(0.07f, 0.08f, 0.11f, 1));
  sky->setColor("_HorizonColor", Color(0.14f, 0.15f, 0.19f, 1));
  sky->setColor("_Ambient", Color(0.42f, 0.44f, 0.5f, 1));
  sky->setFloat("_Night", 0.2f);
  sky->setFloat("_Clouds", 0);
  return sky;
}

}  // namespace content::scenes
