// The store against what can go wrong around it: values the game cannot use, a damaged array
// length, a second copy of the game on the same store, a store the game may not write, a path
// too long to open, and the clock's dates and arithmetic.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/store/BoolArray.h"
#include "engine/store/CheckedStore.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SqliteStore.h"
#include "support/RawSql.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using engine::KeyValueStore;
using engine::StoredRange;
using testing_support::rawSql;
using testing_support::rawValue;
using testing_support::TempDir;

namespace {

// Tests here cause errors on purpose, so errors are kept off stderr meanwhile and read back from
// the log's history. SetUp empties that history, so a count of errors() covers one test only.
class Guard : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::clear();
    engine::log::setErrorsToStderr(false);
  }
  void TearDown() override { engine::log::setErrorsToStderr(true); }
  static std::vector<std::string> errors() {
    std::vector<std::string> out;
    for (const auto& e : engine::log::history())
      if (e.level == engine::LogLevel::Error) out.push_back(e.text);
    return out;
  }
};

// ---------------------------------------------------------------------------------------------
// Reads checked against ranges.

constexpr StoredRange kRanges[] = {
    {"CurrentCarNo", 0, 14},
    {"Level", 0, 4, true},
    {"LevelSpecial", 0, 9},
    {"Owned#", 0, 1, true},
    {"Owned#count", 0, std::numeric_limits<std::int32_t>::max()},
};

// A table entry whose last field is true stands for every key that starts with its name; the
// others match one key exactly. An exact match wins, so "Owned#count" gets its own maximum
// although "Owned#" also fits, while "LevelSpecialX" falls back to "Level" and its 4. A key that
// fits nothing gives null, so a caller has to check before reading max.
TEST_F(Guard, ExactRangesWinOverPrefixesAndLongerPrefixesOverShorter) {
  EXPECT_EQ(engine::rangeOf(kRanges, "CurrentCarNo")->max, 14);
  EXPECT_EQ(engine::rangeOf(kRanges, "LevelCar_Bolt")->max, 4);
  EXPECT_EQ(engine::rangeOf(kRanges, "LevelSpecial")->max, 9);
  EXPECT_EQ(engine::rangeOf(kRanges, "LevelSpecialX")->max, 4);  // only the exact key is special
  EXPECT_EQ(engine::rangeOf(kRanges, "Owned#count")->max, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(engine::rangeOf(kRanges, "Owned#3")->max, 1);
  EXPECT_EQ(engine::rangeOf(kRanges, "CurrentCarNoX"), nullptr);
  EXPECT_EQ(engine::rangeOf(kRanges, "Leve"), nullptr);
}

// One read through a range-checked store: stored goes in, readDefault is passed to getInt, reads
// is what must come back, and error tells whether a line must be logged.
struct ReadCase {
  const char* key;
  std::int32_t stored;
  std::int32_t readDefault;
  std::int32_t reads;
  bool error;
};

TEST_F(Guard, AValueOutsideItsRangeReadsAsTheReadersDefaultAndStaysStored) {
  const ReadCase cases[] = {
      {"CurrentCarNo", 14, 0, 14, false},
      {"CurrentCarNo", 0, 5, 0, false},
      {"CurrentCarNo", 15, 0, 0, true},
      {"CurrentCarNo", -1, 3, 3, true},
      {"CurrentCarNo", std::numeric_limits<std::int32_t>::min(), 0, 0, true},
      {"LevelCar_Bolt", 5, 0, 0, true},
      {"LevelCar_Bolt", 4, 0, 4, false},
      {"Owned#7", 2, 0, 0, true},
      {"Unchecked", std::numeric_limits<std::int32_t>::min(), 0, std::numeric_limits<std::int32_t>::min(), false},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
    engine::log::clear();
    auto inner = engine::makeMemoryStore();
    // Taken before the move: checkedStore then owns the inner store, and this pointer reaches it
    // for as long as store lives. It shows the stored value without the range check in between.
    KeyValueStore* raw = inner.get();
    auto store = engine::checkedStore(std::move(inner), kRanges);
    // Writing does not compare with the range, so 15 goes in for a key that allows 0 to 14; only
    // the read does. A stored -1 read with the default 3 gives 3, so it is the reader's default
    // that comes back and not the nearest bound, 0.
    store->setInt(c.key, c.stored);
    EXPECT_EQ(store->getInt(c.key, c.readDefault), c.reads);
    EXPECT_EQ(raw->getInt(c.key, 0), c.stored) << "reading never rewrites the stored value";
    const auto errs = errors();
    ASSERT_EQ(errs.size(), c.error ? 1u : 0u);
    if (c.error) {
      EXPECT_NE(errs[0].find(std::string("\"") + c.key + "\" holds " + std::to_string(c.stored)), std::string::npos)
          << errs[0];
      EXPECT_NE(errs[0].find("reading " + std::to_string(c.readDefault) + " instead"), std::string::npos) << errs[0];
    }
  }
}

TEST_F(Guard, AKeyOfTheWrongKindReadsAsTheDefaultWithAnErrorOncePerRun) {
  auto store = engine::checkedStore(engine::makeMemoryStore(), kRanges);
  store->setString("CurrentCarNo", "three");
  store->setInt("PlayerNameString", 12);
  store->setString("Name", "");
  store->setInt("Zero", 0);
  // Each round reads the first key twice, with different defaults, and the second once. That makes
  // nine bad reads of two keys and still two lines, so a changed default does not bring a new
  // line.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(store->getInt("CurrentCarNo", 0), 0);
    EXPECT_EQ(store->getInt("CurrentCarNo", 2), 2);
    EXPECT_EQ(store->getString("PlayerNameString", "x"), "x");
  }
  EXPECT_EQ(store->getString("Name", ""), "") << "an empty text is text";
  EXPECT_EQ(store->getInt("Zero", 0), 0) << "a stored value equal to the default is no error";
  EXPECT_EQ(store->getInt("Missing", 7), 7);
  const auto errs = errors();
  ASSERT_EQ(errs.size(), 2u) << "one line per bad value, however often it is read";
  EXPECT_NE(errs[0].find("\"CurrentCarNo\" holds text where the game reads a number"), std::string::npos) << errs[0];
  EXPECT_NE(errs[1].find("\"PlayerNameString\" holds a number where the game reads text"), std::string::npos)
      << errs[1];
  EXPECT_NE(errs[1].find("reading \"x\" instead"), std::string::npos) << errs[1];
}

