/*
 * Serves reads from an in-memory cache that init fills once, and writes changes back to a SQLite
 * file in batches. A setter changes the cache and queues the entry through markDirty; endFrame or
 * flush then has commitDirty write the queue in one transaction. A failed commit leaves the queue
 * as it was, so the next one tries again. A lock file beside the database keeps a second copy of
 * the game out, and read-only access loads the cache from a temporary copy and then lets go of
 * SQLite altogether.
 */
#include "engine/store/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <limits>
#include <set>
#include <thread>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Which of ival and sval counts is decided by kind; the other column is written as NULL.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER, sval TEXT"
    ") WITHOUT ROWID";

std::string sqliteMessage(sqlite3* db, int rc) {
  // SQLite may leave no connection at all when opening fails, so the text then comes from the code
  // alone.
  std::string m = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return cat(m, " (code ", rc, ")");
}

// Result codes that mean the bytes of the file are not a usable database of ours, as opposed
// to trouble reaching the file (permissions, locks, a full disk).
bool isDamage(int rc) {
  // Extended codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
  // 0xff is 11, SQLITE_CORRUPT.
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// Finalizes the statement on every way out of a scope, early returns included; finalizing null
// does nothing.
struct Stmt {
  sqlite3_stmt* s = nullptr;
  ~Stmt() { sqlite3_finalize(s); }
};

}  // namespace

SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) {}

SqliteStore::~SqliteStore() {
  if (db_ && !readOnly_) flush();
  // The statements go before the connection, because sqlite3_close_v2 puts off the real close
  // while any statement is left, and the file would then still be open when the lock is released.
  for (sqlite3_stmt* s : {begin_, commit_, rollback_, upsert_, erase_}) sqlite3_finalize(s);
  sqlite3_close_v2(db_);
  // The lock goes last: the file is left alone before another copy may take it.
  if (lockFd_ >= 0) close(lockFd_);
}

// The limit applies to the longest name SQLite has to form, so room for the suffix is taken off: a
// limit of 512 leaves 504 bytes for the store's own path.
std::size_t SqliteStore::maxPathBytes() {
  const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
  const int longest = vfs ? vfs->mxPathname : 512;
  constexpr int kLogSuffix = 8;  // "-journal", the longest name SQLite puts beside the file
  return static_cast<std::size_t>(longest > kLogSuffix ? longest - kLogSuffix : 0);
}

SqliteStore::OpenResult SqliteStore::open(const std::string& path, Access access) {
  OpenResult r;
  std::error_code ec;
  // The length is measured on the absolute path, so a short relative path in a deep folder is
  // judged by its full length. If the path cannot be made absolute, the check is skipped and
  // opening decides.
  const std::string absolute = std::filesystem::absolute(path, ec).lexically_normal().string();
  if (!ec && absolute.size() > maxPathBytes()) {
    r.reason = cat("the path is ", static_cast<unsigned long>(absolute.size()),
                   " bytes long, and the store can be opened at paths of at most ",
                   static_cast<unsigned long>(maxPathBytes()), " bytes");
    return r;
  }
  std::unique_ptr<SqliteStore> store(new SqliteStore(path));
  // Reading works on a copy and therefore takes no lock; for writing, the lock must be held before
  // init touches the file.
  if (access == Access::ReadOnly) {
    r.status = store->initReadOnly(r.reason);
  } else {
    r.status = store->lock(r.reason);
    if (r.status == OpenStatus::Ok) r.status = store->init(r.reason);
  }
  // On any other status the half-opened store is destroyed on return, which also releases its
  // lock.
  if (r.status == OpenStatus::Ok) r.store = std::move(store);
  return r;
}

bool SqliteStore::heldByAnother(const std::string& path) {
  // Without O_CREAT a missing lock file stays missing and counts as not held.
  const int fd = ::open((path + ".lock").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // Only EWOULDBLOCK means that somebody has the lock; other errors read as not held. An flock
  // belongs to the open file, not to the process, so a store open in this same process counts as
  // held too.
  const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);  // closing lets go of the lock if it was taken
  return held;
}

