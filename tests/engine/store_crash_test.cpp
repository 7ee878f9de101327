// A store must keep everything flushed, and everything committed at the end of a frame, when
// the game is killed at any moment. A child process writes in a loop and reports each value
// once its commit has returned; the parent kills it at a random moment, opens the store again
// and looks for every reported value.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include "support/TempDir.h"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SqliteStore.h"

namespace {

enum : std::int32_t { kFlushed = 1, kFrameCommitted = 2 };
struct Report {
  std::int32_t what;
  std::int32_t index;
};

std::string key(int round, char kind, std::int32_t i) {
  // Appended piece by piece: GCC 12's -Wrestrict misfires on a literal + temporary string.
  std::string k = "r";
  k += std::to_string(round);
  k += '/';
  k += kind;
  k += std::to_string(i);
  return k;
}
std::int32_t intValue(int round, std::int32_t i) { return round * 1000003 + i * 7 + 1; }
std::string textValue(int round, std::int32_t i) {
  return "round " + std::to_string(round) + " value " + std::to_string(i);
}

bool sendReport(int fd, std::int32_t what, std::int32_t index) {
  const Report r{what, index};
  return write(fd, &r, sizeof r) == static_cast<ssize_t>(sizeof r);
}

// The child's loop; it never returns (it is killed, or gives up after a while).
[[noreturn]] void writer(const std::string& path, int round, int fd) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  auto store = engine::openStore(path);
  auto* file = dynamic_cast<engine::SqliteStore*>(store.get());
  if (!file) _exit(2);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (std::int32_t i = 0; std::chrono::steady_clock::now() < giveUp; ++i) {
    store->setInt(key(round, 'f', i), intValue(round, i));
    store->setString(key(round, 's', i), textValue(round, i));
    store->flush();
    // Report only what the store says it has committed.
    if (file->dirtyCount() != 0) _exit(3);
    if (!sendReport(fd, kFlushed, i)) _exit(4);

    // Writes that are never flushed nor committed: they may be lost, but must not harm the rest.
    for (int j = 0; j < 20; ++j) store->setInt(key(round, 'u', i * 20 + j), j);
    store->setString(key(round, 'f', i), "overwritten, not flushed");
    store->setInt(key(round, 'f', i), intValue(round, i));  // back to the flushed value

    if (i % 3 == 0) {
      store->setInt(key(round, 'e', i), intValue(round, i));
      store->endFrame();
      if (file->dirtyCount() != 0) _exit(3);
      if (!sendReport(fd, kFrameCommitted, i)) _exit(4);
    }
  }
  _exit(5);
}

TEST(StoreCrash, KilledWriterLosesNothingCommitted) {
  testing_support::TempDir dir;
  const std::string path = dir.file("kestrel.db");

  std::random_device seedSource;
  const unsigned seed = seedSource();
  std::mt19937 rng(seed);
  SCOPED_TRACE("seed " + std::to_string(seed));
  engine::log::clear();

  constexpr int kRounds = 8;
  std::vector<std::vector<Report>> reports(kRounds);
  for (int round = 0; round < kRounds; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      writer(path, round, fds[1]);
    }
    close(fds[1]);

    // Wait for the first report so that the child is under way, then kill it at a random moment.
    Report first{};
    ASSERT_EQ(read(fds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first)) << "the writer never reported";
    reports[round].push_back(first);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 150000)(rng)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself, status " << status;

    Report r{};
    while (read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r)) reports[round].push_back(r);
    close(fds[0]);

    auto store = engine::openStore(path);
    ASSERT_TRUE(dynamic_cast<engine::SqliteStore*>(store.get())) << "the file was not usable after the kill";
    for (const auto& e : engine::log::history()) ASSERT_NE(e.level, engine::LogLevel::Error) << e.text;
    // Every round so far: earlier rounds must survive later kills too.
    for (int past = 0; past <= round; ++past) {
      for (const Report& rep : reports[past]) {
        if (rep.what == kFlushed) {
          ASSERT_EQ(store->getInt(key(past, 'f', rep.index), -1), intValue(past, rep.index))
              << "round " << past << " value " << rep.index;
          ASSERT_EQ(store->getString(key(past, 's', rep.index)), textValue(past, rep.index))
              << "round " << past << " value " << rep.index;
        } else {
          ASSERT_EQ(rep.what, kFrameCommitted);
          ASSERT_EQ(store->getInt(key(past, 'e', rep.index), -1), intValue(past, rep.index))
              << "round " << past << " frame value " << rep.index;
        }
      }
    }
  }

  std::size_t total = 0;
  for (const auto& r : reports) total += r.size();
  RecordProperty("reports", static_cast<int>(total));
}

}  // namespace
