#pragma once
// The numbers of the nitrous: how hard and how long a boost pushes the player car, and how
// often a nitrous pickup appears ahead of it. The player car holds them, set by the scene
// (content/tuning/Nitrous.h); a car built without them boosts with no push and spawns no pickups.
namespace game {

// A boost of the player car (`LevelController`).
struct NitrousBoost {
  float force = 0;              // along the world's +Z, applied as a force every physics step
  float gaugeDrainPerStep = 0;  // taken off the gauge's fill every physics step of a boost
  double seconds = 0;           // how long a boost lasts, scaled time
};

// The nitrous object and the pickups of a car (`audios`).
struct NitrousPickups {
  double every = 0;         // seconds between pickups; none when 0
  float ahead = 0;          // how far ahead of the car a pickup appears
  float velocityBoost = 1;  // what `StartNos` multiplies the car's velocity by
  double flameSeconds = 0;  // how long `StartNos` shows the nitrous object
};

}  // namespace game
