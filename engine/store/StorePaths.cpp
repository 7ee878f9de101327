// Where the store lives, and opening it so that the game gets a working store: a damaged file
// is moved aside and replaced by a fresh one holding every value that could still be read
// from it, a file the game may not write is read and shown without saving, and when no file
// can be used at all the game runs on an in-memory store (nothing is remembered, but it
// starts). Two cases give no store: a store held by another copy of the game (the caller says
// the game is already running), and a name or file the game may not use as its store (a URI,
// a file that is not an SQLite database, another program's database, a file with a second
// name), which is left as it is: the game must not put its store in place of someone's file.
#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/StoreSalvage.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

std::string envPath(const char* name) {
  const char* v = std::getenv(name);
  // Relative values are not meant to be used (they would depend on the working folder).
  if (!v || v[0] != '/') return {};
  return v;
}

std::string homeFolder() {
  std::string home = envPath("HOME");
  if (!home.empty()) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') return pw->pw_dir;
  return {};
}

bool exists(const std::string& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// path + ".damaged-<unix seconds>", with a counter if that name is taken already.
std::string asideName(const std::string& path) {
  const std::string base = cat(path, ".damaged-", static_cast<long long>(std::time(nullptr)));
  std::string name = base;
  for (int n = 1; exists(name) || exists(name + "-wal") || exists(name + "-shm"); ++n) name = cat(base, "-", n);
  return name;
}

// Moves the database and its log files aside; false (and nothing of the main file moved) when
// the main file cannot be renamed.
bool moveAside(const std::string& path, const std::string& aside, std::string& why) {
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec && exists(path)) {
    why = ec.message();
    return false;
  }
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const std::string from = path + suffix;
    if (!exists(from)) continue;
    fs::rename(from, aside + suffix, ec);
    if (ec) {
      // A stale log next to a fresh database would be read into it; drop it if it cannot move.
      fs::remove(from, ec);
    }
  }
  return true;
}

// A name that begins with a URI's scheme and a colon ("file:", "http:"): SQLite would read a
// "file:" name as a URI, with its own options ("?mode=memory" keeps nothing), and any other
// is more likely a mistake than a file's name.
bool uriName(const std::string& path) {
  const std::size_t colon = path.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  if (!std::isalpha(static_cast<unsigned char>(path[0]))) return false;
  for (std::size_t i = 1; i < colon; ++i)
    if (!std::isalnum(static_cast<unsigned char>(path[i])) && path[i] != '+' && path[i] != '-' && path[i] != '.')
      return false;
  return true;
}

OpenedStore refused(const std::string& path, std::string_view why) {
  OpenedStore o;
  o.state = StoreState::Refused;
  o.message = cat("store: ", path, " is not used as the game's store: ", why, "; it is left as it is");
  log::error(o.message);
  return o;
}

OpenedStore fallback(const std::string& path, std::string_view why) {
  OpenedStore r;
  r.message = cat("store: cannot use ", path, " (", why,
                  "); running on an in-memory store, nothing will be kept after this run");
  log::error(r.message);
  r.store = makeStandInStore(cat("no store file could be used: ", why));
  r.state = StoreState::InMemory;
  return r;
}

// The file exists and the game may not write it, or not the folder its logs go to.
bool readOnlyHere(const std::string& path) {
  if (!exists(path)) return false;
  const fs::path parent = fs::path(path).parent_path();
  const std::string folder = parent.empty() ? std::string(".") : parent.string();
  return access(path.c_str(), W_OK) != 0 || access(folder.c_str(), W_OK | X_OK) != 0;
}

OpenedStore readOnly(const std::string& path) {
  SqliteStore::OpenResult r = SqliteStore::open(path, SqliteStore::Access::ReadOnly);
  if (r.status == SqliteStore::OpenStatus::Refused) return refused(path, r.reason);
  if (r.status != SqliteStore::OpenStatus::Ok)
    return fallback(path, cat("it cannot be written, and reading it failed: ", r.reason));
  OpenedStore o;
  o.message = cat("store: ", path,
                  " cannot be written (the file or its folder is read-only): the progress in it is shown, but nothing "
                  "will be saved in this run");
  log::error(o.message);
  o.store = std::move(r.store);
  o.state = StoreState::ReadOnly;
  return o;
}

