/*
 * Sweeps a fixed cross-section along a track's centre line to make the road, barrier and
 * embankment meshes. The track's samples are first thinned to a list of sections, which the three
 * meshes share so that their seams meet. Each surface then appends its corners row by row, one row
 * per section, and joins the rows into quads; its starting index must be taken before its first
 * corner goes in. The flat grid for ground and water uses the same two steps, and the finished
 * looks are kept for the life of the program.
 */
#include "content/environments/TrackLook.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content::environments {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kMaxStep = 4.0f;  // m between cross-sections
constexpr float kMaxTurn = 2.5f;  // degrees between cross-sections

struct Section {
  Vec3 at;    // road centre
  Vec3 left;  // unit, horizontal
  float s;
};

// Thins the track's samples: one is skipped only while it is near the last kept section in
// distance, turn and height alike, so bends and slopes keep more sections than flat straights. The
// limits are tested per sample, so a gap can run over by up to one sample's step. The track must
// have at least one sample.
std::vector<Section> sections(const Track& t) {
  std::vector<Section> out;
  const auto& smp = t.samples();
  for (std::size_t i = 0; i < smp.size(); ++i) {
    if (!out.empty()) {
      const Section& last = out.back();
      // Undoes the quarter turn that made `left` from the direction: left (-z, 0, x) gives back
      // (x, 0, z).
      Vec3 lastDir(last.left.z, 0, -last.left.x);
      // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
      // hence the clamp.
      float turn = std::acos(std::clamp(glm::dot(lastDir, smp[i].dir), -1.0f, 1.0f)) * engine::kRad2Deg;
      if (smp[i].s - last.s < kMaxStep && turn < kMaxTurn && std::abs(smp[i].at.y - last.at.y) < 0.3f) continue;
    }
    out.push_back({smp[i].at, Vec3(-smp[i].dir.z, 0, smp[i].dir.x), smp[i].s});
  }
  // The loop closes on the first section again, its arc length running on to the full length.
  Section first = out.front();
  // With s left at its first value, v would run backwards over the whole texture in the last quad.
  first.s = t.length();
  out.push_back(first);
  return out;
}

// A strip of quads between rows of corners, `across` corners to a row.
void strip(engine::Mesh& m, std::size_t firstCorner, std::size_t rows, std::size_t across) {
  for (std::size_t r = 0; r + 1 < rows; ++r)
    for (std::size_t j = 0; j + 1 < across; ++j) {
      // With five corners to a row, r = 1 and j = 2 give a = 7, b = 8 and, one row on, c = 12, d =
      // 13.
      auto a = static_cast<std::uint32_t>(firstCorner + r * across + j);
      auto b = a + 1, c = static_cast<std::uint32_t>(a + across), d = c + 1;
      m.indices.insert(m.indices.end(), {a, c, d, a, d, b});
    }
}

// The three arrays grow together, so one index means the same corner in each.
void corner(engine::Mesh& m, Vec3 p, Vec3 n, Vec2 uv) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
}

}  // namespace

