// A soak: a hundred rides in one process, as a long session of one player: the menu and its
// ride setup (every mode, environment and weather in turn), the garage now and then, the ride
// driven by the computer driver to its result, and the result screen's way on (next level,
// restart or the menu), so that every scene is built and torn down again and again. Under
// AddressSanitizer it must end without a report (and LeakSanitizer's check at exit); in the
// normal build the memory in use must stay flat once the first rides have warmed the caches.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "content/Scenes.h"
#include "engine/automation/Scenario.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "game/game_state/StoredRanges.h"
#include "game/game_state/_EventManager.h"
#include "support/RideOutcomes.h"

namespace {

constexpr int kRides = 100;
constexpr int kWarmUpRides = 10;
constexpr int kRideFrameLimit = 60 * 240;  // four minutes of game time: every ride ends well before

// Resident memory in bytes.
long residentBytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
// Under the sanitizers (many times slower) a ride is driven for a stretch after "Go" and then
// reaches its finish as the physics would report it, so a hundred rides fit the test's time;
// the normal build drives every ride to its own end.
constexpr int kSanitizedDriveFrames = 60 * 4;

struct Soak : ::testing::Test {
  engine::World w;
  testing_support::RideOutcomes outcomes{w, "soak"};

  void SetUp() override {
    engine::log::setErrorsToStderr(false);
    w.setStore(game::keys::checked(engine::makeMemoryStore()));
    content::installScenes(w);
  }
  void TearDown() override {
    play("autopilot off\n");
    engine::log::setErrorsToStderr(true);
  }
  int play(const std::string& text) {
    std::ostringstream err;
    engine::automation::RunOptions opts;
    opts.fileName = "soak";
    const int rc = engine::automation::runScenarioText(w, text, opts, err);
    EXPECT_EQ(rc, 0) << err.str() << "\nin:\n" << text;
    return rc;
  }
  // Log lines pile up in the log's history for tests to read; a long session clears it.
  void clearLog() { engine::log::clear(); }
};

TEST_F(Soak, AHundredRidesInOneProcess) {
  static constexpr std::array<const char*, 4> kModes = {"FreeRideButton", "ClassicRaceButton", "DriftModeButton",
                                                        "TimerModeButton"};
  static constexpr std::array<const char*, 4> kWeather = {"SunnyButton", "NightButton", "RainButton", "SnowButton"};
  static constexpr std::array<const char*, 3> kTimes = {"MorningButton", "NoonButton", "EveningButton"};
  static constexpr std::array<const char*, 3> kTraffic = {"NoTrafficButton", "LightTrafficButton",
                                                          "HeavyTrafficButton"};
  static constexpr std::array<const char*, 3> kWaysOn = {"Next_Level", "Restart_Game", "Main_Menu"};

  // A player who has named themselves, finished the tutorial and opened every environment.
  w.store().setInt("NameEnable", 1);
  w.store().setInt("TUTORIAL", 1);
  w.store().setInt("LevelsUnlocked", 19);
  ASSERT_EQ(play("load 0\nwait 1\n"), 0);

  long warm = 0, peak = 0;
  std::array<long, 4> frames{};
  int ended = 0;
  for (int ride = 0; ride < kRides; ++ride) {
    SCOPED_TRACE("ride " + std::to_string(ride));
    const std::size_t i = static_cast<std::size_t>(ride);
    std::string setup = "load MyMenu\nframes 2\n";
    if (ride % 10 == 3)
      setup += "click GarageButton\nframes 30\nclick NextButton\nframes 30\nclick GarageCloseButton\nframes 2\n";
    setup += std::string("click RideSetupButton\nclick ") + kModes[i % 4] + "\nclick Environment" +
             std::to_string((i / 4) % 4) + "Button\nclick " + kWeather[(i / 16) % 4] + "\nclick " + kTimes[i % 3] +
             "\nclick " + kTraffic[i % 3] +
             "\nframes 1\nexpect-scene Scene_Gameplay\nautopilot on\nframes 2\nclick ObjectiveOK\n";
    if (play(setup) != 0) break;

    const int before = outcomes.passed + outcomes.failed;
    int f = 0;
    const int limit = kSanitized ? 60 * 6 + kSanitizedDriveFrames : kRideFrameLimit;
    for (; f < limit && outcomes.passed + outcomes.failed == before; ++f) w.step();
    if (kSanitized && outcomes.passed + outcomes.failed == before) {
      play("contact LevelController leave Cam\n");
      for (int g = 0; g < 600 && outcomes.passed + outcomes.failed == before; ++g, ++f) w.step();
    }
    frames[i % 4] += f;
    if (outcomes.passed + outcomes.failed > before) {
      ++ended;
      play("frames 90\n");  // the result panel slides in
    }
    play(std::string("autopilot off\ncall _UIController.") + kWaysOn[i % 3] + "\nframes 5\n");
    clearLog();
    if (ride + 1 == kWarmUpRides) warm = residentBytes();
    if (ride + 1 > kWarmUpRides) peak = std::max(peak, residentBytes());
  }
  std::printf(
      "soak: %d rides, %d ended in a result (%d passed, %d failed); resident %ld MB after %d rides, peak %ld MB "
      "after\n",
      kRides, ended, outcomes.passed, outcomes.failed, warm >> 20, kWarmUpRides, peak >> 20);
  std::printf("soak: frames per mode %ld %ld %ld %ld\n", frames[0], frames[1], frames[2], frames[3]);
  EXPECT_GE(ended, kRides * 3 / 4) << "most rides reach their result";
  if (!kSanitized) {
    // Flat: a ride that kept even 200 kB would add 18 MB over the rides after the warm-up.
    EXPECT_LT(peak - warm, 16L << 20) << "memory grew from " << (warm >> 20) << " MB to " << (peak >> 20) << " MB";
  }
}

}  // namespace
