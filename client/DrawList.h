#pragma once
// What one frame of the 3D scene shows, as plain data: the view, the sky, the light, the fog,
// the weather, the camera effects and every shape to draw with its place and colours. The
// builder (SceneDrawList.h) makes it from the engine's render model; the renderer
// (Renderer3D.h) draws it. Neither side sees the other, so a frame can be checked without a
// display and drawn without the game.
#include <cstdint>
#include <vector>

#include "client/Models.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace client {

// How a surface is shaded beyond its colour (the material's "_MainTex" names it).
enum class Surface : std::uint8_t {
  Plain,    // its colour, lit
  Paint,    // car paint: glossy
  Asphalt,  // a road: lane markings and kerbs from its texture coordinates (metres)
  Barrier,  // a roadside wall: panels along it
  Ground,   // grass, sand, earth or snow: mottled in world space
  Rock,     // layered rock
  Water,    // the sea: moving waves, the sky mirrored
  Windows,  // building walls: rows of windows, lit at night
  Glow,     // a lamp: lit by itself
};
Surface surfaceNamed(const std::string& texture);  // Plain for an unknown name

struct DrawItem {
  ModelKind model = ModelKind::Box;  // used when mesh is empty
  engine::MeshPtr mesh;              // the content's own shape, in object space
  engine::Mat4 world{1};             // object space (the unit model, fitted) to world
  engine::Color color{1, 1, 1, 1};   // the material's main colour
  engine::Color color2{1, 1, 1, 1};  // the second colour of a pattern (lane lines, window frames)
  Surface surface = Surface::Plain;
  float glow = 0;       // light of its own, 0..1
  float snow = 0;       // snow lying on its upper faces, 0..1
  float detail = 0;     // a pattern's size: a road's half width between its lane edges
  bool player = false;  // part of the player's car: outlined
  bool inView = true;   // some part of it is in the camera's view
  bool castsShadow = true;
};

struct DrawList {
  bool hasCamera = false;
  engine::Mat4 view{1}, projection{1};
  engine::Vec3 eye{0, 0, 0}, forward{0, 0, 1};
  float nearPlane = 0.3f, farPlane = 1000;
  engine::Color background{0.19f, 0.30f, 0.47f, 1};  // the camera's, where no sky is drawn

  struct Sky {
    engine::Color zenith{0.25f, 0.45f, 0.85f, 1};
    engine::Color horizon{0.70f, 0.82f, 0.95f, 1};
    engine::Color ground{0.35f, 0.35f, 0.33f, 1};
    float stars = 0;      // 0..1
    float clouds = 0.3f;  // cover, 0..1
    bool drawn = true;
  } sky;

  struct Light {
    engine::Vec3 direction = glm::normalize(engine::Vec3(-0.3f, -0.8f, 0.5f));  // the way the light travels
    engine::Color color{1, 0.97f, 0.9f, 1};
    float intensity = 1;
    engine::Color ambient{0.45f, 0.5f, 0.58f, 1};
    bool shadows = true;
    float shadowStrength = 0.7f;
  } light;

  struct Fog {
    engine::Color color{0.7f, 0.8f, 0.9f, 1};
    float density = 0.0015f;
  } fog;

  // Headlights that light the road at night and in the rain (the nearest cars' only).
  struct Lamp {
    engine::Vec3 at, direction;
    float reach = 35;  // m
  };
  static constexpr std::size_t kMaxLamps = 4;
  std::vector<Lamp> lamps;

  // The world's bend: far things curve down by `vertical` and aside by `sideways` times their
  // distance ahead of the camera squared (m per m squared); 0 leaves the world flat.
  float bendVertical = 0, bendSideways = 0;

  float rain = 0, snow = 0;  // falling, 0..1
  float motionBlur = 0;      // 0 off .. 1 strong
  float night = 0;           // 0 day .. 1 night: windows and lamps light up
  double time = 0;           // seconds, for moving water, rain and snow

  std::vector<DrawItem> items;
};

}  // namespace client
