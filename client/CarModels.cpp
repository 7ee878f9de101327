// The car bodies: one low-poly shape per body style, built from a side profile. The lower body
// (bumpers, bonnet, boot) is the profile pushed out to both sides with a chamfered shoulder;
// the cabin stands on it, narrower, with glass all round and a painted roof. Lamps, grille,
// bumpers, wheel arches and mirrors are laid on the faces.
#include <algorithm>
#include <cmath>

#include "client/Models.h"

namespace client {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// Heights are shares of the body's height (0 the sill, 1 the roof), places along the car
// shares of its length (+0.5 the nose, -0.5 the tail).
struct Style {
  float noseLow, noseTop;    // the front face
  float bonnetTop, screenZ;  // where the bonnet meets the windscreen
  float roofFrontZ, roofRearZ;
  float deckTop, rearZ;    // where the rear window (or the open cockpit) meets the boot
  float tailTop, tailLow;  // the back face
  float roofInset;         // the roof's sides in from the body's, share of the width
  bool open = false;       // no roof: a windscreen and an open cockpit
};

Style styleOf(ModelKind k) {
  switch (k) {
    case ModelKind::CarHatch:
      return {0.14f, 0.44f, 0.52f, 0.20f, 0.00f, -0.38f, 0.58f, -0.47f, 0.58f, 0.14f, 0.13f};
    case ModelKind::CarSaloon:
      return {0.14f, 0.42f, 0.48f, 0.22f, 0.05f, -0.20f, 0.52f, -0.33f, 0.52f, 0.15f, 0.13f};
    case ModelKind::CarCrossover:
      return {0.20f, 0.52f, 0.58f, 0.24f, 0.06f, -0.40f, 0.62f, -0.47f, 0.62f, 0.20f, 0.12f};
    case ModelKind::CarCoupe:
      return {0.12f, 0.38f, 0.46f, 0.17f, -0.03f, -0.17f, 0.49f, -0.37f, 0.49f, 0.13f, 0.15f};
    case ModelKind::CarEstate:
      return {0.14f, 0.42f, 0.48f, 0.23f, 0.05f, -0.44f, 0.55f, -0.49f, 0.55f, 0.15f, 0.12f};
    case ModelKind::CarRoadster:
      return {0.12f, 0.40f, 0.50f, 0.10f, 0.00f, -0.02f, 0.52f, -0.24f, 0.52f, 0.14f, 0.12f, true};
    case ModelKind::CarMuscle:
      return {0.14f, 0.48f, 0.54f, 0.10f, -0.06f, -0.20f, 0.54f, -0.34f, 0.52f, 0.14f, 0.16f};
    default:
      return {0.10f, 0.24f, 0.42f, 0.30f, 0.10f, -0.10f, 0.52f, -0.38f, 0.52f, 0.16f, 0.15f};  // mid-engined
  }
}

const Color kPaint{1, 1, 1, 1};
const Color kLowerPaint{0.82f, 0.82f, 0.82f, 1};  // the body's sides below the shoulder: a shade darker
const Color kGlass{0.10f, 0.13f, 0.18f, 1};
const Color kTrim{0.09f, 0.09f, 0.10f, 1};
const Color kBumper{0.16f, 0.16f, 0.17f, 1};
const Color kHeadlight{1.0f, 0.96f, 0.82f, 1};
const Color kTaillight{0.95f, 0.08f, 0.06f, 1};
const Color kPlate{0.9f, 0.9f, 0.85f, 1};
const Color kInterior{0.12f, 0.11f, 0.11f, 1};

constexpr float kShoulderDrop = 0.05f;  // the chamfer's height
constexpr float kShoulderIn = 0.05f;    // and its depth
constexpr float kProud = 0.004f;        // how far laid-on parts stand out of their face

Vec3 at(float x, Vec2 zy) { return Vec3(x, zy.y, zy.x); }

// A polygon on the side plane x (seen from outside), as a fan from its centre.
void sidePolygon(ModelBuilder& m, float x, const std::vector<Vec2>& zy, Color c, Finish f) {
  Vec2 mid(0);
  for (Vec2 p : zy) mid += p;
  mid /= static_cast<float>(zy.size());
  for (std::size_t i = 0; i < zy.size(); ++i) {
    Vec2 a = zy[i], b = zy[(i + 1) % zy.size()];
    // The outline runs counter-clockwise with the nose to the right: facing -x as given.
    if (x > 0)
      m.triangle(at(x, mid), at(x, b), at(x, a), c, f);
    else
      m.triangle(at(x, mid), at(x, a), at(x, b), c, f);
  }
}

// A rectangle laid on the side plane x: z from z0 to z1, y from y0 to y1.
void sideRect(ModelBuilder& m, float x, float z0, float z1, float y0, float y1, Color c, Finish f) {
  sidePolygon(m, x + (x > 0 ? kProud : -kProud), {{z0, y0}, {z1, y0}, {z1, y1}, {z0, y1}}, c, f);
}

// A rectangle on the front (z > 0) or back face plane z, x from x0 to x1.
void endRect(ModelBuilder& m, float z, float x0, float x1, float y0, float y1, Color c, Finish f) {
  float zz = z + (z > 0 ? kProud : -kProud);
  Vec3 a(x0, y0, zz), b(x1, y0, zz), d(x1, y1, zz), e(x0, y1, zz);
  if (z > 0)
    m.quad(a, b, d, e, c, f);
  else
    m.quad(b, a, e, d, c, f);
}

// A wheel arch on the side: a dark half-disc over the wheel's place.
void arch(ModelBuilder& m, float x, float zc, float rz, float ry, float y0) {
  std::vector<Vec2> pts;
  for (int k = 0; k <= 8; ++k) {
    float a = engine::kPi * static_cast<float>(k) / 8.0f;
    pts.push_back({zc + std::cos(a) * rz, y0 + std::sin(a) * ry});
  }
  float xx = x + (x > 0 ? kProud : -kProud);
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    Vec2 a = pts[i], b = pts[i + 1], c(zc, y0);
    if (x > 0)
      m.triangle(at(xx, c), at(xx, b), at(xx, a), kTrim, Finish::Fixed);
    else
      m.triangle(at(xx, c), at(xx, a), at(xx, b), kTrim, Finish::Fixed);
  }
}

