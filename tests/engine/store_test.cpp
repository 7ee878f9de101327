// The key-value store: what every store promises, what the file store keeps across runs, how
// it copes with a damaged file, and the bool arrays kept in it.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>
#include "support/FileBytes.h"
#include "support/RawSql.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/BoolArray.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SqliteStore.h"

namespace fs = std::filesystem;
using engine::KeyValueStore;
using testing_support::rawSql;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

// openStore can hand back a store in memory when it has no usable file, so a non-null pointer does
// not show that values reach the disk. The cast tests the real type behind the interface.
bool isFileStore(const KeyValueStore& s) { return dynamic_cast<const engine::SqliteStore*>(&s) != nullptr; }

// Keeps error lines out of the test output and starts every test with an empty log.
class QuietLog : public ::testing::Test {
 protected:
  // GoogleTest calls just the most derived SetUp, so a fixture that overrides this one has to call
  // it itself, as StoreContract does. Otherwise errors() would also return lines left by earlier
  // tests.
  void SetUp() override {
    engine::log::clear();
    engine::log::setErrorsToStderr(false);
  }
  // The setting lives in engine::log and outlasts the fixture, so it is put back for tests in the
  // same process that do not use this one.
  void TearDown() override { engine::log::setErrorsToStderr(true); }

  // Filters the shared log history down to the text of its Error lines, in order. Lines of other
  // levels are dropped, so a test can demand no errors, or exactly one, whatever else was logged.
  static std::vector<std::string> errors() {
    std::vector<std::string> out;
    for (const auto& e : engine::log::history())
      if (e.level == engine::LogLevel::Error) out.push_back(e.text);
    return out;
  }
};

// ---------------------------------------------------------------------------------------------
// What every store promises, for the memory store and the file store alike.

struct StoreMaker {
  // Becomes the last part of the test's name, so it has to be unique within the suite and made of
  // characters GoogleTest accepts there: no spaces or dashes.
  const char* name;
  // Gets the fixture's own folder, so that a file store starts with no file from another test. The
  // makers of memory stores ignore it.
  std::function<std::unique_ptr<KeyValueStore>(const TempDir&)> make;
  // GoogleTest finds this by argument-dependent lookup and prints the name in its messages.
  // Without it, it would print the struct as raw bytes.
  friend void PrintTo(const StoreMaker& m, std::ostream* os) { *os << m.name; }
};

// Each TEST_P below runs once for each maker, so its body may use nothing beyond the KeyValueStore
// interface. QuietLog brings the test base class, and WithParamInterface just adds GetParam().
class StoreContract : public QuietLog, public ::testing::WithParamInterface<StoreMaker> {
 protected:
  void SetUp() override {
    QuietLog::SetUp();
    store = GetParam().make(dir);
    ASSERT_TRUE(store);
    // An unusable path gives a memory store and an error line. An empty log therefore shows that
    // the File variant did not quietly turn into another memory test.
    ASSERT_TRUE(errors().empty());
  }
  // Declared before the store and so destroyed after it: the store is closed while its folder
  // object still exists.
  TempDir dir;
  std::unique_ptr<KeyValueStore> store;
};

TEST_P(StoreContract, MissingKeysReadAsTheDefault) {
  EXPECT_EQ(store->getInt("Coins"), 0);
  EXPECT_EQ(store->getInt("Coins", 250), 250);
  EXPECT_EQ(store->getString("PlayerName"), "");
  EXPECT_EQ(store->getString("PlayerName", "Driver"), "Driver");
  // Reading with a default must not store that default: after two reads the key is still missing.
  EXPECT_FALSE(store->hasKey("Coins"));
}

TEST_P(StoreContract, WritesAreVisibleAtOnce) {
  store->setInt("Cash", 100);
  // The default of -1 is never written here, so a lookup that misses cannot pass for a stored
  // value. Most reads in these tests pick their default this way.
  EXPECT_EQ(store->getInt("Cash", -1), 100);
  EXPECT_TRUE(store->hasKey("Cash"));
  store->setInt("Cash", 40);
  EXPECT_EQ(store->getInt("Cash", -1), 40);
  store->setString("PlayerName", "Ana");
  store->setString("PlayerName", "Bo");
  EXPECT_EQ(store->getString("PlayerName"), "Bo");
  // Committing must not change what is read: the same values have to come back whether they are
  // still pending or already written.
  store->endFrame();
  store->flush();
  EXPECT_EQ(store->getInt("Cash"), 40);
  EXPECT_EQ(store->getString("PlayerName"), "Bo");
}

