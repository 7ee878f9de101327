#pragma once
// When created, lays a closed 2D edge collider along the screen border of the main camera,
// which must be orthographic: the screen corners at the near clip plane, as world x and y, in
// the order bottom-left, top-left, top-right, bottom-right and bottom-left again. The object's
// edge collider is used, or one is added. Without a main camera, or under a perspective one,
// an error line says so and nothing is made.
#include "engine/core/Object.h"

namespace game {

class ScreenEdgeCollider : public engine::Component {
 public:
  void awake() override;
};

}  // namespace game
