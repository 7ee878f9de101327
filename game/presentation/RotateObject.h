#pragma once
// A spinning prop: turns about its own axes by (RotationSpeedX, RotationSpeedY, RotationSpeedZ)
// degrees a second. When it has a renderer that no camera saw in the last drawn frame, it skips
// its turn, so props off screen cost nothing per frame.
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

namespace game {

class RotateObject : public engine::Component {
 public:
  float RotationSpeedX = 0, RotationSpeedY = 0, RotationSpeedZ = 0;
  engine::Ref<engine::GameObject> MyTransform;  // its own object
  engine::Ref<engine::Renderer> Mesh;           // its renderer, if any

  void awake() override;
  void update() override;
};

}  // namespace game
