#pragma once
// The level framework's twenty levels as the designer tunes them: where each level's ride
// starts on its course, how far along the road each checkpoint lies from that start, and the
// time limit. Distances are metres along the coast road in its driving direction (0 is its
// first corner, the loop is 3611 m long); a route may run past 0 and on round the loop.
//
// Time limits: the slowest car under the computer driver needs about 6 s plus 1 s per 28 m; the
// first levels give a new player about twice that, the last ones about a third more.
// (tests/content/level_routes_test.cpp drives every level to check the limits hold.)
#include <array>

namespace content::tuning {

inline constexpr int kLevelCount = 20;
inline constexpr int kMaxCheckpoints = 6;
inline constexpr int kLevelCourse = 1;  // the environment the levels are driven on: the coast road

struct LevelRoute {
  float start;                                   // m along the road
  std::array<float, kMaxCheckpoints> checkpoints;  // m from the start, rising; 0 ends the list
  int timeLimit;                                 // whole seconds
};

// By level number.
inline constexpr std::array<LevelRoute, kLevelCount> kLevelRoutes = {{
    {60, {250, 450, 650}, 75},
    {60, {300, 600, 900}, 85},
    {700, {300, 600, 900}, 85},
    {1800, {250, 500, 800}, 80},
    {60, {400, 800, 1200, 1500}, 110},
    {1500, {400, 800, 1200}, 95},
    {2600, {400, 800, 1200, 1500}, 105},
    {100, {500, 1000, 1500, 2000}, 125},
    {1700, {400, 800, 1200, 1600}, 110},
    {2900, {500, 1000, 1500, 2000}, 120},
    {500, {500, 1000, 1500, 2000, 2500}, 145},
    {1400, {500, 1000, 1500, 2000, 2400}, 135},
    {3200, {500, 1000, 1500, 2000, 2500}, 140},
    {0, {600, 1200, 1800, 2400, 2900}, 150},
    {1000, {600, 1200, 1800, 2400, 3000}, 155},
    {2000, {600, 1200, 1800, 2400, 3000}, 150},
    {300, {600, 1200, 1800, 2400, 3000, 3400}, 165},
    {1600, {700, 1400, 2100, 2800, 3400}, 155},
    {2500, {600, 1200, 1800, 2400, 3000, 3500}, 165},
    {100, {600, 1200, 1800, 2400, 3000, 3500}, 160},
}};

constexpr int checkpointCount(const LevelRoute& r) {
  int n = 0;
  while (n < kMaxCheckpoints && r.checkpoints[static_cast<std::size_t>(n)] > 0) ++n;
  return n;
}

// The tutorial's practice drive starts here on the same course.
inline constexpr float kTutorialStart = 60;

}  // namespace content::tuning