// A quad wound so that it faces `out`.
void face(ModelBuilder& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 out, Color col, Finish f) {
  if (glm::dot(glm::cross(b - a, c - a), out) >= 0)
    m.quad(a, b, c, d, col, f);
  else
    m.quad(d, c, b, a, col, f);
}

}  // namespace

ModelMesh buildCarBody(ModelKind kind) {
  const Style s = styleOf(kind);
  ModelBuilder m;
  const float W = 0.5f, Wi = W - kShoulderIn;  // the sides, and the top's edges
  const float d = kShoulderDrop;

  // The profile's top line, nose to tail, and the outline of the sides under the shoulder.
  const std::vector<Vec2> top = {{0.5f, s.noseTop}, {s.screenZ, s.bonnetTop}, {s.rearZ, s.deckTop}, {-0.5f, s.tailTop}};
  std::vector<Vec2> side = {{0.47f, 0.0f}, {0.5f, s.noseLow}};
  for (Vec2 p : top) side.push_back({p.x, p.y - d});
  side.push_back({-0.5f, s.tailLow});
  side.push_back({-0.47f, 0.0f});
  sidePolygon(m, W, side, kLowerPaint, Finish::Paint);
  sidePolygon(m, -W, side, kLowerPaint, Finish::Paint);

  // Shoulder chamfers and the top (bonnet, roof line of the lower body, boot).
  for (std::size_t i = 0; i + 1 < top.size(); ++i) {
    Vec2 a = top[i], b = top[i + 1];
    m.quad(at(W, {a.x, a.y - d}), at(W, {b.x, b.y - d}), at(Wi, b), at(Wi, a), kPaint, Finish::Paint);
    m.quad(at(-W, {b.x, b.y - d}), at(-W, {a.x, a.y - d}), at(-Wi, a), at(-Wi, b), kPaint, Finish::Paint);
    m.quad(at(Wi, a), at(Wi, b), at(-Wi, b), at(-Wi, a), kPaint, Finish::Paint);
  }
  // Front and back faces, their chamfered top corners, and the underside.
  m.quad(at(-W, {0.5f, s.noseLow}), at(W, {0.5f, s.noseLow}), at(W, {0.5f, s.noseTop - d}),
         at(-W, {0.5f, s.noseTop - d}), kPaint, Finish::Paint);
  m.quad(at(-W, {0.5f, s.noseTop - d}), at(W, {0.5f, s.noseTop - d}), at(Wi, {0.5f, s.noseTop}),
         at(-Wi, {0.5f, s.noseTop}), kPaint, Finish::Paint);
  m.quad(at(-W, {0.47f, 0}), at(W, {0.47f, 0}), at(W, {0.5f, s.noseLow}), at(-W, {0.5f, s.noseLow}), kBumper,
         Finish::Fixed);
  m.quad(at(W, {-0.5f, s.tailLow}), at(-W, {-0.5f, s.tailLow}), at(-W, {-0.5f, s.tailTop - d}),
         at(W, {-0.5f, s.tailTop - d}), kPaint, Finish::Paint);
  m.quad(at(W, {-0.5f, s.tailTop - d}), at(-W, {-0.5f, s.tailTop - d}), at(-Wi, {-0.5f, s.tailTop}),
         at(Wi, {-0.5f, s.tailTop}), kPaint, Finish::Paint);
  m.quad(at(W, {-0.47f, 0}), at(-W, {-0.47f, 0}), at(-W, {-0.5f, s.tailLow}), at(W, {-0.5f, s.tailLow}), kBumper,
         Finish::Fixed);
  m.quad(at(-W, {-0.47f, 0}), at(W, {-0.47f, 0}), at(W, {0.47f, 0}), at(-W, {0.47f, 0}), kTrim, Finish::Fixed);

  // The nose: bumper, grille and headlights; the tail: bumper, plate and tail lights.
  const float noseH = s.noseTop - d - s.noseLow;
  endRect(m, 0.5f, -W, W, s.noseLow, s.noseLow + noseH * 0.3f, kBumper, Finish::Fixed);
  endRect(m, 0.5f, -0.22f, 0.22f, s.noseLow + noseH * 0.38f, s.noseLow + noseH * 0.8f, kTrim, Finish::Fixed);
  endRect(m, 0.5f, 0.27f, 0.46f, s.noseLow + noseH * 0.55f, s.noseLow + noseH * 0.95f, kHeadlight, Finish::Lamp);
  endRect(m, 0.5f, -0.46f, -0.27f, s.noseLow + noseH * 0.55f, s.noseLow + noseH * 0.95f, kHeadlight, Finish::Lamp);
  const float tailH = s.tailTop - d - s.tailLow;
  endRect(m, -0.5f, -W, W, s.tailLow, s.tailLow + tailH * 0.3f, kBumper, Finish::Fixed);
  endRect(m, -0.5f, -0.14f, 0.14f, s.tailLow + tailH * 0.36f, s.tailLow + tailH * 0.6f, kPlate, Finish::Fixed);
  endRect(m, -0.5f, 0.26f, 0.47f, s.tailLow + tailH * 0.6f, s.tailLow + tailH * 0.95f, kTaillight, Finish::Lamp);
  endRect(m, -0.5f, -0.47f, -0.26f, s.tailLow + tailH * 0.6f, s.tailLow + tailH * 0.95f, kTaillight, Finish::Lamp);
  // Indicators at the corners, sill strips and arches on the sides.
  for (float x : {W, -W}) {
    sideRect(m, x, -0.4f, 0.4f, 0.0f, 0.06f, kTrim, Finish::Fixed);
    arch(m, x, 0.3f, 0.095f, 0.3f, 0.0f);
    arch(m, x, -0.3f, 0.095f, 0.3f, 0.0f);
  }

  // The cabin on the belt line: windscreen, roof, rear window and side windows.
  const float Wr = W - s.roofInset;
  const Vec2 belt0{s.screenZ, s.bonnetTop}, belt1{s.rearZ, s.deckTop};
  const Vec3 up(0, 1, 0), fwd(0, 0, 1);
  if (!s.open) {
    const Vec2 roof0{s.roofFrontZ, 1.0f}, roof1{s.roofRearZ, 1.0f};
    face(m, at(Wi, belt0), at(-Wi, belt0), at(-Wr, roof0), at(Wr, roof0), up + fwd, kGlass, Finish::Glass);
    face(m, at(Wr, roof0), at(-Wr, roof0), at(-Wr, roof1), at(Wr, roof1), up, kPaint, Finish::Paint);
    face(m, at(Wr, roof1), at(-Wr, roof1), at(-Wi, belt1), at(Wi, belt1), up - fwd, kGlass, Finish::Glass);
    for (float sgn : {1.0f, -1.0f}) {
      const Vec3 outward(sgn, 0, 0);
      Vec3 a = at(sgn * Wi, belt0), b = at(sgn * Wr, roof0), c = at(sgn * Wr, roof1), e = at(sgn * Wi, belt1);
      face(m, a, b, c, e, outward, kGlass, Finish::Glass);
      // The pillar between the doors' windows, and the ones beside the windscreen and the rear window.
      const Vec3 out = outward * (kProud * 1.5f);
      auto along = [](Vec3 p, Vec3 q, float t) { return p + (q - p) * t; };
      auto pillar = [&](Vec3 p0, Vec3 p1, Vec3 q1, Vec3 q0) {
        face(m, p0 + out, p1 + out, q1 + out, q0 + out, outward, kPaint, Finish::Paint);
      };
      const float pz = 0.3f * (s.roofFrontZ + s.roofRearZ) + 0.2f * (belt0.x + belt1.x);
      float tb = (pz - belt1.x) / (belt0.x - belt1.x), tt = (pz - s.roofRearZ) / (s.roofFrontZ - s.roofRearZ);
      Vec3 bb = along(e, a, tb), bt = along(c, b, tt), dz(0, 0, 0.025f);
      pillar(bb - dz, bt - dz, bt + dz, bb + dz);
      pillar(a, b, along(b, c, 0.08f), along(a, e, 0.06f));
      pillar(along(e, a, 0.07f), along(c, b, 0.08f), c, e);
    }
  } else {
    // A raked windscreen in its frame, the dark cockpit and two headrests behind the seats.
    const Vec2 screenTop{s.screenZ - 0.1f, 0.85f};
    face(m, at(Wi, belt0), at(-Wi, belt0), at(-Wi + 0.03f, screenTop), at(Wi - 0.03f, screenTop), up + fwd, kGlass,
         Finish::Glass);
    face(m, at(Wi, belt0), at(-Wi, belt0), at(-Wi + 0.03f, screenTop), at(Wi - 0.03f, screenTop), -up - fwd, kGlass,
         Finish::Glass);
    face(m, at(Wi - 0.02f, {belt0.x - 0.01f, belt0.y + 0.005f}), at(-Wi + 0.02f, {belt0.x - 0.01f, belt0.y + 0.005f}),
         at(-Wi + 0.02f, {belt1.x, belt1.y + 0.005f}), at(Wi - 0.02f, {belt1.x, belt1.y + 0.005f}), up, kInterior,
         Finish::Fixed);
    for (float x : {-0.2f, 0.2f})
      m.box(Vec3(x - 0.08f, belt1.y, belt1.x + 0.03f), Vec3(x + 0.08f, 0.82f, belt1.x + 0.08f), kInterior,
            Finish::Fixed);
  }
  // Mirrors at the windscreen's foot.
  for (float sgn : {1.0f, -1.0f}) {
    float x0 = sgn > 0 ? W : -W - 0.05f, x1 = sgn > 0 ? W + 0.05f : -W;
    m.box(Vec3(x0, s.bonnetTop + 0.04f, s.screenZ - 0.06f), Vec3(x1, s.bonnetTop + 0.12f, s.screenZ - 0.01f), kPaint,
          Finish::Paint);
  }
  m.fitUnitBox();
  return m.take();
}

}  // namespace client
