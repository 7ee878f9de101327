// Recordings and replays through the binary, as a player or a test harness uses them: a ride
// recorded and played back to the same state hash at every frame, a scenario run twice to
// the same store, log and hashes, and the files a replay refuses.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/automation/Recording.h"
#include "engine/automation/StateHash.h"
#include "engine/store/KeyValueStore.h"
#include "support/TempDir.h"

namespace {

using engine::automation::Recording;

// The ride that the recording tests and the determinism test share. One test also hands the file
// over as something that is not a replay.
const std::string kRide = std::string(KESTREL_SOURCE_DIR) + "/tests/scenarios/replay/boosted_hit.scn";

// Returns the whole file byte for byte; binary mode keeps line ends as they are, which matters
// when the text is compared or written back. A file that cannot be opened gives an empty string
// and no error.
std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Replaces whatever the path held before. The stream closes at the end of the statement, so a run
// started next reads the full text.
void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The result of one run. code stays -1 when the process did not end normally; the hash lines
// arrive in out, messages and the log in err.
struct Outcome {
  int code = -1;
  std::string out, err;
};

// Runs the game with args (and env, "NAME=VALUE ..."); what it prints on stdout and stderr kept apart.
Outcome kestrel(const testing_support::TempDir& dir, const std::string& args, const std::string& env = "") {
  const std::string out = dir.file("stdout"), err = dir.file("stderr");
  const std::string cmd = env + " " + std::string(KESTREL_BINARY) + " " + args + " > " + out + " 2> " + err;
  const int st = std::system(cmd.c_str());
  Outcome r;
  r.code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  r.out = readFile(out);
  r.err = readFile(err);
  return r;
}

// Counts newline characters, so a last line without one is left out: "a\nb" gives 1.
std::size_t lines(const std::string& s) {
  std::size_t n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

bool holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The recording's text with an event line added among the others at its frame, and its
// checksum made again, as anyone who edits a recording can: the game line is kept, so that
// the text is the recording of whichever build made it.
std::string withEvent(const std::string& text, std::int64_t frame, const std::string& words) {
  std::string body = text.substr(0, text.rfind("checksum "));
  std::size_t at = body.find("\nhashes ") + 1;
  for (std::size_t e = body.find("\nevent "); e != std::string::npos && e < at; e = body.find("\nevent ", e + 1))
    if (std::stoll(body.substr(e + 7)) > frame) {
      at = e + 1;
      break;
    }
  body.insert(at, "event " + std::to_string(frame) + " " + words + "\n");
  engine::automation::Hasher h;
  h.bytes(body.data(), body.size());
  return body + "checksum " + engine::automation::hashHex(h.value()) + "\n";
}

// A scenario of the game's tests with one line put in another's place, in dir.
std::string scenarioWith(const testing_support::TempDir& dir, const std::string& scenario, const std::string& line,
                         const std::string& instead) {
  std::string text = readFile(std::string(KESTREL_SOURCE_DIR) + "/tests/scenarios/" + scenario);
  if (!line.empty()) text.replace(text.find(line), line.size(), instead);
  const std::string path = dir.file("scenario.scn");
  writeFile(path, text);
  return path;
}

// One recording of the ride for the tests that take it apart.
struct RecordedRide : ::testing::Test {
  // Static, because gtest builds a new fixture object for each test while the recording is made
  // once for all of them.
  static inline testing_support::TempDir* dir = nullptr;
  static inline Outcome recorded;
  static std::string file() { return dir->file("ride.kreplay"); }
  // Runs once before the first test, as the ride is long. The outcome is not checked here, so each
  // test begins with an ASSERT on recorded.code and stops there if the recording failed.
  static void SetUpTestSuite() {
    dir = new testing_support::TempDir;
    // No --seed: the recording keeps the one the game took (headless, a fixed one).
    recorded = kestrel(*dir, "--headless --store :memory: --hash-every 1 --record " + file() + " --script " + kRide);
  }
  static void TearDownTestSuite() {
    delete dir;
    dir = nullptr;
  }
  // Reads the file anew on each call, so a test may change its copy without touching what the
  // others see. A failed read is reported, but the caller still gets a Recording back.
  Recording load() {
    Recording r;
    std::string why;
    EXPECT_TRUE(engine::automation::loadRecording(file(), r, why)) << why;
    return r;
  }
};

TEST_F(RecordedRide, ReplaysToTheSameStateHashAtEveryFrame) {
  ASSERT_EQ(recorded.code, 0) << recorded.err;
  // At 60 frames a second, 6000 lines are 100 seconds of play. The lower bound also keeps two
  // short or empty outputs from passing as equal below.
  EXPECT_GT(lines(recorded.out), 6000u) << "a hash line for every frame of the ride";
  EXPECT_TRUE(holds(recorded.out, "hash 1 ")) << recorded.out.substr(0, 200);
  // Neither store, seed nor script is given: the replay has to take all it needs from the
  // recording.
  const Outcome replayed = kestrel(*dir, "--headless --hash-every 1 --replay " + file());
  EXPECT_EQ(replayed.code, 0) << replayed.err;
  // Comparing the whole text covers each frame at once: one different hash, or one line more or
  // less, fails it.
  EXPECT_EQ(replayed.out, recorded.out) << "the same hash after every frame";
  EXPECT_TRUE(holds(replayed.err, "frames replayed, each the same as recorded")) << replayed.err;
}

TEST_F(RecordedRide, HoldsWhatThePlayerDidAndNeedsNoScenario) {
  ASSERT_EQ(recorded.code, 0) << recorded.err;
  const Recording r = load();
  // True when some event has exactly these words, no more and no fewer; its frame is not looked
  // at.
  auto has = [&r](std::vector<std::string> words) {
    for (const auto& e : r.events)
      if (e.words == words) return true;
    return false;
  };
  EXPECT_TRUE(has({"key", "down", "up"}));
  EXPECT_TRUE(has({"key", "down", "right"}));
  EXPECT_TRUE(has({"pointer", "button", "0", "down"}));
  EXPECT_TRUE(has({"command", "autopilot", "on"}));
  EXPECT_TRUE(has({"command", "click", "Passed_DoubleReward"}));
  EXPECT_TRUE(has({"load", "2"})) << "Scene_Gameplay, by its build index";
  // The third word is where the control sits in the scene, so it is searched for the button's name
  // instead of compared whole. Checking for four words first keeps the indexes in range.
  bool nitrous = false;  // pressed through the pointer: by the control's place in the scene
  for (const auto& e : r.events)
    nitrous = nitrous || (e.words.size() == 4 && e.words[1] == "press" && holds(e.words[2], "NosButton"));
  EXPECT_TRUE(nitrous);
  // The script's expect lines check the game and are no part of the play, so they must not be
  // recorded. words[1] is read only for a "command" event.
  for (const auto& e : r.events) EXPECT_FALSE(e.words[0] == "command" && holds(e.words[1], "expect")) << e.words[1];
  // Compared exactly on purpose: 1/60 has no finite decimal form, so the file must keep enough
  // digits to give back the very same double. A rounded step would drift away from the recorded
  // hashes.
  EXPECT_EQ(r.dt, 1.0 / 60.0);
  EXPECT_EQ(r.seed, 1u) << "headless, the random source starts from seed 1 unless --seed says otherwise";
  EXPECT_EQ(r.clock, "2025-06-02 12:00:00") << "headless, the clock starts at a fixed time";
  // Played back from another folder, with no scenario and no store file.
  const Outcome replayed = kestrel(*dir, "--headless --replay " + file());
  EXPECT_EQ(replayed.code, 0) << replayed.err;
}

// Changes one thing in a good recording and leaves its hashes alone, so the replay must notice the
// difference and name the first frame where it shows.
TEST_F(RecordedRide, AReplayThatPartsFromItsRecordingNamesTheFirstFrameThatDiffers) {
  ASSERT_EQ(recorded.code, 0) << recorded.err;
  struct Case {
    const char* what;
    // Edits the recording in place. A value of zero or less means there was nothing to change, and
    // the ASSERT_GT below fails on it.
    std::function<std::int64_t(Recording&)> change;  // returns the first frame that must differ
  };
  const Case cases[] = {
      {"a coin more in the starting store",
       [](Recording& r) {
         // The extra coin is there before play begins, so the very first frame already differs.
         r.store.push_back({"Coins", false, 1, ""});
         return std::int64_t(1);
       }},
      {"the nitrous press left out",
       [](Recording& r) {
         for (auto it = r.events.begin(); it != r.events.end(); ++it)
           if (it->words.size() == 4 && it->words[1] == "press" && holds(it->words[2], "NosButton")) {
             // The frame is copied before the erase, which makes the iterator invalid; the
             // function then returns without stepping it again.
             const std::int64_t f = it->frame;
             r.events.erase(it);
             // The effect shows one frame after the number the event carries: leaving out a press
             // marked 120 must first be seen at frame 121.
             return f + 1;
           }
         return std::int64_t(-1);
       }},
  };
  for (const Case& c : cases) {
    // Loaded again for each case, so the changes do not add up.
    Recording r = load();
    const std::int64_t frame = c.change(r);
    ASSERT_GT(frame, 0) << c.what;
    const std::string changed = dir->file("changed.kreplay");
    std::string why;
    // Saved by the engine and not patched as text, so the checksum fits the changed content and
    // the replay gets as far as playing it.
    ASSERT_TRUE(engine::automation::saveRecording(changed, r, why)) << why;
    const Outcome o = kestrel(*dir, "--headless --replay " + changed);
    // 1 means played but different; a file refused before play gives 2.
    EXPECT_EQ(o.code, 1) << c.what << ": " << o.err;
    // The words on both sides of the number pin it down: frame 12 cannot be found inside "frame
    // 120 differs".
    EXPECT_TRUE(holds(o.err, ": frame " + std::to_string(frame) + " differs from the recording"))
        << c.what << ": " << o.err;
  }
}

TEST_F(RecordedRide, ADamagedOrForeignFileIsRefused) {
  ASSERT_EQ(recorded.code, 0) << recorded.err;
  const std::string good = readFile(file());
  Recording other = load();
  // The version and build cases go through recordingText, so their checksums fit and it is the
  // version or build that gets refused.
  other.version = "0.9.0";
  Recording otherBuild = load();
  otherBuild.build = "0123456789ab";
  std::string flipped = good;
  // Always changes the middle byte: a '0' becomes '1' and anything else becomes '0'. The length
  // stays the same, so the file counts as damaged and not as cut short.
  flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == '0' ? '1' : '0';
  std::string newer = good;
  // Replaces the first line up to its newline and leaves the rest alone. The message must be about
  // the format, though the text below is still that of format 1.
  newer.replace(0, newer.find('\n'), "kestrel-replay 2");
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"a scenario file", readFile(kRide), "is not a Kestrel replay"},
      {"an empty file", "", "is not a Kestrel replay"},
      {"a byte changed", flipped, "is damaged: its checksum does not match"},
      {"cut short", good.substr(0, good.size() / 2), "is damaged: it is cut short"},
      {"another format", newer, "is a replay of format 2; this game reads format 1"},
      {"another version", engine::automation::recordingText(other), "was recorded by Kestrel 0.9.0"},
      {"another build", engine::automation::recordingText(otherBuild), "(build 0123456789ab); this is Kestrel"},
  };
  for (const Case& c : cases) {
    const std::string path = dir->file("refused.kreplay");
    writeFile(path, c.text);
    const Outcome o = kestrel(*dir, "--headless --replay " + path);
    EXPECT_EQ(o.code, 2) << c.what << ": " << o.err;
    EXPECT_TRUE(holds(o.err, c.message)) << c.what << ": " << o.err;
    EXPECT_TRUE(o.out.empty()) << c.what << ": nothing of it is played";
  }
  // A file that is not there gets a message of its own, apart from one that is there but is no
  // replay.
  const Outcome missing = kestrel(*dir, "--headless --replay " + dir->file("none.kreplay"));
  EXPECT_EQ(missing.code, 2);
  EXPECT_TRUE(holds(missing.err, "cannot read the replay")) << missing.err;
}

