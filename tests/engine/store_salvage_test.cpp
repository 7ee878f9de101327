// A damaged store gives back what it still holds: the file cut short at every length, parts of
// it overwritten with noise, its log left with no file beside it. After each, the game starts
// on a fresh store holding every value that can still be read (and never a value it did not
// hold), keeps the damaged file aside, and says how many values were kept and lost.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SqliteStore.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

// What a player's store holds after a while: balances, upgrade levels, flags, owned cars,
// probes, and a name; 98 values.
std::map<std::string, std::int32_t> playerInts() {
  std::map<std::string, std::int32_t> v = {{"Coins", 48210},       {"Cash", 370},       {"LevelsUnlocked", 12},
                                           {"CurrentLevelNo", 11}, {"CurrentCarNo", 4}, {"CurrentNos", 3},
                                           {"MaxNos", 3},          {"TUTORIAL", 1},     {"SPLASH_VIDEO", 1},
                                           {"NameEnable", 1},      {"Owned#count", 15}};
  const char* cars[] = {"Bolt", "Eagle", "Falcon", "Hawk", "Kite", "Lynx", "Osprey", "Raven", "Sparrow", "Swift"};
  for (const char* car : cars)
    for (const char* up : {"AccLevelCar_", "SpeedLevelCar_", "NosLevelCar_", "HandlingLevelCar_"})
      v[std::string(up) + car] = static_cast<std::int32_t>(std::string(car).size() % 5);
  for (int i = 0; i < 15; ++i) v["Owned#" + std::to_string(i)] = i % 3 == 0;
  for (int i = 0; i < 31; ++i) v["topspeed" + std::to_string(i)] = 180 + 7 * i;
  return v;
}
constexpr const char* kName = "PlayerNameString";
constexpr const char* kNameValue = "Ada Lovelace";

class Salvage : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::clear();
    engine::log::setErrorsToStderr(false);
  }
  void TearDown() override { engine::log::setErrorsToStderr(true); }

  // The player's store, flushed and closed as the game leaves it.
  std::string makeStore() {
    auto s = engine::openStore(path);
    for (const auto& [k, v] : ints) s->setInt(k, v);
    s->setString(kName, kNameValue);
    s->flush();
    s.reset();
    return readFile(path);
  }
  std::size_t total() const { return ints.size() + 1; }

  struct Opened {
    std::size_t kept = 0;   // values read back, each as it was stored
    std::size_t wrong = 0;  // values read back that the store never held
    std::string line;       // the error line about the damage
  };
  // Opens the store on the damaged file and compares what it reads with what was stored.
  Opened reopen() {
    engine::log::clear();
    Opened o;
    engine::OpenedStore s = engine::openStoreAt(path);
    EXPECT_EQ(s.state, engine::StoreState::Saving) << s.message;
    if (!s.store) return o;
    for (const engine::StoreEntry& e : s.store->entries()) {
      const auto it = ints.find(e.key);
      const bool right = e.isString ? e.key == kName && e.sval == kNameValue : it != ints.end() && it->second == e.ival;
      ++(right ? o.kept : o.wrong);
    }
    for (const auto& l : engine::log::history())
      if (l.level == engine::LogLevel::Error && l.text.find("is damaged") != std::string::npos) o.line = l.text;
    return o;
  }
  // The "N values could still be read, M could not" of the line; -1 for a number not said.
  static std::pair<long, long> saidKeptAndLost(const std::string& line) {
    static const std::regex said(R"((\d+) values? could still be read[,;] (at least )?(\d+)? ?(an unknown number)?)");
    std::smatch m;
    if (!std::regex_search(line, m, said)) return {-2, -2};
    return {std::stol(m[1]), m[3].matched ? std::stol(m[3]) : -1};
  }
  void clearFolder() {
    for (const auto& f : fs::directory_iterator(dir.path())) fs::remove(f.path());
  }

  TempDir dir;
  std::string path = dir.file("kestrel.db");
  std::map<std::string, std::int32_t> ints = playerInts();
};

// The file cut short at 31 lengths over its whole size: every value read back is one that was
// stored, the line's counts add up to what the store held, and what lies before the cut is
// kept.
TEST_F(Salvage, AFileCutShortKeepsTheValuesBeforeTheCut) {
  const std::string whole = makeStore();
  ASSERT_GE(whole.size(), 8192u);
  std::size_t keptOverAll = 0, keptBefore = 0;
  constexpr int kCuts = 31;
  for (int i = 0; i < kCuts; ++i) {
    const std::size_t size = whole.size() * static_cast<std::size_t>(i) / kCuts + (i ? 7 : 1);
    SCOPED_TRACE("cut at " + std::to_string(size) + " of " + std::to_string(whole.size()));
    clearFolder();
    writeFile(path, whole.substr(0, size));
    const Opened o = reopen();
    EXPECT_EQ(o.wrong, 0u);
    ASSERT_FALSE(o.line.empty()) << "a cut file is never read as a new store without a word";
    const auto [kept, lost] = saidKeptAndLost(o.line);
    EXPECT_EQ(kept, static_cast<long>(o.kept)) << o.line;
    if (lost >= 0 && o.line.find("at least") == std::string::npos) {
      EXPECT_EQ(static_cast<std::size_t>(kept + lost), total()) << o.line;
    }
    EXPECT_GE(o.kept, keptBefore) << "a longer part of the file never keeps fewer values";
    keptBefore = o.kept;
    keptOverAll += o.kept;
  }
  std::printf("cut short: %zu values kept over %d cuts of a store of %zu values; the last cut kept %zu\n", keptOverAll,
              kCuts, total(), keptBefore);
  EXPECT_GE(keptBefore * 10, total() * 8) << "a cut in the last few bytes loses only the values there";
}

