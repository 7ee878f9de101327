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
//
// Two more runs of the same kind: a second copy of the game started on the store through
// another name (a symlink, a hard link, a folder's symlink, a "file:" name) while the first
// runs and is killed, and the session played on a disk that fills up (a small tmpfs where the
// test may mount one, and a size limit on the game's files). Neither may lose a value the game
// acknowledged, unless it says so on screen and in its exit code.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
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

Session makeSession(unsigned seed, int probesPerRound = 3) {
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
    for (int k = 0; k < probesPerRound; ++k) {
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
  std::string printed;      // everything it printed so far
  std::size_t started = 0;  // scenario lines it has begun ("> LINE" echoed before each)
  bool exited = false;
  int status = 0;

  // The game with args; inChild, when given, runs in the child before the game starts (to
  // set a limit on it).
  static Game start(const std::vector<std::string>& args, const std::function<void()>& inChild = {}) {
    Game g;
    int fds[2];
    if (pipe(fds) != 0) return g;
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (inChild) {
      g.pid = fork();
      if (g.pid == 0) {
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[0]);
        inChild();
        execve(argv[0], argv.data(), environ);
        _exit(127);
      }
    } else {
      posix_spawn_file_actions_t fa;
      posix_spawn_file_actions_init(&fa);
      posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
      posix_spawn_file_actions_adddup2(&fa, fds[1], 2);
      posix_spawn_file_actions_addclose(&fa, fds[0]);
      if (posix_spawn(&g.pid, argv[0], &fa, nullptr, argv.data(), environ) != 0) g.pid = -1;
      posix_spawn_file_actions_destroy(&fa);
    }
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
    printed.append(buf, static_cast<std::size_t>(n));
    for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1))
      if (pending.compare(0, 2, "> ") == 0) ++started;
    return true;
  }
  void kill() {
    if (!exited) ::kill(pid, SIGKILL);
  }
  // Whether the game has ended (its output may still wait to be read).
  bool ended() {
    if (!reaped && waitpid(pid, &status, WNOHANG) == pid) reaped = true;
    return reaped;
  }
  void wait() {
    while (read(50)) {}
    close(out);
    if (!reaped) waitpid(pid, &status, 0);
    reaped = exited = true;
  }
  bool reaped = false;
};

int runToEnd(const std::vector<std::string>& args, std::string* output = nullptr,
             const std::function<void()>& inChild = {}) {
  Game g = Game::start(args, inChild);
  g.wait();
  if (output) *output = g.printed;
  return WIFEXITED(g.status) ? WEXITSTATUS(g.status) : -1;
}