SqliteStore::OpenStatus SqliteStore::lock(std::string& reason) {
  const std::string lockPath = path_ + ".lock";
  // The descriptor stays open for the life of the store, since closing it drops the lock.
  // O_CLOEXEC keeps a program started from the game from inheriting it and holding the lock after
  // the game has quit.
  lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lockFd_ < 0) {
    reason = cat("cannot open its lock file ", lockPath, ": ", std::strerror(errno));
    return OpenStatus::Failed;
  }
  // The first copy holds the lock for as long as it runs; a copy started at the same moment
  // waits for the other's set-up to end before it is told.
  constexpr auto kWait = std::chrono::seconds(2);
  const auto until = std::chrono::steady_clock::now() + kWait;
  for (;;) {
    if (flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return OpenStatus::Ok;
    // A lock held elsewhere and a call interrupted by a signal are worth another try; any other
    // error will not pass by waiting.
    if (errno != EWOULDBLOCK && errno != EINTR) {
      reason = cat("cannot lock ", lockPath, ": ", std::strerror(errno));
      return OpenStatus::Failed;
    }
    if (std::chrono::steady_clock::now() >= until) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  reason = "another copy of the game is running on it";
  return OpenStatus::InUse;
}

// The file (and its log) copied to a private folder, read there, and the copy removed.
SqliteStore::OpenStatus SqliteStore::initReadOnly(std::string& reason) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_regular_file(path_, ec)) {
    reason = "there is no store file to read";
    return OpenStatus::Failed;
  }
  const char* tmp = std::getenv("TMPDIR");
  // mkdtemp replaces the six X characters in place, so pattern holds the real folder name
  // afterwards. A relative TMPDIR is passed over in favour of /tmp.
  std::string pattern = cat(tmp && tmp[0] == '/' ? tmp : "/tmp", "/kestrel-store-XXXXXX");
  if (!mkdtemp(pattern.data())) {
    reason = cat("cannot make a folder to read a copy in: ", std::strerror(errno));
    return OpenStatus::Failed;
  }
  const fs::path folder = pattern;
  const std::string copy = (folder / "kestrel.db").string();
  OpenStatus status = OpenStatus::Ok;
  fs::copy_file(path_, copy, ec);
  // The log can hold commits that have not reached the main file yet; without it the copy would
  // show older values.
  if (!ec && fs::exists(path_ + "-wal")) fs::copy_file(path_ + "-wal", copy + "-wal", ec);
  // The copies are this process's own: writable, whatever the originals' modes were, so that
  // SQLite can bring the log into the copy.
  for (const std::string& f : {copy, copy + "-wal"})
    if (!ec && fs::exists(f)) fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write, ec);
  if (ec) {
    reason = cat("cannot read it: ", ec.message());
    status = OpenStatus::Failed;
  } else {
    const std::string original = path_;
    // init opens whatever path_ names, so it is pointed at the copy for the call and then restored
    // for later messages.
    path_ = copy;
    status = init(reason);
    path_ = original;
  }
  // Everything needed is in cache_ by now. The pointers are set to null because the destructor
  // finalizes the same five again, and the connection must be closed before its folder is removed.
  for (sqlite3_stmt** st : {&begin_, &commit_, &rollback_, &upsert_, &erase_}) {
    sqlite3_finalize(*st);
    *st = nullptr;
  }
  sqlite3_close_v2(db_);
  db_ = nullptr;
  fs::remove_all(folder, ec);
  // From here on markDirty queues nothing, so setters change the cache alone and no commit reaches
  // for the closed connection.
  readOnly_ = true;
  return status;
}