// A recording edited and sealed again holds what no player does: a field set (the screenshot's
// size factor, which aborted the game), a link called, screenshots, numbers past their range,
// a scene the game does not have. Each is refused with its reason before the first frame runs,
// wherever in the recording it stands: no hash line is printed, no link opened, no file written.
TEST_F(RecordedRide, AnEditedRecordingIsRefusedWholeBeforeItsFirstFrame) {
  ASSERT_EQ(recorded.code, 0) << recorded.err;
  const std::string good = readFile(file());
  struct Case {
    const char* what;
    const char* event;
    const char* message;
  };
  const Case cases[] = {
      {"a field set", "command set TakingScreenShots.superSize 2000000000", "the command 'set', which no replay runs"},
      {"a link called", "command call MyMenuScript.CallLink \"https://example.com/any\"", "the command 'call'"},
      {"a screenshot's operation", "command call TakingScreenShots.TakeScreenshot", "the command 'call'"},
      {"a screenshot", "command screenshot shot.png", "the command 'screenshot', which no replay runs"},
      {"the screenshot key", "key press keypad-enter", "the developers' screenshot key, which writes a file"},
      {"an object shown", "command activate TakingScreenShots", "the command 'activate'"},
      {"a stored number past 32 bits", "command store-int Coins 99999999999", "a malformed command 'store-int'"},
      {"an endless ad", "command ads duration 1e308", "a malformed command 'ads'"},
      {"a pointer far past the screen", "pointer move 0x1p+1000 0x1p+0", "past its range"},
      {"a frame time shorter than the shortest", "dt 0x1p-20", "a frame time outside 0.0001 to 1 seconds"},
      {"a screen two billion pixels wide", "screen 2000000000 720", "a screen size outside 1 to 65536"},
      {"a scene the game does not have", "load 999", "a load of scene 999, which this game does not have"},
  };
  testing_support::TempDir pictures;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir->file("edited.kreplay");
    writeFile(path, withEvent(good, 300, c.event));
    const Outcome o = kestrel(*dir, "--headless --log --hash-every 1 --replay " + path,
                              "XDG_PICTURES_DIR=" + pictures.path().string());
    EXPECT_EQ(o.code, 2) << o.err;
    EXPECT_TRUE(holds(o.err, "is refused: ")) << o.err;
    EXPECT_TRUE(holds(o.err, c.message)) << o.err;
    EXPECT_EQ(o.out, "") << "no frame of it runs";
    EXPECT_FALSE(holds(o.err, "open link:")) << o.err;
    EXPECT_TRUE(std::filesystem::is_empty(pictures.path())) << "no screenshot is written";
  }
}

