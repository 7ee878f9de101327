/*
 * Draws from one shared 64-bit Mersenne Twister, built on first use from the machine's random
 * device, so seed restarts the sequence for all callers.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine::random {
namespace {
std::mt19937_64& gen() {
  static std::mt19937_64 g{std::random_device{}()};
  return g;
}
}  // namespace
void seed(std::uint64_t s) { gen().seed(s); }
int range(int lo, int hi) {
  if (hi <= lo) return lo;
  // The distribution includes both ends, so hi - 1 keeps hi out.
  return std::uniform_int_distribution<int>(lo, hi - 1)(gen());
}
float range(float lo, float hi) {
  if (hi <= lo) return lo;
  return std::uniform_real_distribution<float>(lo, hi)(gen());
}
float value() { return range(0.0f, 1.0f); }
}  // namespace engine::random