// Checks the file in steps, each relying on the one before: integrity, schema, journal mode,
// table, prepared statements, and last the values. Damaged is returned when the contents are at
// fault and Failed when the file could not be used for another reason; reason is filled in both
// cases.
SqliteStore::OpenStatus SqliteStore::init(std::string& reason) {
  // SQLITE_OPEN_NOMUTEX turns off the connection's own locking, so the store must not be used from
  // two threads at once.
  int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    reason = cat("cannot open: ", sqliteMessage(db_, rc));
    return OpenStatus::Failed;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 2000);
  // Until the file has proved to be ours, closing must not checkpoint its log into it or
  // delete the log: a damaged file is moved aside with its log as they were.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // The first read of the file: a foreign or truncated file shows up here.
  {
    Stmt check;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check.s, nullptr);
    std::string verdict;
    // The loop starts on the OK of the prepare and goes on with each row; a failed prepare skips
    // it and is reported below. A sound file gives the single row "ok", a faulty one a row per
    // problem, joined here with "; ".
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
      rc = sqlite3_step(check.s);
      if (rc != SQLITE_ROW) break;
      const unsigned char* t = sqlite3_column_text(check.s, 0);
      if (!verdict.empty()) verdict += "; ";
      verdict += t ? reinterpret_cast<const char*>(t) : "";
    }
    if (rc != SQLITE_DONE) {
      reason = cat("integrity check could not run: ", sqliteMessage(db_, rc));
      return isDamage(rc) ? OpenStatus::Damaged : OpenStatus::Failed;
    }
    if (verdict != "ok") {
      reason = cat("integrity check failed: ", verdict.substr(0, 200));
      return OpenStatus::Damaged;
    }
  }

  // An empty database is ours to set up; one that holds anything must hold our table.
  {
    Stmt objects;
    rc = sqlite3_prepare_v2(
        db_, "SELECT count(*), count(CASE WHEN type = 'table' AND name = 'kv' THEN 1 END) FROM sqlite_schema", -1,
        &objects.s, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(objects.s);
    if (rc != SQLITE_ROW) {
      reason = cat("cannot read the schema: ", sqliteMessage(db_, rc));
      return isDamage(rc) ? OpenStatus::Damaged : OpenStatus::Failed;
    }
    // A new file counts 0 and 0 and is accepted. Three objects with kv among them count 3 and 1
    // and go on to the column check, while 3 and 0 is somebody else's database.
    const bool empty = sqlite3_column_int(objects.s, 0) == 0;
    const bool ours = sqlite3_column_int(objects.s, 1) == 1;
    if (!empty && !ours) {
      reason = "it holds tables but not the game's key-value table";
      return OpenStatus::Damaged;
    }
    if (ours) {
      Stmt info;
      rc = sqlite3_prepare_v2(db_, "SELECT name, pk FROM pragma_table_info('kv')", -1, &info.s, nullptr);
      std::set<std::string> columns;
      bool keyIsPrimary = false;
      while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(info.s);
        if (rc != SQLITE_ROW) break;
        const unsigned char* n = sqlite3_column_text(info.s, 0);
        std::string name = n ? reinterpret_cast<const char*>(n) : "";
        // pk is the column's place in the primary key, counted from 1, and 0 for a column outside
        // it. INSERT OR REPLACE depends on that key to replace a row instead of adding a second
        // one.
        if (name == "key" && sqlite3_column_int(info.s, 1) == 1) keyIsPrimary = true;
        columns.insert(std::move(name));
      }
      if (rc != SQLITE_DONE) {
        reason = cat("cannot read the table layout: ", sqliteMessage(db_, rc));
        return isDamage(rc) ? OpenStatus::Damaged : OpenStatus::Failed;
      }
      bool complete = keyIsPrimary;
      // Extra columns are accepted; what matters is that the ones named in the statements below
      // exist.
      for (const char* c : {"kind", "ival", "sval"})
        if (!columns.count(c)) complete = false;
      if (!complete) {
        reason = "its key-value table does not have the game's columns";
        return OpenStatus::Damaged;
      }
    }
  }

  // WAL: a commit appends to the log, and synchronous=NORMAL then survives a killed process.
  {
    Stmt mode;
    rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode.s, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(mode.s);
    if (rc != SQLITE_ROW) {
      reason = cat("cannot switch to WAL mode: ", sqliteMessage(db_, rc));
      return isDamage(rc) ? OpenStatus::Damaged : OpenStatus::Failed;
    }
    const unsigned char* m = sqlite3_column_text(mode.s, 0);
    if (!m || std::string_view(reinterpret_cast<const char*>(m)) != "wal")
      log::warning(cat("store: ", path_, " runs in journal mode ", m ? reinterpret_cast<const char*>(m) : "?",
                       " instead of WAL"));
  }
  // This comes after the schema check, so a foreign file does not gain a table, and before the
  // statements below, which do not compile without kv.
  if (!exec(kCreateTable)) {
    reason = cat("cannot create the key-value table: ", sqliteMessage(db_, sqlite3_errcode(db_)));
    return isDamage(sqlite3_errcode(db_)) ? OpenStatus::Damaged : OpenStatus::Failed;
  }
  if (!setSync(Sync::Normal)) {
    reason = cat("cannot set synchronous mode: ", sqliteMessage(db_, sqlite3_errcode(db_)));
    return OpenStatus::Failed;
  }

  struct Prep {
    sqlite3_stmt** slot;
    const char* sql;
  };
  // BEGIN IMMEDIATE asks for the write lock at once, so a conflict with another connection shows
  // at the start of a batch and not halfway through it.
  for (const Prep& p : {Prep{&begin_, "BEGIN IMMEDIATE"}, Prep{&commit_, "COMMIT"}, Prep{&rollback_, "ROLLBACK"},
                        Prep{&upsert_, "INSERT OR REPLACE INTO kv(key, kind, ival, sval) VALUES(?1, ?2, ?3, ?4)"},
                        Prep{&erase_, "DELETE FROM kv WHERE key = ?1"}}) {
    rc = sqlite3_prepare_v3(db_, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.slot, nullptr);
    if (rc != SQLITE_OK) {
      reason = cat("cannot prepare \"", p.sql, "\": ", sqliteMessage(db_, rc));
      return isDamage(rc) ? OpenStatus::Damaged : OpenStatus::Failed;
    }
  }

  // Load everything; from now on the file is only written.
  Stmt all;
  rc = sqlite3_prepare_v2(db_, "SELECT key, kind, ival, sval FROM kv", -1, &all.s, nullptr);
  std::size_t skipped = 0;
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    rc = sqlite3_step(all.s);
    if (rc != SQLITE_ROW) break;
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(all.s, 0));
    if (!k) {
      ++skipped;
      continue;
    }
    // The byte count is used instead of the terminator, so a key with a NUL inside is loaded
    // whole.
    std::string key(k, static_cast<std::size_t>(sqlite3_column_bytes(all.s, 0)));
    const sqlite3_int64 kind = sqlite3_column_int64(all.s, 1);
    Entry e;
    if (kind == static_cast<int>(Kind::Int)) {
      const sqlite3_int64 v = sqlite3_column_int64(all.s, 2);
      // A number such as 3000000000 is skipped rather than cut down to a wrong 32-bit value. Its
      // row stays in the file until the key is set again.
      if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
        ++skipped;
        continue;
      }
      e.kind = Kind::Int;
      e.ival = static_cast<std::int32_t>(v);
    } else if (kind == static_cast<int>(Kind::String)) {
      const auto* s = reinterpret_cast<const char*>(sqlite3_column_text(all.s, 3));
      e.kind = Kind::String;
      if (s) e.sval.assign(s, static_cast<std::size_t>(sqlite3_column_bytes(all.s, 3)));
    } else {
      ++skipped;
      continue;
    }
    cache_.insert_or_assign(std::move(key), std::move(e));
  }
  if (rc != SQLITE_DONE) {
    reason = cat("cannot read the stored values: ", sqliteMessage(db_, rc));
    // A partly read cache would pass off missing keys as never stored.
    cache_.clear();
    return isDamage(rc) ? OpenStatus::Damaged : OpenStatus::Failed;
  }
  if (skipped)
    log::warning(cat("store: ", path_, ": ignored ", static_cast<unsigned long>(skipped),
                     " entries that are neither an integer nor a string"));
  // The file has passed every check, so closing may again move the log into it.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return OpenStatus::Ok;
}

