/*
 * Turns a layout's corner points into a closed centre line, sampled about every metre and
 * addressed by arc length s in metres, and derives the road, barriers, waypoints and respawn
 * points from it. The constructor's order matters: the samples and length_ come first because
 * everything else reads them, then the finish, from which the waypoints are counted. Lookups by s
 * wrap round the loop and interpolate between samples, while distanceToCentre goes the other way,
 * from a position to its s. In the plan view a Vec2's y is the world's z.
 */
#include "content/environments/Track.h"

#include <algorithm>
#include <cmath>

namespace content::environments {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kSampleStep = 1.0f;        // m between centre-line samples
constexpr float kMeshMaxStep = 8.0f;       // m between mesh cross-sections on straights
constexpr float kMeshMaxTurn = 3.0f;       // degrees between mesh cross-sections in corners
constexpr float kWaypointMaxStep = 30.0f;  // m between waypoints on straights
constexpr float kWaypointMaxTurn = 18.0f;  // degrees between waypoints in corners
constexpr float kRespawnEvery = 250.0f;
constexpr float kVisualMaxStep = 120.0f;
constexpr float kVisualMaxTurn = 22.5f;

// Positive when b points to the left of a, seen from above: north (0, 1) to east (1, 0) gives -1,
// a right turn.
float cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// One piece of the plan view: a straight from a to b, or an arc round c.
struct Piece {
  bool arc = false;
  Vec2 a{0, 0}, b{0, 0}, c{0, 0};
  // a0 and sweep are in radians; a positive sweep turns left, a negative one right.
  float r = 0, a0 = 0, sweep = 0, len = 0;

  // u runs from 0 at the piece's start to 1 at its end, in proportion to the distance covered.
  Vec2 point(float u) const {
    if (!arc) return a + (b - a) * u;
    float phi = a0 + sweep * u;
    return c + Vec2(std::cos(phi), std::sin(phi)) * r;
  }
  // The arc's tangent is the derivative of point() for a growing angle, so a right-hand arc needs
  // it reversed. A straight must have some length here, or normalize divides by zero.
  Vec2 dir(float u) const {
    if (!arc) return glm::normalize(b - a);
    float phi = a0 + sweep * u;
    Vec2 t(-std::sin(phi), std::cos(phi));
    return sweep > 0 ? t : -t;
  }
};

// Unsigned angle in degrees between two unit vectors. The clamp keeps acos from returning NaN when
// rounding lifts the dot product just above 1.
float headingChange(Vec3 a, Vec3 b) { return std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)) * engine::kRad2Deg; }

}  // namespace

// The finish is the point of the centre line nearest to finishNear, so the layout need not give a
// point exactly on the road.
Track::Track(TrackLayout layout) : layout_(std::move(layout)) {
  buildCentreLine();
  distanceToCentre(Vec3(layout_.finishNear.x, 0, layout_.finishNear.y), &finishS_);
  buildMeshes();
  buildWaypoints();
}

