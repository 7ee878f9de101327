// Kestrel: the game in a window, or --headless playing a scenario for tests.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "client/FrameLoop.h"
#include "client/Window.h"
#include "content/Scenes.h"
#include "engine/automation/FileText.h"
#include "engine/automation/FrameHashes.h"
#include "engine/automation/Ranges.h"
#include "engine/automation/Recorder.h"
#include "engine/automation/RecordingOptions.h"
#include "engine/automation/Replay.h"
#include "engine/automation/Scenario.h"
#include "engine/core/BuildInfo.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/services/App.h"
#include "engine/services/DeveloperMode.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/QuitSave.h"
#include "engine/store/SqliteStore.h"
#include "game/game_state/StoredRanges.h"

namespace {

const char* kUsage =
    "usage: kestrel [options]\n"
    "  kestrel                          the game in a window, saving to the user's data folder\n"
    "  kestrel --headless --script F    plays scenario F without a window; exit 0 when every expectation holds\n"
    "  kestrel --script F               plays scenario F in the window\n"
    "  kestrel [--headless] --replay R  plays recording R back, headless or in the window\n"
    "options:\n"
    "  --store PATH | --store :memory:  the key-value store (default: the user's data folder)\n"
    "  --seed N                         random seed\n"
    "  --dt S                           frame time in seconds (default 1/60)\n"
    "  --log                            print every log line\n"
    "  --developer                      developer mode: keypad Enter saves a screenshot in the capture folder\n"
    "%s"
    "  --version                        the game's version and build\n"
    "  --help                           this text\n"
    "exit codes: 0 ok, 1 a scenario expectation failed, 2 bad command line, malformed scenario, a store that\n"
    "            is not the game's, or the game already running on the same store, 3 the progress could not be\n"
    "            saved (the disk full until the end)\n";

// Where no window can be opened, the game without --headless plays this short demo headless
// and prints what happens.
const char* kDemo = R"(# A short session: the intro, the menu, a ride set up and driven by the computer, the result.
load 0
wait 2
click SkipButton
frames 2
set MyMenuScript.NameField.text "Demo Driver"
click NameOkButton
click RideSetupButton
click ClassicRaceButton
click Environment0Button
click SunnyButton
click NoonButton
click LightTrafficButton
frames 1
expect-scene Scene_Gameplay
autopilot on
wait 1
click ObjectiveOK
# The first ride's steering hint: the right, then the left button lights up in slow motion.
wait 6.5
click RightButton
wait 1.5
click LeftButton
wait 45
expect LevelController.call true
wait 3
)";

// Headless, the local clock starts here (and runs on with the frames) unless a scenario sets
// it, and the random source takes this seed unless --seed gives one, so that a headless run
// never depends on when or how often it is run.
const char* kHeadlessClockStart = "2025-06-02 12:00:00";
constexpr unsigned long long kHeadlessSeed = 1;

int usageError(const std::string& msg) {
  std::fprintf(stderr, "kestrel: %s (see --help)\n", msg.c_str());
  return 2;
}

int alreadyRunning(const std::string& what) {
  std::fprintf(stderr,
               "kestrel: the game is already running on this store (%s); close that copy first, or give another "
               "--store\n",
               what.c_str());
  return 2;
}

// The frame times a scenario and a recording may have (a wait of a second runs at most 10000 frames).
constexpr double kMinDt = engine::automation::kMinFrameTime, kMaxDt = engine::automation::kMaxFrameTime;

// A store path the game can open: not empty (that would be the player's own save), not a
// folder, short enough for SQLite, not a URI, and not a file that is no SQLite database.
bool storePathUsable(const std::string& path, std::string& why) {
  if (path == ":memory:") return true;
  if (path.empty()) return why = "--store needs a path or :memory:, got an empty path", false;
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec))
    return why = "--store needs a file, got the folder '" + path + "'", false;
  const std::string absolute = std::filesystem::absolute(path, ec).lexically_normal().string();
  if (!ec && absolute.size() > engine::SqliteStore::maxPathBytes())
    return why = "--store path is " + std::to_string(absolute.size()) +
                 " bytes long; the store can be opened at paths of at most " +
                 std::to_string(engine::SqliteStore::maxPathBytes()) + " bytes",
           false;
  if (std::string refusal = engine::storeRefusal(path); !refusal.empty())
    return why = "--store needs the game's store: " + refusal + "; it is left as it is", false;
  return true;
}

