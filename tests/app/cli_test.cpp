// The binary's command line and its scenario exit codes, run as a player or a test harness would.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "support/FileBytes.h"
#include "support/RawSql.h"

namespace {

// What one run of the binary left behind: its exit code, or -1 when it could not be started or did
// not exit normally, and everything it printed.
struct Outcome {
  int code;
  std::string output;
};

// The command goes through the shell, so `args` follows shell quoting: a path with spaces or a
// question mark needs its own quotes. Standard error is joined to standard output, which lets the
// tests look for error lines in one text.
Outcome run(const std::string& args) {
  std::string cmd = std::string(KESTREL_BINARY) + " " + args + " 2>&1";
  Outcome r{-1, {}};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (std::fgets(buf.data(), buf.size(), p)) r.output += buf.data();
  // The output is read to its end before pclose waits, so a run that prints more than the pipe
  // holds cannot block for ever.
  int st = pclose(p);
  // A run ended by a signal has no exit code; -1 matches none of the expected codes, so a crash
  // fails the test instead of passing for a refusal.
  r.code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// Writes a scenario into the test folder and returns its path. The name is the whole identity: a
// second call with the same name replaces the earlier text.
std::string scenario(const std::string& name, const std::string& text) {
  std::string path = ::testing::TempDir() + name;
  // The temporary stream closes at the end of this statement, so the text is in the file before a
  // run reads it.
  std::ofstream(path) << text;
  return path;
}

TEST(CommandLine, HelpAndUnknownFlags) {
  Outcome h = run("--help");
  EXPECT_EQ(h.code, 0);
  EXPECT_NE(h.output.find("--headless"), std::string::npos);
  Outcome u = run("--frobnicate");
  // Exit code 2 stands for a command line or scenario that is refused, as against 1 for an
  // expectation that fails while the scenario plays.
  EXPECT_EQ(u.code, 2);
  EXPECT_NE(u.output.find("unknown option '--frobnicate'"), std::string::npos);
  EXPECT_EQ(run("--headless").code, 2) << "headless needs a script";
  EXPECT_EQ(run("--headless --store :memory: --script /nonexistent/x.scn").code, 2);
  EXPECT_EQ(run("--dt -1 --headless --script x").code, 2);
}

// Each case plays a small scenario and names the exit code and a piece of the output. Code 1 is
// for a well-formed line that fails when it is played, such as an unmet expectation or a contact
// with a component that is not there; code 2 is for a line refused on reading.
TEST(CommandLine, ScenarioExitCodesNameTheLine) {
  struct Case {
    const char* text;
    int code;
    const char* message;
  };
  // The number between colons is the line in the file, with blank and comment lines counted: the
  // failing expectation after "load 0", an empty line and a comment is reported as :4:.
  const Case cases[] = {
      {"load 0\nexpect-int Coins 0\n", 0, ""},
      {"load 0 # the opening scene\nexpect _DataManager#0.Coins 0 # a '#' inside a word is not a comment\n", 0, ""},
      {"load 0\n\n# comment\nexpect-int Coins 5\n", 1, ":4: expected \"Coins\" = 5, got 0"},
      {"load 0\nwarp 9\n", 2, ":2: malformed line (unknown command 'warp'"},
      {"load 0\nexpect-int Coins five\n", 2, ":2: malformed"},
      {"frames\n", 2, ":1: malformed"},
      {"store-string Name \"open\n", 2, ":1: malformed line (a quote is not closed"},
      {"call NoSuchType.Op\n", 2, "unknown component type 'NoSuchType'"},
      {"call _DataManager.NoSuchOp\n", 2, "has no operation 'NoSuchOp'"},
      // Every command's arguments are checked when the file is read, a service's too.
      {"load 0\nads A fill maybe\n", 2, ":2: malformed line (ads takes"},
      {"load 0\nautopilot sideways\n", 2, ":2: malformed line ('sideways' is not on or off"},
      {"load 0\nscreenshot\n", 2, ":2: malformed line ('screenshot' takes 1 argument(s), got 0"},
      {"contact NoSuchType enter Player\n", 2, ":1: malformed line (unknown component type 'NoSuchType'"},
      {"contact LevelController enter\n", 2, "'contact' takes 3 argument(s), got 2"},
      {"pointer-at 640\n", 2, "'pointer-at' takes 2 argument(s), got 1"},
      {"pointer-at 640 -1\n", 2, "pointer-at needs X from 0 to 1280 and Y from 0 to 720"},
      {"pointer-button 0 sideways\n", 2, "pointer-button needs 0..2 and down/up"},
      {"contact LevelController enter Player\n", 1, ":1: no component LevelController for a contact"},
      {"load 0\nload NoSuchScene\n", 2,
       ":2: malformed line (scene 'NoSuchScene' is not in the build): load NoSuchScene"},
      {"load 0\nload 999\n", 2, ":2: malformed line (scene '999' is not in the build)"},
      {"store-string Name \"O'Brien \\\"x\\\"; DROP TABLE kv;\"\nexpect-string Name \"O'Brien \\\"x\\\"; DROP TABLE "
       "kv;\"\n",
       0, ""},
  };
  int i = 0;
  for (const auto& c : cases) {
    std::string path = scenario("cli_case_" + std::to_string(i++) + ".scn", c.text);
    // The memory store gives every case an empty start, so no case sees the values of the one
    // before.
    Outcome r = run("--headless --store :memory: --script " + path);
    EXPECT_EQ(r.code, c.code) << c.text << "\n" << r.output;
    // An empty message is found at position 0 of any output, so the passing cases are judged by
    // their exit code alone.
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.text << "\n" << r.output;
  }
}

// Two good lines stand before the bad one, and the second of them flushes. If lines were played as
// they are read, Coins would be in the file by the time the bad line is met; the second run shows
// that the key is absent.
TEST(CommandLine, MalformedScenarioRunsNothing) {
  std::string store = ::testing::TempDir() + "cli_malformed.db";
  // A file left by an earlier test run could already hold Coins and spoil the check.
  std::remove(store.c_str());
  std::string path = scenario("cli_malformed.scn", "store-int Coins 9\nstore-flush\nbogus\n");
  EXPECT_EQ(run("--headless --store " + store + " --script " + path).code, 2);
  std::string check = scenario("cli_check.scn", "expect-no-key Coins\n");
  EXPECT_EQ(run("--headless --store " + store + " --script " + check).code, 0);
}

TEST(CommandLine, TheStoreFileKeepsProgressBetweenRuns) {
  std::string store = ::testing::TempDir() + "cli_progress.db";
  std::remove(store.c_str());
  // There is no store-flush here, so the values reach the second run only if the game saves them
  // when it ends.
  std::string w = scenario("cli_write.scn", "store-int Coins 1234\nstore-string PlayerNameString \"Ann\"\n");
  ASSERT_EQ(run("--headless --store " + store + " --script " + w).code, 0);
  std::string r = scenario("cli_read.scn", "expect-int Coins 1234\nexpect-string PlayerNameString Ann\n");
  EXPECT_EQ(run("--headless --store " + store + " --script " + r).code, 0);
}

}  // namespace

namespace {

// Names of the entries directly in the folder, without their path. They are sorted because
// directory iteration has no fixed order.
std::vector<std::string> namesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& f : std::filesystem::directory_iterator(dir)) names.push_back(f.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A store the game left, then damaged where its integrity check sees it (a page's count of
// free bytes) while its values stay readable: the game plays on a fresh store holding them.
TEST(CommandLine, ADamagedStoreFileIsMovedAsideAndItsValuesKept) {
  // The process id keeps test programs running at the same time out of each other's folder; the
  // removal below clears what a stopped run with the same id may have left.
  const std::string dir = ::testing::TempDir() + "cli_damaged_" + std::to_string(::getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string store = dir + "/kestrel.db";
  const std::string made = scenario("cli_damaged_make.scn",
                                    "store-int Coins 7000\nstore-int Cash 40\nstore-string PlayerNameString \"Ann\"\n");
  ASSERT_EQ(run("--headless --store " + store + " --script " + made).code, 0);
  std::string bytes = testing_support::readFile(store);
  // The byte changed next lies in the second 4096-byte page, so the file must hold at least two
  // pages.
  ASSERT_GE(bytes.size(), 8192u);
  // Page 2 starts at byte 4096, and byte 7 of an SQLite b-tree page's header counts the fragmented
  // free bytes. The cells and their pointers are not touched, which is why the values can still be
  // read.
  bytes[4096 + 7] = static_cast<char>(bytes[4096 + 7] + 5);  // page 2's fragmented bytes, miscounted
  std::ofstream(store, std::ios::binary | std::ios::trunc) << bytes;

  // The expectations show that the rescued values are in use from the start; storing 7001 then
  // gives the fresh file a value the damaged one does not hold.
  const std::string play = scenario("cli_damaged.scn", R"(load 0
expect-scene 0
expect-int Coins 7000
expect-int Cash 40
expect-string PlayerNameString Ann
store-int Coins 7001
store-flush
)");
  Outcome r = run("--headless --store " + store + " --script " + play);
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find(store + " is damaged (integrity check failed"), std::string::npos) << r.output;
  // The three values are Coins, Cash and PlayerNameString, as stored by the first run.
  EXPECT_NE(r.output.find("3 values could still be read, 0 could not"), std::string::npos) << r.output;
  // Reading 7001 and not 7000 proves that this run opened the fresh file with the last save in it.
  const std::string check = scenario("cli_damaged_check.scn", "expect-int Coins 7001\nexpect-int Cash 40\n");
  EXPECT_EQ(run("--headless --store " + store + " --script " + check).code, 0) << "the fresh store keeps progress";
  // The copy's full name is not known beforehand, so it is found by its prefix. Names ending in
  // -wal and -shm are SQLite's companion files and are passed over.
  std::string aside;
  for (const std::string& n : namesIn(dir))
    if (n.starts_with("kestrel.db.damaged-") && !n.ends_with("-wal") && !n.ends_with("-shm")) aside = dir + "/" + n;
  ASSERT_FALSE(aside.empty()) << "the damaged file is kept aside";
  // Compared with the bytes after the damage was done, so even the wrong count must still be
  // there.
  EXPECT_EQ(testing_support::readFile(aside), bytes) << "as it was";
  std::filesystem::remove_all(dir);
}

// --store given something that is not the game's store: the run stops with exit 2 and a line
// before anything plays, and the file is left exactly as it was.
TEST(CommandLine, RefusesAStoreThatIsNotTheGamesAndLeavesItAsItIs) {
  const std::string dir = ::testing::TempDir() + "cli_foreign_" + std::to_string(::getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // A scenario that would store and flush Coins if it were played, so a refusal that came too late
  // could show up as a changed file.
  const std::string play = scenario("cli_foreign.scn", "load 0\nstore-int Coins 5\nstore-flush\n");
  std::ofstream(dir + "/notes.txt") << "Coins=100\nthis is not a database\n";
  std::filesystem::copy_file(play, dir + "/session.scn");
  // The first 64 KiB of the game's own binary serve as a file of binary content that is no
  // database.
  std::ofstream(dir + "/program", std::ios::binary) << testing_support::readFile(KESTREL_BINARY).substr(0, 65536);
  // A sound SQLite database with a foreign table: being readable as a database is not enough to be
  // accepted.
  testing_support::rawSql(dir + "/scores.db",
                          "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores "
                          "VALUES('Ann', 12);");
  // Makes a real store of the game in the same folder. The URI cases that name game.db therefore
  // point at a good store, and what gets them refused is the form of the name.
  ASSERT_EQ(run("--headless --store " + dir + "/game.db --script " + play).code, 0);
  struct Case {
    std::string store;
    // The single quotes around some names below are for the shell, which would otherwise treat the
    // question mark as a wildcard.
    const char* says;
  } cases[] = {
      {dir + "/notes.txt", "is not an SQLite database"},
      {dir + "/session.scn", "is not an SQLite database"},
      {dir + "/program", "is not an SQLite database"},
      {dir + "/scores.db", "it is another program's database"},
      {"file:" + dir + "/game.db", "is a URI, not a file's name"},
      {"'file:" + dir + "/m.db?mode=memory'", "is a URI, not a file's name"},
      {"'file:" + dir + "/game.db?mode=ro'", "is a URI, not a file's name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.store);
    // A snapshot of the folder, from file name to content, taken anew for each case.
    std::map<std::string, std::string> before;
    for (const std::string& n : namesIn(dir)) before[n] = testing_support::readFile(dir + "/" + n);
    Outcome r = run("--headless --store " + c.store + " --script " + play);
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("it is left as it is"), std::string::npos) << r.output;
    std::map<std::string, std::string> after;
    for (const std::string& n : namesIn(dir)) after[n] = testing_support::readFile(dir + "/" + n);
    // The maps compare names as well as bytes, so a journal or a moved copy left beside the file
    // fails the test just as a changed byte does.
    EXPECT_TRUE(after == before) << "no file changed, none moved, none made";
  }
  std::filesystem::remove_all(dir);
}

// Values of neither kind, put into the file by another program, read as the reader's default
// with a line each.
TEST(CommandLine, ValuesOfNeitherKindGiveALineAndTheDefault) {
  const std::string store = ::testing::TempDir() + "cli_odd_values_" + std::to_string(::getpid()) + ".db";
  std::filesystem::remove(store);
  // The first run creates the store with its kv table, which the raw statements below insert into.
  // Cash is a good value beside the odd ones.
  ASSERT_EQ(
      run("--headless --store " + store + " --script " + scenario("cli_odd_make.scn", "store-int Cash 70\n")).code, 0);
  // Coins gets a decimal, MaxNos no value in either column, and PlayerNameString a blob of one
  // byte, which is the size its line reports.
  testing_support::rawSql(store,
                          "INSERT INTO kv VALUES('Coins', 0, 1.5, NULL); INSERT INTO kv VALUES('MaxNos', 0, "
                          "NULL, NULL); INSERT INTO kv VALUES('PlayerNameString', 1, NULL, x'00')");
  // Cash is checked last: the odd values around it must not cost the player a good one.
  const std::string play = scenario("cli_odd_values.scn", R"(load MyMenu
frames 2
expect-log "store: \"Coins\" holds the decimal 1.5 where its number belongs, which the game cannot read; reading 0 instead"
expect-log "store: \"PlayerNameString\" holds a blob of 1 byte where its text belongs, which the game cannot read; reading \"\" instead"
expect-int Cash 70
)");
  Outcome r = run("--headless --log --store " + store + " --script " + play);
  EXPECT_EQ(r.code, 0) << r.output;
  std::filesystem::remove(store);
}

}  // namespace

namespace {

// Arguments the command line refuses before anything starts: an empty store path would be the
// player's own save, a folder is no scenario, a signed seed is no seed.
TEST(CommandLine, RefusesAnEmptyStorePathAFolderAsAScriptAndSignedSeeds) {
  // A scenario that plays without complaint, so in the cases below the refusal comes from the
  // argument under test.
  const std::string ok = scenario("cli_ok.scn", "frames 1\n");
  // One folder name of 600 characters takes the path past what the store can be opened at. The
  // folder is not created, as the length alone is to be refused.
  const std::string longPath = ::testing::TempDir() + std::string(600, 'd') + "/kestrel.db";
  struct Case {
    std::string args;
    const char* says;
  } cases[] = {
      {"--headless --store \"\" --script " + ok, "--store needs a path or :memory:, got an empty path"},
      {"--headless --store " + ::testing::TempDir() + " --script " + ok, "--store needs a file, got the folder"},
      {"--headless --store " + longPath + " --script " + ok, "bytes long; the store can be opened at paths of at most"},
      {"--headless --store :memory: --script " + ::testing::TempDir(),
       "--script needs a scenario file, got the folder"},
      {"--headless --store :memory: --script \"\"", "--script needs a scenario file, got an empty name"},
      {"--headless --store :memory: --seed -1 --script " + ok, "--seed needs a whole number from 0 to"},
      {"--headless --store :memory: --seed +5 --script " + ok, "--seed needs a whole number"},
      {"--headless --store :memory: --seed 18446744073709551616 --script " + ok, "--seed needs a whole number"},
      {"--headless --store :memory: --dt 1e-300 --script " + ok, "--dt needs seconds from 0.0001 to 1"},
      {"--headless --store :memory: --dt nan --script " + ok, "--dt needs seconds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Outcome r = run(c.args);
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
  // The other side of the limits: 18446744073709551615 is the largest 64-bit unsigned number and
  // is accepted, while one more is refused above. Seed 0 and a step of 0.0001, the lowest values
  // named in the messages, are accepted too.
  EXPECT_EQ(run("--headless --store :memory: --seed 18446744073709551615 --script " + ok).code, 0);
  EXPECT_EQ(run("--headless --store :memory: --seed 0 --dt 0.0001 --script " + ok).code, 0);
}

// A scenario or a recording is read up to a bound: a device that never ends, or a file past
// the bound, is refused with a line (exit 2) instead of filling the memory.
TEST(CommandLine, ScenarioAndRecordingFilesAreReadUpToABound) {
  const std::string dir = ::testing::TempDir() + "cli_bound_" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  const std::string bigScenario = dir + "/big.scn", bigReplay = dir + "/big.kreplay";
  std::ofstream(bigScenario) << "# a comment as long as the file\n";
  // Growing the file fills it with zero bytes. 16u << 20 is 16777216, so the file is exactly one
  // byte past the bound.
  std::filesystem::resize_file(bigScenario, (16u << 20) + 1);
  std::ofstream(bigReplay) << "kestrel-replay 1\n";
  // The same for recordings: 64u << 20 is 67108864, plus one byte.
  std::filesystem::resize_file(bigReplay, (64u << 20) + 1);
  struct Case {
    std::string args;
    const char* says;
  } cases[] = {
      {"--headless --store :memory: --script /dev/zero", "scenario '/dev/zero' is larger than 16 MiB"},
      {"--headless --store :memory: --script " + bigScenario, "is larger than 16 MiB"},
      {"--headless --replay /dev/zero", "the replay '/dev/zero' is larger than 64 MiB"},
      {"--headless --replay " + bigReplay, "is larger than 64 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Outcome r = run(c.args);
    // /dev/zero has no end, so getting an exit code at all shows that the reading stopped at the
    // bound.
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
  // Just within the bound, a scenario of comments plays.
  {
    // Truncating drops the oversized content. The inner braces close the stream, and so write out
    // its buffer, before the size is measured below.
    std::ofstream f(bigScenario, std::ios::trunc);
    const std::string line = "# " + std::string(61, '-') + "\n";  // 64 bytes
    // 16777216 / 64 gives 262144 lines, which fill the bound with no byte left over.
    for (std::size_t n = 0; n < (16u << 20) / line.size(); ++n) f << line;
  }
  // A file of exactly 16 MiB is within the bound; together with the refused file one byte longer
  // this pins the limit from both sides.
  ASSERT_EQ(std::filesystem::file_size(bigScenario), 16u << 20);
  EXPECT_EQ(run("--headless --store :memory: --script " + bigScenario).code, 0);
  std::filesystem::remove_all(dir);
}

// Four copies of the game started together on a store that does not exist yet: each either
// plays and keeps what it earned, or says the game is already running and plays nothing.
TEST(CommandLine, CopiesStartedTogetherOnOneStoreLoseNothing) {
  const std::string dir = ::testing::TempDir() + "cli_copies_" + std::to_string(::getpid());
  std::filesystem::remove_all(dir);
  // The save folder does not exist either, so the copies also meet while the folder is being made.
  const std::string store = dir + "/save/kestrel.db";
  // The coins are flushed before the 600 frames, so a copy goes on running for a while after it
  // has saved, which makes an overlap with the others likelier.
  const std::string earn =
      scenario("cli_earn.scn", "load 0\ncall _DataManager.AddCoins 100\nstore-flush\nframes 600\n");
  // popen returns without waiting for the command, so all four copies are started before the first
  // output is read.
  std::vector<FILE*> copies;
  for (int i = 0; i < 4; ++i) {
    const std::string cmd =
        std::string(KESTREL_BINARY) + " --headless --store " + store + " --script " + earn + " 2>&1";
    copies.push_back(popen(cmd.c_str(), "r"));
    ASSERT_TRUE(copies.back());
  }
  int played = 0, refused = 0;
  for (FILE* p : copies) {
    std::string out;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) out += buf.data();
    const int st = pclose(p);
    const int code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    if (code == 0) {
      ++played;
    } else {
      EXPECT_EQ(code, 2) << out;
      EXPECT_NE(out.find("the game is already running on this store"), std::string::npos) << out;
      ++refused;
    }
  }
  // How many copies play depends on timing: one that starts after another has ended may play as
  // well. At least one must get the store.
  EXPECT_GE(played, 1);
  EXPECT_EQ(played + refused, 4);
  // Each copy that played added 100, so with three of them the store must hold 300; a save that
  // overwrote another's would leave less.
  const std::string check = scenario("cli_copies_check.scn", "expect-int Coins " + std::to_string(100 * played) + "\n");
  Outcome r = run("--headless --store " + store + " --script " + check);
  EXPECT_EQ(r.code, 0) << "every copy that played kept its coins: " << r.output;

  // While one copy runs, another is told so and plays nothing.
  {
    // Here the test process itself holds the store open, which makes the refusal certain instead
    // of a matter of timing. The store is let go at the closing brace, before the folder is
    // removed.
    engine::OpenedStore running = engine::openStoreAt(store);
    ASSERT_EQ(running.state, engine::StoreState::Saving);
    Outcome second = run("--headless --store " + store + " --script " + earn);
    EXPECT_EQ(second.code, 2);
    EXPECT_NE(second.output.find("kestrel: the game is already running on this store"), std::string::npos)
        << second.output;
    // A copy started for the window is told before it opens one.
    Outcome windowed = run("--store " + store + " --script " + earn);
    EXPECT_EQ(windowed.code, 2);
    EXPECT_NE(windowed.output.find("the game is already running"), std::string::npos) << windowed.output;
    // On a machine without a display, a copy that tried the window first would print this line;
    // its absence shows that the store is checked earlier.
    EXPECT_EQ(windowed.output.find("no window could be opened"), std::string::npos) << windowed.output;
    // Read through the store the test holds: neither refused copy has added its 100 coins.
    EXPECT_EQ(running.store->getInt("Coins"), 100 * played);
  }
  std::filesystem::remove_all(dir);
}

// A store whose values the game cannot use (a length of two billion owned cars, a car number,
// upgrade levels and balances out of range, text where numbers belong) still plays through the
// menu, the garage and a ride, with an error line for each, and keeps the player's progress.
TEST(CommandLine, BadStoredValuesGiveErrorLinesAndThePlayersProgressStays) {
  const std::string store = ::testing::TempDir() + "cli_bad_values_" + std::to_string(::getpid()) + ".db";
  std::filesystem::remove(store);
  const std::string bad = scenario("cli_bad_values.scn", R"(store-int Coins 5000
store-int Cash 70
store-int Owned#count 2147483647
store-int Owned#0 1
store-int Owned#3 1
store-int CurrentCarNo 99
store-int Acc -5
store-int CurrentNos -3
store-int MaxNos 77
store-int topspeed0 2000000000
store-string LevelsUnlocked "many"
store-int TUTORIAL 7
store-flush
)");
  // Storing such values is no error, so this run must succeed; the complaints belong to the run
  // that reads them.
  ASSERT_EQ(run("--headless --store " + store + " --script " + bad).code, 0);
  // Cars 0 and 3 were stored as owned and must stay so, while car 1 has no entry and must not
  // become owned through the false count. The upgrade level is looked for after the ride's scene
  // has loaded, and the balances come last, when the earlier steps could have changed them.
  const std::string play = scenario("cli_bad_values_play.scn", R"(load 1
activate PlayerSelection
frames 2
expect PlayerSelection.isBuy[0] true
expect PlayerSelection.isBuy[3] true
expect PlayerSelection.isBuy[1] false
expect-log "says it holds 2147483647 elements, more than the 15 the game has"
expect-log "\"CurrentCarNo\" holds 99"
expect-log "\"Acc\" holds -5"
expect-log "\"LevelsUnlocked\" holds text where the game reads a number"
load Scene_Gameplay
expect-log "\"topspeed0\" holds 2000000000"
expect-int Coins 5000
expect-int Cash 70
)");
  Outcome r = run("--headless --log --store " + store + " --script " + play);
  EXPECT_EQ(r.code, 0) << r.output;
  std::filesystem::remove(store);
}

}  // namespace

namespace {

// The screenshot key answers in developer mode only, and never replaces a picture: the
// captures go to the folder the environment names ($XDG_PICTURES_DIR/Kestrel), as a player's
// would, here a fresh one.
TEST(CommandLine, TheScreenshotKeySavesOnlyInDeveloperModeAndNeverOverAnEarlierPicture) {
  namespace fs = std::filesystem;
  const fs::path pictures = fs::path(::testing::TempDir()) / ("cli_pictures_" + std::to_string(::getpid()));
  fs::remove_all(pictures);
  const fs::path captures = pictures / "Kestrel";
  // Two presses in one run, each followed by two frames, so that the key is handled and the
  // picture saved before the next step.
  const std::string twoPresses =
      scenario("cli_screenshot_key.scn",
               "load 0\nload MyMenu\nkey-press keypad-enter\nframes 2\nkey-press keypad-enter\nframes 2\n");
  const char* before = std::getenv("XDG_PICTURES_DIR");
  // Copied because setenv may make the pointer from getenv invalid. From here on `before` only
  // tells whether the variable was set.
  const std::string kept = before ? before : "";
  ::setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);  // the game run below inherits it
  auto files = [&] {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a folder that does not exist gives an empty list instead of an
    // exception; the first check below relies on this.
    for (const auto& e : fs::directory_iterator(captures, ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  auto bytesOf = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };

  // The same presses without --developer. This run comes first, while the captures folder does not
  // exist yet.
  Outcome player = run("--headless --store :memory: --log --script " + twoPresses);
  EXPECT_EQ(player.code, 0) << player.output;
  EXPECT_EQ(files(), std::vector<std::string>{}) << "without developer mode the key saves nothing";

  // A picture of an earlier run under the second name the key would take.
  fs::create_directories(captures);
  std::ofstream(captures / "Screenshot_1.png", std::ios::binary) << "an earlier picture";
  Outcome developer = run("--developer --headless --store :memory: --log --script " + twoPresses);
  EXPECT_EQ(developer.code, 0) << developer.output;
  // The first press takes number 0; the second finds 1 in use and goes on to 2.
  EXPECT_EQ(files(), (std::vector<std::string>{"Screenshot_0.png", "Screenshot_1.png", "Screenshot_2.png"}));
  EXPECT_EQ(bytesOf(captures / "Screenshot_1.png"), "an earlier picture");
  // Searching backwards from position 0 can match only at the start, so this asks whether the file
  // begins with the PNG signature.
  EXPECT_EQ(bytesOf(captures / "Screenshot_2.png").rfind("\x89PNG", 0), 0u);

  // The next run starts counting at 0 again and goes on past every picture already there.
  Outcome again = run("--developer --headless --store :memory: --script " + twoPresses);
  EXPECT_EQ(again.code, 0) << again.output;
  // Numbers 0, 1 and 2 are now in use, so the two presses take 3 and 4.
  EXPECT_EQ(files(), (std::vector<std::string>{"Screenshot_0.png", "Screenshot_1.png", "Screenshot_2.png",
                                               "Screenshot_3.png", "Screenshot_4.png"}));
  EXPECT_EQ(bytesOf(captures / "Screenshot_1.png"), "an earlier picture");

  EXPECT_NE(run("--help").output.find("--developer"), std::string::npos);
  // The environment belongs to the whole test process and is inherited by later runs, so it is put
  // back: a variable that was not set is removed, not left empty.
  if (before)
    ::setenv("XDG_PICTURES_DIR", kept.c_str(), 1);
  else
    ::unsetenv("XDG_PICTURES_DIR");
  fs::remove_all(pictures);
}

}  // namespace