void Track::buildCentreLine() {
  const auto& cs = layout_.corners;
  const std::size_t n = cs.size();
  std::vector<Vec2> A(n), B(n);
  std::vector<Piece> arcs(n);
  for (std::size_t i = 0; i < n; ++i) {
    Vec2 prev = cs[(i + n - 1) % n].at, p = cs[i].at, next = cs[(i + 1) % n].at;
    Vec2 din = glm::normalize(p - prev), dout = glm::normalize(next - p);
    float theta = std::acos(std::clamp(glm::dot(din, dout), -1.0f, 1.0f));
    Piece arc;
    // A corner that hardly turns gets no arc; both its ends are the corner point, and the
    // straights meet there.
    if (theta < 1e-3f) {
      A[i] = B[i] = p;
    } else {
      // The arc may use at most a little under half of either neighbouring side.
      float r = cs[i].radius;
      // t is how far before and after the corner the arc touches the sides; for a right angle it
      // equals the radius. Two corners sharing a side take at most 0.96 of it, so arcs cannot
      // overlap. With a shorter side of 100, a right angle of radius 60 is cut to t = 48 and
      // radius 48.
      float t = r * std::tan(theta * 0.5f);
      float room = 0.48f * std::min(glm::length(p - prev), glm::length(next - p));
      if (t > room) {
        t = room;
        r = t / std::tan(theta * 0.5f);
      }
      A[i] = p - din * t;
      B[i] = p + dout * t;
      // The centre lies on the inside of the turn. For a corner at (0, 700), radius 35, driven
      // north then east, the normal (-1, 0) flips to (1, 0), A is (0, 665) and the centre (35,
      // 665). The arc starts at angle pi and sweeps -pi/2, ending at B, (35, 700).
      Vec2 nrm(-din.y, din.x);
      if (glm::dot(nrm, dout) < 0) nrm = -nrm;
      arc.arc = true;
      arc.c = A[i] + nrm * r;
      arc.r = r;
      arc.a0 = std::atan2(A[i].y - arc.c.y, A[i].x - arc.c.x);
      arc.sweep = cross2(din, dout) > 0 ? theta : -theta;
      arc.len = r * theta;
    }
    arcs[i] = arc;
  }
  std::vector<Piece> pieces;
  // Each arc is followed by the straight to the next one, so s = 0 is where corner 0's arc begins.
  // Straights of almost no length are dropped, which also keeps dir() from normalising a zero
  // vector.
  for (std::size_t i = 0; i < n; ++i) {
    if (arcs[i].arc) pieces.push_back(arcs[i]);
    Piece s;
    s.a = B[i];
    s.b = A[(i + 1) % n];
    s.len = glm::length(s.b - s.a);
    if (s.len > 1e-3f) pieces.push_back(s);
  }
  length_ = 0;
  for (const auto& p : pieces) length_ += p.len;

  samples_.clear();
  float s0 = 0;
  for (const auto& p : pieces) {
    // Rounding up keeps samples at most 1 m apart. A piece's end is left out because the next
    // piece starts there; the last sample therefore lies short of length_, and the lookups close
    // that gap.
    int steps = std::max(1, static_cast<int>(std::ceil(p.len / kSampleStep)));
    for (int k = 0; k < steps; ++k) {
      float u = float(k) / float(steps);
      float s = s0 + p.len * u;
      Vec2 q = p.point(u), d = p.dir(u);
      TrackSample smp;
      smp.s = s;
      smp.dir = Vec3(d.x, 0, d.y);
      smp.at = Vec3(q.x, 0, q.y);
      samples_.push_back(smp);
    }
    s0 += p.len;
  }
  for (auto& smp : samples_) smp.at.y = heightAt(smp.s) + kSurface;

  min_ = max_ = Vec2(samples_.front().at.x, samples_.front().at.z);
  for (const auto& smp : samples_) {
    min_ = glm::min(min_, Vec2(smp.at.x, smp.at.z));
    max_ = glm::max(max_, Vec2(smp.at.x, smp.at.z));
  }
}

// Each hill adds between 0 and its height. Waves must be a whole number, so that the road meets
// itself at the same height after a lap.
float Track::heightAt(float s) const {
  float h = 0;
  for (const auto& hill : layout_.hills)
    h += hill.height * 0.5f * (1 - std::cos(2 * engine::kPi * float(hill.waves) * s / length_ + hill.phase));
  return h;
}

// fmod keeps the sign of s, so negative values need a lap added: on a 3000 m loop -10 becomes 2990
// and 3010 becomes 10.
float Track::wrap(float s) const {
  float w = std::fmod(s, length_);
  return w < 0 ? w + length_ : w;
}

// Finds the last sample at or before s by binary search, which relies on samples_ being in rising
// order of s. Callers wrap s first.
int Track::indexAt(float s) const {
  auto it =
      std::upper_bound(samples_.begin(), samples_.end(), s, [](float v, const TrackSample& t) { return v < t.s; });
  return std::max(0, static_cast<int>(it - samples_.begin()) - 1);
}

