/*
 * Builds small flat-shaded meshes in code. buildModel picks a shape function, which adds boxes,
 * prisms, drums and loose faces to a ModelBuilder; these all end in triangle, which works out the
 * normal and appends the vertices. fitUnitBox then stretches the result to fill a unit cube, so
 * the coordinates in the shape functions set proportions, not final sizes. Car bodies come from
 * buildCarBody and skip that step. Corners must run counter-clockwise as seen from outside, since
 * their order alone decides which way a face points.
 */
#include "client/Models.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FixedSequence.h"

namespace client {
namespace {

using engine::Color;
using engine::Vec3;

// Indexed by the number of the ModelKind, so the order must follow the enum. A missing entry at
// the end would compile and leave an empty name.
constexpr std::array<std::string_view, static_cast<std::size_t>(ModelKind::Count)> kNames = {
    "box",           "cylinder",  "cone",       "wheel",        "pine",       "palm_fronds", "rock",
    "mesa",          "cactus",    "roof_gable", "chevron",      "lighthouse", "car_hatch",   "car_saloon",
    "car_crossover", "car_coupe", "car_estate", "car_roadster", "car_muscle", "car_super"};

// Shades above 1 are cut off, so 1.15 is stored as 255 just like 1; 0.5 rounds up to 128.
std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// A model's jitter is the same every time it is built.
using Dice = engine::FixedSequence;

const Color kWhite{1, 1, 1, 1};

void buildBox(ModelBuilder& m) { m.box(Vec3(-0.5f), Vec3(0.5f), kWhite, Finish::Paint); }

void buildCylinder(ModelBuilder& m) { m.prism(Vec3(0, -0.5f, 0), 0.5f, 0.5f, 0.5f, 12, kWhite, Finish::Paint); }

void buildCone(ModelBuilder& m) {
  const Color base{0.25f, 0.25f, 0.27f, 1}, band{0.96f, 0.96f, 0.96f, 1};
  m.box(Vec3(-0.5f, -0.5f, -0.5f), Vec3(0.5f, -0.42f, 0.5f), base, Finish::Fixed);
  // Each section starts with the radius the one below ended with (0.24, then 0.18), so the slope
  // runs on without a step.
  m.prism(Vec3(0, -0.42f, 0), -0.05f, 0.38f, 0.24f, 10, kWhite, Finish::Paint);
  m.prism(Vec3(0, -0.05f, 0), 0.15f, 0.24f, 0.18f, 10, band, Finish::Fixed);
  m.prism(Vec3(0, 0.15f, 0), 0.5f, 0.18f, 0.04f, 10, kWhite, Finish::Paint);
}

void buildWheel(ModelBuilder& m) {
  const Color tyre{0.07f, 0.07f, 0.08f, 1}, rim{0.72f, 0.74f, 0.78f, 1}, hub{0.35f, 0.36f, 0.4f, 1};
  m.drum(Vec3(0), 0.5f, 0.5f, 12, tyre, Finish::Fixed);
  // The rim stands a little proud of the tyre on both sides, with a darker hub and spokes.
  m.drum(Vec3(0), 0.52f, 0.31f, 8, rim, Finish::Glass);
  m.drum(Vec3(0), 0.55f, 0.1f, 6, hub, Finish::Fixed);
  for (int k = 0; k < 5; ++k) {
    // The spokes stand 72 degrees apart; d runs along a spoke and t across it.
    float a = static_cast<float>(k) * 2 * engine::kPi / 5;
    Vec3 d(0, std::cos(a), std::sin(a)), t(0, -std::sin(a), std::cos(a));
    for (float side : {-1.0f, 1.0f}) {
      // Between the rim's face at 0.52 and the hub's at 0.55, so the spokes neither sink into the
      // rim nor share a plane with it.
      float x = side * 0.535f;
      Vec3 p0 = Vec3(x, 0, 0) + d * 0.08f - t * 0.05f, p1 = Vec3(x, 0, 0) + d * 0.08f + t * 0.05f;
      Vec3 p2 = Vec3(x, 0, 0) + d * 0.3f + t * 0.07f, p3 = Vec3(x, 0, 0) + d * 0.3f - t * 0.07f;
      // The same corners seen from the other side run the other way round, so one side needs the
      // reverse order to face outward.
      if (side > 0)
        m.quad(p3, p2, p1, p0, hub, Finish::Fixed);
      else
        m.quad(p0, p1, p2, p3, hub, Finish::Fixed);
    }
  }
}

void buildPine(ModelBuilder& m) {
  const Color bark{0.36f, 0.24f, 0.14f, 1};
  m.prism(Vec3(0, -0.5f, 0), -0.15f, 0.07f, 0.05f, 6, bark, Finish::Fixed);
  // Three tiers of needles, each a little darker at its foot.
  const float tiers[3][3] = {{-0.32f, 0.05f, 0.5f}, {-0.08f, 0.27f, 0.38f}, {0.14f, 0.5f, 0.26f}};
  for (int i = 0; i < 3; ++i) {
    const float y0 = tiers[i][0], y1 = tiers[i][1], r = tiers[i][2];
    const float shade = 0.8f + 0.1f * static_cast<float>(i);
    // A top radius of 0 makes each tier a cone, in one shade from 0.8 for the lowest to 1 for the
    // highest. Each tier starts below the tip of the last, which hides the joins, and the turn
    // keeps their edges from lining up.
    m.prism(Vec3(0, y0, 0), y1, r, 0.0f, 8, Color(shade, shade, shade, 1), Finish::Paint, 0.4f * static_cast<float>(i));
  }
}

void buildPalmFronds(ModelBuilder& m) {
  // Eight leaves from the crown's top, arching out and drooping at their tips.
  for (int k = 0; k < 8; ++k) {
    float a = static_cast<float>(k) * 2 * engine::kPi / 8 + 0.2f;
    Vec3 out(std::cos(a), 0, std::sin(a)), side(-std::sin(a), 0, std::cos(a));
    Vec3 root(0, 0.3f, 0), mid = out * 0.3f + Vec3(0, 0.5f, 0), tip = out * 0.5f + Vec3(0, -0.5f, 0);
    const float w = 0.09f;
    const Color light{1, 1, 1, 1}, dark{0.8f, 0.85f, 0.8f, 1};
    // A leaf has no thickness, so each of its two triangles is added twice with opposite corner
    // orders. Each side then has its own normal and shade, and the leaf still shows from both
    // sides if back faces are culled.
    m.triangle(root, mid - side * w, mid + side * w, light, Finish::Paint);
    m.triangle(root, mid + side * w, mid - side * w, dark, Finish::Paint);
    m.triangle(mid - side * w, tip, mid + side * w, light, Finish::Paint);
    m.triangle(mid + side * w, tip, mid - side * w, dark, Finish::Paint);
  }
  m.prism(Vec3(0, 0.15f, 0), 0.35f, 0.06f, 0.05f, 6, Color(0.45f, 0.32f, 0.2f, 1), Finish::Fixed);
}

// A boulder: a ring of jittered corners round a flat foot, closing in to a rough top.
void buildRock(ModelBuilder& m) {
  // The seed fixes the shape, and the values are drawn in sequence: adding, removing or moving a
  // draw changes the ones after it and so the boulder.
  Dice dice{0x51f15e5u};
  const int sides = 7;
  std::vector<Vec3> foot, waist, top;
  for (int k = 0; k < sides; ++k) {
    float a = static_cast<float>(k) * 2 * engine::kPi / sides;
    Vec3 d(std::cos(a), 0, std::sin(a));
    foot.push_back(d * dice.in(0.4f, 0.5f) + Vec3(0, -0.5f, 0));
    waist.push_back(d * dice.in(0.42f, 0.5f) + Vec3(0, dice.in(-0.1f, 0.1f), 0));
    top.push_back(d * dice.in(0.18f, 0.3f) + Vec3(0, dice.in(0.3f, 0.42f), 0));
  }
  const Vec3 peak(dice.in(-0.05f, 0.05f), 0.5f, dice.in(-0.05f, 0.05f));
  for (int k = 0; k < sides; ++k) {
    // Wraps round so that the last side, 6, joins corner 0 and closes the ring.
    int n = (k + 1) % sides;
    float s = 0.85f + 0.15f * dice.next();
    Color c(s, s, s, 1);
    m.quad(foot[k], waist[k], waist[n], foot[n], c, Finish::Paint);
    m.quad(waist[k], top[k], top[n], waist[n], Color(s * 1.05f, s * 1.05f, s * 1.05f, 1), Finish::Paint);
    m.triangle(top[k], peak, top[n], Color(1.1f, 1.1f, 1.1f, 1), Finish::Paint);
    m.triangle(foot[n], Vec3(0, -0.5f, 0), foot[k], c, Finish::Paint);
  }
}

// A butte: stacked, jittered rings stepping in at ledges, a flat top.
void buildMesa(ModelBuilder& m) {
  Dice dice{0x3e5a11u};
  const int sides = 11;
  const float ys[] = {-0.5f, -0.2f, -0.15f, 0.2f, 0.26f, 0.5f};
  const float rs[] = {0.5f, 0.44f, 0.38f, 0.35f, 0.3f, 0.28f};
  std::vector<std::vector<Vec3>> rings;
  // One factor for each corner, shared by all six rings. The corners stay in line from foot to
  // top, and each ring lies inside the one below because rs only falls.
  std::vector<float> jitter(sides);
  for (float& j : jitter) j = dice.in(0.82f, 1.0f);
  for (int r = 0; r < 6; ++r) {
    std::vector<Vec3> ring;
    for (int k = 0; k < sides; ++k) {
      float a = static_cast<float>(k) * 2 * engine::kPi / sides;
      ring.push_back(Vec3(std::cos(a), 0, std::sin(a)) * (rs[r] * jitter[std::size_t(k)]) + Vec3(0, ys[r], 0));
    }
    rings.push_back(ring);
  }
  for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
    // Even strips are the steep ones: strip 0 climbs 0.3 while stepping in 0.06, strip 1 climbs
    // only 0.05 for the same step.
    const float s = (r % 2 == 0) ? 0.95f : 1.1f;  // cliffs darker, ledges lighter
    for (int k = 0; k < sides; ++k) {
      int n = (k + 1) % sides;
      m.quad(rings[r][std::size_t(k)], rings[r + 1][std::size_t(k)], rings[r + 1][std::size_t(n)],
             rings[r][std::size_t(n)], Color(s, s * 0.97f, s * 0.95f, 1), Finish::Paint);
    }
  }
  const Vec3 centre(0, 0.5f, 0);
  for (int k = 0; k < sides; ++k)
    m.triangle(rings.back()[std::size_t(k)], centre, rings.back()[std::size_t((k + 1) % sides)],
               Color(1.15f, 1.1f, 1.0f, 1), Finish::Paint);
}

void buildCactus(ModelBuilder& m) {
  // The arms reach x = -0.43 and 0.40, so fitUnitBox centres on -0.015 and the trunk's axis ends
  // up about 0.018 off the middle.
  m.prism(Vec3(0, -0.5f, 0), 0.45f, 0.1f, 0.09f, 8, kWhite, Finish::Paint);
  m.prism(Vec3(0, 0.45f, 0), 0.5f, 0.09f, 0.0f, 8, kWhite, Finish::Paint);
  // Two arms: out sideways, then up.
  m.box(Vec3(-0.36f, -0.02f, -0.05f), Vec3(-0.08f, 0.08f, 0.05f), Color(0.92f, 0.92f, 0.92f, 1), Finish::Paint);
  m.prism(Vec3(-0.36f, -0.02f, 0), 0.28f, 0.07f, 0.06f, 6, kWhite, Finish::Paint);
  m.box(Vec3(0.08f, 0.12f, -0.05f), Vec3(0.34f, 0.2f, 0.05f), Color(0.92f, 0.92f, 0.92f, 1), Finish::Paint);
  m.prism(Vec3(0.34f, 0.12f, 0), 0.36f, 0.06f, 0.05f, 6, kWhite, Finish::Paint);
}

void buildGableRoof(ModelBuilder& m) {
  // r0 and r1 are the ends of the ridge, which runs along z above the middle of the base.
  const Vec3 a(-0.5f, -0.5f, -0.5f), b(0.5f, -0.5f, -0.5f), r0(0, 0.5f, -0.5f);
  const Vec3 c(-0.5f, -0.5f, 0.5f), d(0.5f, -0.5f, 0.5f), r1(0, 0.5f, 0.5f);
  m.quad(a, c, r1, r0, kWhite, Finish::Paint);
  m.quad(d, b, r0, r1, kWhite, Finish::Paint);
  m.triangle(b, a, r0, Color(0.9f, 0.9f, 0.9f, 1), Finish::Paint);
  m.triangle(c, d, r1, Color(0.9f, 0.9f, 0.9f, 1), Finish::Paint);
  m.quad(a, b, d, c, Color(0.6f, 0.6f, 0.6f, 1), Finish::Paint);
}

void buildChevron(ModelBuilder& m) {
  // A thick arrow pointing down, seen from any side: two crossed flat arrows.
  for (int k = 0; k < 2; ++k) {
    auto at = [&](float x, float y, float z) { return k == 0 ? Vec3(x, y, z) : Vec3(z, y, x); };
    const float t = 0.12f;
    Vec3 tip = at(0, -0.5f, 0);
    Vec3 l = at(-0.5f, 0.05f, 0), r = at(0.5f, 0.05f, 0);
    Vec3 sl = at(-0.2f, 0.05f, 0), sr = at(0.2f, 0.05f, 0), tl = at(-0.2f, 0.5f, 0), tr = at(0.2f, 0.5f, 0);
    Vec3 off = at(0, 0, k == 0 ? t : -t);  // the crossed arrow is mirrored: its faces swap sides
    // Each arrow is two parallel sheets 0.24 apart, with no faces closing the edges between them.
    m.triangle(tip + off, r + off, l + off, kWhite, Finish::Paint);
    m.triangle(tip - off, l - off, r - off, kWhite, Finish::Paint);
    m.quad(sl + off, sr + off, tr + off, tl + off, kWhite, Finish::Paint);
    m.quad(sr - off, sl - off, tl - off, tr - off, kWhite, Finish::Paint);
  }
}

void buildLighthouse(ModelBuilder& m) {
  const Color red{0.85f, 0.15f, 0.12f, 1}, white{0.96f, 0.96f, 0.94f, 1};
  const int bands = 5;
  for (int i = 0; i < bands; ++i) {
    // Five bands of 0.16 share the height from -0.5 to 0.3. The radius follows from the height,
    // 0.5 at the foot and 0.28 at the top, so neighbouring bands meet exactly; band 0 runs from
    // -0.5 to -0.34 and narrows to 0.456.
    float y0 = -0.5f + 0.8f * static_cast<float>(i) / bands, y1 = -0.5f + 0.8f * static_cast<float>(i + 1) / bands;
    float r0 = 0.5f - 0.22f * (y0 + 0.5f) / 0.8f, r1 = 0.5f - 0.22f * (y1 + 0.5f) / 0.8f;
    m.prism(Vec3(0, y0, 0), y1, r0, r1, 12, i % 2 ? red : white, Finish::Fixed);
  }
  m.prism(Vec3(0, 0.3f, 0), 0.34f, 0.42f, 0.42f, 12, Color(0.2f, 0.2f, 0.22f, 1), Finish::Fixed);
  m.prism(Vec3(0, 0.34f, 0), 0.44f, 0.22f, 0.22f, 10, Color(1, 0.92f, 0.6f, 1), Finish::Lamp);
  m.prism(Vec3(0, 0.44f, 0), 0.5f, 0.26f, 0.05f, 10, red, Finish::Fixed);
}

}  // namespace

