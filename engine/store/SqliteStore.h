#pragma once
// The SQLite-backed key-value store.
//
// The whole table is loaded into memory when the store opens, and every read is served from
// that cache. A write only changes the cache and remembers the key as dirty, so it costs a hash
// lookup and no SQL. The dirty keys reach the file in one transaction:
//   endFrame()  synchronous=NORMAL in WAL mode: the commit survives the process being killed;
//   flush()     synchronous=FULL: the commit survives a power loss as well.
// Closing the store flushes. The store belongs to the game thread; it is not thread-safe.
//
// One copy of the game at a time. Every values cache would overwrite the other copy's
// changes, so a store is held by one copy of the game: opening takes an exclusive lock on
// PATH + ".lock" (a lock the system drops when the process ends, however it ends) and keeps it
// while the store is open. A second copy waits up to two seconds for the first one to finish
// its set-up and is then told the store is in use (InUse); it never runs on a copy of its
// own that would be lost. Other programs reading the file (a backup, a checker) are served by
// SQLite's own locking, with a busy timeout.
//
// Read-only stores. Opened ReadOnly (a store file or folder the game may not write), the file
// and its log are copied to a private temporary folder and read from there, so that a log left
// by a killed run is read too without writing anything next to the file; the values are
// shown and changed in memory, and nothing is ever written back.
//
// File layout: one table
//   kv(key TEXT PRIMARY KEY, kind INTEGER, ival INTEGER, sval TEXT)
// where kind 0 is an integer (ival) and kind 1 a string (sval). A key holds one kind at a time.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore final : public KeyValueStore {
 public:
  // Why open() gave no store. Damaged means the file is not ours to use (not a SQLite file,
  // failing its integrity check, or holding someone else's tables): the caller may move it
  // aside and start afresh. Failed means the file could not be used for another reason
  // (permissions, locked by another process, disk error) and must be left alone.
  // InUse means another copy of the game holds the store.
  enum class OpenStatus { Ok, Damaged, Failed, InUse };
  enum class Access { ReadWrite, ReadOnly };
  struct OpenResult {
    std::unique_ptr<SqliteStore> store;
    OpenStatus status = OpenStatus::Failed;
    std::string reason;  // empty when Ok
  };
  // Opens or creates the database at path (the parent folder must exist). ReadOnly opens an
  // existing file only.
  static OpenResult open(const std::string& path, Access access = Access::ReadWrite);
  // The longest path (in bytes, made absolute) that SQLite can open a store at: its own limit
  // less room for the names of the log files beside it.
  static std::size_t maxPathBytes();
  // Whether another copy holds the lock of the store at path now; takes nothing and creates
  // nothing.
  static bool heldByAnother(const std::string& path);

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const override;
  void setInt(std::string_view key, std::int32_t value) override;
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const override;
  void setString(std::string_view key, std::string_view value) override;
  bool hasKey(std::string_view key) const override;
  void deleteKey(std::string_view key) override;
  std::vector<StoreEntry> entries() const override;

  void flush() override;
  void endFrame() override;

  const std::string& path() const { return path_; }
  bool readOnly() const { return readOnly_; }
  std::size_t dirtyCount() const { return dirty_.size(); }

 private:
  enum class Kind : std::uint8_t { Int = 0, String = 1, Deleted = 2 };
  struct Entry {
    Kind kind = Kind::Deleted;
    bool dirty = false;
    std::int32_t ival = 0;
    std::string sval;
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
  enum class Sync { Unknown, Normal, Full };

  explicit SqliteStore(std::string path);
  // Fills reason and returns Damaged/Failed on trouble.
  OpenStatus init(std::string& reason);
  OpenStatus lock(std::string& reason);
  OpenStatus initReadOnly(std::string& reason);
  const Entry* live(std::string_view key) const;
  Map::value_type& slot(std::string_view key);
  void markDirty(Map::value_type& node);
  bool setSync(Sync mode);
  bool commitDirty(Sync mode);
  bool exec(const char* sql);
  void reportFailure(std::string_view what);

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  Map cache_;
  // Nodes of cache_ changed since the last commit. Node addresses of an unordered_map stay
  // valid across rehashing; deleted keys stay in the map (kind Deleted) until committed.
  std::vector<Map::value_type*> dirty_;
  Sync sync_ = Sync::Unknown;
  bool unsynced_ = false;  // a NORMAL commit happened since the last durable one
  bool failing_ = false;   // the last commit failed (logged once until one succeeds)
  bool readOnly_ = false;  // the values live in memory only
  int lockFd_ = -1;
};

}  // namespace engine
