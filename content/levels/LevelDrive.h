#pragma once
// What the scenes of the level framework ("GamePlay" and the tutorial) share, built while the
// scene is built:
// - the course: the coast road as a course (no race), from content/tuning/Levels.h;
// - the camera following the player's car in the chase view, with the listener;
// - the sound player with the click and result sounds;
// - the player's car (LevelRide, from the fifteen player cars; each carries the collision
//   component whose checkpoint routine the checkpoint gates call);
// - the HUD covering the screen: the gas, brake and steering pedals, the camera control, the
//   timer label and the level name, laid out as the race's HUD (content/ui/RideHud.h).
// LevelRide is created before anything that places the car (a level's start point), so the car
// is there when they wake.
#include "content/environments/Track.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace game {
class LevelRide;
}

namespace content::levels {

struct LevelDrive {
  engine::GameObject* hud = nullptr;
  engine::Text* timerText = nullptr;
  engine::Text* levelText = nullptr;
  game::LevelRide* ride = nullptr;
  const environments::Track* course = nullptr;
};

LevelDrive buildLevelDrive(engine::World& w);

// The sounds the levels play.
const engine::AudioClip* clockTickClip();
const engine::AudioClip* levelCompleteClip();
const engine::AudioClip* levelFailedClip();

}  // namespace content::levels