// Values of neither kind, put in the file by another program: each reads as the reader's
// default, with one line saying what the key holds, and stays in the file as it was until the
// game writes the key.
struct OddCase {
  const char* key;
  const char* row;   // the row's kind, ival and sval, as SQL
  bool readAsText;   // the game reads the key as text
  const char* says;  // what the line says the key holds
};

TEST_F(Guard, AValueOfNeitherKindReadsAsTheReadersDefaultAndStaysStored) {
  const OddCase cases[] = {
      {"Coins", "0, 'plenty', NULL", false, "holds the text \"plenty\" where its number belongs"},
      {"Coins", "0, 1.5, NULL", false, "holds the decimal 1.5 where its number belongs"},
      {"Coins", "0, x'00ff10', NULL", false, "holds a blob of 3 bytes where its number belongs"},
      {"Coins", "0, NULL, NULL", false, "holds NULL where its number belongs"},
      {"Coins", "0, 4294967296, NULL", false, "holds the integer 4294967296, past the 32 bits the game holds"},
      {"Coins", "'int', 900, NULL", false, "holds a row of kind the text \"int\", neither a number nor text"},
      {"Coins", "7, 900, NULL", false, "holds a row of kind 7, neither a number nor text"},
      {"CurrentCarNo", "0, NULL, NULL", false, "holds NULL where its number belongs"},
      {"PlayerNameString", "1, NULL, NULL", true, "holds NULL where its text belongs"},
      {"PlayerNameString", "1, NULL, x'4164'", true, "holds a blob of 2 bytes where its text belongs"},
  };
  for (const OddCase& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.row);
    TempDir dir;
    const std::string path = dir.file("kestrel.db");
    // Opened and closed once to create the file and its kv table, and to let go of the store
    // before raw SQL touches it.
    engine::openStore(path).reset();
    const std::string insert = std::string("INSERT INTO kv VALUES('") + c.key + "', " + c.row + ")";
    rawSql(path, insert.c_str());
    // quote() writes each column as an SQL literal, so text, number and blob stay distinguishable
    // and NULL becomes the word NULL. Without it one NULL column would turn the whole joined
    // result into NULL, and comparing it after the reads would prove nothing.
    const std::string select =
        std::string("SELECT quote(kind) || quote(ival) || quote(sval) FROM kv WHERE key = '") + c.key + "'";
    const std::string stored = rawValue(path, select.c_str());
    engine::log::clear();
    {
      auto store = engine::checkedStore(engine::openStore(path), kRanges);
      // For a number key the three rounds make six reads with the defaults 250 and 0 in turn. The
      // one line logged names the default of the first read, hence the 250 checked below.
      for (int read = 0; read < 3; ++read) {
        if (c.readAsText) {
          EXPECT_EQ(store->getString(c.key, "Driver"), "Driver");
        } else {
          EXPECT_EQ(store->getInt(c.key, 250), 250);
          EXPECT_EQ(store->getInt(c.key, 0), 0);
        }
      }
      EXPECT_TRUE(store->hasKey(c.key));
      EXPECT_TRUE(store->entries().empty()) << "a value of neither kind is no entry to record";
      const auto errs = errors();
      ASSERT_EQ(errs.size(), 1u) << "one line, however often it is read";
      EXPECT_NE(errs[0].find(std::string("store: \"") + c.key + "\" " + c.says), std::string::npos) << errs[0];
      EXPECT_NE(errs[0].find(c.readAsText ? "reading \"Driver\" instead" : "reading 250 instead"), std::string::npos)
          << errs[0];
    }
    EXPECT_EQ(rawValue(path, select.c_str()), stored) << "the game keeps what it cannot read";
    {
      // There is no flush here: the store closes at the end of the block, and that has to save the
      // 12 and free the file for the next open.
      auto store = engine::openStore(path);
      store->setInt(c.key, 12);  // until it writes the key
    }
    auto store = engine::checkedStore(engine::openStore(path), kRanges);
    EXPECT_EQ(store->getInt(c.key, 0), 12);
    EXPECT_EQ(store->unusableValue(c.key), "");
  }
}

