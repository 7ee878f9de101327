// The frame time of a race in the window: six cars (the player's and five opponents) on each
// environment at 1280 x 720, drawn by the 3D renderer and the interface, against the same
// race without a window (the game alone, nothing drawn).
//
//   WindowFrame/E/W/A one world.step(1/60) of the classic race of level 12 + E (environment E,
//                     opponent set 3: five cars) in a 1280 x 720 window, weather W (0 sunny,
//                     1 rain, 2 night, 3 snow), anti-aliasing setting A (0 off, 1 the
//                     edge-smoothing pass, 2 multisampled, the default), the frame drawn and
//                     its GL work finished
//   HeadlessFrame/E   the same race and frame without a window
//   DrawList/E        building the frame's draw list from the world alone (no GL)
//
// Each race is set up by the game's own scenario commands (through the objective panel and
// the countdown, the computer driving the player's car) and runs 2 s before timing starts.
// Run it under a display, e.g. xvfb-run -a -s "-screen 0 1280x720x24"; without one the
// windowed benchmarks report an error and the others still run.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "client/Renderer3D.h"
#include "client/SceneDrawList.h"
#include "client/Window.h"
#include "content/Scenes.h"
#include "engine/automation/Scenario.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/vehicles/VehicleController.h"

namespace {

constexpr double kFrame = 1.0 / 60;
const char* kWeather[4] = {"SunnyView", "RainView", "NightView", "SnowView"};

std::unique_ptr<client::Window>& window() {
  static std::unique_ptr<client::Window> w = [] {
    std::string why;
    auto win = client::Window::open(1280, 720, "Kestrel frame benchmark", why);
    if (!win) std::cerr << "no window: " << why << "\n";
    return win;
  }();
  return w;
}

// A world in the middle of a race on environment e in weather w.
std::unique_ptr<engine::World> race(int e, int weather) {
  auto world = std::make_unique<engine::World>();
  world->setFrameDelta(kFrame);
  world->setStore(engine::openStore(":memory:"));
  content::installScenes(*world);
  std::ostringstream text;
  text << "ads A fill off\nads B fill off\nload 0\nstore-int SPLASH_VIDEO 1\nstore-int NameEnable 1\nstore-int "
          "ClassicRace 1\n"
       << "store-int " << kWeather[weather] << " 1\nstore-int DayTime 1\n"
       << "store-int CurrentLevelNo " << 12 + e << "\nload Scene_Gameplay\nautopilot on\nclick ObjectiveOK\n"
       << "wait 7\n";
  engine::automation::RunOptions opts;
  opts.fileName = "frame_bench";
  std::ostringstream err;
  if (engine::automation::runScenarioText(*world, text.str(), opts, err) != 0) {
    std::cerr << err.str();
    return nullptr;
  }
  return world;
}

// The player's speed at the end: a race on the move, not cars waiting at the start.
void speedCounter(benchmark::State& state, engine::World& w) {
  if (engine::GameObject* car = w.findWithTag("Player"))
    if (auto* vc = car->getComponent<engine::VehicleController>()) state.counters["speed_kmh"] = vc->currentSpeed;
}

// CPU seconds the whole process has used, every thread (the GL driver's too).
double processSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

void keepRacing(engine::World& w) {
  if (w.time().timeScale != 1) w.setTimeScale(1);  // past a steering hint or the finish
}

void BM_WindowFrame(benchmark::State& state) {
  auto& win = window();
  if (!win) {
    state.SkipWithError("no display for a window");
    return;
  }
  auto world = race(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!world) {
    state.SkipWithError("the race could not be set up");
    return;
  }
  win->attach(*world, false);
  win->readAntiAliasing([a = static_cast<int>(state.range(2))](const engine::World&) { return a; });
  for (int i = 0; i < 30; ++i) world->step(kFrame);
  const double cpu0 = processSeconds();
  for (auto _ : state) {
    world->step(kFrame);           // the window's whole frame: drawn and shown (client/FrameLoop.h)
    client::Renderer3D::finish();  // the frame's GL work done, not only queued
    keepRacing(*world);
  }
  // The work of a frame on every core: what a machine with fewer cores has to fit in a frame.
  state.counters["all_threads_ms"] = (processSeconds() - cpu0) * 1000 / static_cast<double>(state.iterations());
  win->detach();
  speedCounter(state, *world);
}

void BM_HeadlessFrame(benchmark::State& state) {
  auto world = race(static_cast<int>(state.range(0)), 0);
  if (!world) {
    state.SkipWithError("the race could not be set up");
    return;
  }
  for (auto _ : state) {
    world->step(kFrame);
    keepRacing(*world);
  }
  speedCounter(state, *world);
}

void BM_DrawList(benchmark::State& state) {
  auto world = race(static_cast<int>(state.range(0)), 0);
  if (!world) {
    state.SkipWithError("the race could not be set up");
    return;
  }
  std::size_t items = 0;
  for (auto _ : state) {
    client::DrawList list = client::buildDrawList(*world);
    items = list.items.size();
    benchmark::DoNotOptimize(list);
  }
  state.counters["items"] = static_cast<double>(items);
}

}  // namespace

BENCHMARK(BM_WindowFrame)->ArgsProduct({{0, 1, 2, 3}, {0}, {2}})->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_WindowFrame)->ArgsProduct({{0}, {1, 2, 3}, {2}})->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_WindowFrame)->ArgsProduct({{0}, {0}, {0, 1}})->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_HeadlessFrame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_DrawList)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
