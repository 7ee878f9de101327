// Fuzzes the store's loading. Each input is either
//   - a store file of its own bytes (first byte even): a damaged, truncated or foreign file, or
//     a real one changed here and there (the input's bytes laid over a valid store's image at
//     the offsets they name), or
//   - rows of the store's table (first byte odd): keys of any bytes, kinds that are neither
//     number nor text, integers past 32 bits, NULLs, lengths of two billion;
// and the game's readers then read everything through the checked store and the owned-cars
// array. Opening must never crash; it gives a store (the file's or, when damaged, a fresh one
// holding what could be read from it), or refuses a file that is not the game's store and
// leaves it exactly as it was; every read stays within what the game can hold.
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/BoolArray.h"
#include "engine/store/CheckedStore.h"
#include "engine/store/KeyValueStore.h"
#include "game/game_state/StoredRanges.h"

namespace fs = std::filesystem;

namespace {

const fs::path& folder() {
  static const fs::path f = [] {
    // In memory where the machine has it: the store syncs its file on every flush.
    std::string tmpl = fs::is_directory("/dev/shm") ? "/dev/shm/kestrel-fuzz-XXXXXX" : "/tmp/kestrel-fuzz-XXXXXX";
    const char* made = mkdtemp(tmpl.data());
    if (!made) std::abort();
    engine::log::setErrorsToStderr(false);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(folder(), ec);
    });
    return fs::path(made);
  }();
  return f;
}

// A valid store's bytes, made once.
const std::string& validImage() {
  static const std::string image = [] {
    const std::string path = (folder() / "valid.db").string();
    {
      auto s = engine::openStore(path);
      s->setInt("Coins", 1200);
      s->setString("PlayerNameString", "Ada");
      engine::boolarray::set(*s, "Owned", {true, false, true});
      for (int i = 0; i < 40; ++i) s->setInt("probe" + std::to_string(i), i * 7);
      s->flush();
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    fs::remove(path);
    fs::remove(path + ".lock");
    return bytes;
  }();
  return image;
}

struct Reader {
  const std::uint8_t* p;
  const std::uint8_t* end;
  bool more() const { return p < end; }
  std::uint8_t byte() { return p < end ? *p++ : 0; }
  std::int64_t i64() {
    std::int64_t v = 0;
    for (int i = 0; i < 8; ++i) v = static_cast<std::int64_t>(static_cast<std::uint64_t>(v) << 8 | byte());
    return v;
  }
  std::string bytes(std::size_t n) {
    std::string s;
    while (n-- && p < end) s += static_cast<char>(*p++);
    return s;
  }
};

void writeRows(const std::string& path, Reader r) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) std::abort();
  sqlite3_exec(db,
               "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER, sval TEXT) "
               "WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* ins = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv VALUES(?1, ?2, ?3, ?4)", -1, &ins, nullptr);
  static const char* kKeys[] = {"Owned#count", "Owned#",           "CurrentCarNo",     "Coins",      "AccLevelCar_Bolt",
                                "topspeed",    "PlayerNameString", "GAME_LAST_OPENED", "CurrentNos", "BONUS_"};
  while (r.more()) {
    const std::uint8_t form = r.byte();
    std::string key = form & 1 ? std::string(kKeys[(form >> 1) % 10]) + r.bytes(r.byte() % 4) : r.bytes(r.byte() % 24);
    const std::int64_t kind = form & 2 ? r.i64() % 4 : (form >> 2) % 2;
    sqlite3_bind_text(ins, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(ins, 2, kind);
    if (form & 8)
      sqlite3_bind_null(ins, 3);
    else
      sqlite3_bind_int64(ins, 3, form & 16 ? r.i64() : static_cast<std::int32_t>(r.i64()));
    if (form & 32) {
      sqlite3_bind_null(ins, 4);
    } else {
      const std::string v = r.bytes(r.byte());
      if (form & 64)
        sqlite3_bind_blob(ins, 4, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
      else
        sqlite3_bind_text(ins, 4, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    }
    sqlite3_step(ins);
    sqlite3_reset(ins);
  }
  sqlite3_finalize(ins);
  sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const fs::path dir = folder() / "case";
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directory(dir);
  const std::string path = (dir / "kestrel.db").string();
  Reader r{data + 1, data + size};
  if (data[0] & 1) {
    writeRows(path, r);
  } else {
    std::string image = data[0] & 2 ? validImage() : std::string();
    if (image.empty()) {
      image.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    } else {
      // (offset, byte) pairs laid over the valid image.
      while (r.more()) {
        const std::size_t at = (static_cast<std::size_t>(r.byte()) << 8 | r.byte()) % image.size();
        image[at] = static_cast<char>(r.byte());
      }
    }
    std::ofstream(path, std::ios::binary) << image;
  }

  const auto bytesOf = [&] {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  };
  const std::string before = bytesOf();
  engine::log::clear();
  engine::OpenedStore opened = engine::openStoreAt(path);
  if (opened.state == engine::StoreState::Refused) {
    if (bytesOf() != before) std::abort();  // a file that is not the game's store is not touched
    return 0;
  }
  if (!opened.store) std::abort();  // nothing else holds this store
  auto store = game::keys::checked(std::move(opened.store));
  for (const engine::StoredRange& range : game::keys::kStoredRanges) {
    const std::string key = range.prefix ? std::string(range.key) + "0" : std::string(range.key);
    const std::int32_t v = store->getInt(key, range.min);
    if (v < range.min || v > range.max) std::abort();
  }
  const std::vector<bool> owned = engine::boolarray::get(*store, "Owned", game::keys::kOwnedLength);
  if (owned.size() > game::keys::kOwnedLength) std::abort();
  (void)store->getString("PlayerNameString", "");
  store->setInt("Coins", 5);
  store->endFrame();
  store->flush();
  return 0;
}
