#pragma once
// Holds a pose-gliding camera on one pose while its object is shown. On the menu's garage page:
// the showroom camera's poses are made for the menu's display car and come one after another
// every few seconds, the camera taking each new pose's rotation at once while its position
// glides there, which swings the view away from the garage's car on show (behind the page's
// side panels) for a second or more; while the garage shows, the camera instead stands on the
// garage's one pose, so every car browsed to stands framed where the one before it stood.
//
// When the object is shown the animator's poses are put aside for `Pose` alone and the camera
// is placed on it at once (no glide in from wherever the menu's cycle had it); when the object
// is hidden the animator's own poses come back, from the first (the menu's close view).
//
//   auto& hold = garagePage.addComponent<game::CameraPoseHold>();
//   hold.animator = &menuCamera.getComponent<game::carAnimator>();
//   hold.Pose = &garagePose;  // its first child marks the pose, as the animator's entries
#include <vector>

#include "engine/core/Object.h"

namespace game {

class carAnimator;

class CameraPoseHold : public engine::Component {
 public:
  engine::Ref<carAnimator> animator;     // the camera's pose animator
  engine::Ref<engine::GameObject> Pose;  // the pose held; its first child marks it

  void onEnable() override;
  void onDisable() override;

 private:
  std::vector<engine::Ref<engine::GameObject>> heldBack_;  // the animator's own poses meanwhile
  bool holding_ = false;
};

}  // namespace game