TEST_F(Guard, AHugeArrayLengthReadsTheElementsTheGameHas) {
  auto store = engine::makeMemoryStore();
  engine::boolarray::set(*store, "Owned", {true, false, false, true});
  // Only the count is damaged. The read is bounded by the 15 passed in, so it makes 15 elements
  // rather than 2147483647, and element 14, stored by its own key beyond the four that set wrote,
  // is still found.
  store->setInt("Owned#count", std::numeric_limits<std::int32_t>::max());
  store->setInt("Owned#14", 1);
  const std::vector<bool> owned = engine::boolarray::get(*store, "Owned", 15);
  ASSERT_EQ(owned.size(), 15u);
  EXPECT_TRUE(owned[0]);
  EXPECT_TRUE(owned[3]);
  EXPECT_TRUE(owned[14]);
  EXPECT_FALSE(owned[1]);
  const auto errs = errors();
  ASSERT_EQ(errs.size(), 1u);
  EXPECT_NE(errs[0].find("says it holds 2147483647 elements, more than the 15 the game has"), std::string::npos)
      << errs[0];
  EXPECT_EQ(store->getInt("Owned#count"), std::numeric_limits<std::int32_t>::max()) << "nothing is rewritten";
  // Without a bound of its own a reader gets the default one, never billions of elements.
  EXPECT_EQ(engine::boolarray::get(*store, "Owned").size(), engine::boolarray::kDefaultMaxLength);
}

// ---------------------------------------------------------------------------------------------
// One copy of the game per store.

TEST_F(Guard, ASecondCopyOnTheSameStoreIsToldItIsInUse) {
  TempDir dir;
  const std::string path = dir.file("kestrel.db");
  // Two openings within one process count as two copies of the game, so no second process is
  // needed. The store is held for as long as first.store lives, and destroying it further down is
  // what frees it.
  engine::OpenedStore first = engine::openStoreAt(path);
  ASSERT_EQ(first.state, engine::StoreState::Saving);
  first.store->setInt("Coins", 40);
  first.store->flush();

  engine::OpenedStore second = engine::openStoreAt(path);
  EXPECT_EQ(second.state, engine::StoreState::InUse);
  EXPECT_FALSE(second.store);
  EXPECT_NE(second.message.find("another copy of the game is running on it"), std::string::npos) << second.message;
  EXPECT_NE(second.message.find(path), std::string::npos) << second.message;

  // The one that must have a store anyway is told nothing will be kept.
  auto fallback = engine::openStore(path);
  // openStore hands back a usable store where openStoreAt gives none, but not one kept in the
  // file, hence the failed cast.
  ASSERT_TRUE(fallback);
  EXPECT_EQ(dynamic_cast<engine::SqliteStore*>(fallback.get()), nullptr);
  EXPECT_NE(errors().back().find("nothing will be kept"), std::string::npos);

  EXPECT_TRUE(engine::storeHeldByAnotherCopy(path));
  EXPECT_TRUE(engine::storeHeldByAnotherCopy(path)) << "asking takes nothing";
  EXPECT_FALSE(engine::storeHeldByAnotherCopy(dir.file("never.db")));
  EXPECT_FALSE(fs::exists(dir.file("never.db"))) << "asking creates nothing";
  EXPECT_FALSE(fs::exists(dir.file("never.db.lock")));

  first.store.reset();  // the first copy quits
  EXPECT_FALSE(engine::storeHeldByAnotherCopy(path));
  engine::OpenedStore again = engine::openStoreAt(path);
  ASSERT_EQ(again.state, engine::StoreState::Saving);
  EXPECT_EQ(again.store->getInt("Coins"), 40);
}

