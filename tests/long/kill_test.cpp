// Kill and verify: the game plays a scripted session of real game actions (coins and gems
// earned, cars bought in the garage, a ride driven to its result, flushes) and is killed with
// SIGKILL at a random moment, fifty times. After each kill:
//   - the store file passes SQLite's integrity check;
//   - every value written before a flush that had finished is there, as written;
//   - no balance is lower than it was at the last finished flush, except by the price of a car
//     whose purchase had begun since; the levels unlocked and the cars owned only grow;
//   - the game starts on the file and reads those values back (a run of the real binary).
// While the session runs, the test reads the file beside it (as a backup program would) right
// after each flush has finished, for the values it had then.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "content/cars/CarCatalog.h"
#include "support/TempDir.h"

extern char** environ;

namespace fs = std::filesystem;
using testing_support::TempDir;

namespace {

constexpr int kKills = 50;

// ---- the session ----

struct Session {
  std::vector<std::string> lines;
  std::map<std::size_t, std::pair<std::string, int>> probes;  // line -> key, value
  std::map<std::size_t, int> purchases;                       // line -> the most the purchase may cost
  std::vector<std::size_t> flushes;                           // lines that flush
  std::string text() const {
    std::string t;
    for (const auto& l : lines) t += l + "\n";
    return t;
  }
};

Session makeSession(unsigned seed) {
  Session s;
  std::mt19937 rng(seed);
  auto add = [&](std::string l) { s.lines.push_back(std::move(l)); };
  auto flush = [&] {
    s.flushes.push_back(s.lines.size());
    add("store-flush");
  };
  int mostExpensive = 0;
  for (const auto& c : content::cars::catalog()) mostExpensive = std::max(mostExpensive, c.price);
  add("store-int NameEnable 1");
  add("store-int TUTORIAL 1");
  add("load 0");
  add("wait 1");
  add("load MyMenu");
  add("activate PlayerSelection");
  add("frames 2");
  int probe = 0;
  for (int round = 0; round < 40; ++round) {
    add("call _DataManager.AddCoins " + std::to_string(300 + static_cast<int>(rng() % 400)));
    add("call _DataManager.AddCash " + std::to_string(1 + static_cast<int>(rng() % 5)));
    for (int k = 0; k < 3; ++k) {
      const std::string key = "probe." + std::to_string(probe++);
      const int v = static_cast<int>(rng() % 2000000000);
      s.probes[s.lines.size()] = {key, v};
      add("store-int " + key + " " + std::to_string(v));
    }
    add("frames 3");
    flush();
    if (round % 5 == 4) {  // the next car in the garage, bought when the coins allow
      add("call PlayerSelection.Next");
      s.purchases[s.lines.size()] = mostExpensive;
      add("call PlayerSelection.BuyPlayer");
      add("frames 2");
      flush();
    }
    if (round == 17 || round == 33) {  // a ride to its result, paid, and back to the menu
      add("click RideSetupButton");
      add("click FreeRideButton");
      add("click Environment0Button");
      add("click SunnyButton");
      add("click NoonButton");
      add("click LightTrafficButton");
      add("frames 1");
      add("autopilot on");
      add("frames 2");
      add("click ObjectiveOK");
      add("wait 45");
      add("autopilot off");
      flush();
      add("call _UIController.Main_Menu");
      add("frames 5");
      add("activate PlayerSelection");
      add("frames 2");
    }
  }
  flush();
  return s;
}

// ---- the file, read as another program would ----

struct Snapshot {
  std::map<std::string, long long> ints;
};

std::optional<Snapshot> readFile(const std::string& path, bool readOnly) {
  sqlite3* db = nullptr;
  const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return std::nullopt;
  }
  sqlite3_busy_timeout(db, 2000);
  sqlite3_stmt* st = nullptr;
  Snapshot snap;
  bool ok = sqlite3_prepare_v2(db, "SELECT key, ival FROM kv WHERE kind = 0", -1, &st, nullptr) == SQLITE_OK;
  int rc = SQLITE_ROW;
  while (ok && (rc = sqlite3_step(st)) == SQLITE_ROW)
    snap.ints[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = sqlite3_column_int64(st, 1);
  ok = ok && rc == SQLITE_DONE;
  sqlite3_finalize(st);
  sqlite3_close(db);
  if (!ok) return std::nullopt;
  return snap;
}

std::string integrityCheck(const std::string& path) {
  sqlite3* db = nullptr;
  std::string verdict;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK)
      while (sqlite3_step(st) == SQLITE_ROW) verdict += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
  } else {
    verdict = "cannot open";
  }
  sqlite3_close(db);
  return verdict;
}

long long valueOf(const Snapshot& s, const std::string& key) {
  auto it = s.ints.find(key);
  return it == s.ints.end() ? 0 : it->second;
}

// ---- the game's process ----

struct Game {
  pid_t pid = -1;
  int out = -1;  // its stderr and stdout
  std::string pending;
  std::size_t started = 0;  // scenario lines it has begun ("> LINE" echoed before each)
  bool exited = false;
  int status = 0;

  static Game start(const std::vector<std::string>& args) {
    Game g;
    int fds[2];
    if (pipe(fds) != 0) return g;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 2);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (posix_spawn(&g.pid, argv[0], &fa, nullptr, argv.data(), environ) != 0) g.pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    g.out = fds[0];
    return g;
  }
  // Reads what the game printed, for up to ms; false once the output has ended.
  bool read(int ms) {
    pollfd p{out, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return true;
    char buf[4096];
    const ssize_t n = ::read(out, buf, sizeof buf);
    if (n <= 0) return false;
    pending.append(buf, static_cast<std::size_t>(n));
    for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1))
      if (pending.compare(0, 2, "> ") == 0) ++started;
    return true;
  }
  void kill() {
    if (!exited) ::kill(pid, SIGKILL);
  }
  void wait() {
    while (read(50)) {}
    close(out);
    waitpid(pid, &status, 0);
    exited = true;
  }
};

