#pragma once
// The level framework's twenty levels as the designer tunes them: where each level's ride
// starts on its course, how far along the road each checkpoint lies from that start, and the
// time limit. Distances are metres along the coast road in its driving direction (0 is its
// first corner, the loop is 3611 m long); a route may run past 0 and on round the loop.
//
// Time limits: the slowest car under the computer driver drives the routes in 21 s (the first
// level) to 94 s (the last); the limits give about two and a half times that on the first
// level, falling to about a third more on the last.
// (tests/ride/level_rides_test.cpp drives every level to check the limits hold.)
#include <array>

namespace content::tuning {

inline constexpr int kLevelCount = 20;
inline constexpr int kMaxCheckpoints = 6;
inline constexpr int kLevelCourse = 1;  // the environment the levels are driven on: the coast road

struct LevelRoute {
  float start;                                     // m along the road
  std::array<float, kMaxCheckpoints> checkpoints;  // m from the start, rising; 0 ends the list
  int timeLimit;                                   // whole seconds
};

// By level number.
inline constexpr std::array<LevelRoute, kLevelCount> kLevelRoutes = {{
    {60, {250, 450, 650}, 55},
    {60, {300, 600, 900}, 65},
    {700, {300, 600, 900}, 65},
    {1800, {250, 500, 800}, 65},
    {60, {400, 800, 1200, 1500}, 95},
    {1500, {400, 800, 1200}, 80},
    {2600, {400, 800, 1200, 1500}, 90},
    {100, {500, 1000, 1500, 2000}, 115},
    {1700, {400, 800, 1200, 1600}, 95},
    {2900, {500, 1000, 1500, 2000}, 105},
    {500, {500, 1000, 1500, 2000, 2500}, 130},
    {1400, {500, 1000, 1500, 2000, 2400}, 125},
    {3200, {500, 1000, 1500, 2000, 2500}, 120},
    {0, {600, 1200, 1800, 2400, 2900}, 135},
    {1000, {600, 1200, 1800, 2400, 3000}, 135},
    {2000, {600, 1200, 1800, 2400, 3000}, 130},
    {300, {600, 1200, 1800, 2400, 3000, 3400}, 140},
    {1600, {700, 1400, 2100, 2800, 3400}, 135},
    {2500, {600, 1200, 1800, 2400, 3000, 3500}, 130},
    {100, {600, 1200, 1800, 2400, 3000, 3500}, 125},
}};

constexpr int checkpointCount(const LevelRoute& r) {
  int n = 0;
  while (n < kMaxCheckpoints && r.checkpoints[static_cast<std::size_t>(n)] > 0) ++n;
  return n;
}

// The tutorial's practice drive starts here on the same course.
inline constexpr float kTutorialStart = 60;

}  // namespace content::tuning
