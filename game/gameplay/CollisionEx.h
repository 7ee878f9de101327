#pragma once
// On the player's vehicle, next to its sound source (the level framework takes the player's
// sound source from this object): water volumes it enters have their rigid body made
// kinematic, and Explode blows the vehicle up and fails the ride.
//
// Explode: the explosion effect is shown and played, its sound played once, and then, in a
// routine: under a helicopter controller (the level manager's SelectedController) a copy of
// the camera template is made at the camera spawn point; 0.6 s of scaled time later the
// explosion and the vehicle are hidden and the ride fails. A vehicle blows up once: a second
// Explode, during or after the first, does nothing, so one explosion fails the ride once.
// Without a level manager in the scene the controller counts as not a helicopter.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
class ParticleEffect;
struct AudioClip;
}  // namespace engine

namespace game {

class CollisionEx : public engine::Component {
 public:
  engine::Template cameraTemplate;
  engine::Ref<engine::ParticleEffect> explosion_ps;
  const engine::AudioClip* explosion_sfx = nullptr;
  engine::Ref<engine::AudioSource> audio_source;
  engine::Ref<engine::GameObject> _cameraSpawnPosition;

  static constexpr double kBlastSeconds = 0.6;

  void onCollisionEnter(const engine::Collision& c) override;
  void onTriggerEnter(engine::Collider& other) override;

  void Explode();
  engine::Routine Blast();

  bool exploded() const { return exploded_; }

 private:
  bool exploded_ = false;
};

}  // namespace game