// A deleted key stays in the cache until its deletion is committed; the reads come through here so
// that such an entry looks missing.
const SqliteStore::Entry* SqliteStore::live(std::string_view key) const {
  auto it = cache_.find(key);
  if (it == cache_.end() || it->second.kind == Kind::Deleted) return nullptr;
  return &it->second;
}

SqliteStore::Map::value_type& SqliteStore::slot(std::string_view key) {
  auto it = cache_.find(key);
  if (it == cache_.end()) it = cache_.emplace(std::string(key), Entry{}).first;
  return *it;
}

// The flag keeps a node in dirty_ at most once, so ten writes to one key in a frame become one
// row. dirty_ points into cache_, which means a queued node must not be erased before its commit.
void SqliteStore::markDirty(Map::value_type& node) {
  if (node.second.dirty || readOnly_) return;
  node.second.dirty = true;
  dirty_.push_back(&node);
}

std::int32_t SqliteStore::getInt(std::string_view key, std::int32_t defaultValue) const {
  const Entry* e = live(key);
  return e && e->kind == Kind::Int ? e->ival : defaultValue;
}

std::string SqliteStore::getString(std::string_view key, std::string_view defaultValue) const {
  const Entry* e = live(key);
  return e && e->kind == Kind::String ? e->sval : std::string(defaultValue);
}