// Recorded in the window (drawn every frame, its events read at every frame's end, its screen
// size the window's) and replayed headless: the window changes nothing in the game.
TEST(Replay, ARecordingMadeInTheWindowReplaysHeadless) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run to open a window in";
  testing_support::TempDir dir;
  const std::string file = dir.file("window.kreplay");
  const std::string clicks = std::string(KESTREL_SOURCE_DIR) + "/tests/scenarios/replay/named_player_clicks.scn";
  // kestrel() runs the game directly; the window needs a display of its own.
  const Outcome windowed = [&] {
    const std::string out = dir.file("stdout"), err = dir.file("stderr");
    // The system's GL driver keeps a few allocations to the end of the process: under the
    // sanitizers the windowed run alone is not checked for leaks.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string env = "ASAN_OPTIONS='" + std::string(asan ? asan : "") + ":detect_leaks=0' ";
    const std::string cmd = env + "xvfb-run -a " + std::string(KESTREL_BINARY) +
                            " --store :memory: --hash-every 1 --record " + file + " --script " + clicks + " > " + out +
                            " 2> " + err;
    const int st = std::system(cmd.c_str());
    return Outcome{WIFEXITED(st) ? WEXITSTATUS(st) : -1, readFile(out), readFile(err)};
  }();
  ASSERT_EQ(windowed.code, 0) << windowed.err;
  if (holds(windowed.err, "no window could be opened")) GTEST_SKIP() << "no window under xvfb-run: " << windowed.err;
  EXPECT_TRUE(holds(readFile(file), "event 0 ui navigation")) << "the window's gamepad moves through the controls";
  const Outcome replayed = kestrel(dir, "--headless --hash-every 1 --replay " + file);
  EXPECT_EQ(replayed.code, 0) << replayed.err;
  EXPECT_EQ(replayed.out, windowed.out);
  EXPECT_GT(lines(replayed.out), 5u);
}

