#pragma once
// The persistent key-value store: 32-bit integers and strings under string keys.
//
// Every write is visible to the next read at once. flush() makes everything written so far
// durable (a SQLite commit with synchronous=FULL: it survives a power loss). Writes that are
// not flushed are committed cheaply at the end of the frame in which they were made
// (endFrame(), synchronous=NORMAL in WAL mode: it survives the process being killed), so an
// unflushed write is lost only if the process dies within that frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One key and its value, as entries() lists them.
struct StoreEntry {
  std::string key;
  bool isString = false;
  std::int32_t ival = 0;
  std::string sval;
  bool operator==(const StoreEntry&) const = default;
};

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  virtual std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const = 0;
  virtual void setInt(std::string_view key, std::int32_t value) = 0;
  virtual std::string getString(std::string_view key, std::string_view defaultValue = {}) const = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;
  virtual bool hasKey(std::string_view key) const = 0;
  virtual void deleteKey(std::string_view key) = 0;

  // Every key with its value, sorted by key (recordings and state hashes read the whole store).
  virtual std::vector<StoreEntry> entries() const = 0;

  virtual void flush() = 0;     // durable now
  virtual void endFrame() = 0;  // commits the frame's unflushed writes, if any

  // What the key holds when it is a value no reader can use (a NULL, a decimal, a blob, text
  // where its number belongs, an integer past 32 bits: put there by another program), said in
  // a few words ("NULL", "the decimal 2.5"); empty for every other key. Such a key reads as the
  // reader's default, and stays stored as it is until the game writes the key.
  virtual std::string unusableValue(std::string_view key) const {
    (void)key;
    return {};
  }
  // Why what was written has not reached the file (its commits fail: a full disk), or empty.
  // The changes wait in memory and every later commit tries them again.
  virtual std::string saveProblem() const { return {}; }
};

// ":memory:" gives a store that lives only as long as the process (tests, scenarios).
// Any other path opens (or creates) a SQLite store there. A damaged store file is moved
// aside (the same name with ".damaged-<time>" appended, its log beside it), every value that
// can still be read from it goes into a fresh store at the path, and an error line says how
// many values were kept and how many lost; a log left with no store file beside it is
// treated the same way. A file that the game may not write (the file or its folder
// read-only) is read and shown, with an error line saying that nothing will be saved. A
// store that another copy of the game holds is not opened (see SqliteStore.h), and neither
// is a name that is not a file's (a "file:" URI) or a file the game may not use as its store
// (not an SQLite database, another program's database, a file with several names): the file
// is left as it is.
enum class StoreState {
  Saving,    // a file store that keeps what is written
  ReadOnly,  // the file's values, changed only in memory
  InMemory,  // nothing is kept after the run (":memory:", or no file could be used: see the error line)
  InUse,     // another copy of the game holds the file: no store is given
  Refused,   // the name or the file may not be used as the game's store: no store is given, nothing touched
};
struct OpenedStore {
  std::unique_ptr<KeyValueStore> store;  // empty when InUse or Refused
  StoreState state = StoreState::InMemory;
  std::string message;  // why, when the state is not the one asked for
};
OpenedStore openStoreAt(const std::string& path);
// The same, for callers that need a store whatever happens: InUse and Refused give an
// in-memory store (and an error line saying nothing will be kept).
std::unique_ptr<KeyValueStore> openStore(const std::string& path);
std::unique_ptr<KeyValueStore> makeMemoryStore();
// A memory store standing in for a store file that could not be used: once anything is
// written, its saveProblem() is why (so the run says that its progress was not kept).
std::unique_ptr<KeyValueStore> makeStandInStore(std::string why);

// The default file in the user's data folder: $XDG_DATA_HOME/kestrel/kestrel.db, or
// ~/.local/share/kestrel/kestrel.db; the folder is created when missing (unless told not to).
std::string defaultStorePath(bool createFolder = true);

// Whether another copy of the game holds the store at path right now (it may quit a moment
// later: openStoreAt is the one that decides). Creates nothing; ask before this process opens
// the store (see StoreLock.h).
bool storeHeldByAnotherCopy(const std::string& path);

// Why openStoreAt would refuse path at once, or empty: a URI name ("file:m.db?mode=memory",
// or any name that begins with a scheme and a colon; "./NAME" names a file called so), or an
// existing file whose first bytes are not an SQLite database's header. Reads at most those
// bytes and creates nothing. (Another program's SQLite database is found out when it opens.)
std::string storeRefusal(const std::string& path);

}  // namespace engine