Vec3 Track::pointAt(float s) const {
  s = wrap(s);
  int i = indexAt(s);
  const TrackSample& a = samples_[std::size_t(i)];
  const TrackSample& b = samples_[std::size_t(i + 1) % samples_.size()];
  // After the last sample comes sample 0, whose own s is 0, so length_ stands in as the end of
  // that closing stretch.
  float sb = i + 1 < int(samples_.size()) ? b.s : length_;
  float u = sb > a.s ? (s - a.s) / (sb - a.s) : 0;
  Vec3 p = a.at + (b.at - a.at) * u;
  p.y = heightAt(s) + kSurface;
  return p;
}

Vec3 Track::directionAt(float s) const {
  s = wrap(s);
  int i = indexAt(s);
  const TrackSample& a = samples_[std::size_t(i)];
  const TrackSample& b = samples_[std::size_t(i + 1) % samples_.size()];
  float sb = i + 1 < int(samples_.size()) ? b.s : length_;
  float u = sb > a.s ? (s - a.s) / (sb - a.s) : 0;
  return glm::normalize(a.dir + (b.dir - a.dir) * u);
}

Vec3 Track::leftAt(float s) const {
  Vec3 d = directionAt(s);
  return Vec3(-d.z, 0, d.x);
}

// Yaw only, measured from +Z: a road heading east turns by 90 degrees, and slopes do not tilt the
// result.
engine::Quat Track::rotationAt(float s) const {
  Vec3 d = directionAt(s);
  return glm::angleAxis(std::atan2(d.x, d.z), Vec3(0, 1, 0));
}

// Measures in plan, ignoring height, and tries each segment including the closing one, so its cost
// grows with the track's length. u is clamped to keep the nearest point on the segment. sOut may
// be null.
float Track::distanceToCentre(Vec3 p, float* sOut) const {
  Vec2 q(p.x, p.z);
  float best = 1e30f, bestS = 0;
  const std::size_t n = samples_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const TrackSample& a = samples_[i];
    const TrackSample& b = samples_[(i + 1) % n];
    Vec2 pa(a.at.x, a.at.z), pb(b.at.x, b.at.z);
    Vec2 ab = pb - pa;
    float l2 = glm::dot(ab, ab);
    float u = l2 > 0 ? std::clamp(glm::dot(q - pa, ab) / l2, 0.0f, 1.0f) : 0;
    float d = glm::length(q - (pa + ab * u));
    if (d < best) {
      best = d;
      float sb = i + 1 < n ? b.s : length_;
      bestS = a.s + (sb - a.s) * u;
    }
  }
  if (sOut) *sOut = bestS;
  return best;
}

