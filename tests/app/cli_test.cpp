// The binary's command line and its scenario exit codes, run as a player or a test harness would.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

struct Outcome {
  int code;
  std::string output;
};

Outcome run(const std::string& args) {
  std::string cmd = std::string(KESTREL_BINARY) + " " + args + " 2>&1";
  Outcome r{-1, {}};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (std::fgets(buf.data(), buf.size(), p)) r.output += buf.data();
  int st = pclose(p);
  r.code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

std::string scenario(const std::string& name, const std::string& text) {
  std::string path = ::testing::TempDir() + name;
  std::ofstream(path) << text;
  return path;
}

TEST(CommandLine, HelpAndUnknownFlags) {
  Outcome h = run("--help");
  EXPECT_EQ(h.code, 0);
  EXPECT_NE(h.output.find("--headless"), std::string::npos);
  Outcome u = run("--frobnicate");
  EXPECT_EQ(u.code, 2);
  EXPECT_NE(u.output.find("unknown option '--frobnicate'"), std::string::npos);
  EXPECT_EQ(run("--headless").code, 2) << "headless needs a script";
  EXPECT_EQ(run("--headless --store :memory: --script /nonexistent/x.scn").code, 2);
  EXPECT_EQ(run("--dt -1 --headless --script x").code, 2);
}

TEST(CommandLine, ScenarioExitCodesNameTheLine) {
  struct Case {
    const char* text;
    int code;
    const char* message;
  };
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
      {"load 0\nload NoSuchScene\n", 1, ":2: scene 'NoSuchScene' is not in the build"},
      {"store-string Name \"O'Brien \\\"x\\\"; DROP TABLE kv;\"\nexpect-string Name \"O'Brien \\\"x\\\"; DROP TABLE "
       "kv;\"\n",
       0, ""},
  };
  int i = 0;
  for (const auto& c : cases) {
    std::string path = scenario("cli_case_" + std::to_string(i++) + ".scn", c.text);
    Outcome r = run("--headless --store :memory: --script " + path);
    EXPECT_EQ(r.code, c.code) << c.text << "\n" << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.text << "\n" << r.output;
  }
}

TEST(CommandLine, MalformedScenarioRunsNothing) {
  std::string store = ::testing::TempDir() + "cli_malformed.db";
  std::remove(store.c_str());
  std::string path = scenario("cli_malformed.scn", "store-int Coins 9\nstore-flush\nbogus\n");
  EXPECT_EQ(run("--headless --store " + store + " --script " + path).code, 2);
  std::string check = scenario("cli_check.scn", "expect-no-key Coins\n");
  EXPECT_EQ(run("--headless --store " + store + " --script " + check).code, 0);
}

TEST(CommandLine, TheStoreFileKeepsProgressBetweenRuns) {
  std::string store = ::testing::TempDir() + "cli_progress.db";
  std::remove(store.c_str());
  std::string w = scenario("cli_write.scn", "store-int Coins 1234\nstore-string PlayerNameString \"Ann\"\n");
  ASSERT_EQ(run("--headless --store " + store + " --script " + w).code, 0);
  std::string r = scenario("cli_read.scn", "expect-int Coins 1234\nexpect-string PlayerNameString Ann\n");
  EXPECT_EQ(run("--headless --store " + store + " --script " + r).code, 0);
}

}  // namespace

namespace {
TEST(CommandLine, ADamagedStoreFileIsMovedAsideAndTheGameStarts) {
  std::string dir = ::testing::TempDir() + "cli_damaged_" + std::to_string(::getpid());
  std::string mk = "mkdir -p " + dir;
  ASSERT_EQ(std::system(mk.c_str()), 0);
  std::string store = dir + "/kestrel.db";
  std::ofstream(store) << "this is not a database, just some text a crash or a person left here\n";
  std::string path =
      scenario("cli_damaged.scn", "load 0\nexpect-scene 0\nexpect-int Coins 0\nstore-int Coins 7\nstore-flush\n");
  Outcome r = run("--headless --store " + store + " --script " + path);
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("damaged"), std::string::npos) << r.output;
  std::string check = scenario("cli_damaged_check.scn", "expect-int Coins 7\n");
  EXPECT_EQ(run("--headless --store " + store + " --script " + check).code, 0) << "the fresh store keeps progress";
  std::string ls = "ls " + dir + " | grep -q 'kestrel.db.damaged-'";
  EXPECT_EQ(std::system(ls.c_str()), 0) << "the damaged file is kept aside";
}
}  // namespace
