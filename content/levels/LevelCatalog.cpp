/*
 * Turns a level number and a checkpoint number into the words a player reads. The level number,
 * counted from 0, indexes both the title table here and the route table in the tuning data, so the
 * two must stay in the same order. A checkpoint's offset becomes a place on the loop, the place
 * picks a landmark, and the landmark's name goes into the objective. Numbers are raised by one
 * only in the text shown.
 */
#include "content/levels/LevelCatalog.h"

#include <cmath>
#include <cstdio>

#include "content/environments/Environments.h"
#include "content/environments/Track.h"
#include "game/levels/Level.h"

namespace content::levels {
namespace {

using game::eEnvironments;
constexpr auto kPort = eEnvironments::Sea_Port;
constexpr auto kBase = eEnvironments::Military_Base;
constexpr auto kWater = eEnvironments::Water_Only;

// The array's size is fixed by kLevelCount: a surplus row fails to compile, but a forgotten one
// compiles and leaves a null title at the end.
const std::array<LevelInfo, tuning::kLevelCount> kLevels = {{
    {"Harbour Run", kPort},     {"Quay Sprint", kPort},      {"Lighthouse Loop", kWater}, {"Base Patrol", kBase},
    {"Dock Delivery", kPort},   {"Perimeter Check", kBase},  {"Western Shore", kWater},   {"Port Express", kPort},
    {"Convoy Route", kBase},    {"Sunset Coast", kPort},     {"Tide Runner", kWater},     {"Supply Line", kBase},
    {"Harbour Circuit", kPort}, {"Night Watch", kBase},      {"Open Water", kWater},      {"Cargo Rush", kPort},
    {"Long Patrol", kBase},     {"Freight Marathon", kPort}, {"Full Alert", kBase},       {"Grand Coast Tour", kWater},
}};

// The course's stretches, in driving order: where each begins (m along the road).
struct Landmark {
  float from;
  const char* name;
};
// Must stay sorted by `from` and begin at 0, since the lookup takes the last entry that s has
// reached.
const std::array<Landmark, 8> kLandmarks = {{{0, "the beach road"},
                                             {100, "the container quay"},
                                             {700, "the lighthouse point"},
                                             {1100, "the east cliffs"},
                                             {1500, "the palm grove"},
                                             {1900, "the army base"},
                                             {2700, "the west bend"},
                                             {3300, "the fishing huts"}}};

float loopLength() { return environments::track(environments::layoutOf(tuning::kLevelCourse)).length(); }

}  // namespace

const std::array<LevelInfo, tuning::kLevelCount>& catalog() { return kLevels; }

std::string levelName(int level) { return "Level " + std::to_string(level + 1); }

const char* landmarkAt(float s) {
  float len = loopLength();
  // The first fmod may leave a negative remainder; adding the length and wrapping again brings it
  // into the loop, so -50 becomes 50 m short of the full length.
  s = std::fmod(std::fmod(s, len) + len, len);
  const char* name = kLandmarks.front().name;
  // Runs on past earlier matches so the furthest one wins: 1200 passes 0, 100, 700 and 1100 and
  // ends as "the east cliffs".
  for (const auto& l : kLandmarks)
    if (s >= l.from) name = l.name;
  return name;
}

// Checkpoints are stored as metres from the level's start, not from the loop's origin. On a loop
// of 3500 m, a start of 3000 and a checkpoint at 900 would give 400. One fmod is enough as long as
// the sum is not negative.
float checkpointAt(int level, int k) {
  const auto& r = tuning::kLevelRoutes[static_cast<std::size_t>(level)];
  float len = loopLength();
  return std::fmod(r.start + r.checkpoints[static_cast<std::size_t>(k)], len);
}

std::string checkpointObjective(int level, int k) {
  const int n = tuning::checkpointCount(tuning::kLevelRoutes[static_cast<std::size_t>(level)]);
  std::string where = landmarkAt(checkpointAt(level, k));
  // The last gate gets its own wording, so with three checkpoints k = 0 and 1 are numbered and k =
  // 2 is not; a level with a single gate shows only this line.
  if (k + 1 == n) return "Last checkpoint: reach the gate at " + where;
  return "Checkpoint " + std::to_string(k + 1) + " of " + std::to_string(n) + ": drive through the gate at " + where;
}

std::string levelNotice(int level) {
  const auto& r = tuning::kLevelRoutes[static_cast<std::size_t>(level)];
  return levelName(level) + ": " + kLevels[static_cast<std::size_t>(level)].title + "\n" +
         std::to_string(tuning::checkpointCount(r)) + " checkpoints in " +
         game::Level::clockText(r.timeLimit / 60, r.timeLimit % 60);
}

std::vector<std::string> tutorialObjectives() {
  return {"Welcome to the missions! Hold the gas pedal (or the up arrow) to drive off.",
          "Steer with the left and right buttons (or the arrow keys) to keep on the road.",
          "Brake before the bends: the brake pedal (or the down arrow) slows you down.",
          "In every level, drive through its checkpoint gates before the clock runs out. Good luck!"};
}

}  // namespace content::levels