// The other ways a player plays, each recorded and replayed frame by frame: the gamepad
// through the menu and on the road, the pedals held with the pointer, gas and steering held by
// two fingers, the back key and the window's focus, the window's close. Where a scenario calls
// an operation (which no recording keeps), the recorded one does what a player does instead:
// the pages' BACK controls, the computer driver to the finish.
TEST(Replay, EveryKindOfInputReplaysToTheSameHashes) {
  testing_support::TempDir dir;
  struct Case {
    const char* scenario;
    const char* recorded;     // words the recording must hold
    const char* call = "";    // a line of the scenario ...
    const char* player = "";  // ... and what a player does in its place
  };
  const Case cases[] = {
      {"input/gamepad_menu.scn", " gamepad button ", "call MyMenuScript.Back",
       "click EnvironmentBackButton\nframes 1\nclick ModeBackButton"},
      {"input/gamepad_drives.scn", " gamepad axis "},
      {"input/pedals_held.scn", " ui hold "},
      {"input/back_key_and_focus_pause.scn", " window focus off", "call LevelController.callevent",
       "autopilot on\nwait 100"},
      {"input/window_close_asks.scn", " window close"},
      {"input/touch_gas_and_steering.scn", " ui release "},
  };
  for (const Case& c : cases) {
    const std::string scn = scenarioWith(dir, c.scenario, c.call, c.player);
    const std::string file = dir.file("input.kreplay");
    const Outcome recorded =
        kestrel(dir, "--headless --store :memory: --hash-every 1 --record " + file + " --script " + scn);
    ASSERT_EQ(recorded.code, 0) << c.scenario << ": " << recorded.err;
    EXPECT_TRUE(holds(readFile(file), c.recorded)) << c.scenario;
    const Outcome replayed = kestrel(dir, "--headless --hash-every 1 --replay " + file);
    EXPECT_EQ(replayed.code, 0) << c.scenario << ": " << replayed.err;
    EXPECT_EQ(replayed.out, recorded.out) << c.scenario;
  }
}

