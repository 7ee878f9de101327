#pragma once
// Orbit-look for a camera (or for a pivot the camera hangs from, which turns the camera around
// what the pivot stands on). While the secondary pointer button (button 1) is held, dragging
// turns the look angles: pointer up looks up, pointer right turns right, speed degrees per
// second per unit of pointer movement. The angles are written every frame after all updates,
// so an angle another component changed is put back. Each of x and y is wrapped once a frame
// (above 360: minus 360, then below -360: plus 360); z is left alone.
//
// On a touch screen a finger dragging over the open view (down on nothing of the interface:
// no control, panel or dialog) turns it the same way, its movement in screen pixels standing
// for the pointer's: the lowest-numbered such finger leads, and a finger that takes over
// starts from where it is (it does not jump).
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

 private:
  // This frame's drag in screen pixels: the mouse's while its secondary button is held, else a
  // finger's over the view; none: (0, 0).
  engine::Vec2 drag();

  int finger_ = 0;  // the finger that turned the view last frame (0: none)
  engine::Vec2 fingerAt_{0, 0};
};

}  // namespace game
