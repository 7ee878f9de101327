/*
 * Computes the film's frames from the time alone: a draw list for the 3D picture and a set of
 * canvas calls for the titles. The scene wraps the time, places the camera by the leading car,
 * adds scenery around the camera and then the cars, and finally dims lights, sky, fog and glow.
 * The titles wrap the time in the same way and use the same brightness curve, so words and picture
 * fade together. No state is carried between frames; the road mesh is built once and shared.
 */
#include "client/IntroFilm.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "client/Canvas2D.h"
#include "client/Font.h"

namespace client::film {
namespace {

using engine::Color;
using engine::Mat4;
using engine::Vec3;

// The road surface also receives this value as its detail, so mesh and markings use the same
// width.
constexpr float kRoadHalf = 7.0f;  // m between the centre line and a lane's edge line
constexpr float kRoadLength = 3000;

// Eases from 0 at a to 1 at b with no sudden start or stop, and holds those values outside the
// range. A quarter of the way along it gives 0.0625 * 2.5, about 0.16. The two ends must differ,
// or the division fails.
float smooth(float a, float b, float x) {
  float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// The coast road of the film: straight, running north (+z), with its kerbs and the sea.
const engine::MeshPtr& roadMesh() {
  static const engine::MeshPtr mesh = [] {
    auto m = std::make_shared<engine::Mesh>();
    // Five points across: outer kerb, edge line, centre, edge line, outer kerb. The index step of
    // 5 below must match this count.
    const std::array<float, 5> across = {-kRoadHalf - 0.8f, -kRoadHalf, 0, kRoadHalf, kRoadHalf + 0.8f};
    const int rows = 120;
    for (int r = 0; r <= rows; ++r) {
      // 120 strips of 25 m run from z = -200 to 2800. The leader ends the film at 40 + 52 * 28 =
      // 1496, well short of the end.
      const float z = -200 + kRoadLength * static_cast<float>(r) / rows;
      for (float x : across) {
        m->positions.push_back(Vec3(-x, 0.05f, z));  // the driver's left is -x
        m->normals.push_back(Vec3(0, 1, 0));
        // Texture coordinates are metres across and along the road, not fractions of the mesh.
        m->uvs.push_back(engine::Vec2(x, z));
      }
    }
    for (std::uint32_t r = 0; r < rows; ++r)
      for (std::uint32_t j = 0; j + 1 < across.size(); ++j) {
        std::uint32_t a = r * 5 + j, b = a + 1, c = a + 5, d = c + 1;
        m->indices.insert(m->indices.end(), {a, c, d, a, d, b});
      }
    return engine::MeshPtr(m);
  }();
  return mesh;
}

// Places a model that fills a unit box: size is its full extent in metres, at its centre and yaw a
// turn in radians. Scaling acts first and moving last, so the turn neither skews the shape nor
// swings it about the world's origin.
DrawItem boxItem(ModelKind model, Vec3 at, Vec3 size, Color c, float yaw = 0) {
  DrawItem it;
  it.model = model;
  it.world = glm::translate(Mat4(1), at) * glm::rotate(Mat4(1), yaw, Vec3(0, 1, 0)) * glm::scale(Mat4(1), size);
  it.color = c;
  return it;
}

// One car's constant motion and its dimensions in metres; wheel is the wheel's radius.
struct FilmCar {
  ModelKind body;
  Color paint;
  float lane;   // x, m
  float speed;  // m/s
  float start;  // z at t = 0
  float length, width, height, wheel;
};

// The first entry is the one the camera follows. It starts furthest ahead and is the fastest, so
// it stays in the lead.
const std::array<FilmCar, 4> kCars = {{
    {ModelKind::CarSuper, {0.85f, 0.2f, 0.18f, 1}, -3.5f, 52, 40, 4.6f, 1.98f, 1.15f, 0.34f},
    {ModelKind::CarCoupe, {0.95f, 0.75f, 0.1f, 1}, 3.5f, 49, 30, 4.3f, 1.8f, 1.32f, 0.42f},
    {ModelKind::CarMuscle, {0.12f, 0.2f, 0.45f, 1}, 3.5f, 50.5f, 10, 4.8f, 1.9f, 1.35f, 0.4f},
    {ModelKind::CarRoadster, {0.1f, 0.65f, 0.75f, 1}, -3.5f, 47, 5, 4.0f, 1.78f, 1.22f, 0.34f},
}};

float carZ(const FilmCar& c, float t) { return c.start + c.speed * t; }

void addCar(DrawList& d, const FilmCar& c, float t) {
  const float z = carZ(c, t);
  const Vec3 at(c.lane, 0, z);
  DrawItem body =
      boxItem(c.body, at + Vec3(0, c.wheel + 0.01f + c.height / 2, 0), {c.width, c.height, c.length}, c.paint);
  body.surface = Surface::Paint;
  d.items.push_back(body);
  // Distance over radius gives the angle of a wheel that rolls without slipping; the remainder
  // keeps the angle small as z grows.
  const float spin = std::fmod(z / c.wheel, 2 * engine::kPi);
  for (int k = 0; k < 4; ++k) {
    // The first two wheels are the front pair, and odd k is the +x side. With a width of 1.98 the
    // wheel's centre is at 0.89 and its outer face at 1.02, 3 cm beyond the body.
    const float x = (k % 2 ? 1.0f : -1.0f) * (c.width - 0.2f) / 2, wz = (k < 2 ? 1.0f : -1.0f) * c.length * 0.3f;
    DrawItem wheel;
    wheel.model = ModelKind::Wheel;
    wheel.world = glm::translate(Mat4(1), at + Vec3(x, c.wheel, wz)) * glm::rotate(Mat4(1), spin, Vec3(1, 0, 0)) *
                  glm::scale(Mat4(1), Vec3(0.26f, 2 * c.wheel, 2 * c.wheel));
    wheel.color = Color(0.06f, 0.06f, 0.06f, 1);
    d.items.push_back(wheel);
  }
}

// A fixed random sequence for the roadside's palms and rocks.
float dice(int i, int salt) {
  // A hash of the index and the salt with no stored state, so a palm keeps its shape from frame to
  // frame even as the range of palms moves. Each property uses its own salt. Zero for both would
  // stay zero through the shifts; the salts in use start at 1.
  std::uint32_t s = static_cast<std::uint32_t>(i) * 2654435761u ^ static_cast<std::uint32_t>(salt) * 40503u;
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return static_cast<float>(s & 0xffff) / 65535.0f;
}

// The slabs overlap on purpose. Sand starts at x = 0 and the beach ends at x = -7, and the road,
// which reaches 7.8 m either side at a height of 5 cm, covers the gap. The sea's top is at -0.05,
// so where it runs under the beach, from x = -37 to -20, the beach hides it.
void addScenery(DrawList& d, float nearZ) {
  // Sand to the east, the sea to the west beyond the rocks, the road between.
  DrawItem sand = boxItem(ModelKind::Box, {600, -0.5f, 1300}, {1200, 1, kRoadLength + 800}, {0.86f, 0.76f, 0.52f, 1});
  sand.surface = Surface::Ground;
  sand.castsShadow = false;
  d.items.push_back(sand);
  DrawItem beach = boxItem(ModelKind::Box, {-22, -0.5f, 1300}, {30, 1, kRoadLength + 800}, {0.9f, 0.82f, 0.6f, 1});
  beach.surface = Surface::Ground;
  beach.castsShadow = false;
  d.items.push_back(beach);
  DrawItem sea = boxItem(ModelKind::Box, {-600, -0.3f, 1300}, {1160, 0.5f, kRoadLength + 800}, {0.07f, 0.3f, 0.48f, 1});
  sea.surface = Surface::Water;
  sea.castsShadow = false;
  d.items.push_back(sea);
  DrawItem road;
  road.mesh = roadMesh();
  road.surface = Surface::Asphalt;
  road.color = Color(0.3f, 0.3f, 0.32f, 1);
  road.color2 = Color(0.95f, 0.95f, 0.92f, 1);
  road.detail = kRoadHalf;
  road.castsShadow = false;
  d.items.push_back(road);
  // Palms on the land side and rocks on the beach, only those near the camera's stretch.
  const int first = std::max(0, static_cast<int>((nearZ - 150) / 18)), last = static_cast<int>((nearZ + 400) / 18);
  // Palms stand in slots 18 m apart. With the eye at z = 360 the slots run from 210 / 18 = 11 to
  // 760 / 18 = 42. Slot numbers belong to the world, not to the camera, so palms do not slide as
  // it moves.
  for (int i = first; i <= last; ++i) {
    const float z = static_cast<float>(i) * 18 + dice(i, 1) * 10;
    const float x = 13 + dice(i, 2) * 30;
    const float h = 6 + dice(i, 3) * 4;
    const float lean = 0.1f + 0.1f * dice(i, 4);
    DrawItem trunk = boxItem(ModelKind::Cylinder, {x, h / 2, z}, {0.45f, h, 0.45f}, {0.5f, 0.36f, 0.22f, 1});
    // Replaces the plain placement so that the trunk leans about its foot: it is lifted by half
    // its height, tilted, then set down. A positive lean moves the top towards -x, over the road.
    trunk.world = glm::translate(Mat4(1), Vec3(x, 0, z)) * glm::rotate(Mat4(1), lean, Vec3(0, 0, 1)) *
                  glm::translate(Mat4(1), Vec3(0, h / 2, 0)) * glm::scale(Mat4(1), Vec3(0.45f, h, 0.45f));
    d.items.push_back(trunk);
    // The middle of the trunk's upper end after the lean; an 8 m trunk leaning 0.15 rad carries
    // its fronds about 1.2 m to the side.
    const Vec3 top = Vec3(trunk.world * engine::Vec4(0, 0.5f, 0, 1));
    d.items.push_back(boxItem(ModelKind::PalmFronds, top + Vec3(0, 0.3f, 0), {6.5f, 2.6f, 6.5f},
                              {0.2f, 0.55f, 0.22f, 1}, dice(i, 5) * 6));
    if (dice(i, 6) < 0.5f) {
      // The rock spans heights from -0.1 to 1.7 m, so its foot is sunk a little into the sand.
      DrawItem rock = boxItem(ModelKind::Rock, {-14 - dice(i, 7) * 12, 0.8f, z + 7}, {3 + 3 * dice(i, 8), 1.8f, 3},
                              {0.55f, 0.5f, 0.45f, 1}, dice(i, 9) * 6);
      rock.surface = Surface::Rock;
      d.items.push_back(rock);
    }
  }
  // The lighthouse on its point far ahead.
  d.items.push_back(boxItem(ModelKind::Lighthouse, {-90, 14, 1900}, {7, 28, 7}, {1, 1, 1, 1}));
}

// The camera of each shot: (eye, target) at time t.
void shot(float t, Vec3& eye, Vec3& target) {
  const FilmCar& lead = kCars[0];
  const float z = carZ(lead, t);
  const Vec3 car(lead.lane, 0.8f, z);
  // From 21 s this restarts at 0 while t is past 7, so the film closes on the chase branch with u
  // running from -1 to 0: the eye moves in from 10.5 m to 8.5 m behind the leader.
  const float cut = std::fmod(t, 21.0f);
  if (t < 7) {
    // Low by the roadside: the pack comes up and rushes past.
    eye = Vec3(-10.5f, 1.2f, 360 + 5 * t);
    // The leader's weight grows from 0.2 to 1. The leader draws level with the eye when 40 + 52 t
    // = 360 + 5 t, at about 6.8 s, just before the cut.
    target = glm::mix(Vec3(0, 1.5f, 300), car, smooth(0, 7, t) * 0.8f + 0.2f);
    // Keeps the aim within 60 m behind the eye: at t = 0 the mix gives z = 248 and this raises it
    // to 300.
    target.z = std::max(target.z, eye.z - 60);
  } else if (cut < 14) {
    // Behind the leader, drifting from one side to the other.
    const float u = (cut - 7) / 7;
    eye = car + Vec3(std::sin(u * 3.0f) * 4.5f, 2.2f + 0.8f * u, -8.5f + 2 * u);
    target = car + Vec3(0, 0.6f, 12);
  } else {
    // A sweep round the leader's nose.
    const float u = (cut - 14) / 7;
    const float a = -1.2f + 2.4f * u;
    // The angle stays within 1.2 rad of straight ahead, so the eye is about 4.9 to 10 m in front
    // of the car throughout.
    eye = car + Vec3(std::sin(a) * 8, 1.6f, std::cos(a) * 8 + 2);
    target = car + Vec3(0, 0.5f, 0);
  }
}

}  // namespace

// Negative times count as 0. The light rises over the first 1.2 s and falls over the last 1.5 s,
// so the wrap from end to start happens in black.
float brightness(double t) {
  const float s = static_cast<float>(std::fmod(std::max(0.0, t), kLength));
  return smooth(0, 1.2f, s) * (1 - smooth(static_cast<float>(kLength) - 1.5f, static_cast<float>(kLength), s));
}

DrawList scene(double time) {
  const float t = static_cast<float>(std::fmod(std::max(0.0, time), kLength));
  DrawList d;
  d.hasCamera = true;
  d.time = time;
  Vec3 eye, target;
  shot(t, eye, target);
  d.eye = eye;
  d.forward = glm::normalize(target - eye);
  d.view = glm::lookAtLH(eye, target, Vec3(0, 1, 0));
  d.nearPlane = 0.3f;
  d.farPlane = 1500;
  // View and projection are both left-handed, with depth from -1 to 1 as OpenGL expects; changing
  // one without the other would turn the picture round.
  d.projection = glm::perspectiveLH_NO(glm::radians(52.0f), 16.0f / 9.0f, d.nearPlane, d.farPlane);
  // The sun low in the west over the sea: a warm evening.
  d.sky.zenith = Color(0.26f, 0.3f, 0.58f, 1);
  d.sky.horizon = Color(1.0f, 0.6f, 0.4f, 1);
  d.sky.clouds = 0.35f;
  d.light.direction = glm::normalize(Vec3(0.85f, -0.22f, 0.3f));
  d.light.color = Color(1.0f, 0.66f, 0.4f, 1);
  d.light.intensity = 1.05f;
  d.light.ambient = Color(0.5f, 0.42f, 0.5f, 1);
  d.fog.color = Color(0.95f, 0.66f, 0.5f, 1);
  d.fog.density = 0.0016f;
  d.night = 0.25f;
  addScenery(d, eye.z);
  for (const FilmCar& c : kCars) addCar(d, c, t);
  // Dimmed at the ends of the film: the light itself fades to black.
  const float b = brightness(t);
  // This comes after the scenery and cars are added, because the glow loop below must reach their
  // items.
  d.light.intensity *= b;
  d.light.ambient *= b;
  d.sky.zenith *= b;
  d.sky.horizon *= b;
  d.fog.color *= b;
  // Alpha is put back to 1 so that the fade darkens these colours without making them transparent.
  d.sky.zenith.a = d.sky.horizon.a = d.fog.color.a = d.light.ambient.a = 1;
  for (DrawItem& it : d.items) it.glow *= b;
  return d;
}

void titles(Canvas2D& canvas, const Font& font, const engine::Rect& r, double time) {
  const float t = static_cast<float>(std::fmod(std::max(0.0, time), kLength));
  const float fade = brightness(t);
  // Letterbox bars give the picture its film look.
  const float bar = r.height * 0.09f;
  canvas.fillRect({r.x, r.y, r.width, bar}, Color(0, 0, 0, 1));
  canvas.fillRect({r.x, r.y + r.height - bar, r.width, bar}, Color(0, 0, 0, 1));

  // The title grows in letter by letter from 1.5 s, then rises to the top at 6 s.
  const std::string title = "KESTREL";
  // On a picture 1000 high the title shrinks from 200 to 120 while its centre climbs from 550 to
  // 820, clear of the upper bar that starts at 910.
  const float rise = smooth(6, 7.5f, t);
  const float size = r.height * (0.2f - 0.08f * rise);
  const float cy = r.y + r.height * (0.55f + 0.27f * rise);
  const float total = Canvas2D::textWidth(font, title, size) * 1.08f;
  float x = r.x + (r.width - total) / 2;
  for (std::size_t i = 0; i < title.size(); ++i) {
    const std::string letter(1, title[i]);
    // Letters start 0.18 s apart and take 0.6 s each, so the seventh is complete at 3.18 s.
    const float appear = smooth(1.5f + 0.18f * static_cast<float>(i), 2.1f + 0.18f * static_cast<float>(i), t);
    const float w = Canvas2D::textWidth(font, letter, size) * 1.08f + size * 0.06f;
    if (appear > 0) {
      // A letter starts at 1.6 times its final size and settles to it as it becomes opaque. Its
      // cell is centred on its slot, so it scales about its own middle.
      const float s = size * (1.6f - 0.6f * appear);
      const engine::Rect cell{x + w / 2 - w, cy - s / 2, 2 * w, s};
      canvas.text(font, letter, cell, s, engine::TextAnchor::MiddleCenter, Color(1, 0.86f, 0.3f, appear * fade));
    }
    // The pen moves on even for a letter not yet shown, so the visible ones keep their places.
    x += w;
  }
  // A stripe under the title, drawn out from its middle.
  const float stripe = smooth(3.0f, 4.2f, t) * total * 0.5f;
  canvas.fillRect({r.x + r.width / 2 - stripe, cy - size * 0.62f, 2 * stripe, std::max(3.0f, r.height * 0.006f)},
                  Color(0.95f, 0.3f, 0.15f, fade));
  // This line is gone by 21 s and the closing one starts at 21.5 s, so they can share the same
  // place.
  const float line = smooth(8, 9, t) * (1 - smooth(20, 21, t));
  if (line > 0)
    canvas.text(font, "Fifteen cars. Four roads. One finish line.",
                {r.x, r.y + bar + r.height * 0.04f, r.width, r.height * 0.08f}, r.height * 0.045f,
                engine::TextAnchor::MiddleCenter, Color(1, 1, 1, line * fade));
  const float last = smooth(21.5f, 22.5f, t);
  if (last > 0)
    canvas.text(font, "Start your engine", {r.x, r.y + bar + r.height * 0.04f, r.width, r.height * 0.08f},
                r.height * 0.05f, engine::TextAnchor::MiddleCenter, Color(1, 0.86f, 0.3f, last * fade));
}

}  // namespace client::film
