#pragma once
// The ride's minimap: draws the track's course from its waypoints (the scene's waypoint
// container) into the map widget on the same object, north up, fitted to the widget with a
// margin and the same scale both ways, and a dot for every car in the race (the cars the race
// ranking follows, CarPosition) where it stands, the player's car larger, in its own colour
// and on top. The course is read once it exists (the ride's environment is created with the
// scene) and the dots every frame.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class MiniMap : public engine::Component {
 public:
  engine::Color playerColor{1.0f, 0.72f, 0.15f, 1};
  engine::Color rivalColor{1.0f, 0.35f, 0.35f, 1};
  float playerDot = 16, rivalDot = 11;  // diameters, reference units
  float margin = 0.08f;                 // of the widget, all round

  void update() override;

  // Where a world position lies on the map (0..1 across the widget), once the course is known.
  engine::Vec2 mapPoint(engine::Vec3 world) const;
  bool hasCourse() const { return scale_ > 0; }

 private:
  void readCourse();
  engine::Vec2 origin_{0, 0};  // the world x, z at the map's (0, 0)
  float scale_ = 0;            // map units per metre
};

}  // namespace game
