// Where the store lives, and opening it so that the game always gets a working store: a
// damaged file is moved aside and replaced by a fresh one, a file the game may not write is
// read and shown without saving, and when no file can be used at all the game runs on an
// in-memory store (nothing is remembered, but it starts). A store held by another copy of the
// game is the one case without a store: the caller says the game is already running.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SqliteStore.h"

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

OpenedStore fallback(const std::string& path, std::string_view why) {
  OpenedStore r;
  r.message = cat("store: cannot use ", path, " (", why,
                  "); running on an in-memory store, nothing will be kept after this run");
  log::error(r.message);
  r.store = makeMemoryStore();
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

}  // namespace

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
  if (readOnlyHere(path)) return readOnly(path);

  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) {
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) return fallback(path, cat("cannot create the folder ", parent.string(), ": ", ec.message()));
  }

  SqliteStore::OpenResult r = SqliteStore::open(path);
  if (r.status == SqliteStore::OpenStatus::Damaged) {
    const std::string aside = asideName(path);
    std::string why;
    if (!moveAside(path, aside, why))
      return fallback(path, cat("it is damaged (", r.reason, ") and cannot be moved aside: ", why));
    log::error(cat("store: ", path, " is damaged (", r.reason, "); moved it aside to ", aside,
                   " and started a fresh store at ", path));
    r = SqliteStore::open(path);
  }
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
  return std::move(o.store);
}

}  // namespace engine
