#pragma once
// The light of a ride by the time of day the player chose ("DayTime": 0 morning, 1 noon,
// 2 evening): where the sun stands and its colour, and the day sky's colours. The night sky
// dims the sun to moonlight and shows the stars.
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"

namespace content::environments {

struct Daylight {
  float elevation, azimuth;  // degrees: above the horizon; clockwise from north (+z)
  engine::Color sun;
  float intensity;
  engine::Color zenith, horizon, ambient;
  float clouds;
};

// dayTime 0..2; anything else is noon.
const Daylight& daylight(int dayTime);

// The scene's sun: an object "Directional Light" with its Light, shining as `dayTime` has it.
engine::GameObject& addSun(engine::World& w, int dayTime);
// The colours of the day sky at `dayTime`, and of the night sky, on their materials.
void paintDaySky(engine::Material& sky, int dayTime);
void paintNightSky(engine::Material& sky);

}  // namespace content::environments
