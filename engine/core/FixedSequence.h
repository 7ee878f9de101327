#pragma once
// A small fixed random sequence: from the same start, the same numbers every time. For what
// must look scattered but stand the same in every copy and every run (props along a track, the
// jitter of a model's corners, raindrops' places), apart from the game's own random source.
#include <cstdint>

namespace engine {

struct FixedSequence {
  std::uint32_t state;  // the start; any value but 0

  // The next number, 0 inclusive .. 1 exclusive.
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state & 0xffffff) / static_cast<float>(0x1000000);
  }
  float in(float a, float b) { return a + (b - a) * next(); }
};

}  // namespace engine