// The flushes of a session that have finished once `started` of its lines have begun.
std::size_t flushesDone(const std::vector<std::size_t>& flushes, std::size_t started) {
  std::size_t done = 0;
  while (done < flushes.size() && started > flushes[done] + 1) ++done;
  return done;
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

// ---- a second copy through another name ----

// Earns `rounds` times `coins` through the data manager, with a flush after each; then idles
// for `idle` frames.
Session earning(int rounds, int coins, int framesBetween, int idle) {
  Session s;
  s.lines.push_back("load 0");
  for (int i = 0; i < rounds; ++i) {
    s.lines.push_back("call _DataManager.AddCoins " + std::to_string(coins));
    s.flushes.push_back(s.lines.size());
    s.lines.push_back("store-flush");
    if (framesBetween) s.lines.push_back("frames " + std::to_string(framesBetween));
  }
  if (idle) s.lines.push_back("frames " + std::to_string(idle));
  return s;
}

long long coinsIn(const std::string& store) {
  const auto s = readFile(store, true);
  return s ? valueOf(*s, "Coins") : -1;
}

// Copy A earns 20 x 1000 coins with a flush after each; at a random flush of A a copy B is
// started through another name of the same file to earn 20 x 1, and A is killed at a random
// later moment: in half of the rounds soon (B, still waiting for A's set-up to end, may get the
// store once A is gone), in the other half once B has answered. B either is told the game is
// running and plays nothing, or plays only once A is gone: the end balance holds every coin
// either copy acknowledged, and no coin twice. Then a copy started through that name alone
// plays, and its coins are added to A's.
TEST(KillAndVerify, ASecondCopyThroughAnotherNameNeverRunsBesideTheFirst) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "run in the normal build";
#endif
  const std::string bin = KESTREL_BINARY;
  TempDir dir;
  const Session first = earning(20, 1000, 20000, 4000000);
  const Session second = earning(20, 1, 0, 0);
  const std::string firstScript = dir.file("first.scn"), secondScript = dir.file("second.scn");
  std::ofstream(firstScript) << first.text();
  std::ofstream(secondScript) << second.text();
  enum Name { Symlink, HardLink, FolderLink, FileUri };
  const char* names[] = {"a symlink", "a hard link", "a folder's symlink", "a file: name"};
  std::mt19937 rng(2024);
  constexpr int kRounds = 8;
  int refused = 0, playedAfter = 0, uriRefused = 0, linkRefused = 0;
  long long acknowledged = 0, lost = 0;
  for (int round = 0; round < kRounds; ++round) {
    const Name name = static_cast<Name>(round % 4);
    SCOPED_TRACE(std::string("round ") + std::to_string(round) + ", the second copy through " + names[name]);
    const fs::path folder = dir.path() / ("save" + std::to_string(round));
    fs::create_directory(folder);
    const std::string store = (folder / "kestrel.db").string();
    Game a = Game::start({bin, "--headless", "--log", "--store", store, "--script", firstScript});
    ASSERT_GT(a.pid, 0);
    const std::size_t startAt = 1 + rng() % 5, killAt = startAt + rng() % 12;
    const auto killDelay = std::chrono::microseconds(rng() % 2000);
    std::optional<Game> b;
    bool open = true;
    const bool afterB = round >= kRounds / 2;
    while (open && (flushesDone(first.flushes, a.started) < killAt || (afterB && b && !b->ended()))) {
      open = a.read(1);
      if (!b && flushesDone(first.flushes, a.started) >= startAt) {
        std::string other;
        switch (name) {
          case Symlink:
            other = dir.file("link" + std::to_string(round) + ".db");
            fs::create_symlink(store, other);
            break;
          case HardLink:
            other = dir.file("hard" + std::to_string(round) + ".db");
            fs::create_hard_link(store, other);
            break;
          case FolderLink:
            fs::create_directory_symlink(folder, dir.path() / ("folder" + std::to_string(round)));
            other = dir.file("folder" + std::to_string(round) + "/kestrel.db");
            break;
          case FileUri:
            other = "file:" + store;
            break;
        }
        b = Game::start({bin, "--headless", "--store", other, "--script", secondScript});
        ASSERT_GT(b->pid, 0);
      }
    }
    const auto until = std::chrono::steady_clock::now() + killDelay;
    while (open && std::chrono::steady_clock::now() < until) open = a.read(0);
    a.kill();
    a.wait();
    ASSERT_TRUE(b);
    b->wait();
    const int bCode = WIFEXITED(b->status) ? WEXITSTATUS(b->status) : -1;
    const long long ackA = 1000LL * static_cast<long long>(flushesDone(first.flushes, a.started));
    const long long ackB = bCode == 0 ? 20 : 0;
    if (name == FileUri) {
      EXPECT_EQ(bCode, 2) << b->printed;
      EXPECT_NE(b->printed.find("is a URI, not a file's name"), std::string::npos) << b->printed;
      ++uriRefused;
    } else if (name == HardLink && bCode == 2 && b->printed.find("names (hard links)") != std::string::npos) {
      ++linkRefused;  // the first copy was gone by the end of the wait: the second name is refused then
    } else if (bCode == 2) {
      EXPECT_NE(b->printed.find("the game is already running on this store"), std::string::npos) << b->printed;
      ++refused;
    } else {
      EXPECT_EQ(bCode, 0) << b->printed;
    }
    ASSERT_EQ(integrityCheck(store), "ok");
    const long long after = coinsIn(store);
    EXPECT_GE(after, ackA + ackB) << "every acknowledged coin is kept";
    lost += std::max(0LL, ackA + ackB - after);
    EXPECT_LE(after, 20000 + ackB) << "and none counted twice";
    acknowledged += ackA + ackB;

    // With the first copy gone, a copy through the other name plays and adds its coins; a
    // second name of the file's own is refused, and gone, the store plays through its name.
    std::string other = name == Symlink      ? dir.file("link" + std::to_string(round) + ".db")
                        : name == FolderLink ? dir.file("folder" + std::to_string(round) + "/kestrel.db")
                                             : store;
    std::string out;
    if (name == HardLink) {
      const std::string link = dir.file("hard" + std::to_string(round) + ".db");
      EXPECT_EQ(runToEnd({bin, "--headless", "--store", link, "--script", secondScript}, &out), 2) << out;
      EXPECT_NE(out.find("names (hard links)"), std::string::npos) << out;
      fs::remove(link);
    }
    ASSERT_EQ(runToEnd({bin, "--headless", "--store", other, "--script", secondScript}, &out), 0) << out;
    EXPECT_EQ(coinsIn(store), after + 20);
    ++playedAfter;
    acknowledged += 20;
  }
  std::printf(
      "second copy: %d rounds; through another name while the first ran, %d told it was running, %d played once it "
      "was killed, %d hard links and %d file: names refused; %d played after the kill; %lld acknowledged coins, %lld "
      "lost\n",
      kRounds, refused, kRounds - uriRefused - refused - linkRefused, linkRefused, uriRefused, playedAfter,
      acknowledged, lost);
  EXPECT_GE(refused, 1) << "a second copy started while the first runs is told so";
}