void Track::buildMeshes() {
  // The cross-sections the meshes are made of: denser where the road turns.
  std::vector<std::size_t> keep{0};
  for (std::size_t i = 1; i < samples_.size(); ++i) {
    const TrackSample& last = samples_[keep.back()];
    const TrackSample& here = samples_[i];
    // Both limits are measured from the last section kept, not the previous sample, so a gentle
    // bend still adds up to a new section.
    if (here.s - last.s >= kMeshMaxStep || headingChange(last.dir, here.dir) >= kMeshMaxTurn) keep.push_back(i);
  }
  const std::size_t m = keep.size();

  // Road: five lines across (the walls' feet and three lane lines), four strips.
  constexpr int kAcross = 5;
  road_ = {};
  float wo = wallOffset();
  for (std::size_t k = 0; k < m; ++k) {
    const TrackSample& smp = samples_[keep[k]];
    Vec3 left(-smp.dir.z, 0, smp.dir.x);
    for (int j = 0; j < kAcross; ++j) {
      float o = -wo + 2 * wo * float(j) / float(kAcross - 1);
      road_.vertices.push_back(smp.at + left * o);
    }
  }
  for (std::size_t k = 0; k < m; ++k) {
    // The modulo joins the last cross-section to the first, closing the loop without repeated
    // vertices.
    std::uint32_t r0 = std::uint32_t(k * kAcross), r1 = std::uint32_t(((k + 1) % m) * kAcross);
    for (std::uint32_t j = 0; j + 1 < kAcross; ++j) {
      // Wound so that the faces look up.
      road_.indices.insert(road_.indices.end(), {r0 + j, r0 + j + 1, r1 + j + 1, r0 + j, r1 + j + 1, r1 + j});
    }
  }

  // Barriers on both sides: inner face, top, outer face, and where the road runs raised, an
  // embankment down to the ground.
  barriers_ = {};
  bool hilly = !layout_.hills.empty();
  constexpr int kRing = 5;  // inner foot, inner top, outer top, outer foot, embankment foot
  for (int side = -1; side <= 1; side += 2) {
    std::uint32_t base = std::uint32_t(barriers_.vertices.size());
    for (std::size_t k = 0; k < m; ++k) {
      const TrackSample& smp = samples_[keep[k]];
      Vec3 out = Vec3(-smp.dir.z, 0, smp.dir.x) * float(side);
      float h = smp.at.y;
      Vec3 foot = Vec3(smp.at.x, 0, smp.at.z);
      barriers_.vertices.push_back(foot + out * wo + Vec3(0, h, 0));
      barriers_.vertices.push_back(foot + out * wo + Vec3(0, h + kWallHeight, 0));
      barriers_.vertices.push_back(foot + out * (wo + kWallThickness) + Vec3(0, h + kWallHeight, 0));
      barriers_.vertices.push_back(foot + out * (wo + kWallThickness) + Vec3(0, h, 0));
      // The embankment runs out 2 m for each metre of height, plus 0.5: at h = 5 its foot is 10.5
      // m beyond the wall. The vertex is added on flat roads too, so that each section has kRing
      // vertices and the index sums hold.
      barriers_.vertices.push_back(foot + out * (wo + kWallThickness + 2 * h + 0.5f));
    }
    for (std::size_t k = 0; k < m; ++k) {
      std::uint32_t a = base + std::uint32_t(k * kRing), b = base + std::uint32_t(((k + 1) % m) * kRing);
      // Face f joins ring lines f and f + 1. The fourth, the embankment, is added when either end
      // of the stretch is more than 0.2 up.
      int faces = 3;
      if (hilly && (samples_[keep[k]].at.y > 0.2f || samples_[keep[(k + 1) % m]].at.y > 0.2f)) faces = 4;
      for (std::uint32_t f = 0; f < std::uint32_t(faces); ++f)
        barriers_.indices.insert(barriers_.indices.end(), {a + f, b + f, b + f + 1, a + f, b + f + 1, a + f + 1});
    }
  }

  // Drawn road pieces: long on straights, short in corners.
  visualBreaks_ = {0};
  Vec3 lastDir = samples_.front().dir;
  for (std::size_t k = 1; k < m; ++k) {
    const TrackSample& smp = samples_[keep[k]];
    if (smp.s - visualBreaks_.back() >= kVisualMaxStep || headingChange(lastDir, smp.dir) >= kVisualMaxTurn) {
      visualBreaks_.push_back(smp.s);
      lastDir = smp.dir;
    }
  }
}

void Track::buildWaypoints() {
  waypoints_.clear();
  // Counts on past length_ without wrapping, so that distances stay simple differences, and wraps
  // only what is stored. With length 3000 and the finish at 2800 it runs from 2815 to 5790, stored
  // as 2790; the list is in driving order, not sorted by s.
  float start = finishS() + 15.0f;
  float end = finishS() + length_ - 10.0f;
  waypoints_.push_back(wrap(start));
  float lastS = start;
  Vec3 lastDir = directionAt(start);
  for (float s = start + kSampleStep; s < end; s += kSampleStep) {
    Vec3 d = directionAt(s);
    if (s - lastS >= kWaypointMaxStep || headingChange(lastDir, d) >= kWaypointMaxTurn) {
      waypoints_.push_back(wrap(s));
      lastS = s;
      lastDir = d;
    }
  }
  // The last one sits just before the finish line; one that would crowd it makes way.
  if (end - lastS < 5.0f) waypoints_.pop_back();
  waypoints_.push_back(wrap(end));

  // Respawn points keep 60 m clear of the finish on either side.
  respawns_.clear();
  for (float s = finishS() + 60.0f; s < finishS() + length_ - 60.0f; s += kRespawnEvery) respawns_.push_back(wrap(s));
}

}  // namespace content::environments