// The guard holds on the file, not on its name: every other way of naming the same file finds
// it held, and finds the first copy's values once it has quit. A second name of the file's
// own (a hard link) finds it held too, and is refused once it is not: the two names' logs
// would be kept apart.
TEST_F(Guard, EveryNameOfTheSameFileIsTheSameStore) {
  TempDir dir;
  const fs::path folder = dir.path() / "save";
  fs::create_directory(folder);
  const std::string path = (folder / "kestrel.db").string();
  engine::OpenedStore first = engine::openStoreAt(path);
  ASSERT_EQ(first.state, engine::StoreState::Saving);
  first.store->setInt("Coins", 20000);
  first.store->flush();
  // A symlink to the file, a symlink to its folder, a second directory entry for the file itself,
  // and a symlink to a symlink. The list below adds a path with "." and ".." in it. Comparing the
  // path texts would take all of them for different stores.
  fs::create_symlink(path, dir.path() / "link.db");
  fs::create_directory_symlink(folder, dir.path() / "folder-link");
  fs::create_hard_link(path, dir.path() / "hard.db");
  fs::create_symlink(dir.path() / "link.db", dir.path() / "link-to-link.db");
  const std::string names[] = {
      dir.file("link.db"),         dir.file("folder-link/kestrel.db"),        dir.file("hard.db"),
      dir.file("link-to-link.db"), folder.string() + "/../save/./kestrel.db",
  };
  for (const std::string& other : names) {
    SCOPED_TRACE(other);
    EXPECT_TRUE(engine::storeHeldByAnotherCopy(other));
    engine::OpenedStore second = engine::openStoreAt(other);
    EXPECT_EQ(second.state, engine::StoreState::InUse) << second.message;
    EXPECT_FALSE(second.store);
  }
  // Set but not flushed: closing the store has to save it, as the last loop reads 20020 and not
  // the 20000 flushed earlier.
  first.store->setInt("Coins", 20020);
  first.store.reset();  // the first copy quits
  // The number of names belongs to the file and not to one of them, so the original path is
  // refused as well while the hard link exists. The state is Refused and no longer InUse, because
  // nobody holds the store by now.
  for (const std::string& name : {dir.file("hard.db"), path}) {
    engine::OpenedStore refused = engine::openStoreAt(name);
    EXPECT_EQ(refused.state, engine::StoreState::Refused) << name;
    EXPECT_NE(refused.message.find("the file has 2 names (hard links)"), std::string::npos) << refused.message;
  }
  // Brings the file back to one name, after which the remaining paths can be opened again.
  fs::remove(dir.path() / "hard.db");
  for (const std::string& other : names) {
    if (other == dir.file("hard.db")) continue;
    SCOPED_TRACE(other);
    EXPECT_FALSE(engine::storeHeldByAnotherCopy(other));
    engine::OpenedStore again = engine::openStoreAt(other);
    ASSERT_EQ(again.state, engine::StoreState::Saving) << again.message;
    EXPECT_EQ(again.store->getInt("Coins"), 20020);
  }
}

