#pragma once
// On a car with a rigid body: the yaw lock around zones tagged "Fix". Entering one frees the
// car's rotation about every axis (SaveRotation); leaving one freezes its rotation about the
// vertical axis only (FixRotation), so the car can no longer turn until it enters the next.
// The constraints are replaced, not combined: any other freeze on the rigid body is lost at
// the first "Fix" volume.
#include "engine/core/Object.h"

namespace engine {
class RigidBody;
}

namespace game {

class WrongRight : public engine::Component {
 public:
  static inline engine::Ref<WrongRight> instance;  // the first one created

  void awake() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

  void SaveRotation();
  void FixRotation();

 private:
  engine::RigidBody* body() const;
};

}  // namespace game
