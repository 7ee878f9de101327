#pragma once
// On a vehicle tagged "Truck" or "Bus": the vehicle's life. It starts at 100 and each hard
// contact takes 15; when it reaches 0 or less the ride fails (so a vehicle survives six hits,
// 100 85 70 55 40 25 10, and the seventh fails the ride, and every later one again).
// A hit is digested for 4 seconds of scaled time (isHit; CollisionTimer clears it): contacts
// meanwhile do not count, so slow motion lengthens the guard. Contacts with an object tagged
// "Street" (the road, its barriers and the ground) never count, nor does anything on a
// vehicle with another tag, nor a contact the player had no part in (PlayersPart.h): traffic
// touching the gate or another vehicle on its own never fails a ride; the player's car
// running into it does, and so does anything the player's own truck or bus runs into.
//
// The checkpoint hooks serve the level framework's checkpoints, reached through their named
// members (Update_Checkpoint, waypoint_position, Checkpoint_Objectives_GO), so that any
// checkpoint component that registers them works with these hooks.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
struct AudioClip;
}  // namespace engine

namespace game {

class CollisionDetectionManager : public engine::Component {
 public:
  const engine::AudioClip* _collisionSound = nullptr;
  engine::Ref<engine::AudioSource> _audioSource;

  // Tuning (the scene sets them from its table).
  float startLife = 100;
  float damagePerHit = 15;
  double hitGuardSeconds = 4;

  void awake() override;
  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onCollisionEnter(const engine::Collision& c) override;

  void CollisionTimer();
  void Checkpoint_Achieved(engine::Ref<engine::Component> checkpoint);
  void Show_Objective_Panel(std::string objective);
  engine::Routine Timer(float time, int mode, engine::Ref<engine::Component> checkpoint);

  float vehicleLife() const { return _vehicleLife; }
  bool hit() const { return isHit; }

 private:
  float _vehicleLife = 100;
  bool isHit = false;
};

}  // namespace game
