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
// The checkpoint hooks serve the level framework's checkpoints: Checkpoint_Achieved completes
// one at once, and the Timer routine (case 0) completes it after its delay, first hiding its
// objectives when it has a waypoint.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
struct AudioClip;
}  // namespace engine

namespace game {

class Checkpoint;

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
  void Checkpoint_Achieved(engine::Ref<Checkpoint> checkpoint);
  void Show_Objective_Panel(std::string objective);
  engine::Routine Timer(float time, int mode, engine::Ref<Checkpoint> checkpoint);

  float vehicleLife() const { return _vehicleLife; }
  bool hit() const { return isHit; }

 private:
  float _vehicleLife = 100;
  bool isHit = false;
};

}  // namespace game
