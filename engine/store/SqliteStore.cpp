/*
 * Keeps the whole key-value table in memory and writes changes back to SQLite in batches. Opening
 * for writing takes the lock, examines the file, checks the database and loads its rows into
 * cache_; reads are then answered from the cache. A write changes its cache entry and lists it in
 * dirty_, and endFrame() or flush() commits that list in one transaction. If the commit fails the
 * list is kept for the next try. A read-only store loads from a private copy, closes it and
 * afterwards changes only the cache.
 */
#include "engine/store/SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Log.h"
#include "engine/store/PrivateCopy.h"
#include "engine/store/StoredRow.h"

namespace engine {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER, sval TEXT"
    ") WITHOUT ROWID";

std::string sqliteMessage(sqlite3* db, int rc) {
  std::string m = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return cat(m, " (code ", rc, ")");
}

// Result codes that mean the bytes of the file are not a usable database of ours, as opposed
// to trouble reaching the file (permissions, locks, a full disk).
bool isDamage(int rc) {
  // The low byte of an extended result code is its primary code: SQLITE_CORRUPT_INDEX is 779, and
  // 779 & 0xff gives 11, SQLITE_CORRUPT.
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// Finalizes its statement on every way out of a scope, early returns included. Finalizing null
// does nothing, so a failed prepare needs no special care.
struct Stmt {
  sqlite3_stmt* s = nullptr;
  ~Stmt() { sqlite3_finalize(s); }
};

}  // namespace

SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) {}

SqliteStore::~SqliteStore() {
  if (db_ && !readOnly_) {
    flush();
    if (!dirty_.empty())
      log::error(cat("store: ", path_, ": ", static_cast<unsigned long>(dirty_.size()),
                     " changes could not be saved and are lost (", failure_, ")"));
  }
  closeDatabase();
  // The lock goes last, with the members: the file is left alone before another copy may take it.
}

// The statements go before the connection they belong to. Clearing the pointers makes a second
// call harmless, as when the destructor runs after initReadOnly() has closed the database.
void SqliteStore::closeDatabase() {
  for (sqlite3_stmt** st : {&begin_, &commit_, &rollback_, &upsert_, &erase_}) {
    sqlite3_finalize(*st);
    *st = nullptr;
  }
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

// Leaves room for the longest suffix, so that the names beside the file fit as well: with a limit
// of 512 bytes, a path may take 512 - 8 = 504.
std::size_t SqliteStore::maxPathBytes() {
  const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
  const int longest = vfs ? vfs->mxPathname : 512;
  constexpr int kLogSuffix = 8;  // "-journal", the longest name SQLite puts beside the file
  return static_cast<std::size_t>(longest > kLogSuffix ? longest - kLogSuffix : 0);
}

SqliteStore::OpenResult SqliteStore::open(const std::string& path, Access access) {
  OpenResult r;
  std::error_code ec;
  // The absolute path is measured because a short relative name can stand for a long one.
  const std::string absolute = std::filesystem::absolute(path, ec).lexically_normal().string();
  if (!ec && absolute.size() > maxPathBytes()) {
    r.reason = cat("the path is ", static_cast<unsigned long>(absolute.size()),
                   " bytes long, and the store can be opened at paths of at most ",
                   static_cast<unsigned long>(maxPathBytes()), " bytes");
    return r;
  }
  std::unique_ptr<SqliteStore> store(new SqliteStore(path));
  if (access == Access::ReadOnly) {
    r.status = store->initReadOnly(r.reason);
  } else {
    // Each step runs only when the one before gave Ok, so the file is neither examined nor opened
    // before the lock is held.
    r.status = store->lock(r.reason);
    if (r.status == OpenStatus::Ok) r.status = store->checkFile(r.reason);
    if (r.status == OpenStatus::Ok) r.status = store->init(r.reason);
  }
  if (r.status == OpenStatus::Ok) {
    r.store = std::move(store);
  } else if (r.status == OpenStatus::Damaged) {
    // The caller receives the lock along with the verdict, so it still holds the file while
    // dealing with the damage. The connection is closed first, so that nothing here has the
    // database open by then.
    store->closeDatabase();
    r.lock = std::move(store->lock_);
  }
  return r;
}

bool SqliteStore::heldByAnother(const std::string& path) { return StoreLock::heldByAnother(path); }

// Judges a path by its type and at most its first 16 bytes. A missing or empty file is New. A file
// of only the 6 bytes "SQLite" agrees with the header as far as it goes and is CutShort, while 6
// other bytes make it NotADatabase.
SqliteStore::FileKind SqliteStore::kindOfFile(const std::string& path) {
  // With its terminating zero, the 16 bytes every SQLite database begins with.
  static constexpr char kHeader[] = "SQLite format 3";
  static_assert(sizeof kHeader == 16);
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) return FileKind::New;
  if (!std::filesystem::is_regular_file(status))
    return FileKind::NotAFile;  // never opened to be read: a pipe would wait
  std::ifstream in(path, std::ios::binary);
  if (!in) return FileKind::Database;  // unreadable: SQLite says why
  char head[sizeof kHeader] = {};
  in.read(head, sizeof head);
  // A file shorter than the header makes read() fail but still leaves its bytes in head; gcount()
  // says how many there are to compare.
  const auto n = static_cast<std::size_t>(in.gcount());
  if (n == 0) return FileKind::New;
  if (std::memcmp(head, kHeader, n) != 0) return FileKind::NotADatabase;
  return n < sizeof head ? FileKind::CutShort : FileKind::Database;
}

