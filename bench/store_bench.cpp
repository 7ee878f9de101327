// The key-value store against raw SQLite on the same disk.
//
//   StoreSetInt            a write that is neither flushed nor committed (the cache only)
//   StoreSetIntFlush       a write followed by flush()       vs  RawCommitFull
//   StoreSetIntEndFrame    a write followed by endFrame()    vs  RawCommitNormal
//   RawCommitFull/Normal   a prepared INSERT OR REPLACE in a prepared BEGIN/COMMIT, WAL mode,
//                          synchronous FULL / NORMAL, on the store's own table layout
//
// Every file lives in a fresh folder under /tmp. Run with repetitions (see bench/README.md):
// commits wait for the disk, so single runs vary.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"

namespace {

class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/kestrel-store-bench-XXXXXX";
    if (!mkdtemp(tmpl)) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string file() const { return path_ + "/kestrel.db"; }

 private:
  std::string path_;
};

// The keys a game writes: short names, a few dozen of them.
std::vector<std::string> gameKeys() {
  std::vector<std::string> keys;
  for (int i = 0; i < 64; ++i) keys.push_back("Upgrade_Level_" + std::to_string(i));
  return keys;
}

std::unique_ptr<engine::KeyValueStore> filledStore(const TempDir& dir, const std::vector<std::string>& keys) {
  auto store = engine::openStore(dir.file());
  for (const auto& k : keys) store->setInt(k, 0);
  store->flush();
  return store;
}

void StoreSetInt(benchmark::State& state) {
  TempDir dir;
  const auto keys = gameKeys();
  auto store = filledStore(dir, keys);
  std::int32_t v = 1;
  std::size_t i = 0;
  for (auto _ : state) {
    store->setInt(keys[i], v++);
    if (++i == keys.size()) i = 0;
  }
  store.reset();  // the final flush is not part of the figure
}

template <bool flush>
void StoreSetIntCommit(benchmark::State& state) {
  TempDir dir;
  const auto keys = gameKeys();
  auto store = filledStore(dir, keys);
  std::int32_t v = 1;
  std::size_t i = 0;
  for (auto _ : state) {
    store->setInt(keys[i], v++);
    if (flush)
      store->flush();
    else
      store->endFrame();
    if (++i == keys.size()) i = 0;
  }
}

struct Raw {
  sqlite3* db = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* commit = nullptr;

  Raw(const std::string& path, const char* syncPragma) {
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("open failed");
    run("PRAGMA journal_mode=WAL");
    run(syncPragma);
    run("CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER, sval TEXT) WITHOUT ROWID");
    sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, kind, ival, sval) VALUES(?1, ?2, ?3, ?4)", -1, &upsert,
                       nullptr);
    sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
    if (!begin || !upsert || !commit) throw std::runtime_error("prepare failed");
  }
  ~Raw() {
    sqlite3_finalize(begin);
    sqlite3_finalize(upsert);
    sqlite3_finalize(commit);
    sqlite3_close(db);
  }
  void run(const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
  }
  static void step(sqlite3_stmt* s) {
    if (sqlite3_step(s) != SQLITE_DONE) throw std::runtime_error("step failed");
    sqlite3_reset(s);
  }
  void write(const std::string& key, std::int32_t value) {
    step(begin);
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, 0);
    sqlite3_bind_int(upsert, 3, value);
    sqlite3_bind_null(upsert, 4);
    step(upsert);
    step(commit);
  }
};

template <bool full>
void RawCommit(benchmark::State& state) {
  TempDir dir;
  const auto keys = gameKeys();
  Raw raw(dir.file(), full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
  for (const auto& k : keys) raw.write(k, 0);
  std::int32_t v = 1;
  std::size_t i = 0;
  for (auto _ : state) {
    raw.write(keys[i], v++);
    if (++i == keys.size()) i = 0;
  }
}

}  // namespace

BENCHMARK(StoreSetInt);
BENCHMARK(StoreSetIntCommit<true>)->Name("StoreSetIntFlush")->MinTime(1.0);
BENCHMARK(RawCommit<true>)->Name("RawCommitFull")->MinTime(1.0);
BENCHMARK(StoreSetIntCommit<false>)->Name("StoreSetIntEndFrame")->MinTime(1.0);
BENCHMARK(RawCommit<false>)->Name("RawCommitNormal")->MinTime(1.0);

BENCHMARK_MAIN();
