#pragma once
// The game's one random source. Seeded from the machine unless a seed is given (--seed, tests;
// a headless run takes seed 1 without one, and a recording keeps the seed it was played with).
#include <cstdint>

namespace engine::random {
void seed(std::uint64_t s);
int range(int minInclusive, int maxExclusive);  // an integer in [min, max); min when max <= min
float range(float minInclusive, float maxInclusive);
float value();  // 0..1 inclusive
}  // namespace engine::random