// --replay: plays the recording from its own start, watched at its own pace in the window
// when there is one (the watcher's input goes nowhere; closing the window stops it).
int replayIn(engine::World& world, client::Window* window, const engine::automation::Recording& r,
             const std::string& name) {
  std::string why;
  if (!engine::automation::prepareReplay(world, r, why)) {
    std::fprintf(stderr, "kestrel: %s: %s\n", name.c_str(), why.c_str());
    return 2;
  }
  engine::automation::ReplayOptions opts;
  opts.name = name;
  if (window) {
    window->spectate(r.screenWidth, r.screenHeight);
    opts.watching = [window] { return !window->closed(); };
    opts.realTime = true;
  }
  return engine::automation::playRecording(world, r, opts, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = false, echoLog = false;
  std::string script, storePath;
  bool storeGiven = false;
  double dt = 1.0 / 60.0;
  bool haveSeed = false, haveDt = false;
  unsigned long long seed = 0;
  engine::automation::RecordingOptions rec;

  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      std::printf(kUsage, engine::automation::kRecordingUsage);
      return 0;
    } else if (a == "--version") {
      std::printf("Kestrel %s (build %s)\n", engine::build::version(), engine::build::id());
      return 0;
    } else if (int taken = engine::automation::takeRecordingOption(argc, argv, i, rec, v); taken != 0) {
      if (taken < 0) return usageError(v);
    } else if (a == "--headless") {
      headless = true;
    } else if (a == "--log") {
      echoLog = true;
    } else if (a == "--developer") {
      engine::app::setDeveloperMode(true);
    } else if (a == "--script") {
      if (!value(script)) return usageError("--script needs a file");
      std::error_code ec;
      if (script.empty() || std::filesystem::is_directory(script, ec))
        return usageError("--script needs a scenario file, got " +
                          (script.empty() ? "an empty name" : "the folder '" + script + "'"));
    } else if (a == "--store") {
      if (!value(storePath)) return usageError("--store needs a path or :memory:");
      if (std::string why; !storePathUsable(storePath, why)) return usageError(why);
      storeGiven = true;
    } else if (a == "--seed") {
      if (!value(v)) return usageError("--seed needs a number");
      // Digits only: strtoull would read "-1" as 2^64 - 1.
      const auto r = std::from_chars(v.data(), v.data() + v.size(), seed);
      if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size())
        return usageError("--seed needs a whole number from 0 to 18446744073709551615, got '" + v + "'");
      haveSeed = true;
    } else if (a == "--dt") {
      if (!value(v)) return usageError("--dt needs seconds");
      const auto r = std::from_chars(v.data(), v.data() + v.size(), dt);
      if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size() || !(dt >= kMinDt) || dt > kMaxDt)
        return usageError("--dt needs seconds from 0.0001 to 1, got '" + v + "'");
      haveDt = true;
    } else {
      return usageError("unknown option '" + a + "'");
    }
  }
  if (headless && script.empty() && rec.replay.empty()) return usageError("--headless needs --script F or --replay F");
  if (std::string why;
      !engine::automation::checkRecordingOptions(rec, !script.empty(), storeGiven, haveSeed, haveDt, why))
    return usageError(why);
  // What a recording never overwrites: the store with the files beside it, and the scenario.
  std::vector<std::string> kept;
  if (const std::string storeFile = storeGiven ? storePath : engine::defaultStorePath(false); storeFile != ":memory:")
    for (const char* beside : {"", "-wal", "-shm", "-journal", ".lock"}) kept.push_back(storeFile + beside);
  if (!script.empty()) kept.push_back(script);
  if (std::string why; !rec.record.empty() && !engine::automation::checkRecordTarget(rec.record, kept, why))
    return usageError(why);
  engine::automation::Recording replay;
  if (!rec.replay.empty()) {
    std::string why;
    if (!engine::automation::loadRecording(rec.replay, replay, why)) {
      std::fprintf(stderr, "kestrel: %s\n", why.c_str());
      return 2;
    }
    storePath = ":memory:";  // the replay's store is the recording's own
    storeGiven = true;
  }

  // A second copy of the game is told so before it opens a window of its own.
  if (!headless) {
    const std::string path = storeGiven ? storePath : engine::defaultStorePath(false);
    if (engine::storeHeldByAnotherCopy(path)) return alreadyRunning(path);
  }

  // The window, unless the run is headless or there is no display to open one on.
  std::unique_ptr<client::Window> window;
  if (!headless) {
    std::string why;
    window = client::Window::open(1280, 720, "Kestrel", why);
    if (!window) {
      std::fprintf(stderr, "kestrel: no window could be opened (%s); %s\n", why.c_str(),
                   !rec.replay.empty() ? "playing the replay headless"
                   : script.empty()    ? "playing the headless demo instead"
                                       : "playing the scenario headless");
      headless = true;
    }
  }

  std::string text;
  std::string fileName = script;
  if (!script.empty()) {
    const engine::automation::FileText read =
        engine::automation::readFileText(script, engine::automation::kMaxScenarioBytes, text);
    if (read == engine::automation::FileText::TooLarge) {
      std::fprintf(stderr, "kestrel: scenario '%s' is larger than %s, more than any scenario holds\n", script.c_str(),
                   engine::automation::sizeText(engine::automation::kMaxScenarioBytes).c_str());
      return 2;
    }
    if (read != engine::automation::FileText::Read) {
      std::fprintf(stderr, "kestrel: cannot read scenario '%s'\n", script.c_str());
      return 2;
    }
  } else if (!window && rec.replay.empty()) {
    text = kDemo;
    fileName = "demo";
    echoLog = true;
    // The demo plays a first session every time: it keeps no progress unless --store says where.
    if (!storeGiven) {
      storePath = ":memory:";
      storeGiven = true;
    }
  }

  const engine::automation::ParseResult parsed = engine::automation::parseScenario(text);
  if (std::string why; !rec.record.empty() && !engine::automation::recordableScenario(parsed, fileName, why)) {
    std::fprintf(stderr, "kestrel: --record cannot record this scenario: %s\n", why.c_str());
    return 2;
  }

  engine::log::setEcho(echoLog);
  if (!window || !rec.replay.empty()) {
    // Without a window there is no browser to show a page in, and a replay opens no page of
    // what it plays: a link the game opens is logged.
    engine::app::setLauncher([](const std::vector<std::string>& argv) {
      std::string line = "open link:";
      for (std::size_t i = 1; i < argv.size(); ++i) line += " " + argv[i];
      engine::log::line(line);
      return true;
    });
  }
  if (!haveSeed && headless) {
    seed = kHeadlessSeed;
    haveSeed = true;
  }
  if (!haveSeed && !rec.record.empty()) {
    std::random_device device;  // a recording keeps the seed it was played with
    seed = (static_cast<unsigned long long>(device()) << 32) | device();
    haveSeed = true;
  }
  if (haveSeed) engine::random::seed(seed);
  if (headless) {
    engine::LocalDateTime start;
    engine::LocalDateTime::parse(kHeadlessClockStart, start);
    engine::clock::set(start);
  }

  engine::OpenedStore opened = engine::openStoreAt(storeGiven ? storePath : engine::defaultStorePath());
  if (opened.state == engine::StoreState::InUse) return alreadyRunning(opened.message);
  if (opened.state == engine::StoreState::Refused) {
    std::fprintf(stderr, "kestrel: %s\n", opened.message.c_str());
    return 2;
  }

  int rc = 0;
  {
    engine::World world;
    world.setFrameDelta(dt);
    // Every read of the store is checked against what the game can hold.
    world.setStore(game::keys::checked(std::move(opened.store)));
    content::installScenes(world);
    if (window) {
      // A scenario given on the command line is the player's own: its screenshots may name a folder.
      window->attach(world, !script.empty());
      window->readAntiAliasing(
          [](const engine::World& w) { return game::keys::get(w.store(), game::keys::kAntiAliasing); });
    }
    if (rec.hashEvery > 0) world.system<engine::automation::FrameHashes>().printEvery(rec.hashEvery);
    engine::automation::Recorder* recorder = nullptr;
    if (!rec.record.empty()) {
      recorder = &world.system<engine::automation::Recorder>();
      recorder->begin(world, seed);
    }
    if (!rec.replay.empty()) {
      rc = replayIn(world, window.get(), replay, rec.replay);
    } else if (window && script.empty()) {
      if (recorder) recorder->sceneRequested(0);  // play() loads the first scene before its first frame
      // The game's frame loop (client/FrameLoop.h).
      client::play(*window, world);
    } else {
      engine::automation::RunOptions opts;
      opts.fileName = fileName;
      opts.echo = echoLog;
      opts.windowed = window != nullptr;
      if (recorder)
        opts.beforeCommand = [recorder](const std::vector<std::string>& args) { recorder->scenarioCommand(args); };
      rc = engine::automation::runScenario(world, parsed, opts, std::cerr);
    }
    // Checked again: the store may have been made where the recording goes since the start.
    if (std::string why; recorder && !(engine::automation::checkRecordTarget(rec.record, kept, why) &&
                                       recorder->finish(rec.record, why))) {
      std::fprintf(stderr, "kestrel: %s\n", why.c_str());
      rc = 2;
    }
    if (window) window->detach();
    // The orderly quit saves durably first. A store that still cannot save (a full disk) is
    // tried a moment longer; what could not be saved is said, and the exit code says it too.
    if (const std::string unsaved = engine::saveAtQuit(world.store()); !unsaved.empty()) {
      std::fprintf(stderr, "kestrel: the progress of this run could not be saved (%s)\n", unsaved.c_str());
      if (rc == 0) rc = 3;
    }
    // Leaving the world: everything is destroyed and the store flushed.
  }
  if (rc == 0 && script.empty() && rec.replay.empty() && !window) std::fprintf(stderr, "demo finished\n");
  return rc;
}