bool SqliteStore::hasKey(std::string_view key) const { return live(key) != nullptr; }

std::vector<StoreEntry> SqliteStore::entries() const {
  std::vector<StoreEntry> out;
  out.reserve(cache_.size());
  for (const auto& [k, e] : cache_)
    if (e.kind != Kind::Deleted) out.push_back({k, e.kind == Kind::String, e.ival, e.sval});
  std::sort(out.begin(), out.end(), [](const StoreEntry& a, const StoreEntry& b) { return a.key < b.key; });
  return out;
}

void SqliteStore::setInt(std::string_view key, std::int32_t value) {
  auto& node = slot(key);
  Entry& e = node.second;
  if (e.kind == Kind::Int && e.ival == value) return;  // already so in the cache (and so, eventually, on disk)
  // If the key was deleted earlier in the frame, its node is still queued, and changing the kind
  // turns the pending delete into a write.
  e.kind = Kind::Int;
  e.ival = value;
  e.sval.clear();
  markDirty(node);
}

void SqliteStore::setString(std::string_view key, std::string_view value) {
  auto& node = slot(key);
  Entry& e = node.second;
  if (e.kind == Kind::String && e.sval == value) return;
  e.kind = Kind::String;
  e.ival = 0;
  e.sval.assign(value);
  markDirty(node);
}

void SqliteStore::deleteKey(std::string_view key) {
  auto it = cache_.find(key);
  if (it == cache_.end() || it->second.kind == Kind::Deleted) return;
  // No commit will come to clear a deletion mark here, and nothing is queued that could point at
  // the node, so it can go at once.
  if (readOnly_) {
    cache_.erase(it);
    return;
  }
  // The entry is kept as a mark because the commit needs its key for the DELETE. Its text is
  // released now.
  it->second.kind = Kind::Deleted;
  it->second.ival = 0;
  it->second.sval.clear();
  it->second.sval.shrink_to_fit();
  markDirty(*it);
}