TrackLook buildTrackLook(const Track& t) {
  const std::vector<Section> secs = sections(t);
  const float wo = t.wallOffset(), wt = Track::kWallThickness, wh = Track::kWallHeight;

  auto road = std::make_shared<engine::Mesh>();
  {
    // For a road 14 m wide the corners lie at -7.8, -7, 0, 7 and 7.8 m, negative being the
    // driver's right, so the lane edges fall on real mesh edges.
    const std::array<float, 5> across = {-wo, -t.halfWidth(), 0, t.halfWidth(), wo};
    for (const Section& sc : secs)
      for (float o : across) corner(*road, sc.at + sc.left * o, Vec3(0, 1, 0), Vec2(o, sc.s));
    strip(*road, 0, secs.size(), across.size());
  }

  // Each barrier's cross-section, from the road out: inner foot, inner top, outer top, outer
  // foot. The corners of each face are kept apart so the faces shade flat.
  auto walls = std::make_shared<engine::Mesh>();
  for (float side : {-1.0f, 1.0f}) {
    const float inner = wo, outer = wo + wt;
    struct Face {
      float o0, h0, o1, h1;
      Vec3 normalLocal;  // (out, up)
    };
    // The outer face goes on to 0.3 m below the road, the height where the bank starts, so no gap
    // shows between them.
    const std::array<Face, 3> faces = {{{inner, 0, inner, wh, Vec3(-1, 0, 0)},
                                        {inner, wh, outer, wh, Vec3(0, 1, 0)},
                                        {outer, wh, outer, -0.3f, Vec3(1, 0, 0)}}};
    for (const Face& f : faces) {
      const std::size_t start = walls->positions.size();
      for (const Section& sc : secs) {
        const Vec3 out = sc.left * side;
        const Vec3 n = glm::normalize(out * f.normalLocal.x + Vec3(0, f.normalLocal.y, 0));
        corner(*walls, sc.at + out * f.o0 + Vec3(0, f.h0, 0), n, Vec2(f.h0 / wh, sc.s));
        corner(*walls, sc.at + out * f.o1 + Vec3(0, f.h1, 0), n, Vec2(f.h1 / wh, sc.s));
      }
      strip(*walls, start, secs.size(), 2);
    }
  }

  // The bank: down from the outer foot at a slope of one in two, to the ground.
  auto bank = std::make_shared<engine::Mesh>();
  for (float side : {-1.0f, 1.0f}) {
    const std::size_t start = bank->positions.size();
    for (const Section& sc : secs) {
      const Vec3 out = sc.left * side;
      // The 0.3 m matches the wall's buried edge and keeps the bank at least 0.6 m wide. With the
      // road at 2 m, h is 2.3 and the foot lies 4.6 m further out.
      const float h = std::max(sc.at.y, 0.0f) + 0.3f;
      const Vec3 top = sc.at + out * (wo + wt) - Vec3(0, 0.3f, 0);
      const Vec3 foot = Vec3(top.x, -0.02f, top.z) + out * (2 * h);
      const Vec3 n = glm::normalize(out + Vec3(0, 2, 0));
      corner(*bank, top, n, Vec2(0, sc.s));
      corner(*bank, foot, n, Vec2(2 * h, sc.s));
    }
    strip(*bank, start, secs.size(), 2);
  }
  return {road, walls, bank};
}

engine::MeshPtr flatGrid(engine::Vec2 size, float y, float cell) {
  auto m = std::make_shared<engine::Mesh>();
  // Rounding up keeps cells no larger than asked: 120 m with 50 m cells gives three of 40 m. A
  // tiny surface still gets one cell.
  const int nx = std::max(1, static_cast<int>(std::ceil(size.x / cell)));
  const int nz = std::max(1, static_cast<int>(std::ceil(size.y / cell)));
  for (int j = 0; j <= nz; ++j)
    for (int i = 0; i <= nx; ++i) {
      const Vec2 at(size.x * (static_cast<float>(i) / nx - 0.5f), size.y * (static_cast<float>(j) / nz - 0.5f));
      corner(*m, Vec3(at.x, y, at.y), Vec3(0, 1, 0), at);
    }
  strip(*m, 0, static_cast<std::size_t>(nz) + 1, static_cast<std::size_t>(nx) + 1);
  return m;
}

const TrackLook& trackLook(int layout) {
  // The first call builds all four looks, whichever layout it asks for; later calls only index,
  // and a layout outside 0 to 3 is clamped to the nearest end.
  static const std::array<TrackLook, 4> looks = {buildTrackLook(track(0)), buildTrackLook(track(1)),
                                                 buildTrackLook(track(2)), buildTrackLook(track(3))};
  return looks[static_cast<std::size_t>(std::clamp(layout, 0, 3))];
}

}  // namespace content::environments