SqliteStore::OpenStatus SqliteStore::lock(std::string& reason) {
  switch (StoreLock::take(path_, lock_, reason)) {
    case StoreLock::Status::Ok:
      return OpenStatus::Ok;
    case StoreLock::Status::InUse:
      return OpenStatus::InUse;
    case StoreLock::Status::Failed:
      break;
  }
  return OpenStatus::Failed;
}

SqliteStore::OpenStatus SqliteStore::checkFile(std::string& reason) const {
  std::error_code ec;
  // For a missing file the count fails and sets ec, so the test is passed over and the switch
  // below sees a New file.
  if (const auto names = std::filesystem::hard_link_count(path_, ec); !ec && names > 1) {
    reason = cat("the file has ", static_cast<unsigned long>(names),
                 " names (hard links), and its log would be kept beside each name apart: a copy started "
                 "through one name would write over the progress left in the log of another (give it one name)");
    return OpenStatus::Refused;
  }
  switch (kindOfFile(path_)) {
    case FileKind::NotADatabase:
      reason = "it is not an SQLite database (its first bytes are not a database's header)";
      return OpenStatus::Refused;
    case FileKind::NotAFile:
      reason = "it is not a file (a folder, a device or a pipe)";
      return OpenStatus::Refused;
    case FileKind::CutShort:
      reason = cat("it is cut short within its header, at ",
                   static_cast<unsigned long>(std::filesystem::file_size(path_, ec)), " bytes");
      return OpenStatus::Damaged;
    case FileKind::New:
      // A log without its file may still hold committed values. Calling that damage gives the
      // caller a chance to rescue them, where Ok would start an empty store beside the log. With
      // no log, or an empty one, the store is simply new.
      if (const auto log = std::filesystem::file_size(path_ + "-wal", ec); !ec && log > 0) {
        reason = cat("the store file is missing or empty, but its log ", path_, "-wal holds ",
                     static_cast<unsigned long>(log), " bytes");
        return OpenStatus::Damaged;
      }
      return OpenStatus::Ok;
    case FileKind::Database:
      break;
  }
  return OpenStatus::Ok;
}

// The file (and its log) copied to a private folder, read there, and the copy removed.
SqliteStore::OpenStatus SqliteStore::initReadOnly(std::string& reason) {
  // Set first because the destructor and markDirty() go by it: nothing may be queued or flushed
  // for a database that is closed below.
  readOnly_ = true;
  if (const OpenStatus s = checkFile(reason); s != OpenStatus::Ok) return s;
  const std::unique_ptr<PrivateCopy> copy = PrivateCopy::make(path_, reason);
  if (!copy) return OpenStatus::Failed;
  const std::string original = path_;
  // init() opens whatever path_ names, so path_ points at the copy for that one call and is put
  // back for later messages.
  path_ = copy->path();
  const OpenStatus status = init(reason);
  path_ = original;
  // Must come before copy goes out of scope and its folder is deleted. The loaded values stay in
  // cache_.
  closeDatabase();
  return status;
}

