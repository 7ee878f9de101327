#pragma once
// The level framework's twenty levels as the players meet them: each level's title and the
// environment pieces it is played among, one row per level (the routes and time limits are in
// content/tuning/Levels.h), the landmarks of the course that the checkpoint objectives name,
// and the tutorial's objectives.
#include <array>
#include <string>
#include <vector>

#include "content/tuning/Levels.h"
#include "game/game_state/Enums.h"

namespace content::levels {

struct LevelInfo {
  const char* title;
  game::eEnvironments pieces;  // which of port, military base and water are shown
};

const std::array<LevelInfo, tuning::kLevelCount>& catalog();

// The level object's name, shown on the HUD: "Level 1" for level number 0.
std::string levelName(int level);
// The objective of checkpoint `k` (0-based) of the level: where its gate stands.
std::string checkpointObjective(int level, int k);
// The level-selection notice for the level: its title, checkpoints and time limit.
std::string levelNotice(int level);
// The name of the course's landmark at `s` metres along the road.
const char* landmarkAt(float s);
// Metres along the road of checkpoint k of the level (wrapped onto the loop).
float checkpointAt(int level, int k);

std::vector<std::string> tutorialObjectives();

}  // namespace content::levels
