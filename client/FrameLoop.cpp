#include "client/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "client/Window.h"
#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"
#include "engine/services/App.h"

namespace client {

void frame(Window& window, engine::World& world, double dt) {
  window.pollInput();
  world.advance(dt);
  window.draw();
  window.playSound();
  window.swap();
}

void play(Window& window, engine::World& world) {
  using Clock = std::chrono::steady_clock;
  world.loadScene(0);
  auto last = Clock::now();
  double dt = world.frameDelta();
  while (!window.closed() && !engine::app::quitRequested()) {
    frame(window, world, dt);
    // The display's refresh paces the frames (the buffer swap waits for it). Where the swap
    // does not wait (no vertical sync), the frames are held to the refresh rate all the same;
    // a target frame rate set by the game slows them further.
    int fps = engine::render::targetFrameRate();
    if (fps <= 0 || fps > window.refreshRate()) fps = window.refreshRate();
    auto due = last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    std::this_thread::sleep_until(due);
    auto now = Clock::now();
    dt = std::clamp(std::chrono::duration<double>(now - last).count(), 1e-4, 0.1);
    last = now;
  }
}

}  // namespace client