// ---- a full disk ----

// The folder a small tmpfs is mounted on, for as long as this lives; mounted() is false where
// the test may not mount one (not root, or no right to mount in this container).
class SmallDisk {
 public:
  SmallDisk(const fs::path& at, int kilobytes) : at_(at) {
    fs::create_directories(at_);
    mounted_ = mount("tmpfs", at_.c_str(), "tmpfs", 0, ("size=" + std::to_string(kilobytes) + "k").c_str()) == 0;
  }
  ~SmallDisk() {
    if (mounted_) umount2(at_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  // Fills the disk but for `free` kilobytes.
  void leave(int free) const {
    fs::remove(at_ / "filler");
    const std::uintmax_t room = fs::space(at_).available;
    const std::uintmax_t fill = room > static_cast<std::uintmax_t>(free) * 1024 ? room - free * 1024 : 0;
    std::ofstream(at_ / "filler", std::ios::binary) << std::string(static_cast<std::size_t>(fill), '\0');
  }
  void clear() const {
    for (const auto& f : fs::directory_iterator(at_)) fs::remove_all(f.path());
  }

 private:
  fs::path at_;
  bool mounted_ = false;
};

struct FullDiskRun {
  std::string how;
  int code = -1;
  std::string output;
  std::size_t probes = 0, probesKept = 0;
  bool filled = false;  // a commit failed: the disk was full at some moment
};

// Checks one run of the session on a disk that may fill: every probe is kept and the exit code
// is 0, or the loss is said (the notice on screen, the line at quit) and the exit code is 3.
void checkFullDiskRun(const Session& session, const std::string& store, FullDiskRun& r) {
  r.filled = r.output.find("the changes are kept in memory and the commit will be retried") != std::string::npos ||
             r.output.find("no store file could be used") != std::string::npos ||
             r.output.find("cannot use " + store) != std::string::npos;
  const auto after = readFile(store, true);
  for (const auto& [line, probe] : session.probes) {
    ++r.probes;
    if (after && after->ints.count(probe.first) && after->ints.at(probe.first) == probe.second) ++r.probesKept;
  }
  if (r.code == 0) {
    EXPECT_EQ(r.probesKept, r.probes) << "exit 0 keeps every acknowledged value\n" << r.output.substr(0, 4000);
  } else {
    EXPECT_EQ(r.code, 3) << r.output.substr(r.output.size() > 4000 ? r.output.size() - 4000 : 0);
    EXPECT_NE(r.output.find("kestrel: the progress of this run could not be saved"), std::string::npos);
    EXPECT_NE(r.output.find("SaveNotice: on screen, \"PROGRESS CANNOT BE SAVED\""), std::string::npos)
        << "said on screen";
  }
}

// The kill-and-verify session played to its end on a disk that fills up, at several levels of
// fill and through two ways of filling it: a small tmpfs (where the test may mount one) and a
// limit on the size of the game's files (RLIMIT_FSIZE; SIGXFSZ ignored, so that a write past it
// fails as a full disk's does). On the tmpfs the disk is also emptied again once a commit has
// failed: the game, still retrying, then saves everything.
TEST(KillAndVerify, AFullDiskLosesNothingAcknowledgedOrSaysSo) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "run in the normal build";
#endif
  const std::string bin = KESTREL_BINARY;
  TempDir dir;
  const Session session = makeSession(20241224);
  const std::string script = dir.file("session.scn");
  std::ofstream(script) << session.text();
  int runs = 0, filled = 0, savedAll = 0, said = 0;
  std::size_t probesSaid = 0, probesLostSilently = 0;
  auto tally = [&](const FullDiskRun& r) {
    std::printf("  %-58s exit %d, %3zu of %zu probes kept%s\n", r.how.c_str(), r.code, r.probesKept, r.probes,
                r.filled ? ", a commit failed" : "");
    ++runs;
    filled += r.filled;
    if (r.code == 0) {
      ++savedAll;
      probesLostSilently += r.probes - r.probesKept;
    } else {
      ++said;
      probesSaid += r.probes - r.probesKept;
    }
  };

  // A small tmpfs, filled but for a few kilobytes.
  SmallDisk disk(dir.path() / "disk", 512);
  if (disk.mounted()) {
    const std::string store = (dir.path() / "disk" / "kestrel.db").string();
    for (int free : {40, 48, 56, 64, 80, 112}) {
      SCOPED_TRACE("tmpfs with " + std::to_string(free) + " KB free");
      disk.clear();
      disk.leave(free);
      FullDiskRun r;
      r.how = "tmpfs, " + std::to_string(free) + " KB free";
      r.code = runToEnd({bin, "--headless", "--log", "--store", store, "--script", script}, &r.output);
      checkFullDiskRun(session, store, r);
      tally(r);
    }
    // Full for a while, then room again before the end: nothing is lost and nothing said.
    for (int free : {48, 56}) {
      SCOPED_TRACE("tmpfs with " + std::to_string(free) + " KB free, emptied once a commit failed");
      disk.clear();
      disk.leave(free);
      Game g = Game::start({bin, "--headless", "--log", "--store", store, "--script", script});
      bool emptied = false;
      while (g.read(1))
        if (!emptied && g.printed.find("the commit will be retried") != std::string::npos) {
          fs::remove(dir.path() / "disk" / "filler");
          emptied = true;
        }
      g.wait();
      FullDiskRun r;
      r.how = "tmpfs, " + std::to_string(free) + " KB free, emptied once a commit failed";
      r.code = WIFEXITED(g.status) ? WEXITSTATUS(g.status) : -1;
      r.output = g.printed;
      checkFullDiskRun(session, store, r);
      EXPECT_TRUE(emptied) << "the disk filled";
      EXPECT_EQ(r.code, 0) << "the game kept retrying until the disk had room again";
      tally(r);
    }
  } else {
    std::printf("full disk: no tmpfs could be mounted here (%s); the size limit alone is tried\n",
                geteuid() == 0 ? "no right to mount" : "not root");
  }

  // The game's files held to a size (the log's index alone takes 32 KB). Below it no store
  // file can be used at all; above it, a session with forty probes a round (its store grows to
  // about 60 KB) fills its file at some moment of the session.
  const Session grows = makeSession(20241224, 40);
  const std::string growing = dir.file("growing.scn");
  std::ofstream(growing) << grows.text();
  for (int kilobytes : {24, 36, 44, 52, 60, 96}) {
    SCOPED_TRACE("files held to " + std::to_string(kilobytes) + " KB");
    const std::string store = dir.file("limited" + std::to_string(kilobytes) + ".db");
    FullDiskRun r;
    r.how = "files held to " + std::to_string(kilobytes) + " KB (40 probes a round)";
    const rlim_t limit = static_cast<rlim_t>(kilobytes) * 1024;
    r.code = runToEnd({bin, "--headless", "--log", "--store", store, "--script", growing}, &r.output, [limit] {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit l{limit, limit};
      setrlimit(RLIMIT_FSIZE, &l);
    });
    checkFullDiskRun(grows, store, r);
    tally(r);
  }
  std::printf(
      "full disk: %d runs, a commit failed in %d; %d kept every acknowledged value (exit 0, %zu lost silently), %d "
      "said the loss on screen and in the exit code (%zu of their probes lost)\n",
      runs, filled, savedAll, probesLostSilently, said, probesSaid);
  EXPECT_GE(filled, 2) << "the disk did fill, or this tests nothing";
}

}  // namespace
