#pragma once
// The ordered waypoints of a track: what computer drivers follow and the race ranking
// measures against. The explicit list when one is set, otherwise the container's children
// in order.
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class WaypointContainer : public Component {
 public:
  std::vector<Ref<GameObject>> waypoints;  // explicit order; empty: the children

  std::vector<GameObject*> waypointObjects() const;
  std::vector<Vec3> positions() const;
  int count() const { return static_cast<int>(waypointObjects().size()); }
};

}  // namespace engine
