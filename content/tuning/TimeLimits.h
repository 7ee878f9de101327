#pragma once
// The time limit of each level, in seconds, by level number; the last entry holds for every
// later level. Every mode sets it, only timer mode counts it down.
#include <vector>

namespace content::tuning {

inline const std::vector<float> kTimeLimits = {
    30,   // 0
    50,   // 1
    80,   // 2
    110,  // 3
    140,  // 4
    170,  // 5
    200,  // 6
    230,  // 7
    260,  // 8
    300,  // 9 and above
};

}  // namespace content::tuning
