#pragma once
// On the player's car: collects coins, passes the ride at a pass volume, fails it on a
// damaging collision, opens a revive offer in a damage volume and fails the ride when the
// offer runs out, keeps a reset position for the revive, and knocks light objects away.
//
// Contacts:
// - Collision begun: the other object's tag goes to the log. A touched collider tagged
//   "Damage" fails the ride (every time). An other object tagged "Blue" (a cone, a barrel)
//   is knocked away: the rigid body of the touched collider's parent object gets `Forceval`
//   as an impulse along the world axes. When that collider has no parent, or the parent no
//   rigid body, nothing is pushed.
// - Volume entered, checked in this order: "Ball" ("Psition Saved"; ResetPosition takes the
//   volume's position and rotation), "Pass" (Pan hidden, ride passed), "Damage" (the revive
//   offer RevivePannel shown), "Coins" (the coin hidden, "Coins" + coinValue).
//
// The revive offer counts frames, not seconds: while RevivePannel shows and the revive
// button's fill is above 0.1 the fill drops 0.001 a frame (900 frames from full: 15 s at
// 60 frames a second, 30 s at 30). Once it is below 0.1, ManageFillImage fails the ride, once
// (reviveCheck).
//
// OnReviveCalled (the revive control): the panel hides and the ride's car is put at
// ResetPosition with its rotation, almost at rest (0.01 km/h, no spin) with the handbrake
// on. The handbrake holds until the player accelerates (the vehicle controller releases it
// at the first throttle), so a revived car waits for its driver and then drives on.
// The fill is not refilled by a revive: a later offer continues from where this one stopped.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class GameplayScript : public engine::Component {
 public:
  engine::Ref<engine::GameObject> ResetPosition;
  engine::Ref<engine::GameObject> Pan;
  engine::Ref<engine::GameObject> RevivePannel;
  engine::Ref<engine::GameObject> ReviveButton;  // carries the Image whose fill is the time left
  engine::Vec3 Forceval{0, 0, 0};

  static inline const engine::Vec3 kForceval{-20, 20, 5};
  static constexpr float kFillDrainPerFrame = 0.001f;
  static constexpr float kFillFloor = 0.1f;
  static constexpr float kReviveSpeed = 0.01f;  // km/h
  int coinValue = 1;                            // "Coins" per coin

  void start() override;
  void update() override;
  void onCollisionEnter(const engine::Collision& c) override;
  void onTriggerEnter(engine::Collider& other) override;

  void ManageFillImage();
  void OnReviveCalled();

  bool reviveCheck() const { return reviveCheck_; }

 private:
  bool reviveCheck_ = false;
};

}  // namespace game