// A kind outside the table is called a box, matching the shape buildModel falls back to.
std::string_view modelName(ModelKind kind) {
  auto i = static_cast<std::size_t>(kind);
  return i < kNames.size() ? kNames[i] : std::string_view("box");
}

// The normal is the cross product of two edges: (0,0,0), (1,0,0), (0,1,0) gives (0,0,1). Each face
// gets three vertices of its own, because a shared vertex could hold only one normal and the
// facets would not stay flat.
void ModelBuilder::triangle(Vec3 a, Vec3 b, Vec3 c, Color color, Finish finish) {
  Vec3 n = glm::cross(b - a, c - a);
  float len = glm::length(n);
  if (len < 1e-9f) return;  // a degenerate face draws nothing
  n /= len;
  // The fourth byte carries the finish, so the colour's alpha is dropped.
  const std::array<std::uint8_t, 4> rgba = {byte(color.r), byte(color.g), byte(color.b),
                                            static_cast<std::uint8_t>(finish)};
  for (const Vec3& p : {a, b, c}) mesh_.vertices.push_back({p, n, rgba});
}

// The corners go round the edge in order, and the split runs from a to c. If the four do not lie
// in one plane, as with the rock's jittered corners, the halves get different normals and a crease
// shows.
void ModelBuilder::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color, Finish finish) {
  triangle(a, b, c, color, finish);
  triangle(a, c, d, color, finish);
}