// No replay here: the scenario itself is played twice with the same seed, each time on its own
// store file, run0.db and run1.db, so the second run does not start from the first one's progress.
TEST(Determinism, AScenarioRunTwiceGivesTheSameStoreLogAndStateHashes) {
  testing_support::TempDir dir;
  Outcome runs[2];
  for (int i = 0; i < 2; ++i)
    runs[i] = kestrel(dir, "--headless --seed 9 --log --hash-every 1 --store " +
                               dir.file("run" + std::to_string(i) + ".db") + " --script " + kRide);
  ASSERT_EQ(runs[0].code, 0) << runs[0].err;
  ASSERT_EQ(runs[1].code, 0) << runs[1].err;
  EXPECT_GT(lines(runs[0].out), 6000u);
  EXPECT_EQ(runs[0].out, runs[1].out) << "the same state hash after every frame";
  // Shows that the ride got as far as its reward and that the compared log is not empty.
  EXPECT_TRUE(holds(runs[0].err, "Reward Called"));
  // The runs differ in their store path, so a log line that named the store, or the real time,
  // would break this.
  EXPECT_EQ(runs[0].err, runs[1].err) << "the same log, line for line";
  std::vector<engine::StoreEntry> stores[2];
  // Both processes have ended by now. Each opened store lives only to the end of this statement,
  // while its entries stay in the vector.
  for (int i = 0; i < 2; ++i) stores[i] = engine::openStore(dir.file("run" + std::to_string(i) + ".db"))->entries();
  // Keeps two nearly empty stores from passing as the same.
  EXPECT_GT(stores[0].size(), 10u);
  EXPECT_EQ(stores[0], stores[1]) << "the same store, key for key";
}