// The rows a plain SELECT still reads from a file, stepped until the first error: what a
// person with SQLite's shell would get back by hand.
std::map<std::string, std::string> plainSelect(const std::string& file) {
  std::map<std::string, std::string> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, ival, sval FROM kv", -1, &st, nullptr) == SQLITE_OK)
      while (sqlite3_step(st) == SQLITE_ROW) {
        const auto* k = sqlite3_column_text(st, 0);
        const int kind = sqlite3_column_type(st, 1) == SQLITE_INTEGER ? sqlite3_column_int(st, 1) : -1;
        if (k && kind == 0 && sqlite3_column_type(st, 2) == SQLITE_INTEGER)
          rows[reinterpret_cast<const char*>(k)] = std::to_string(sqlite3_column_int64(st, 2));
        else if (k && kind == 1 && sqlite3_column_type(st, 3) == SQLITE_TEXT)
          rows[reinterpret_cast<const char*>(k)] =
              "'" + std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)),
                                static_cast<std::size_t>(sqlite3_column_bytes(st, 3)));
      }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return rows;
}

// Forty files with a few stretches of their pages overwritten with noise (past the first 16
// bytes, which would make them no database at all): the fresh store keeps every row a plain
// SELECT still reads, with the value it reads.
TEST_F(Salvage, NoiseOverPartsOfTheFileKeepsEveryRowAPlainSelectReads) {
  for (int i = 0; i < 31; ++i) ints["probe." + std::to_string(i)] = 1000003 * i;
  const std::string whole = makeStore();
  std::mt19937 rng(20250602);
  std::size_t selected = 0, kept = 0, setAside = 0;
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("file " + std::to_string(round));
    std::string bytes = whole;
    for (int stretch = 1 + static_cast<int>(rng() % 3); stretch > 0; --stretch) {
      const std::size_t at = 16 + rng() % (bytes.size() - 16), n = 1 + rng() % 64;
      for (std::size_t k = at; k < std::min(bytes.size(), at + n); ++k) bytes[k] = static_cast<char>(rng());
    }
    clearFolder();
    writeFile(path, bytes);
    writeFile(dir.file("plain.db"), bytes);
    const auto select = plainSelect(dir.file("plain.db"));
    fs::remove(dir.file("plain.db"));
    engine::log::clear();
    engine::OpenedStore s = engine::openStoreAt(path);
    ASSERT_EQ(s.state, engine::StoreState::Saving) << s.message;
    bool damaged = false;
    for (const auto& l : engine::log::history()) damaged = damaged || l.text.find("is damaged") != std::string::npos;
    setAside += damaged;
    for (const auto& [key, value] : select) {
      const std::string got =
          value[0] == '\'' ? "'" + s.store->getString(key, "(missing)") : std::to_string(s.store->getInt(key, -1));
      EXPECT_EQ(got, value) << key;
    }
    if (damaged) {
      selected += select.size();
      kept += s.store->entries().size();
    }
  }
  std::printf(
      "noise: %zu of 40 files set aside as damaged; from those a plain SELECT read %zu rows, the fresh stores "
      "kept %zu (of %zu)\n",
      setAside, selected, kept, setAside * total());
  EXPECT_GE(setAside, 10u) << "the noise damages files, or this tests nothing";
}

// A log left with no store file beside it (the file lost, or deleted alone): its values come
// back, with a line, and the log is kept aside.
TEST_F(Salvage, ALogWithNoStoreFileBesideItGivesBackItsValues) {
  // A copy of the game killed after its commits: they are in the log only.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto s = engine::openStore(path);
    for (const auto& [k, v] : ints) s->setInt(k, v);
    s->setString(kName, kNameValue);
    s->flush();
    _exit(0);  // no orderly close: the log is not brought into the file
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_GT(fs::file_size(path + "-wal"), 0u);
  const std::string log = readFile(path + "-wal");
  fs::remove(path);

  const Opened o = reopen();
  EXPECT_EQ(o.wrong, 0u);
  EXPECT_EQ(o.kept, total()) << o.line;
  EXPECT_NE(o.line.find("its log " + path + "-wal"), std::string::npos) << o.line;
  bool keptAside = false;
  for (const auto& f : fs::directory_iterator(dir.path()))
    keptAside =
        keptAside || (f.path().string().ends_with("-wal") &&
                      f.path().filename().string().starts_with("kestrel.db.damaged-") && readFile(f.path()) == log);
  EXPECT_TRUE(keptAside) << "the log is kept aside as it was";
}

}  // namespace
