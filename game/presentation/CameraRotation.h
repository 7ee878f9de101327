#pragma once
// Orbit-look for a camera (or for a pivot the camera hangs from, which turns the camera around
// what the pivot stands on). While the secondary pointer button (button 1) is held, dragging
// turns the look angles: pointer up looks up, pointer right turns right, speed degrees per
// second per unit of pointer movement. The angles are written every frame after all updates,
// so an angle another component changed is put back. Each of x and y is wrapped once a frame
// (above 360: minus 360, then below -360: plus 360); z is left alone.
//
// Before its first frame it also asks the app for 60 frames a second; nothing else in the game
// sets the frame rate.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class CameraRotation : public engine::Component {
 public:
  static constexpr int kTargetFrameRate = 60;

  engine::Vec3 v3{0, 0, 0};  // the look angles, from the object's local Euler angles at start
  float speed = 100;

  void start() override;
  void lateUpdate() override;

  static float wrapOnce(float degrees);
};

}  // namespace game