int runToEnd(const std::vector<std::string>& args, std::string* output = nullptr) {
  Game g = Game::start(args);
  g.wait();
  if (output) *output = g.pending;
  return WIFEXITED(g.status) ? WEXITSTATUS(g.status) : -1;
}

TEST(KillAndVerify, FiftyKillsAtRandomMomentsLoseNothingFlushed) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  // What a kill can lose is the file's business, which no sanitizer changes; the normal build
  // runs this, and the sanitized builds spend their time on the rest.
  GTEST_SKIP() << "run in the normal build";
#endif
  TempDir dir;
  const Session session = makeSession(20241224);
  const std::string script = dir.file("session.scn");
  std::ofstream(script) << session.text();
  const std::string bin = KESTREL_BINARY;

  // One whole session first: it plays to its end, and says how long it takes.
  const auto t0 = std::chrono::steady_clock::now();
  {
    std::string out;
    const std::string store = dir.file("whole.db");
    ASSERT_EQ(runToEnd({bin, "--headless", "--log", "--store", store, "--script", script}, &out), 0) << out;
    const auto whole = readFile(store, false);
    ASSERT_TRUE(whole);
    EXPECT_GT(valueOf(*whole, "Owned#count"), 1) << "the session buys cars";
    EXPECT_GT(valueOf(*whole, "LevelsUnlocked"), 0) << "the session's rides pass";
  }
  const double wholeMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();

  std::mt19937 rng(7);
  int killed = 0, valuesChecked = 0, snapshots = 0;
  for (int round = 0; round < kKills; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round));
    const std::string store = dir.file("kill" + std::to_string(round) + ".db");
    // A random moment: once a random line of the session has begun, after a random delay of up
    // to two milliseconds (so inside that line, the next ones, or a frame's commit).
    const std::size_t killLine = 1 + rng() % (session.lines.size() - 6);
    const auto killDelay = std::chrono::microseconds(rng() % 2000);
    std::optional<std::chrono::steady_clock::time_point> killAt;
    Game g = Game::start({bin, "--headless", "--log", "--store", store, "--script", script});
    ASSERT_GT(g.pid, 0);

    // The values at the last finished flush, read from the file while the game runs.
    std::optional<Snapshot> last;
    std::size_t lastFlush = 0;
    std::size_t flushesDone = 0;
    bool open = true;
    while (open && (!killAt || std::chrono::steady_clock::now() < *killAt)) {
      open = g.read(killAt ? 0 : 1);
      if (!killAt && g.started > killLine) killAt = std::chrono::steady_clock::now() + killDelay;
      std::size_t done = 0;  // flushes finished: a later line has begun
      while (done < session.flushes.size() && g.started > session.flushes[done] + 1) ++done;
      if (done > flushesDone) {
        flushesDone = done;
        if (auto s = readFile(store, true)) {
          last = s;
          lastFlush = session.flushes[done - 1];
          ++snapshots;
        }
      }
    }
    g.kill();
    g.wait();
    if (WIFSIGNALED(g.status) && WTERMSIG(g.status) == SIGKILL) ++killed;
    std::size_t done = 0;
    while (done < session.flushes.size() && g.started > session.flushes[done] + 1) ++done;
    if (done == 0) continue;  // killed before its first flush: nothing was promised yet
    const std::size_t flushedUpTo = session.flushes[done - 1];

    ASSERT_EQ(integrityCheck(store), "ok");
    const auto after = readFile(store, false);
    ASSERT_TRUE(after);
    std::string verify = "load 0\nload MyMenu\n";
    for (const auto& [line, probe] : session.probes) {
      if (line > flushedUpTo) break;
      EXPECT_EQ(valueOf(*after, probe.first), probe.second) << probe.first << " was flushed";
      verify += "expect-int " + probe.first + " " + std::to_string(probe.second) + "\n";
      ++valuesChecked;
    }
    if (last) {
      long long mayCost = 0;
      for (const auto& [line, price] : session.purchases)
        if (line > lastFlush && line < g.started) mayCost += price;
      EXPECT_GE(valueOf(*after, "Coins"), valueOf(*last, "Coins") - mayCost);
      EXPECT_GE(valueOf(*after, "Cash"), valueOf(*last, "Cash"));
      EXPECT_GE(valueOf(*after, "LevelsUnlocked"), valueOf(*last, "LevelsUnlocked"));
      for (const auto& [key, v] : last->ints)
        if (key.rfind("Owned#", 0) == 0 && key != "Owned#count" && v == 1) {
          EXPECT_EQ(valueOf(*after, key), 1) << key;
        }
      valuesChecked += 3 + static_cast<int>(last->ints.size());
    }
    // The game starts on the file and reads the flushed values back.
    const std::string check = dir.file("verify" + std::to_string(round) + ".scn");
    std::ofstream(check) << verify;
    std::string out;
    EXPECT_EQ(runToEnd({bin, "--headless", "--store", store, "--script", check}, &out), 0) << out;
    fs::remove(store);
    fs::remove(store + "-wal");
    fs::remove(store + "-shm");
  }
  std::printf(
      "kill-and-verify: %d of %d runs killed with SIGKILL mid-session, %d values checked, %d snapshots "
      "read beside the running game (a session takes %.0f ms)\n",
      killed, kKills, valuesChecked, snapshots, wholeMs);
  EXPECT_GE(killed, kKills * 9 / 10) << "the kills fall inside the session";
  (void)wholeMs;
}

}  // namespace