// Opens the database, proves that it is the game's, sets it up and loads it, in that order, so
// that nothing is created in a file that turns out to be another program's. Where a step can meet
// damage, isDamage() separates broken bytes from trouble such as a lock, which gives Failed and
// not Damaged.
SqliteStore::OpenStatus SqliteStore::init(std::string& reason) {
  // An absolute path is never read as a URI ("file:..."), whatever SQLite was built with.
  std::error_code ec;
  std::string name = std::filesystem::absolute(path_, ec).string();
  if (ec) name = path_;
  // NOMUTEX leaves out the connection's own locking, so two threads must not use one store at the
  // same time.
  int rc =
      sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  // SQLite usually hands back a connection even when opening fails. It carries the error message
  // and still has to be closed, which the destructor does.
  if (rc != SQLITE_OK) {
    reason = cat("cannot open: ", sqliteMessage(db_, rc));
    return OpenStatus::Failed;
  }
  sqlite3_extended_result_codes(db_, 1);
  // A lock held by another connection is waited for, up to 2 seconds, before SQLite gives up with
  // a busy error.
  sqlite3_busy_timeout(db_, 2000);
  // Until the file has proved to be ours, closing must not checkpoint its log into it or
  // delete the log: a damaged file is moved aside with its log as they were.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // The first read of the file: a foreign or truncated file shows up here.
  {
    Stmt check;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check.s, nullptr);
    std::string verdict;
    // rc enters the loop as the result of the prepare and then follows each step, so it ends as
    // SQLITE_DONE only if all rows were read; a failed prepare skips the loop and meets the same
    // error test. The loops over the columns and the stored values below work the same way.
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
    // A sound database gives the single row "ok". Otherwise each finding is a row, and they were
    // joined with "; " above.
    if (verdict != "ok") {
      std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // one line in the log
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
    // The CASE gives null for anything but the table kv, and count() skips nulls. A new file
    // therefore gives 0 and 0, the game's store 1 or more and 1, and a foreign database 1 or more
    // and 0.
    const bool empty = sqlite3_column_int(objects.s, 0) == 0;
    const bool ours = sqlite3_column_int(objects.s, 1) == 1;
    if (!empty && !ours) {
      reason = "it is another program's database: it holds tables but not the game's key-value table";
      return OpenStatus::Refused;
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
        // it.
        if (name == "key" && sqlite3_column_int(info.s, 1) == 1) keyIsPrimary = true;
        columns.insert(std::move(name));
      }
      if (rc != SQLITE_DONE) {
        reason = cat("cannot read the table layout: ", sqliteMessage(db_, rc));
        return isDamage(rc) ? OpenStatus::Damaged : OpenStatus::Failed;
      }
      bool complete = keyIsPrimary;
      // Only the presence of these columns is asked for; additional ones do not make the table
      // foreign.
      for (const char* c : {"kind", "ival", "sval"})
        if (!columns.count(c)) complete = false;
      if (!complete) {
        reason = "it is another program's database: its table \"kv\" does not have the game's columns";
        return OpenStatus::Refused;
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
    // SQLite answers with the mode now in force, so a refused switch shows up as another name and
    // not as an error. The store then carries on in that mode.
    const unsigned char* m = sqlite3_column_text(mode.s, 0);
    if (!m || std::string_view(reinterpret_cast<const char*>(m)) != "wal")
      log::warning(cat("store: ", path_, " runs in journal mode ", m ? reinterpret_cast<const char*>(m) : "?",
                       " instead of WAL"));
  }
  // Leaves an existing table as it is. It has to come before the statements below are prepared,
  // since compiling them looks up kv.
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
  // BEGIN IMMEDIATE asks for the write lock at once, so a lock held elsewhere stops a commit at
  // its start and not among its writes. Statements already prepared when a later one fails are
  // finalized by closeDatabase().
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
    // The game's own table forbids null keys, but the layout check above does not ask for that
    // rule, so a row without a key can still turn up.
    if (!k) {
      ++skipped;
      continue;
    }
    // The length comes from SQLite, so a key with a zero byte inside is kept whole.
    std::string key(k, static_cast<std::size_t>(sqlite3_column_bytes(all.s, 0)));
    StoredRow row = storedRow(columnOf(all.s, 1), columnOf(all.s, 2), columnOf(all.s, 3));
    Entry e;
    // Rows of neither kind are loaded too: hasKey() must be true for them, and unusableValue()
    // tells what they hold.
    e.kind = row.kind == StoredRow::Kind::Int      ? Kind::Int
             : row.kind == StoredRow::Kind::String ? Kind::String
                                                   : Kind::Unusable;
    e.ival = row.ival;
    e.sval = std::move(row.text);
    cache_.insert_or_assign(std::move(key), std::move(e));
  }
  if (rc != SQLITE_DONE) {
    reason = cat("cannot read the stored values: ", sqliteMessage(db_, rc));
    cache_.clear();
    return isDamage(rc) ? OpenStatus::Damaged : OpenStatus::Failed;
  }
  if (skipped)
    log::warning(cat("store: ", path_, ": ignored ", static_cast<unsigned long>(skipped), " entries without a key"));
  // The file has proved to be ours and is fully loaded, so closing may again bring the log into it
  // and delete the log.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return OpenStatus::Ok;
}

