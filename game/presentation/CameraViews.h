#pragma once
// The ride's camera: follows the player's car (the object tagged "Player") in one of several
// views; the HUD's camera button steps to the next view. View 0 is a low bumper view, view 1 a
// high camera that looks down on the car from behind, view 2 the chase camera behind the car
// along its heading. The ride presses the camera button twice as it starts (at 0.55 s and at
// "Go"), so the race begins in the chase view.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class CameraViews : public engine::Component {
 public:
  struct View {
    engine::Vec3 offset;  // in the car's axes: x right, y up, z forward
    engine::Vec3 lookAt;  // the point looked at, in the car's axes
    float follow;         // how fast the camera catches up, per second (0: at once)
  };
  std::vector<View> views = {{{0, 1.1f, 1.2f}, {0, 1.0f, 12.0f}, 0.0f},
                             {{0, 9.0f, -13.0f}, {0, 0.0f, 6.0f}, 4.0f},
                             {{0, 2.6f, -6.5f}, {0, 1.0f, 4.0f}, 6.0f}};
  int current = 0;
  engine::Ref<engine::GameObject> target;

  void NextView();
  void lateUpdate() override;
};

}  // namespace game