TEST(ReplayOptions, WhatCannotGoWithThem) {
  testing_support::TempDir dir;
  writeFile(dir.file("x.kreplay"), "");
  const std::string rep = " --replay " + dir.file("x.kreplay");
  struct Case {
    std::string args;
    const char* message;
  };
  const Case cases[] = {
      {"--headless" + rep + " --script " + kRide, "--script cannot go with it"},
      {"--headless" + rep + " --store :memory:", "--store cannot go with it"},
      {"--headless" + rep + " --seed 3", "--seed cannot go with it"},
      {"--headless" + rep + " --dt 0.02", "--dt cannot go with it"},
      {"--headless" + rep + " --record " + dir.file("y.kreplay"), "--record cannot go with it"},
      {"--headless --hash-every 0 --script " + kRide, "--hash-every needs a whole number of frames"},
      {"--headless --hash-every often --script " + kRide, "--hash-every needs a whole number of frames"},
      {"--headless --hash-every ' 5' --script " + kRide, "--hash-every needs a whole number of frames"},
      {"--headless --hash-every +5 --script " + kRide, "--hash-every needs a whole number of frames"},
      {"--headless --hash-every '5 ' --script " + kRide, "--hash-every needs a whole number of frames"},
      {"--headless --record", "--record needs a file"},
      {"--headless --record /nonexistent/folder/r.kreplay --script " + kRide, "--record cannot write"},
      {"--headless --record /dev/null --script " + kRide, "'/dev/null' is no plain file"},
      {"--headless", "--headless needs --script F or --replay F"},
  };
  for (const Case& c : cases) {
    const Outcome o = kestrel(dir, c.args);
    EXPECT_EQ(o.code, 2) << c.args << ": " << o.err;
    EXPECT_TRUE(holds(o.err, c.message)) << c.args << ": " << o.err;
  }
}

// --record writes a new file or over an earlier recording, and nothing else: not the store
// (however it is named), not the files beside it, not the scenario being played, not a text or
// a program. Each refusal is said, exit 2, before anything runs, and the file is as it was.
TEST(RecordOption, WritesANewFileOrOverAnEarlierRecordingOnly) {
  testing_support::TempDir dir;
  const std::string store = dir.file("save.db");
  const std::string play = dir.file("play.scn");
  writeFile(play, "store-int Coins 100\nstore-flush\nframes 2\n");
  writeFile(dir.file("earn.scn"), "store-int Coins 7\nstore-flush\n");
  ASSERT_EQ(kestrel(dir, "--headless --store " + store + " --script " + dir.file("earn.scn")).code, 0);
  writeFile(dir.file("notes.txt"), "what the player wrote down\n");
  std::filesystem::copy_file("/bin/true", dir.file("tool"));
  std::filesystem::create_directory(dir.file("sub"));
  std::filesystem::create_symlink(store, dir.file("link.db"));
  std::filesystem::create_symlink(dir.file("nowhere"), dir.file("dangling"));
  struct Case {
    std::string record;
    std::string protectedFile;  // what must stay as it was
    std::string message;
  };
  const Case cases[] = {
      {store, store, "is '" + store + "', which it would overwrite"},
      {dir.file("link.db"), store, "which it would overwrite"},
      {dir.file("sub") + "/../save.db", store, "which it would overwrite"},
      {store + "-wal", store, "is where '" + store + "-wal' goes"},
      {play, play, "is '" + play + "', which it would overwrite"},
      {dir.file("notes.txt"), dir.file("notes.txt"), "holds something else, which it would overwrite"},
      {dir.file("tool"), dir.file("tool"), "holds something else"},
      {dir.file("dangling"), "", "is a link to nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    const std::string before = c.protectedFile.empty() ? "" : readFile(c.protectedFile);
    const Outcome o = kestrel(dir, "--headless --store " + store + " --record " + c.record + " --script " + play);
    EXPECT_EQ(o.code, 2) << o.err;
    EXPECT_TRUE(holds(o.err, "--record writes a new file or over an earlier recording only")) << o.err;
    EXPECT_TRUE(holds(o.err, c.message)) << o.err;
    if (!c.protectedFile.empty()) {
      EXPECT_EQ(readFile(c.protectedFile), before) << "it is as it was";
    }
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("nowhere")));
  // The store kept its progress, and the next start finds nothing damaged.
  writeFile(dir.file("check.scn"), "expect-int Coins 7\n");
  const Outcome check = kestrel(dir, "--headless --log --store " + store + " --script " + dir.file("check.scn"));
  EXPECT_EQ(check.code, 0) << check.err;
  EXPECT_FALSE(holds(check.err, "damaged")) << check.err;

  // A new file, then over it (an earlier recording) with another session.
  const std::string file = dir.file("ride.kreplay");
  ASSERT_EQ(kestrel(dir, "--headless --store :memory: --seed 3 --record " + file + " --script " + play).code, 0);
  const Outcome again = kestrel(dir, "--headless --store :memory: --seed 4 --record " + file + " --script " + play);
  EXPECT_EQ(again.code, 0) << again.err;
  EXPECT_TRUE(holds(readFile(file), "\nseed 4\n")) << "the earlier recording was replaced";
}

