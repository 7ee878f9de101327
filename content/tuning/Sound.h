#pragma once
// How the game sounds: the cars' engine note and tyres, how far a car is heard, the volume of
// the music and of the interface sounds.
namespace content::tuning {

struct CarSound {
  float idlePitch;          // the engine note's pitch at a standstill (1 = as made, 60 Hz firing)
  float topPitch;           // at the car's top speed
  float throttlePitch;      // added at full throttle
  float idleVolume;         // the engine note off the throttle
  float fullVolume;         // at full throttle
  float slideStart;         // m/s sideways where the tyres start to squeal
  float slideFull;          // m/s sideways where they squeal at full volume
  float hitSpeed;           // m/s closing speed of the softest hit heard
  float playerHeardFrom;    // metres: the player's car is at full volume within this of the camera
  float opponentHeardFrom;  // an opponent's car
};

inline constexpr CarSound kCarSound{.idlePitch = 0.55f,
                                    .topPitch = 2.1f,
                                    .throttlePitch = 0.1f,
                                    .idleVolume = 0.35f,
                                    .fullVolume = 0.8f,
                                    .slideStart = 1.5f,
                                    .slideFull = 7.0f,
                                    .hitSpeed = 3.0f,
                                    .playerHeardFrom = 12,
                                    .opponentHeardFrom = 6};

inline constexpr float kMenuMusicVolume = 0.55f;  // the menu's background tracks
// The ride's sound player: its track, and the countdown and clicks played over it.
inline constexpr float kRideSoundPlayerVolume = 0.65f;
inline constexpr float kJingleVolume = 0.8f;  // the level-complete and fail clips

}  // namespace content::tuning