TEST_F(Guard, ACopyStartedAtTheSameMomentWaitsForTheFirstOnesSetUp) {
  TempDir dir;
  const std::string path = dir.file("kestrel.db");
  auto holder = engine::openStoreAt(path);
  ASSERT_EQ(holder.state, engine::StoreState::Saving);
  // The first copy's set-up ends within the second's wait: the second gets the store.
  std::thread quits([&] {
    // The hold ends 300 ms after the thread starts, so the open below succeeds only if it keeps
    // trying for that long instead of answering InUse at its first failure.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    holder.store.reset();
  });
  engine::OpenedStore late = engine::openStoreAt(path);
  // Joined before the check: the thread works on holder by reference, and destroying a std::thread
  // that is still joinable ends the program.
  quits.join();
  EXPECT_EQ(late.state, engine::StoreState::Saving) << late.message;
}

// ---------------------------------------------------------------------------------------------
// A store the game may not write: shown, never saved. As root the folder's permissions do not
// stop a write, so the child opening it runs as the unprivileged user "nobody".

std::string readBytes(const std::string& path) {
  // A file that is not there reads as empty, so the comparisons below also work without a -wal
  // file.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(Guard, AReadOnlyStoreShowsTheProgressAndSavesNothing) {
  TempDir dir;
  const fs::path folder = dir.path() / "save";
  fs::create_directory(folder);
  const std::string path = (folder / "kestrel.db").string();
  {
    auto s = engine::openStore(path);
    s->setInt("Coins", 1234);
    s->setString("PlayerNameString", "Ada");
    s->flush();
    s->setInt("Cash", 56);  // a frame commit, in the log only: a killed run leaves it there
    s->endFrame();
    // Kept open while the folder turns read-only below, as a killed game leaves its log.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    // Not even the owner may write now, so an unprivileged process can create or remove nothing in
    // the folder. The folder above it was opened for reading and passing through, or the child
    // running as another user could not get here at all.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    for (const char* f : {"kestrel.db", "kestrel.db-wal", "kestrel.db-shm", "kestrel.db.lock"})
      if (fs::exists(folder / f))
        fs::permissions(folder / f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = readBytes(path) + readBytes(path + "-wal");

    // A separate process, because giving up root cannot be undone and the test itself still needs
    // its rights. The child answers through its exit code and leaves by _exit, which runs no
    // destructors, so it does not close the store s that it inherited from the fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (geteuid() == 0 && setuid(65534) != 0) _exit(10);
      engine::log::setErrorsToStderr(false);
      // The parent still has the store open at this point, yet the answer expected is ReadOnly and
      // not InUse.
      engine::OpenedStore ro = engine::openStoreAt(path);
      if (ro.state != engine::StoreState::ReadOnly) _exit(11);
      if (ro.message.find("nothing will be saved") == std::string::npos) _exit(12);
      // Coins was flushed, Cash only committed at the end of a frame, so the 56 is seen only if
      // the log is read along with the database.
      if (ro.store->getInt("Coins") != 1234 || ro.store->getInt("Cash") != 56) _exit(13);
      if (ro.store->getString("PlayerNameString") != "Ada") _exit(14);
      ro.store->setInt("Coins", 1);  // the run goes on in memory
      ro.store->endFrame();
      ro.store->flush();
      if (ro.store->getInt("Coins") != 1) _exit(15);
      ro.store.reset();
      _exit(0);
    }
    int status = -1;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 setuid, 11 not read-only, 12 no line, 13/14 progress, 15 memory";
    EXPECT_EQ(readBytes(path) + readBytes(path + "-wal"), before) << "nothing is written";
    // Writable again so that s can save and the temporary folder can be cleared away. The store s
    // was opened before the permissions changed and has to go on working: its 1235 is read back
    // after it has closed.
    fs::permissions(folder, fs::perms::owner_all);
    s->setInt("Coins", 1235);
    s->flush();
  }
  auto s = engine::openStore(path);
  EXPECT_EQ(s->getInt("Coins"), 1235);
}

TEST_F(Guard, APathTooLongForTheStoreIsNamedAsSuch) {
  TempDir dir;
  // The file name alone already has as many bytes as the limit, so the folder in front and the
  // ending push the path over it wherever the temporary folder is.
  const std::string path = dir.file(std::string(engine::SqliteStore::maxPathBytes(), 'p') + ".db");
  auto r = engine::SqliteStore::open(path);
  EXPECT_EQ(r.status, engine::SqliteStore::OpenStatus::Failed);
  EXPECT_NE(r.reason.find("bytes long, and the store can be opened at paths of at most"), std::string::npos)
      << r.reason;
  // The same failure one level up: where open reports Failed with a reason, openStoreAt answers
  // InMemory and passes the reason on in its message.
  engine::OpenedStore o = engine::openStoreAt(path);
  EXPECT_EQ(o.state, engine::StoreState::InMemory);
  EXPECT_NE(o.message.find("bytes long"), std::string::npos) << o.message;
}