// A deleted key stays in the cache until its deletion is committed; this is where the reads learn
// to treat it as absent.
const SqliteStore::Entry* SqliteStore::live(std::string_view key) const {
  auto it = cache_.find(key);
  if (it == cache_.end() || it->second.kind == Kind::Deleted) return nullptr;
  return &it->second;
}

// Also finds entries marked as deleted, so a key deleted and set again before a commit reuses its
// entry and is written once. The whole map node is returned because dirty_ needs the key with the
// value.
SqliteStore::Map::value_type& SqliteStore::slot(std::string_view key) {
  auto it = cache_.find(key);
  if (it == cache_.end()) it = cache_.emplace(std::string(key), Entry{}).first;
  return *it;
}

// The dirty flag keeps a node from being listed twice: three writes to one key in a frame become
// one row with the last value. dirty_ holds pointers, so Map must keep its nodes in place while
// others are added or erased. A read-only store lists nothing and only remembers that it was
// changed.
void SqliteStore::markDirty(Map::value_type& node) {
  changedInMemory_ = changedInMemory_ || readOnly_;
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

std::string SqliteStore::unusableValue(std::string_view key) const {
  const Entry* e = live(key);
  return e && e->kind == Kind::Unusable ? e->sval : std::string();
}

std::string SqliteStore::saveProblem() const {
  if (readOnly_) return changedInMemory_ ? "the store cannot be written (the file or its folder is read-only)" : "";
  // A failure counts only while changes are still waiting; an empty dirty_ means that they were
  // all committed.
  return failing_ && !dirty_.empty() ? failure_ : std::string();
}

std::vector<StoreEntry> SqliteStore::entries() const {
  std::vector<StoreEntry> out;
  out.reserve(cache_.size());
  // StoreEntry has room for a number or a text only, so deleted and unusable entries are passed
  // over.
  for (const auto& [k, e] : cache_)
    if (e.kind == Kind::Int || e.kind == Kind::String) out.push_back({k, e.kind == Kind::String, e.ival, e.sval});
  std::sort(out.begin(), out.end(), [](const StoreEntry& a, const StoreEntry& b) { return a.key < b.key; });
  return out;
}

void SqliteStore::setInt(std::string_view key, std::int32_t value) {
  auto& node = slot(key);
  Entry& e = node.second;
  if (e.kind == Kind::Int && e.ival == value) return;  // already so in the cache (and so, eventually, on disk)
  e.kind = Kind::Int;
  e.ival = value;
  e.sval.clear();
  markDirty(node);
}

// Setting the text a key already holds costs no write. A number or an unusable value fails the
// test on the kind and is replaced.
void SqliteStore::setString(std::string_view key, std::string_view value) {
  auto& node = slot(key);
  Entry& e = node.second;
  if (e.kind == Kind::String && e.sval == value) return;
  e.kind = Kind::String;
  e.ival = 0;
  e.sval.assign(value);
  markDirty(node);
}

// The entry is marked and not erased, because the row may still be in the file and the next commit
// needs the key to delete it. If the key was never committed, that DELETE matches no row and does
// no harm. A read-only store has no row to delete, so there the entry goes at once.
void SqliteStore::deleteKey(std::string_view key) {
  auto it = cache_.find(key);
  if (it == cache_.end() || it->second.kind == Kind::Deleted) return;
  if (readOnly_) {
    cache_.erase(it);
    changedInMemory_ = true;
    return;
  }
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

// Reads the connection's latest error, so it must be called before a rollback or another statement
// replaces that error.
std::string SqliteStore::failureOf(std::string_view what) const {
  return cat(what, ": ", sqliteMessage(db_, sqlite3_errcode(db_)));
}

void SqliteStore::reportFailure(std::string failure) {
  // Replaced on each failure, even when no line is written, so saveProblem() gives the latest
  // reason.
  failure_ = std::move(failure);
  if (failing_) return;  // one line per run of failures, not one per frame
  failing_ = true;
  log::error(cat("store: ", path_, ": ", failure_, "; the changes are kept in memory and the commit will be retried"));
}

// Writes all of dirty_ in one transaction, or nothing. It leaves the list and the flags alone
// either way, so commitDirty() can call it a second time after a failure.
bool SqliteStore::tryCommit(Sync mode, std::string& failure) {
  if (!setSync(mode)) {
    failure = failureOf("cannot set synchronous mode");
    return false;
  }
  int rc = sqlite3_step(begin_);
  // Resetting makes the statement ready for the next commit and leaves the error of a failed step
  // readable for failureOf().
  sqlite3_reset(begin_);
  if (rc != SQLITE_DONE) {
    failure = failureOf("cannot begin a transaction");
    return false;
  }
  for (Map::value_type* node : dirty_) {
    const std::string& key = node->first;
    const Entry& e = node->second;
    sqlite3_stmt* s = e.kind == Kind::Deleted ? erase_ : upsert_;
    // SQLITE_STATIC means that SQLite reads the cache's own bytes without copying them. The entry
    // must not change before the bindings are cleared below.
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (s == upsert_) {
      // The enum's number goes into the file as it is, so renumbering Kind would change what
      // stored rows mean.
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
      failure = failureOf(cat("cannot write \"", key.substr(0, 80), "\""));
      sqlite3_step(rollback_);
      sqlite3_reset(rollback_);
      return false;
    }
  }
  rc = sqlite3_step(commit_);
  sqlite3_reset(commit_);
  if (rc != SQLITE_DONE) {
    failure = failureOf("cannot commit");
    // Some failed commits leave the transaction open and others have already rolled it back.
    // Autocommit is off only while one is open, and a ROLLBACK without one would be an error
    // itself.
    if (!sqlite3_get_autocommit(db_)) {
      sqlite3_step(rollback_);
      sqlite3_reset(rollback_);
    }
    return false;
  }
  return true;
}

// Tries twice, with a checkpoint between the tries, and reports a failure only after the second.
// dirty_ is emptied on success alone, so no change is forgotten while the disk refuses it.
bool SqliteStore::commitDirty(Sync mode) {
  if (dirty_.empty()) return true;
  std::string failure;
  bool committed = tryCommit(mode, failure);
  if (!committed) {
    // On a full disk the log cannot grow; once its frames are checkpointed into the file, the
    // next transaction writes from the log's start again, over space the log already has.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    committed = tryCommit(mode, failure);
  }
  if (!committed) {
    reportFailure(std::move(failure));
    return false;
  }
  if (failing_) log::line(cat("store: ", path_, ": commits work again"));
  failing_ = false;
  failure_.clear();
  // Clearing the flag lets the next write list the entry again. Entries marked as deleted can
  // leave the cache now that their rows are gone, which leaves their pointers in dirty_ dangling
  // until it is cleared right after the loop.
  for (Map::value_type* node : dirty_) {
    node->second.dirty = false;
    if (node->second.kind == Kind::Deleted) cache_.erase(cache_.find(node->first));
  }
  dirty_.clear();
  // In WAL mode a NORMAL commit is not synced to the disk, so flush() still has work to do after
  // it; a FULL one leaves none.
  unsynced_ = mode != Sync::Full;
  return true;
}

void SqliteStore::endFrame() {
  // NORMAL spares each frame the wait for the disk; flush() makes up for it later.
  if (!dirty_.empty()) commitDirty(Sync::Normal);
}

void SqliteStore::flush() {
  if (!dirty_.empty()) {
    commitDirty(Sync::Full);  // the FULL commit syncs the whole log, earlier NORMAL commits included
    return;
  }
  if (!unsynced_) return;
  // Nothing new, but earlier frame commits are not yet on the platter: a checkpoint syncs the
  // log and then the database file.
  if (!setSync(Sync::Full)) {
    reportFailure(failureOf("cannot set synchronous mode"));
    return;
  }
  int logFrames = 0, done = 0;
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, &logFrames, &done);
  // unsynced_ stays set on failure, so the next flush() tries the checkpoint again.
  if (rc != SQLITE_OK) {
    reportFailure(failureOf("cannot checkpoint"));
    return;
  }
  unsynced_ = false;
}

}  // namespace engine
