#pragma once
// Work handed to the main thread. Any thread may post; the queue runs what was posted on the
// main thread at the start of the next frame (before any component's hooks), in posting order.
// Ad notifications, for one, arrive on the ad services' own thread: game code that reacts to
// them (paying a reward, touching the store or widgets) posts its work here.
//
// Take the queue on the main thread (engine::mainThreadQueue()) and keep the reference for
// the worker's callbacks: the queue lives as long as its world, and the ad services, which
// are the engine's own other threads, stop before it goes.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class MainThreadQueue : public System {
 public:
  // Runs early in the frame, after the ad services have delivered what was due.
  int order() const override { return -1000; }
  void beginFrame() override { drain(); }

  // Callable from any thread.
  void post(std::function<void()> task);
  // Runs every task posted so far, on the calling (main) thread; tasks posted while it runs
  // wait for the next drain. Returns the number of tasks run.
  std::size_t drain();
  std::size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> tasks_;
};

// The current world's queue (main thread only: it may create the queue).
inline MainThreadQueue& mainThreadQueue() { return world().system<MainThreadQueue>(); }

}  // namespace engine