// ---------------------------------------------------------------------------------------------
// The clock.

TEST(ClockDates, OnlyRealDatesInTheExactFormAreRead) {
  // 2024 is divisible by 4 and 2000 by 400, so both have a 29 February; 1900, in the other list,
  // is divisible by 100 but not by 400 and has none. The years 0001 and 9999 are the two ends of
  // the range.
  const char* good[] = {"2024-02-29 10:00:00", "2023-12-31 23:59:59", "0001-01-01 00:00:00", "9999-12-31 23:59:59",
                        "2000-02-29 00:00:00"};
  // Near misses: days that a month lacks, an hour of 24, a second of 60, and real dates in a wrong
  // form. "+024" would get through a parser that accepts signs, and the trailing x through one
  // that stops after the seconds.
  const char* bad[] = {"2024-02-30 10:00:00",
                       "2023-02-29 10:00:00",
                       "1900-02-29 10:00:00",
                       "2024-04-31 10:00:00",
                       "2024-13-01 10:00:00",
                       "2024-00-10 10:00:00",
                       "2024-01-00 10:00:00",
                       "2024-01-01 24:00:00",
                       "2024-01-01 10:60:00",
                       "2024-01-01 10:00:60",
                       "0000-01-01 00:00:00",
                       "2024-01-01 10:00:00x",
                       " 2024-01-01 10:00:00",
                       "2024-1-01 10:00:00",
                       "+024-01-01 10:00:00",
                       "2024-01-01T10:00:00",
                       "",
                       "2024-01-01"};
  for (const char* t : good) {
    engine::LocalDateTime d;
    EXPECT_TRUE(engine::LocalDateTime::parse(t, d)) << t;
    EXPECT_EQ(d.toString(), t);
    // Going to seconds and back has to give the same text, which checks the calendar arithmetic in
    // both directions, leap days included.
    EXPECT_EQ(engine::LocalDateTime::fromSeconds(d.toSeconds()).toString(), t);
  }
  for (const char* t : bad) {
    engine::LocalDateTime d;
    EXPECT_FALSE(engine::LocalDateTime::parse(t, d)) << t;
  }
}

TEST(ClockDates, MovingTheClockNeverOverflowsAndStopsAtTheLastDate) {
  // This test does not use the Guard fixture, so it switches stderr off and on and puts the clock
  // back by itself.
  engine::log::setErrorsToStderr(false);
  engine::LocalDateTime t;
  ASSERT_TRUE(engine::LocalDateTime::parse("9000-01-01 00:00:00", t));
  engine::clock::set(t);
  // From the year 9000 these moves have to cross the end of 9999, where the clock stops at its
  // last second instead of wrapping round.
  for (int i = 0; i < 20; ++i) engine::clock::advanceHours(engine::clock::kMaxAdvanceHours);
  EXPECT_EQ(engine::clock::now().toString(), "9999-12-31 23:59:59");
  engine::log::clear();
  // A negative, undefined, infinite or oversized number of hours leaves the clock where it is. Had
  // the -1 been applied, it would show 22:59:59.
  for (double h : {-1.0, std::nan(""), std::numeric_limits<double>::infinity(), 1e308, 2.5e15})
    engine::clock::advanceHours(h);
  EXPECT_EQ(engine::clock::now().toString(), "9999-12-31 23:59:59");
  EXPECT_TRUE(engine::log::contains("cannot move the clock on by"));
  // Seconds far outside the calendar are clamped to its first or last date, so even the extremes
  // of long long give a date that can be printed.
  EXPECT_EQ(engine::LocalDateTime::fromSeconds(std::numeric_limits<long long>::max()).toString(),
            "9999-12-31 23:59:59");
  EXPECT_EQ(engine::LocalDateTime::fromSeconds(std::numeric_limits<long long>::min()).toString(),
            "0001-01-01 00:00:00");
  engine::clock::useSystem();
  engine::clock::advanceHours(engine::clock::kMaxAdvanceHours);
  engine::clock::advanceHours(engine::clock::kMaxAdvanceHours);
  EXPECT_GE(engine::clock::now().year, 2100);
  // The clock is shared by the whole process, and a move left in place would follow into later
  // tests.
  engine::clock::useSystem();
  engine::log::setErrorsToStderr(true);
}

}  // namespace