// A scenario line that no replay could play (an operation called, a field set) cannot go into
// a recording: --record says which line, exit 2, before anything of the scenario runs, and no
// file is written. Recorded by hand it would be refused by the replay.
TEST(RecordOption, AScenarioThatCallsOrSetsIsNotRecorded) {
  testing_support::TempDir dir;
  const std::string store = dir.file("save.db");
  struct Case {
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {"call _DataManager.AddCoins 100", ":3: 'call' cannot go into a recording"},
      {"set MyMenuScript.NameField.text \"Ann\"", ":3: 'set' cannot go into a recording"},
      {"activate PlayerSelection", ":3: 'activate' cannot go into a recording"},
      {"contact LevelController enter Coins", ":3: 'contact' cannot go into a recording"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string scn = dir.file("calls.scn");
    writeFile(scn, std::string("store-int Coins 9\nstore-flush\n") + c.line + "\nframes 1\n");
    const std::string file = dir.file("calls.kreplay");
    const Outcome o = kestrel(dir, "--headless --store " + store + " --record " + file + " --script " + scn);
    EXPECT_EQ(o.code, 2) << o.err;
    EXPECT_TRUE(holds(o.err, "--record cannot record this scenario")) << o.err;
    EXPECT_TRUE(holds(o.err, c.message)) << o.err;
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing was written";
    EXPECT_TRUE(engine::openStore(store)->entries().empty()) << "nothing of the scenario ran";
  }
}

// Links the game opens while a replay plays in the window are logged, never opened: the same
// session that clicks PRIVACY, headless and then watched in the window.
TEST(Replay, AReplayInTheWindowOpensNoLink) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run to open a window in";
  testing_support::TempDir dir;
  writeFile(dir.file("privacy.scn"),
            "store-int NameEnable 1\nload 0\nload MyMenu\nframes 1\nclick PrivacyButton\nframes 2\n");
  const std::string file = dir.file("privacy.kreplay");
  const Outcome recorded =
      kestrel(dir, "--headless --log --store :memory: --record " + file + " --script " + dir.file("privacy.scn"));
  ASSERT_EQ(recorded.code, 0) << recorded.err;
  ASSERT_TRUE(holds(recorded.err, "open link: https://kestrel-games.example/privacy")) << recorded.err;
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string env = "ASAN_OPTIONS='" + std::string(asan ? asan : "") + ":detect_leaks=0' xvfb-run -a";
  const Outcome watched = kestrel(dir, "--log --replay " + file, env);
  if (holds(watched.err, "no window could be opened")) GTEST_SKIP() << "no window under xvfb-run: " << watched.err;
  EXPECT_EQ(watched.code, 0) << watched.err;
  EXPECT_TRUE(holds(watched.err, "open link: https://kestrel-games.example/privacy")) << watched.err;
}

}  // namespace
