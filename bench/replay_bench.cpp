// What recording and replaying cost a frame of a race, beside the frame itself, in one run.
//
//   RideFrame        one World::step(1/60) of the ride on level 16 (five opponents, the player's
//                    car under the computer driver), from a few seconds after "Go", for 25 s
//   RideFrameHashed  the same frame with the state hash taken at its end, as --record,
//                    --replay and --hash-every take it (engine/automation/FrameHashes.h)
//   StateHash        the hash alone, of that ride's state (every object, body and stored key)
//   RecordingText    a recording of 3600 frames (a minute) written out as its file's text
//   RecordingParse   the same text read back, checksum and all
#include <benchmark/benchmark.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "content/Scenes.h"
#include "engine/automation/FrameHashes.h"
#include "engine/automation/Recording.h"
#include "engine/automation/Scenario.h"
#include "engine/automation/StateHash.h"
#include "engine/core/BuildInfo.h"
#include "engine/core/World.h"

namespace {

// 25 s of racing from 8 s after the objective panel's OK: the race is still on when they end.
constexpr int kFrames = 1500;

constexpr const char* kRace = R"(load 0
frames 2
store-int CurrentLevelNo 16
store-int TUTORIAL 1
store-int CurrentCarNo 14
load Scene_Gameplay
autopilot on
click ObjectiveOK
wait 8
)";

struct Ride {
  engine::World w;
  Ride() {
    content::installScenes(w);
    std::ostringstream err;
    if (engine::automation::runScenarioText(w, kRace, {}, err) != 0) throw std::runtime_error(err.str());
  }
  std::size_t objects() const { return w.objects().size(); }
};

void RideFrame(benchmark::State& state) {
  Ride r;
  for (auto _ : state) r.w.step(1.0 / 60);
  state.counters["objects"] = static_cast<double>(r.objects());
}
BENCHMARK(RideFrame)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);

void RideFrameHashed(benchmark::State& state) {
  Ride r;
  std::uint64_t last = 0;
  r.w.system<engine::automation::FrameHashes>().onFrame.add("bench",
                                                            [&last](std::int64_t, std::uint64_t h) { last = h; });
  for (auto _ : state) r.w.step(1.0 / 60);
  benchmark::DoNotOptimize(last);
}
BENCHMARK(RideFrameHashed)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);

void StateHash(benchmark::State& state) {
  Ride r;
  for (auto _ : state) benchmark::DoNotOptimize(engine::automation::stateHash(r.w));
  state.counters["objects"] = static_cast<double>(r.objects());
}
BENCHMARK(StateHash)->Unit(benchmark::kMicrosecond);

engine::automation::Recording minute() {
  engine::automation::Recording r;
  r.version = engine::build::version();
  r.build = engine::build::id();
  r.clock = "2025-06-02 12:00:00";
  for (int f = 0; f < 3600; ++f) {
    r.hashes.push_back(0x9e3779b97f4a7c15ull * static_cast<unsigned>(f + 1));
    if (f % 4 == 0) r.events.push_back({f, {"dt", engine::automation::exactText(1.0 / 60 + f * 1e-7)}});
    if (f % 30 == 0) r.events.push_back({f, {"key", "down", "up"}});
  }
  return r;
}

void RecordingText(benchmark::State& state) {
  const auto r = minute();
  for (auto _ : state) benchmark::DoNotOptimize(engine::automation::recordingText(r));
}
BENCHMARK(RecordingText)->Unit(benchmark::kMillisecond);

void RecordingParse(benchmark::State& state) {
  const std::string text = engine::automation::recordingText(minute());
  for (auto _ : state) {
    engine::automation::Recording back;
    std::string why;
    benchmark::DoNotOptimize(engine::automation::parseRecording(text, "bench", back, why));
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(RecordingParse)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
