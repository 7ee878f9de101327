#pragma once
// The geometry of a race track: a closed centre line built from a corner polygon (straights
// joined by circular arcs), an optional rolling height profile, and everything derived from
// it: the road and barrier meshes, the waypoints along the racing line, the respawn points,
// the finish line and the spawn points. Built once per layout and shared by every copy of
// the environment (its snow version included).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace content::environments {

// A corner of the polygon (x, z in metres) and the radius of the arc that rounds it.
struct TrackCorner {
  engine::Vec2 at;
  float radius;
};

// A rolling hill profile: height * (1 - cos(2 pi waves s / length + phase)) / 2, so the road
// never dips under the ground and the profile closes on itself round the loop.
struct TrackHill {
  float height;
  int waves;
  float phase;
};

struct TrackLayout {
  std::string name;
  std::vector<TrackCorner> corners;  // in driving order; the loop closes back to the first
  float width = 14;                  // of the driving surface, between the shoulders
  std::vector<TrackHill> hills;
  engine::Vec2 finishNear{0, 0};  // the finish line crosses the road nearest this point
  std::array<float, 5> routes{};  // metres from each of the five spawn points to the finish
};

struct TrackSample {
  engine::Vec3 at;   // the centre of the road surface
  engine::Vec3 dir;  // unit, horizontal
  float s;           // arc length (of the plan view)
};

struct Mesh {
  std::vector<engine::Vec3> vertices;
  std::vector<std::uint32_t> indices;
  int triangles() const { return static_cast<int>(indices.size() / 3); }
};

class Track {
 public:
  static constexpr float kSurface = 0.05f;  // road surface above the ground where the road is flat
  static constexpr float kShoulder = 0.8f;  // paved strip between the lane edge and the wall
  static constexpr float kWallHeight = 1.4f;
  static constexpr float kWallThickness = 0.6f;

  explicit Track(TrackLayout layout);

  const TrackLayout& layout() const { return layout_; }
  const std::string& name() const { return layout_.name; }
  float length() const { return length_; }
  float width() const { return layout_.width; }
  float halfWidth() const { return layout_.width * 0.5f; }
  float wallOffset() const { return halfWidth() + kShoulder; }  // centre line to the wall's inner face

  float wrap(float s) const;
  engine::Vec3 pointAt(float s) const;      // centre of the road surface
  engine::Vec3 directionAt(float s) const;  // unit, horizontal
  engine::Vec3 leftAt(float s) const;       // unit, horizontal, to the driver's left
  engine::Quat rotationAt(float s) const;   // facing along the route, level
  float heightAt(float s) const;            // of the hill profile (0 on flat tracks)

  const std::vector<TrackSample>& samples() const { return samples_; }
  // Plan-view distance from p to the centre line; optionally the arc length of the nearest point.
  float distanceToCentre(engine::Vec3 p, float* sOut = nullptr) const;

  float finishS() const { return finishS_; }
  float spawnS(int k) const { return wrap(finishS_ - layout_.routes[static_cast<std::size_t>(k)]); }
  // Arc lengths of the waypoints, in race order: the first just past the finish line, the
  // last just before it; spaced closer in corners than on straights.
  const std::vector<float>& waypointS() const { return waypoints_; }
  const std::vector<float>& respawnS() const { return respawns_; }

  const Mesh& roadMesh() const { return road_; }
  const Mesh& barrierMesh() const { return barriers_; }
  // The arc lengths where the road's drawn pieces start (each piece runs to the next).
  const std::vector<float>& visualBreaks() const { return visualBreaks_; }

  engine::Vec2 planMin() const { return min_; }
  engine::Vec2 planMax() const { return max_; }

 private:
  void buildCentreLine();
  void buildMeshes();
  void buildWaypoints();
  int indexAt(float s) const;

  TrackLayout layout_;
  float length_ = 0;
  float finishS_ = 0;
  std::vector<TrackSample> samples_;
  std::vector<float> waypoints_;
  std::vector<float> respawns_;
  std::vector<float> visualBreaks_;
  Mesh road_, barriers_;
  engine::Vec2 min_{0, 0}, max_{0, 0};
};

// The four track layouts (0 city blocks, 1 coast road, 2 desert canyon, 3 pine forest),
// built on first use.
const Track& track(int layout);

}  // namespace content::environments
