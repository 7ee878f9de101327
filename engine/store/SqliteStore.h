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
// changes, so a store is held by one copy of the game: opening takes an exclusive lock on the
// database file itself (StoreLock.h: whatever name reaches the file, a symlink or a folder's
// symlink among them) and keeps it while the store is open. A second copy waits up to two seconds for
// the first one to finish its set-up and is then told the store is in use (InUse); it never
// runs on a copy of its own that would be lost. Other programs reading the file (a backup, a
// checker) are served by SQLite's own locking, with a busy timeout. SQLite is always given
// the file's absolute path, so no name is ever read as a URI.
//
// What is opened. A file that is empty (or missing) is a new store. A file whose first 16
// bytes are not an SQLite database's header is not a store (Refused) and is not touched; nor
// is another program's database (tables but not the game's), nor a file with more than one
// name (hard links: SQLite keeps the log beside the name it was given, so a copy started
// through one name would not read the commits left in the log of another, and would write
// over them). A database cut short within its header, failing its integrity check or
// unreadable is Damaged, and so is an empty file with a log beside it (the store file was
// lost, its last commits may be in the log).
//
// A commit that fails (a full disk) keeps the changes in memory; the next commit tries them
// again, after letting SQLite checkpoint its log so that the log's start can be written over
// rather than the log grown. saveProblem() says why while changes wait, and closing the store
// says how many are lost if they still cannot be written.
//
// Read-only stores. Opened ReadOnly (a store file or folder the game may not write), the file
// and its log are copied to a private temporary folder and read from there, so that a log left
// by a killed run is read too without writing anything next to the file; the values are
// shown and changed in memory, and nothing is ever written back (saveProblem() says so once
// anything has been changed).
//
// File layout: one table
//   kv(key TEXT PRIMARY KEY, kind INTEGER, ival INTEGER, sval TEXT)
// where kind 0 is an integer (ival) and kind 1 a string (sval). A key holds one kind at a time.
// A row holding anything else (StoredRow.h) reads as the reader's default and is kept as it is.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreLock.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore final : public KeyValueStore {
 public:
  // Why open() gave no store. Damaged means the store's file is damaged (see above): the
  // caller may move it aside, salvage what it can and start afresh. Refused means the file is
  // not one the game may use as its store (not an SQLite database, another program's, one
  // with several names) and must be left alone, as must a file that Failed for another reason
  // (permissions, a disk error). InUse means another copy of the game holds the store.
  enum class OpenStatus { Ok, Damaged, Refused, Failed, InUse };
  enum class Access { ReadWrite, ReadOnly };
  struct OpenResult {
    std::unique_ptr<SqliteStore> store;
    OpenStatus status = OpenStatus::Failed;
    std::string reason;  // empty when Ok
    StoreLock lock;      // Damaged (ReadWrite): the file's lock, for the caller to hold while it sets the file aside
  };
  // What a file is by its first bytes: New (missing or empty), an SQLite Database, one CutShort
  // within its 16-byte header, NotADatabase, or NotAFile (a folder, a device, a pipe).
  enum class FileKind { New, Database, CutShort, NotADatabase, NotAFile };
  static FileKind kindOfFile(const std::string& path);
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
  std::string unusableValue(std::string_view key) const override;
  std::string saveProblem() const override;

  const std::string& path() const { return path_; }
  bool readOnly() const { return readOnly_; }
  std::size_t dirtyCount() const { return dirty_.size(); }

 private:
  enum class Kind : std::uint8_t { Int = 0, String = 1, Deleted = 2, Unusable = 3 };
  struct Entry {
    Kind kind = Kind::Deleted;
    bool dirty = false;
    std::int32_t ival = 0;
    std::string sval;  // String: the value; Unusable: what the row holds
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
  OpenStatus checkFile(std::string& reason) const;
  OpenStatus initReadOnly(std::string& reason);
  void closeDatabase();
  const Entry* live(std::string_view key) const;
  Map::value_type& slot(std::string_view key);
  void markDirty(Map::value_type& node);
  bool setSync(Sync mode);
  bool commitDirty(Sync mode);
  bool tryCommit(Sync mode, std::string& failure);
  bool exec(const char* sql);
  std::string failureOf(std::string_view what) const;
  void reportFailure(std::string failure);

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
  bool unsynced_ = false;         // a NORMAL commit happened since the last durable one
  bool failing_ = false;          // the last commit failed (logged once until one succeeds)
  std::string failure_;           // why, while failing_
  bool readOnly_ = false;         // the values live in memory only
  bool changedInMemory_ = false;  // read-only, and changed since it was opened
  StoreLock lock_;                // released after the database is closed (a member outlives the destructor's body)
};

}  // namespace engine