// The last write decides the kind of a key. The getter for the other kind then returns the
// caller's default and converts nothing, so "5" does not read as 5.
TEST_P(StoreContract, AKeyHoldsOneKindAtATime) {
  store->setString("Level", "5");
  EXPECT_EQ(store->getInt("Level", -1), -1);  // a string is not read as a number
  EXPECT_EQ(store->getString("Level"), "5");
  EXPECT_TRUE(store->hasKey("Level"));

  store->setInt("Level", 7);
  EXPECT_EQ(store->getInt("Level"), 7);
  // The 7 replaced the string altogether. If the old "5" were still held beside it, it would come
  // back here in place of "none".
  EXPECT_EQ(store->getString("Level", "none"), "none");

  store->setString("Level", "");
  EXPECT_EQ(store->getInt("Level", -1), -1);
  EXPECT_EQ(store->getString("Level", "none"), "");  // an empty string is a value, not a missing key
  EXPECT_TRUE(store->hasKey("Level"));
}

TEST_P(StoreContract, DeletedKeysReadAsTheDefault) {
  store->setInt("A", 3);
  store->setString("B", "x");
  store->deleteKey("A");
  store->deleteKey("B");
  // Deleting a key that does not exist has to be accepted like any other delete, so callers need
  // no hasKey check first.
  store->deleteKey("NeverWritten");
  EXPECT_FALSE(store->hasKey("A"));
  EXPECT_FALSE(store->hasKey("B"));
  EXPECT_EQ(store->getInt("A", -5), -5);
  EXPECT_EQ(store->getString("B", "d"), "d");
  store->setInt("A", 4);  // a deleted key can be written again
  EXPECT_EQ(store->getInt("A"), 4);
}

// The two ends of the range and the values around zero would show a store that narrows the number
// or loses its sign. The default 12345 is not among them, so a miss cannot look like a hit.
TEST_P(StoreContract, KeepsTheWholeIntegerRange) {
  for (std::int32_t v :
       {std::numeric_limits<std::int32_t>::min(), -1, 0, 1, std::numeric_limits<std::int32_t>::max()}) {
    store->setInt("v", v);
    EXPECT_EQ(store->getInt("v", 12345), v);
  }
}