std::string keptAndLost(const Salvage& s) {
  const auto kept = static_cast<unsigned long>(s.entries.size());
  const auto lost = static_cast<unsigned long>(s.lost);
  const std::string values = cat(kept, kept == 1 ? " value" : " values");
  if (s.lostMore)
    return cat(values, " could still be read; ", lost ? cat("at least ", lost) : std::string("an unknown number"),
               " could not (a part of the file cannot be read at all)");
  return cat(values, " could still be read, ", lost, " could not");
}

// The damaged file (its lock still held, so that no other copy starts on it meanwhile) is
// moved aside with its logs, a fresh store takes its place, and every value that can still be
// read from it goes into the fresh store at once.
OpenedStore recover(const std::string& path, SqliteStore::OpenResult damaged) {
  StoreLock hold = std::move(damaged.lock);
  const std::string aside = asideName(path);
  std::string why;
  if (!moveAside(path, aside, why))
    return fallback(path, cat("it is damaged (", damaged.reason, ") and cannot be moved aside: ", why));
  SqliteStore::OpenResult fresh = SqliteStore::open(path);
  hold.release();
  if (fresh.status != SqliteStore::OpenStatus::Ok) return fallback(path, fresh.reason);
  const Salvage saved = salvageStore(aside);
  for (const StoreEntry& e : saved.entries) {
    if (e.isString)
      fresh.store->setString(e.key, e.sval);
    else
      fresh.store->setInt(e.key, e.ival);
  }
  fresh.store->flush();
  log::error(cat("store: ", path, " is damaged (", damaged.reason, "); moved it aside to ", aside,
                 " and started a fresh store at ", path, " with what it held: ", keptAndLost(saved)));
  return {std::move(fresh.store), StoreState::Saving, {}};
}

}  // namespace

std::string storeRefusal(const std::string& path) {
  if (path == ":memory:") return {};
  if (uriName(path))
    return cat("\"", path, "\" is a URI, not a file's name (for a file whose name begins so, give ./", path, ")");
  switch (SqliteStore::kindOfFile(path)) {
    case SqliteStore::FileKind::NotADatabase:
      return cat(path, " is not an SQLite database (its first bytes are not a database's header)");
    case SqliteStore::FileKind::NotAFile:
      return cat(path, " is not a file (a folder, a device or a pipe)");
    default:
      break;
  }
  return {};
}

std::string defaultStorePath(bool createFolder) {
  std::string data = envPath("XDG_DATA_HOME");
  if (data.empty()) {
    const std::string home = homeFolder();
    data = home.empty() ? std::string(".") : home + "/.local/share";
  }
  const std::string folder = data + "/kestrel";
  if (createFolder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) log::error(cat("store: cannot create the folder ", folder, ": ", ec.message()));
  }
  return folder + "/kestrel.db";
}

bool storeHeldByAnotherCopy(const std::string& path) {
  return path != ":memory:" && !path.empty() && SqliteStore::heldByAnother(path);
}

OpenedStore openStoreAt(const std::string& path) {
  if (path == ":memory:") return {makeMemoryStore(), StoreState::InMemory, {}};
  if (path.empty()) return fallback("an empty path", "no file name given");
  if (uriName(path)) return refused(path, "the name is a URI, not a file's name");
  if (readOnlyHere(path)) return readOnly(path);

  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) {
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) return fallback(path, cat("cannot create the folder ", parent.string(), ": ", ec.message()));
  }

  SqliteStore::OpenResult r = SqliteStore::open(path);
  if (r.status == SqliteStore::OpenStatus::Damaged) return recover(path, std::move(r));
  if (r.status == SqliteStore::OpenStatus::Refused) return refused(path, r.reason);
  if (r.status == SqliteStore::OpenStatus::InUse) {
    OpenedStore o;
    o.state = StoreState::InUse;
    o.message = cat("store: ", path, " is in use: ", r.reason, " (the game is already running)");
    log::error(o.message);
    return o;
  }
  if (r.status != SqliteStore::OpenStatus::Ok) return fallback(path, r.reason);
  return {std::move(r.store), StoreState::Saving, {}};
}

std::unique_ptr<KeyValueStore> openStore(const std::string& path) {
  OpenedStore o = openStoreAt(path);
  if (o.state == StoreState::InUse) return fallback(path, "another copy of the game is running on it").store;
  if (o.state == StoreState::Refused) return fallback(path, "it is not used as the game's store").store;
  return std::move(o.store);
}

}  // namespace engine