bool SqliteStore::exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// The synchronous pragma takes effect when the statement is compiled, so it is run afresh
// (not from a prepared statement) whenever the mode changes. It must not run inside a
// transaction.
bool SqliteStore::setSync(Sync mode) {
  if (sync_ == mode) return true;
  if (!exec(mode == Sync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL")) {
    sync_ = Sync::Unknown;
    return false;
  }
  sync_ = mode;
  return true;
}

void SqliteStore::reportFailure(std::string_view what) {
  if (failing_) return;  // one line per run of failures, not one per frame
  // The flag is lowered by the next successful commit, which also logs that commits work again.
  failing_ = true;
  log::error(cat("store: ", path_, ": ", what, ": ", sqliteMessage(db_, sqlite3_errcode(db_)),
                 "; the changes are kept in memory and the commit will be retried"));
}

// Writes the queue as one transaction, all of it or nothing. On failure the entries keep their
// dirty flags and their places in dirty_, which is all a retry needs.
bool SqliteStore::commitDirty(Sync mode) {
  if (dirty_.empty()) return true;
  // The mode is set before BEGIN because SQLite does not change it inside a transaction.
  if (!setSync(mode)) {
    reportFailure("cannot set synchronous mode");
    return false;
  }
  int rc = sqlite3_step(begin_);
  sqlite3_reset(begin_);
  if (rc != SQLITE_DONE) {
    reportFailure("cannot begin a transaction");
    return false;
  }
  for (Map::value_type* node : dirty_) {
    const std::string& key = node->first;
    const Entry& e = node->second;
    sqlite3_stmt* s = e.kind == Kind::Deleted ? erase_ : upsert_;
    // SQLITE_STATIC makes SQLite use the cache's bytes without copying them. That holds because
    // the entry does not change before the step is done and the bindings are cleared.
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (s == upsert_) {
      sqlite3_bind_int(s, 2, static_cast<int>(e.kind));
      if (e.kind == Kind::Int) {
        sqlite3_bind_int(s, 3, e.ival);
        sqlite3_bind_null(s, 4);
      } else {
        sqlite3_bind_null(s, 3);
        sqlite3_bind_text(s, 4, e.sval.data(), static_cast<int>(e.sval.size()), SQLITE_STATIC);
      }
    }
    rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc != SQLITE_DONE) {
      // The message is taken before the rollback, which would replace the connection's last error
      // code.
      reportFailure(cat("cannot write \"", key.substr(0, 80), "\""));
      sqlite3_step(rollback_);
      sqlite3_reset(rollback_);
      return false;
    }
  }
  rc = sqlite3_step(commit_);
  sqlite3_reset(commit_);
  if (rc != SQLITE_DONE) {
    reportFailure("cannot commit");
    // A failed COMMIT can leave the transaction open or have rolled it back already. Autocommit is
    // off only while one is open, and one left open would make the next BEGIN fail.
    if (!sqlite3_get_autocommit(db_)) {
      sqlite3_step(rollback_);
      sqlite3_reset(rollback_);
    }
    return false;
  }
  if (failing_) log::line(cat("store: ", path_, ": commits work again"));
  failing_ = false;
  // The marks are settled only after the commit succeeded: deleted entries leave the cache here,
  // and the list is emptied right after, before anyone can follow its pointers to them.
  for (Map::value_type* node : dirty_) {
    node->second.dirty = false;
    if (node->second.kind == Kind::Deleted) cache_.erase(cache_.find(node->first));
  }
  dirty_.clear();
  // A NORMAL commit may still be waiting in the system's buffers, so a later flush has work to do
  // even with an empty queue.
  unsynced_ = mode != Sync::Full;
  return true;
}

void SqliteStore::endFrame() {
  if (!dirty_.empty()) commitDirty(Sync::Normal);
}

void SqliteStore::flush() {
  // There are three cases: queued changes are committed with a sync, earlier unsynced commits are
  // pushed out by a checkpoint, and otherwise there is nothing to do.
  if (!dirty_.empty()) {
    commitDirty(Sync::Full);  // the FULL commit syncs the whole log, earlier NORMAL commits included
    return;
  }
  if (!unsynced_) return;
  // Nothing new, but earlier frame commits are not yet on the platter: a checkpoint syncs the
  // log and then the database file.
  if (!setSync(Sync::Full)) {
    reportFailure("cannot set synchronous mode");
    return;
  }
  int logFrames = 0, done = 0;
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, &logFrames, &done);
  // On failure unsynced_ stays set, so the next flush tries again.
  if (rc != SQLITE_OK) {
    reportFailure("cannot checkpoint");
    return;
  }
  unsynced_ = false;
}

}  // namespace engine