// Three makers times the five contract tests give 15 tests, named like
// Store/StoreContract.WritesAreVisibleAtOnce/File. A new kind of store gets the whole contract by
// adding one entry here.
INSTANTIATE_TEST_SUITE_P(
    Store, StoreContract,
    ::testing::Values(StoreMaker{"Memory", [](const TempDir&) { return engine::makeMemoryStore(); }},
                      StoreMaker{"MemoryByName", [](const TempDir&) { return engine::openStore(":memory:"); }},
                      StoreMaker{"File", [](const TempDir& d) { return engine::openStore(d.file("kestrel.db")); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoreMemory, MemoryNameGivesNoFile) {
  auto store = engine::openStore(":memory:");
  ASSERT_TRUE(store);
  // The contract tests pass for either kind of store, so the type itself is checked here.
  EXPECT_FALSE(isFileStore(*store));
}

// ---------------------------------------------------------------------------------------------
// The file store across runs. A read-only store opened on the same file (a copy of what is in
// the file and its log) sees only what has been committed, so it shows exactly when a write
// reaches the file.

class StoreFile : public QuietLog {
 protected:
  std::unique_ptr<KeyValueStore> open() {
    auto s = engine::openStore(path);
    // This has to be an EXPECT, because the ASSERT macros return nothing and cannot be used in a
    // function with a result. The caller therefore gets the store even after a failed check.
    EXPECT_TRUE(s && isFileStore(*s));
    return s;
  }
  // Opens a new reader on each call. A reader shows the state at the time it was opened, so a test
  // calls this again after a commit instead of keeping an old one.
  std::unique_ptr<KeyValueStore> peek() {
    auto r = engine::SqliteStore::open(path, engine::SqliteStore::Access::ReadOnly);
    EXPECT_TRUE(r.store) << r.reason;
    // The move is needed: a member of a local object is not moved implicitly on return, and a
    // unique_ptr cannot be copied.
    return std::move(r.store);
  }
  TempDir dir;
  // Built from dir, which therefore has to be declared first.
  std::string path = dir.file("kestrel.db");
};

TEST_F(StoreFile, ValuesSurviveCloseAndReopen) {
  {
    // This store is destroyed at the end of the block, so the values read further down come from
    // the file and not from its memory.
    auto s = open();
    s->setInt("Coins", 1200);
    s->setString("PlayerName", "Nadia");
    s->setInt("Swapped", 3);
    s->setString("Swapped", "now a string");
    s->setInt("Gone", 1);
    s->flush();
    // The flush before this put "Gone" into the file. The delete thus has to remove a stored row,
    // not merely cancel a write still waiting.
    s->deleteKey("Gone");
    s->setInt("Min", std::numeric_limits<std::int32_t>::min());
    s->flush();
  }
  auto s = open();
  EXPECT_EQ(s->getInt("Coins"), 1200);
  EXPECT_EQ(s->getString("PlayerName"), "Nadia");
  EXPECT_EQ(s->getInt("Swapped", -1), -1);
  EXPECT_EQ(s->getString("Swapped"), "now a string");
  EXPECT_FALSE(s->hasKey("Gone"));
  EXPECT_EQ(s->getInt("Min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_TRUE(errors().empty());
}

TEST_F(StoreFile, WritesReachTheFileOnlyWhenCommitted) {
  auto writer = open();
  writer->setInt("Cash", 10);
  writer->setString("Name", "Lee");
  EXPECT_FALSE(peek()->hasKey("Cash")) << "a write must not touch the file before the frame ends";

  // The end of a frame is enough for another reader of the file to see the writes; no flush is
  // needed for that.
  writer->endFrame();
  {
    auto reader = peek();
    EXPECT_EQ(reader->getInt("Cash"), 10);
    EXPECT_EQ(reader->getString("Name"), "Lee");
  }

  // Here flush comes with no endFrame before it, and has to commit the pending write itself.
  writer->setInt("Cash", 20);
  writer->flush();
  EXPECT_EQ(peek()->getInt("Cash"), 20);
}

TEST_F(StoreFile, DeletingAndChangingKindAreCommittedLikeWrites) {
  auto writer = open();
  writer->setInt("Nos", 5);
  writer->setInt("Kind", 1);
  writer->flush();

  // Both keys are already in the file at this point. Until the frame ends, a reader must still
  // find the old row for "Nos" and the old integer for "Kind".
  writer->deleteKey("Nos");
  writer->setString("Kind", "text");
  {
    auto reader = peek();
    EXPECT_TRUE(reader->hasKey("Nos"));
    EXPECT_EQ(reader->getInt("Kind"), 1);
  }
  writer->endFrame();
  auto reader = peek();
  EXPECT_FALSE(reader->hasKey("Nos"));
  EXPECT_EQ(reader->getInt("Kind", -1), -1);
  EXPECT_EQ(reader->getString("Kind"), "text");
}

// Takes one key through a delete and a write in the same frame, a delete alone in a frame, and a
// write after a committed delete. Pending deletes and writes of a key must take effect in the
// order they were made, and the file ends with the last value, 4.
TEST_F(StoreFile, ADeletedKeyWrittenAgainInTheSameFrameIsKept) {
  auto writer = open();
  writer->setInt("Timer_Booster", 2);
  writer->flush();
  writer->deleteKey("Timer_Booster");
  writer->setInt("Timer_Booster", 3);
  writer->endFrame();
  writer->deleteKey("Timer_Booster");
  writer->endFrame();
  writer->setInt("Timer_Booster", 4);
  writer->flush();
  EXPECT_EQ(peek()->getInt("Timer_Booster"), 4);
}

TEST_F(StoreFile, FlushWithNothingNewKeepsEarlierFrameCommits) {
  auto writer = open();
  writer->setInt("Cash", 77);
  writer->endFrame();
  writer->flush();  // only earlier frame commits to make durable
  // From here on nothing is pending. The repeated flush and the endFrame must neither fail, nor
  // log an error, nor undo the committed 77.
  writer->flush();
  writer->endFrame();
  EXPECT_EQ(peek()->getInt("Cash"), 77);
  EXPECT_TRUE(errors().empty());
}

// Keys and values go to SQLite only as bound parameters, whatever they hold.
TEST_F(StoreFile, HostileKeysAndValuesAreStoredVerbatim) {
  const std::string longText(10000, 'x');
  std::string longMixed;
  // The characters run from '!' (33) to 'z' (33 + 89 = 122) and start over, so the long text holds
  // both kinds of quote, the percent sign, the semicolon and the backslash many times.
  for (int i = 0; i < 10000; ++i) longMixed += static_cast<char>('!' + i % 90);
  // Each text serves as a key as well as a value, so the entries have to differ from each other.
  const std::vector<std::string> texts = {
      "'",
      "''",
      "\"",
      "'; DROP TABLE kv; --",
      "Robert'); DELETE FROM kv WHERE ('1'='1",
      "?1 ?2 :name @x $y",
      "%s%n%d",
      "back\\slash",
      "line\nbreak\r\ttab",
      "Fahrer \xC3\x9C"
      "ber Stra\xC3\x9F"
      "e",                                  // Über Straße
      "\xE8\xBD\xA6\xE5\xBA\x93",           // two CJK characters
      "\xF0\x9F\x9A\x97 \xF0\x9F\x8F\x81",  // emoji outside the BMP
      " padded ",
      longText,
      longMixed,
  };
  {
    auto s = open();
    for (std::size_t i = 0; i < texts.size(); ++i) {
      // Key i holds text i + 1, and the last key holds the first text, so a value returned under
      // the wrong key shows. With 15 texts, the integers beside them run from -7 to 7.
      s->setString(texts[i], texts[(i + 1) % texts.size()]);
      s->setInt(texts[i] + "#n", static_cast<std::int32_t>(i) - 7);
    }
    s->setString("empty value", "");
    s->setInt("", 42);  // even the empty key
    s->flush();
  }
  auto s = open();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(s->getString(texts[i]), texts[(i + 1) % texts.size()]) << "key #" << i;
    EXPECT_EQ(s->getInt(texts[i] + "#n", 999), static_cast<std::int32_t>(i) - 7) << "key #" << i;
  }
  EXPECT_TRUE(s->hasKey("empty value"));
  EXPECT_EQ(s->getString("empty value", "d"), "");
  EXPECT_EQ(s->getInt(""), 42);
  EXPECT_TRUE(errors().empty());
}

TEST_F(StoreFile, MissingFoldersAreCreated) {
  // None of the three folders exists yet, so opening the store has to make the whole chain and not
  // just the last one.
  const std::string deep = dir.file("a/b/c/kestrel.db");
  {
    auto s = engine::openStore(deep);
    ASSERT_TRUE(s && isFileStore(*s));
    s->setInt("x", 1);
    s->flush();
  }
  EXPECT_TRUE(fs::is_regular_file(deep));
  EXPECT_EQ(engine::openStore(deep)->getInt("x"), 1);
}

// ---------------------------------------------------------------------------------------------
// A file the game may not use as its store (no SQLite database, another program's, one with a
// second name) is left as it is, and no store is given on it.

std::vector<std::string> listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& f : fs::directory_iterator(folder)) names.push_back(f.path().filename().string());
  // A directory iterator promises no order. Sorting lets two listings be compared with ==.
  std::sort(names.begin(), names.end());
  return names;
}

std::string randomBytes(std::size_t n, unsigned seed);

struct ForeignCase {
  const char* name;
  // Makes the file at the given path before the store is opened on it. It must not leave it empty,
  // since the test asserts that there are bytes to compare later.
  std::function<void(const std::string& path)> write;
  bool byItsFirstBytes;  // told from its header alone, before SQLite reads it
  friend void PrintTo(const ForeignCase& c, std::ostream* os) { *os << c.name; }
};

// Takes the folder and path from StoreFile, and the file to put there from the parameter.
class StoreForeign : public StoreFile, public ::testing::WithParamInterface<ForeignCase> {};

TEST_P(StoreForeign, IsLeftAsItIsAndNoStoreIsGiven) {
  GetParam().write(path);
  // The bytes and the folder's listing are taken after the case has written its file and before
  // the first open, so whatever the two opens below change would show at the end.
  const std::string original = readFile(path);
  const auto before = listing(dir.path());
  ASSERT_FALSE(original.empty());

  engine::OpenedStore o = engine::openStoreAt(path);
  // Refused is kept apart from damage: a damaged store is moved aside and replaced, while a
  // refused file stays where it is and the caller gets no store.
  EXPECT_EQ(o.state, engine::StoreState::Refused);
  EXPECT_FALSE(o.store);
  EXPECT_NE(o.message.find(path + " is not used as the game's store: "), std::string::npos) << o.message;
  EXPECT_NE(o.message.find("it is left as it is"), std::string::npos) << o.message;
  // An empty answer means storeRefusal has no objection. It finds the cases told by their first
  // bytes; for the others it stays empty, and the refusal comes when openStoreAt opens the file.
  EXPECT_EQ(engine::storeRefusal(path).empty(), !GetParam().byItsFirstBytes) << engine::storeRefusal(path);

  // The caller that must have a store gets one in memory, and is told nothing will be kept.
  engine::log::clear();
  auto s = engine::openStore(path);
  ASSERT_TRUE(s);
  EXPECT_FALSE(isFileStore(*s));
  EXPECT_TRUE(engine::log::contains("nothing will be kept"));

  EXPECT_EQ(readFile(path), original) << "the file is not touched";
  EXPECT_EQ(listing(dir.path()), before) << "nothing is put beside it, nothing moved";
}

// A SQLite database starts with the 16 bytes "SQLite format 3" and a NUL. OneByteOff has a 4 for
// the 3, and ShortText has a small q where the header has a capital one, so neither is even the
// beginning of a database. The cases marked false have a valid header, and must be told by their
// tables or their second name.
INSTANTIATE_TEST_SUITE_P(
    Store, StoreForeign,
    ::testing::Values(
        ForeignCase{"RandomBytes", [](const std::string& p) { writeFile(p, randomBytes(3 * 4096, 1)); }, true},
        ForeignCase{"TextFile",
                    [](const std::string& p) { writeFile(p, "Coins=100\nCash=20\nthis is not a database\n"); }, true},
        ForeignCase{"AScenario", [](const std::string& p) { writeFile(p, "load 0\nwait 1\nexpect-int Coins 0\n"); },
                    true},
        ForeignCase{"AProgram",
                    [](const std::string& p) {
                      // The literal is split because a hex escape takes in all hex digits that
                      // follow, and the E would become part of \x7f. The 7 counts the marker
                      // bytes.
                      writeFile(p, std::string("\x7f"
                                               "ELF\x02\x01\x01",
                                               7) +
                                       randomBytes(9000, 2));
                    },
                    true},
        ForeignCase{
            "OneByteOff",
            [](const std::string& p) { writeFile(p, std::string("SQLite format 4\0", 16) + randomBytes(4080, 3)); },
            true},
        ForeignCase{"ShortText", [](const std::string& p) { writeFile(p, "Sq"); }, true},
        ForeignCase{"ForeignTable",
                    [](const std::string& p) {
                      rawSql(p, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
                    },
                    false},
        ForeignCase{"OurTableWithOtherColumns",
                    [](const std::string& p) { rawSql(p, "CREATE TABLE kv(key TEXT PRIMARY KEY, value BLOB);"); },
                    false},
        ForeignCase{"AStoreWithASecondName",
                    [](const std::string& p) {
                      // Makes a valid store and closes it before the link is added. Nothing in its
                      // content is foreign, so the second name is the one ground for refusing it.
                      engine::openStore(p).reset();
                      fs::create_hard_link(p, p + ".also");
                    },
                    false},
        ForeignCase{
            "OurNameButAView",
            [](const std::string& p) {
              // The view has the store's table name and its four column names, so a check of names
              // alone would accept it. It has to be seen that kv is not a table.
              rawSql(p,
                     "CREATE TABLE t(a); CREATE VIEW kv AS SELECT a AS key, a AS kind, a AS ival, a AS sval FROM t;");
            },
            false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreFile, URINamesAreRefused) {
  for (const std::string& name :
       {std::string("file:") + path, std::string("file:m.db?mode=memory"), "file:" + path + "?mode=ro&cache=shared",
        std::string("http://example.org/kestrel.db")}) {
    SCOPED_TRACE(name);
    // SQLite can read a name starting with "file:" as a URI whose parameters change how it is
    // opened. Such names are turned down by their text, before a file is looked for.
    EXPECT_NE(engine::storeRefusal(name).find("is a URI, not a file's name"), std::string::npos);
    engine::OpenedStore o = engine::openStoreAt(name);
    EXPECT_EQ(o.state, engine::StoreState::Refused);
    EXPECT_FALSE(o.store);
  }
  EXPECT_TRUE(listing(dir.path()).empty()) << "nothing is made for a refused name";
  EXPECT_EQ(engine::storeRefusal(path), "") << "a plain path is a store's name";
  EXPECT_EQ(engine::storeRefusal(":memory:"), "");
}

// ---------------------------------------------------------------------------------------------
// A damaged store file is moved aside, with its logs, and a fresh store takes its place.

struct DamagedCase {
  const char* name;
  // Leaves a file that still counts as a store but cannot be used as one. A file that is no SQLite
  // database belongs in ForeignCase, where the expected outcome is the opposite.
  std::function<void(const std::string& path)> write;
  friend void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }
};

class StoreDamaged : public StoreFile, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(StoreDamaged, IsMovedAsideAndAFreshStoreStarts) {
  GetParam().write(path);
  const std::string original = readFile(path);
  ASSERT_FALSE(original.empty());

  auto s = engine::openStore(path);
  ASSERT_TRUE(s);
  ASSERT_TRUE(isFileStore(*s)) << "the game should get a fresh file store, not the memory fallback";

  std::vector<fs::path> aside;
  // The logs moved aside share the prefix, so they are left out by their endings. What remains has
  // to be exactly one file, the damaged store itself.
  for (const auto& f : fs::directory_iterator(dir.path()))
    if (f.path().filename().string().starts_with("kestrel.db.damaged-") &&
        !f.path().filename().string().ends_with("-wal") && !f.path().filename().string().ends_with("-shm"))
      aside.push_back(f.path());
  ASSERT_EQ(aside.size(), 1u);
  const std::string suffix = aside[0].filename().string().substr(std::string("kestrel.db.damaged-").size());
  ASSERT_FALSE(suffix.empty());
  // The suffix starts with the time of the move in seconds since 1970, and stoll stops at the
  // first character that is no digit. The check below allows a minute between the move and this
  // line.
  const long long seconds = std::stoll(suffix);
  EXPECT_NEAR(static_cast<double>(seconds), static_cast<double>(std::time(nullptr)), 60.0);
  EXPECT_EQ(readFile(aside[0].string()), original) << "the damaged file must be kept as it was";

  const auto errs = errors();
  ASSERT_EQ(errs.size(), 1u);
  // The space matters: the new name starts with the old path, so a search for the path alone would
  // also match inside the new name and prove nothing.
  EXPECT_NE(errs[0].find(path + " "), std::string::npos) << errs[0];
  EXPECT_NE(errs[0].find(aside[0].string()), std::string::npos) << errs[0];

  // The fresh store starts empty and keeps what is written to it.
  EXPECT_FALSE(s->hasKey("Coins"));
  s->setInt("Coins", 5);
  s->flush();
  // Closes the store before it is opened again, and the log is then cleared of the damage line. No
  // errors after that means the fresh file opens as a sound store.
  s.reset();
  engine::log::clear();
  auto again = engine::openStore(path);
  EXPECT_EQ(again->getInt("Coins"), 5);
  EXPECT_TRUE(errors().empty());
}

// The same length and seed give the same bytes on each run, so a failure can be repeated, and a
// test can make the bytes again for comparison instead of keeping them.
std::string randomBytes(std::size_t n, unsigned seed) {  // declared above
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

// A real store file with every page after the first overwritten by noise.
void garbledStore(const std::string& path) {
  {
    auto s = engine::openStore(path);
    for (int i = 0; i < 2000; ++i) s->setString("key" + std::to_string(i), std::string(50, 'v'));
    s->flush();
  }
  std::string bytes = readFile(path);
  // Two thousand values of 50 characters are 100,000 bytes, far above the 12,288 asked for here,
  // so there are plenty of pages after the first to overwrite.
  ASSERT_GT(bytes.size(), 3 * 4096u);
  const std::string noise = randomBytes(bytes.size() - 4096, 7);
  // Replaces as many bytes as it removes, so the size stays the same, and the first page with its
  // header stays whole. The file is still recognised as a database, and the damage shows when its
  // pages are read.
  bytes.replace(4096, noise.size(), noise);
  writeFile(path, bytes);
}

// A file shorter than the 16-byte header counts as damaged if it is a beginning of that header, as
// "S" and "SQLite fo" are.
INSTANTIATE_TEST_SUITE_P(
    Store, StoreDamaged,
    ::testing::Values(DamagedCase{"HeaderAndNoise",
                                  [](const std::string& p) {
                                    // 16 bytes of header and 8176 of noise make 8192, two whole
                                    // pages of 4096, so the length alone gives nothing away.
                                    writeFile(p, std::string("SQLite format 3\0", 16) + randomBytes(8176, 1));
                                  }},
                      DamagedCase{"TruncatedHeader",
                                  [](const std::string& p) { writeFile(p, std::string("SQLite format 3\0\x10", 18)); }},
                      DamagedCase{"CutWithinTheHeader", [](const std::string& p) { writeFile(p, "SQLite fo"); }},
                      DamagedCase{"CutToOneByte", [](const std::string& p) { writeFile(p, "S"); }},
                      DamagedCase{"GarbledPages", garbledStore}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreFile, TheLogsOfADamagedFileMoveAsideWithIt) {
  writeFile(path, std::string("SQLite format 3\0", 16) + "not a database");
  // The log is noise as well. It still has to be kept byte for byte, which is checked below by
  // generating it again from the same seed.
  writeFile(path + "-wal", randomBytes(5000, 3));
  auto s = engine::openStore(path);
  ASSERT_TRUE(s && isFileStore(*s));
  std::string asideWal;
  for (const auto& f : fs::directory_iterator(dir.path()))
    if (f.path().filename().string().starts_with("kestrel.db.damaged-") && f.path().string().ends_with("-wal"))
      asideWal = f.path().string();
  ASSERT_FALSE(asideWal.empty());
  EXPECT_EQ(readFile(asideWal), randomBytes(5000, 3));
  // Without its last four characters, "-wal", the log's name must be that of the file moved aside.
  // SQLite finds a log by its database's name, so the two have to keep matching.
  EXPECT_TRUE(fs::exists(asideWal.substr(0, asideWal.size() - 4)));
}

TEST_F(StoreFile, ASecondDamageInTheSameSecondGetsItsOwnName) {
  writeFile(path, "SQLite format 3");  // cut within its header: damaged
  // The reset closes the fresh store at once, so the next write to the path does not happen under
  // an open database.
  engine::openStore(path).reset();
  writeFile(path, "SQLite");  // replaces the fresh store with another broken file
  engine::openStore(path).reset();
  std::vector<std::string> kept;
  for (const auto& f : fs::directory_iterator(dir.path()))
    if (f.path().filename().string().starts_with("kestrel.db.damaged-") && !f.path().string().ends_with("-wal") &&
        !f.path().string().ends_with("-shm"))
      kept.push_back(readFile(f.path().string()));
  std::sort(kept.begin(), kept.end());
  // The two opens normally fall within the same second, so a name made from the time alone would
  // clash and one file would replace the other. Comparing the contents shows that both survived.
  EXPECT_EQ(kept, (std::vector<std::string>{"SQLite", "SQLite format 3"}));
}

// When no file can be used at all, the game still gets a store; nothing is moved or deleted.
TEST_F(StoreFile, AnUnusablePathFallsBackToMemory) {
  writeFile(dir.file("plainfile"), "x");
  fs::create_directory(dir.file("folder.db"));
  // A path below a regular file, a path that is a folder, and an empty name: no file can be opened
  // or created at any of them.
  for (const std::string& bad : {dir.file("plainfile/kestrel.db"), dir.file("folder.db"), std::string()}) {
    engine::log::clear();
    auto s = engine::openStore(bad);
    ASSERT_TRUE(s) << bad;
    EXPECT_FALSE(isFileStore(*s)) << bad;
    s->setInt("Coins", 3);
    EXPECT_EQ(s->getInt("Coins"), 3);
    const auto errs = errors();
    ASSERT_EQ(errs.size(), 1u) << bad;
    // An empty string is found in every text, so the search would prove nothing for the empty
    // name.
    if (!bad.empty()) {
      EXPECT_NE(errs[0].find(bad), std::string::npos) << errs[0];
    }
  }
  EXPECT_EQ(readFile(dir.file("plainfile")), "x");
  EXPECT_TRUE(fs::is_directory(dir.file("folder.db")));
  for (const auto& f : fs::directory_iterator(dir.path()))
    EXPECT_EQ(f.path().filename().string().find("damaged"), std::string::npos) << f.path();
}

// ---------------------------------------------------------------------------------------------
// Where the store lives.

class StorePath : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests change the environment of the whole process, so both variables are saved first and
    // put back in TearDown.
    save("XDG_DATA_HOME", xdg_);
    save("HOME", home_);
  }
  void TearDown() override {
    restore("XDG_DATA_HOME", xdg_);
    restore("HOME", home_);
  }
  static void save(const char* name, std::optional<std::string>& slot) {
    // An unset variable leaves the slot empty, which differs from one set to an empty string;
    // restore relies on this to choose between unsetenv and setenv. The value is copied because a
    // later setenv may invalidate getenv's pointer.
    if (const char* v = getenv(name)) slot = v;
  }
  static void restore(const char* name, const std::optional<std::string>& slot) {
    if (slot)
      setenv(name, slot->c_str(), 1);
    else
      unsetenv(name);
  }
  std::optional<std::string> xdg_, home_;
  TempDir dir;
};

TEST_F(StorePath, UsesTheDataHomeWhenSet) {
  // Both variables are set, to different folders, so the result shows which one wins.
  setenv("XDG_DATA_HOME", dir.file("data").c_str(), 1);
  setenv("HOME", dir.file("home").c_str(), 1);
  EXPECT_EQ(engine::defaultStorePath(), dir.file("data/kestrel/kestrel.db"));
  // Asking for the path also makes the folder, so the store can be created there straight away.
  EXPECT_TRUE(fs::is_directory(dir.file("data/kestrel")));
}

TEST_F(StorePath, FallsBackToTheHomeFolder) {
  setenv("HOME", dir.path().c_str(), 1);
  for (bool set : {false, true}) {
    if (set)
      setenv("XDG_DATA_HOME", "", 1);  // set but empty counts as unset
    else
      unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(engine::defaultStorePath(), dir.file(".local/share/kestrel/kestrel.db"));
    EXPECT_TRUE(fs::is_directory(dir.file(".local/share/kestrel")));
  }
}

// ---------------------------------------------------------------------------------------------
// Bool arrays.

class BoolArray : public QuietLog {
 protected:
  // GoogleTest builds a new fixture for each test, so each starts with an empty store.
  std::unique_ptr<KeyValueStore> store = engine::makeMemoryStore();
};

TEST_F(BoolArray, ANameNeverStoredIsEmpty) {
  EXPECT_TRUE(engine::boolarray::get(*store, "Owned").empty());
  store->setInt("Owned", 1);  // a plain key of the same name is not the array
  EXPECT_TRUE(engine::boolarray::get(*store, "Owned").empty());
}

TEST_F(BoolArray, ReadsBackWhatWasStored) {
  std::vector<bool> hundred(100);
  for (std::size_t i = 0; i < hundred.size(); ++i) hundred[i] = i % 3 == 0 || i == 99;
  // All are stored under one name in turn, so each has to replace the one before: {false} must
  // overwrite the element left by {true}, and the longer ones must raise the stored length.
  const std::vector<std::vector<bool>> cases = {{}, {true}, {false}, {true, false, false, true, true}, hundred};
  for (const auto& values : cases) {
    engine::boolarray::set(*store, "Owned", values);
    EXPECT_EQ(engine::boolarray::get(*store, "Owned"), values) << "length " << values.size();
  }
  engine::boolarray::set(*store, "Other", {true, true});
  // Writing "Other" must leave "Owned" alone, which still holds the last case of the loop.
  EXPECT_EQ(engine::boolarray::get(*store, "Owned"), hundred);
}

// The key names are the stored format: saved games from earlier builds are read through them.
TEST_F(BoolArray, UsesItsDocumentedKeys) {
  engine::boolarray::set(*store, "Owned", {true, false, true});
  EXPECT_EQ(store->getInt("Owned#count", -1), 3);
  EXPECT_EQ(store->getInt("Owned#0", -1), 1);
  // A false element is stored as a 0 and not left out; the default of -1 tells the two apart.
  EXPECT_EQ(store->getInt("Owned#1", -1), 0);
  EXPECT_EQ(store->getInt("Owned#2", -1), 1);
  EXPECT_FALSE(store->hasKey("Owned#3"));
  EXPECT_FALSE(store->hasKey("Owned"));
}

TEST_F(BoolArray, AMissingElementReadsFalse) {
  // Written key by key, because set would store all the elements. Elements 0 and 2 are missing
  // here, and the stored length alone decides that four values come back.
  store->setInt("Owned#count", 4);
  store->setInt("Owned#1", 1);
  store->setInt("Owned#3", 7);  // any non-zero integer is true
  EXPECT_EQ(engine::boolarray::get(*store, "Owned"), (std::vector<bool>{false, true, false, true}));
}

TEST_F(BoolArray, AShorterArrayDeletesTheSurplusElements) {
  engine::boolarray::set(*store, "Owned", {true, true, true, true, true});
  engine::boolarray::set(*store, "Owned", {false, true});
  EXPECT_EQ(store->getInt("Owned#count"), 2);
  // Lowering the length would be enough to hide the old elements from get. They have to be gone
  // from the store too, or a later, longer length would show them again.
  for (const char* k : {"Owned#2", "Owned#3", "Owned#4"}) EXPECT_FALSE(store->hasKey(k)) << k;
  // Growing again must not bring back the old elements.
  store->setInt("Owned#count", 5);
  // With the length raised to 5 by hand, elements 0 and 1 are the stored false and true. Elements
  // 2 to 4 were true once, and now read false because their keys are gone.
  EXPECT_EQ(engine::boolarray::get(*store, "Owned"), (std::vector<bool>{false, true, false, false, false}));
  engine::boolarray::set(*store, "Owned", {});
  // An empty array keeps its length key with a 0; a missing key would give -1 here.
  EXPECT_EQ(store->getInt("Owned#count", -1), 0);
  EXPECT_FALSE(store->hasKey("Owned#0"));
  EXPECT_FALSE(store->hasKey("Owned#1"));
}

TEST_F(BoolArray, ANegativeLengthReadsAsEmptyWithAnError) {
  // A length of -3 would become a huge number if it were converted to an unsigned size. It has to
  // give an empty array, even though element 0 exists, and an error line naming the array.
  store->setInt("Owned#count", -3);
  store->setInt("Owned#0", 1);
  EXPECT_TRUE(engine::boolarray::get(*store, "Owned").empty());
  EXPECT_TRUE(engine::log::contains("Owned"));
  ASSERT_FALSE(errors().empty());
}

TEST_F(BoolArray, SurvivesReopeningTheFileStore) {
  TempDir dir;
  const std::string path = dir.file("kestrel.db");
  {
    auto s = engine::openStore(path);
    engine::boolarray::set(*s, "Owned", {true, false, true, true});
    // Puts all four elements into the file, so the second flush has to delete the rows of elements
    // 2 and 3 there, not just drop them from memory.
    s->flush();
    engine::boolarray::set(*s, "Owned", {true, false});
    s->flush();
  }
  auto s = engine::openStore(path);
  EXPECT_EQ(engine::boolarray::get(*s, "Owned"), (std::vector<bool>{true, false}));
  EXPECT_FALSE(s->hasKey("Owned#2"));
  EXPECT_FALSE(s->hasKey("Owned#3"));
}

}  // namespace