// lo must be below hi on each axis; swapping them on one axis mirrors the box and turns its faces
// inward.
void ModelBuilder::box(Vec3 lo, Vec3 hi, Color color, Finish finish) {
  const Vec3 p[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                     {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
  quad(p[4], p[5], p[6], p[7], color, finish);  // front (+z)
  quad(p[1], p[0], p[3], p[2], color, finish);  // back
  quad(p[5], p[1], p[2], p[6], color, finish);  // right (+x)
  quad(p[0], p[4], p[7], p[3], color, finish);  // left
  quad(p[7], p[6], p[2], p[3], color, finish);  // top
  quad(p[0], p[1], p[5], p[4], color, finish);  // bottom
}

// y1 is the height of the top, not a length, and must be above base.y for the faces to point
// outward. turn is in radians. Both ends are closed, so 12 sides give 48 triangles; with r1 at 0
// there is no top cap and 8 sides give 16.
void ModelBuilder::prism(Vec3 base, float y1, float r0, float r1, int sides, Color color, Finish finish, float turn) {
  const Vec3 top(base.x, y1, base.z);
  for (int k = 0; k < sides; ++k) {
    float a0 = turn + static_cast<float>(k) * 2 * engine::kPi / static_cast<float>(sides);
    float a1 = turn + static_cast<float>(k + 1) * 2 * engine::kPi / static_cast<float>(sides);
    Vec3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
    Vec3 b0 = base + d0 * r0, b1 = base + d1 * r0, t0 = top + d0 * r1, t1 = top + d1 * r1;
    if (r1 > 0)
      quad(b1, b0, t0, t1, color, finish);
    else
      triangle(b1, b0, top, color, finish);
    triangle(b0, b1, base, color, finish);
    if (r1 > 0) triangle(t1, t0, top, color, finish);
  }
}

// Lies along x with its middle at c, so a halfLength of 0.5 makes it 1 long.
void ModelBuilder::drum(Vec3 c, float halfLength, float radius, int sides, Color color, Finish finish) {
  for (int k = 0; k < sides; ++k) {
    float a0 = static_cast<float>(k) * 2 * engine::kPi / static_cast<float>(sides);
    float a1 = static_cast<float>(k + 1) * 2 * engine::kPi / static_cast<float>(sides);
    Vec3 d0(0, std::cos(a0), std::sin(a0)), d1(0, std::cos(a1), std::sin(a1));
    Vec3 l(-halfLength, 0, 0), r(halfLength, 0, 0);
    quad(c + l + d0 * radius, c + l + d1 * radius, c + r + d1 * radius, c + r + d0 * radius, color, finish);
    triangle(c + r, c + r + d0 * radius, c + r + d1 * radius, color, finish);
    triangle(c + l, c + l + d1 * radius, c + l + d0 * radius, color, finish);
  }
}

void ModelBuilder::fitUnitBox() {
  if (mesh_.vertices.empty()) return;
  Vec3 lo = mesh_.vertices.front().position, hi = lo;
  for (const auto& v : mesh_.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  // The floor on size avoids a division by zero for a model that is flat along an axis.
  const Vec3 size = glm::max(hi - lo, Vec3(1e-6f)), mid = (lo + hi) * 0.5f;
  for (auto& v : mesh_.vertices) {
    // Each axis is scaled on its own. With size (2, 1, 1), a normal of (0.71, 0.71, 0) becomes
    // (1.41, 0.71, 0) and then (0.89, 0.45, 0), square to the slope again once x has been halved.
    v.position = (v.position - mid) / size;
    // Stretching turns normals the other way: scale by the inverse, then make them unit again.
    v.normal = glm::normalize(v.normal * size);
  }
}

ModelMesh buildModel(ModelKind kind) {
  if (isCarBody(kind)) return buildCarBody(kind);
  ModelBuilder m;
  switch (kind) {
    case ModelKind::Cylinder:
      buildCylinder(m);
      break;
    case ModelKind::Cone:
      buildCone(m);
      break;
    case ModelKind::Wheel:
      buildWheel(m);
      break;
    case ModelKind::Pine:
      buildPine(m);
      break;
    case ModelKind::PalmFronds:
      buildPalmFronds(m);
      break;
    case ModelKind::Rock:
      buildRock(m);
      break;
    case ModelKind::Mesa:
      buildMesa(m);
      break;
    case ModelKind::Cactus:
      buildCactus(m);
      break;
    case ModelKind::GableRoof:
      buildGableRoof(m);
      break;
    case ModelKind::Chevron:
      buildChevron(m);
      break;
    case ModelKind::Lighthouse:
      buildLighthouse(m);
      break;
    // Besides the box itself, this takes any kind without a case, so a new kind shows as a box
    // until it gets one.
    default:
      buildBox(m);
      break;
  }
  m.fitUnitBox();
  return m.take();
}

}  // namespace client
