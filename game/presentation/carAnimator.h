#pragma once
// The menu's showroom camera: glides between fixed camera poses. Each entry of CarAngles is a
// scene object whose first child marks a pose. Every frame the camera moves toward the current
// pose's position (linear interpolation by frame time x 2.25) and takes its rotation at once.
// The first pose change comes 2 seconds after start, the next ones every 5 seconds (OK).
// After the last pose it goes back to the first, so the index never passes the end.
#include <vector>

#include "engine/core/Object.h"

namespace game {

class carAnimator : public engine::Component {
 public:
  static constexpr double kFirstChange = 2;
  static constexpr double kChangeEvery = 5;
  static constexpr float kGlide = 2.25f;

  std::vector<engine::Ref<engine::GameObject>> CarAngles;
  engine::Ref<engine::GameObject> cam;   // the camera moved
  int i = 0;                             // the current pose
  engine::Ref<engine::GameObject> Temp;  // the current pose's marker

  void start() override;
  void update() override;
  void OK();  // on to the next pose
};

}  // namespace game
