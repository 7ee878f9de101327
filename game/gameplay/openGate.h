#pragma once
// On a trigger volume in front of a gate. The player's car entering it sets the gate moving
// (its mover enabled) for 5 seconds and fills the button picture in quarters, one a second of
// scaled time, stopping at full. Each entry starts its own fill routine and its own
// StopGate 5 s later; the first StopGate to come stops the gate and hides the picture, and a
// later one finds them stopped. The fill is never reset: after a full fill, a later entry
// shows the full picture again.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class MoveAndRotate;
}  // namespace engine

namespace game {

class openGate : public engine::Component {
 public:
  engine::Ref<engine::MoveAndRotate> Gate;
  engine::Ref<engine::Image> buttonFillImage;
  engine::Ref<engine::GameObject> FillImage;

  static constexpr double kOpenSeconds = 5;
  static constexpr double kFillStepSeconds = 1;
  static constexpr float kFillStep = 0.25f;
  static constexpr float kFillGoesOnBelow = 0.9f;

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;

  engine::Routine fill();
  void StopGate();
};

}  // namespace game
