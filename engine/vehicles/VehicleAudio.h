#pragma once
// The sound of a car: its engine note, its tyres, and the one-shots of its nitrous, its hits
// and the pickups it drives through. Put it on the car's root beside the VehicleController;
// the scene gives it three sound sources (usually spatial ones on children of the car):
//
//   engineSource  a looping engine clip: its pitch climbs from idlePitch at a standstill to
//                 topPitch at the car's top speed (a little higher under throttle), its
//                 volume from idleVolume to fullVolume with the throttle
//   tyreSource    a looping squeal, as loud as the car slides sideways (slideStart to
//                 slideFull metres a second) or drags a locked handbrake; stopped when quiet
//   effectSource  one-shots: nitrousClip each time the exhaust flames come on, hitClip for
//                 a collision closing faster than hitSpeed (louder the harder, at most one
//                 each hitGap seconds), pickupClip when the car enters a trigger whose tag is
//                 one of pickupTags
//
// The pitch and volume ease towards their targets, so a gear of noise never jumps.
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class VehicleController;

class VehicleAudio : public Component {
 public:
  Ref<AudioSource> engineSource;
  Ref<AudioSource> tyreSource;
  Ref<AudioSource> effectSource;
  const AudioClip* nitrousClip = nullptr;
  const AudioClip* hitClip = nullptr;
  const AudioClip* pickupClip = nullptr;
  std::vector<std::string> pickupTags;

  float idlePitch = 0.55f;
  float topPitch = 2.1f;
  float throttlePitch = 0.1f;  // added at full throttle
  float idleVolume = 0.35f;
  float fullVolume = 0.8f;
  float slideStart = 1.5f;  // m/s sideways
  float slideFull = 7.0f;
  float hitSpeed = 3.0f;  // m/s closing speed
  float hitGap = 0.15f;   // s
  float easeRate = 6.0f;  // how fast pitch and volume follow (per second)

  // What the engine note and the tyres aim for now.
  float targetPitch() const;
  float targetTyreVolume() const;

  void start() override;
  void lateUpdate() override;
  void onCollisionEnter(const Collision& c) override;
  void onTriggerEnter(Collider& other) override;

 private:
  VehicleController* car() const;
  bool exhaustWas_ = false;
  double lastHit_ = -1e9;
};

}  // namespace engine
