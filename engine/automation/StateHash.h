#pragma once
// A fingerprint of the game state, for checking that two runs of the game agree frame by
// frame (a replay against its recording, a scenario against a second run of itself):
//
//   std::uint64_t h = engine::automation::stateHash(world);
//   std::printf("hash %lld %s\n", (long long)world.time().frameCount, hashHex(h).c_str());
//
// It covers the time (frame counter, scaled and unscaled time, the time scale, the physics
// clock), the active scene, every live scene object in creation order (its name, whether it
// is shown, its local position, rotation and scale, and which of its components are enabled),
// every rigid body's world position, rotation, velocity and spin, and every key of the store
// with its value. Numbers go in by their exact bits, so the smallest drift changes the hash.
// Reading the state changes nothing in it.
#include <cstdint>
#include <string>

namespace engine {
class World;
}

namespace engine::automation {

std::uint64_t stateHash(const World& world);

// Sixteen lower-case hex digits.
std::string hashHex(std::uint64_t h);

// The small word-at-a-time hash behind stateHash, also used for the checksums of recordings.
// Words go round four lanes that mix independently (so that a long state hashes at the speed
// of the processor's multipliers, not of one chain of them) and are folded together at the end;
// every word changes the value, and so does its place in the sequence.
class Hasher {
 public:
  void word(std::uint64_t w) {
    std::uint64_t& h = lanes_[n_++ & 3];
    h = (h ^ w) * 0x9e3779b97f4a7c15ull;
    h ^= h >> 29;
  }
  void bytes(const void* data, std::size_t n);
  void text(const std::string& s) {
    word(s.size());
    bytes(s.data(), s.size());
  }
  void real(double d);
  void reals(float a, float b);  // two in one word
  std::uint64_t value() const;

 private:
  std::uint64_t lanes_[4] = {0x6a09e667f3bcc908ull, 0xbb67ae8584caa73bull, 0x3c6ef372fe94f82bull,
                             0xa54ff53a5f1d36f1ull};
  std::uint64_t n_ = 0;
};

}  // namespace engine::automation
