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
};

// ":memory:" gives a store that lives only as long as the process (tests, scenarios).
// Any other path opens (or creates) a SQLite store there. A damaged or foreign file is
// moved aside (the same name with ".damaged-<time>" appended), an error line is written,
// and a fresh store starts from defaults. A file that the game may not write (the file or
// its folder read-only) is read and shown, with an error line saying that nothing will be
// saved. A store that another copy of the game holds is not opened (see SqliteStore.h).
enum class StoreState {
  Saving,    // a file store that keeps what is written
  ReadOnly,  // the file's values, changed only in memory
  InMemory,  // nothing is kept after the run (":memory:", or no file could be used: see the error line)
  InUse,     // another copy of the game holds the file: no store is given
};
struct OpenedStore {
  std::unique_ptr<KeyValueStore> store;  // empty when InUse
  StoreState state = StoreState::InMemory;
  std::string message;  // why, when the state is not the one asked for
};
OpenedStore openStoreAt(const std::string& path);
// The same, for callers that need a store whatever happens: InUse gives an in-memory store
// (and an error line saying nothing will be kept).
std::unique_ptr<KeyValueStore> openStore(const std::string& path);
std::unique_ptr<KeyValueStore> makeMemoryStore();

// The default file in the user's data folder: $XDG_DATA_HOME/kestrel/kestrel.db, or
// ~/.local/share/kestrel/kestrel.db; the folder is created when missing (unless told not to).
std::string defaultStorePath(bool createFolder = true);

// Whether another copy of the game holds the store at path right now (it may quit a moment
// later: openStoreAt is the one that decides). Creates nothing.
bool storeHeldByAnotherCopy(const std::string& path);

}  // namespace engine
