#pragma once
// A map widget: a line (a track's course) and dots (the cars on it), both placed in 0..1 of
// the widget's rectangle (0, 0 bottom left). Whoever knows the world fills it every frame; the
// interface draws the line, then the dots in order (the last on top).
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class MapView : public Component {
 public:
  struct Dot {
    Vec2 at{0.5f, 0.5f};
    Color color{1, 1, 1, 1};
    float size = 10;  // diameter, reference units
  };
  std::vector<Vec2> line;
  bool closed = true;  // the line's last point joins its first
  Color lineColor{0.85f, 0.88f, 0.95f, 1};
  float lineWidth = 4;  // reference units
  std::vector<Dot> dots;
};

}  // namespace engine
