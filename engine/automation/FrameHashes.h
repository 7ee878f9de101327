#pragma once
// Takes the state hash (StateHash.h) at the end of every frame, once every other engine
// service has finished the frame (just before the window draws it), and hands it on: to the
// recorder, to a replay that checks it, and as the line "hash FRAME HEX" that --hash-every N
// prints every N frames, so that two runs can be compared frame by frame.
//
//   auto& hashes = world.system<engine::automation::FrameHashes>();
//   hashes.printEvery(60);                                 // hash 60 ..., hash 120 ...
//   hashes.onFrame.add("mine", [](std::int64_t frame, std::uint64_t h) { ... });
//
// FRAME counts the frames run, the first being 1. A world without this service hashes nothing.
#include <cstdint>
#include <cstdio>

#include "engine/core/Callbacks.h"
#include "engine/core/World.h"

namespace engine::automation {

class FrameHashes : public System {
 public:
  int order() const override { return (1 << 30) - 1; }
  void endFrame() override;

  CallbackList<std::int64_t, std::uint64_t> onFrame;
  // n <= 0: no lines.
  void printEvery(long long n, std::FILE* out = stdout) {
    every_ = n;
    out_ = out;
  }

 private:
  long long every_ = 0;
  std::FILE* out_ = stdout;
};

}  // namespace engine::automation
