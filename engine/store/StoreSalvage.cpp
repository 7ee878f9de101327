#include "engine/store/StoreSalvage.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>

#include "engine/core/Log.h"
#include "engine/store/PrivateCopy.h"
#include "engine/store/StoredRow.h"

namespace engine {
namespace {

using Rows = std::map<std::string, StoredRow>;

std::uint32_t be(const unsigned char* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
  return v;
}

// ---- SQLite's reading ----

struct Scan {
  std::size_t rows = 0;   // rows stepped over, those without a key too
  bool complete = false;  // the scan reached the table's end
};

Scan scan(sqlite3* db, const char* sql, Rows& rows) {
  Scan s;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return s;
  }
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    ++s.rows;
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    if (!k) continue;
    rows.emplace(std::string(k, static_cast<std::size_t>(sqlite3_column_bytes(st, 0))),
                 storedRow(columnOf(st, 1), columnOf(st, 2), columnOf(st, 3)));
  }
  s.complete = rc == SQLITE_DONE;
  sqlite3_finalize(st);
  return s;
}

std::uint32_t rootPage(sqlite3* db) {
  constexpr std::uint32_t kFirstTable = 2;
  sqlite3_stmt* st = nullptr;
  std::uint32_t root = kFirstTable;
  if (sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE type = 'table' AND name = 'kv'", -1, &st,
                         nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int64(st, 0) > 0)
    root = static_cast<std::uint32_t>(sqlite3_column_int64(st, 0));
  sqlite3_finalize(st);
  return root;
}

// The file's pages as SQLite sees them (its log brought in; a page it cannot read is zeros),
// or, when SQLite cannot read the file at all, the file's own bytes.
std::string pageImage(sqlite3* db, const std::string& file) {
  sqlite3_int64 size = 0;
  if (unsigned char* bytes = db ? sqlite3_serialize(db, "main", &size, 0) : nullptr) {
    std::string image(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    sqlite3_free(bytes);
    if (!image.empty()) return image;
  }
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// ---- the pages' reading ----

class PageReading {
 public:
  // end: how much of the image is the file's own (a file cut short is padded with zeros): a
  // cell reaching past it is not read, rather than read with a part of its value gone.
  PageReading(const std::string& image, std::size_t end) : image_(image), end_(std::min(end, image.size())) {
    constexpr std::size_t kHeader = 100;
    if (image_.size() < kHeader) return;
    const auto* h = reinterpret_cast<const unsigned char*>(image_.data());
    std::uint32_t size = be(h + 16, 2);
    if (size == 1) size = 65536;
    const std::uint32_t reserved = h[20];
    const std::uint32_t encoding = be(h + 56, 4);
    // Only what the game's stores are: a page size SQLite allows, text in UTF-8.
    if (size < 512 || size > 65536 || (size & (size - 1)) != 0 || size - reserved < 480 || encoding > 1) return;
    pageSize_ = size;
    usable_ = size - reserved;
  }

  // Reads the table whose root is page root into rows (a key read already is kept as it was).
  void read(std::uint32_t root, Rows& rows) {
    if (pageSize_ == 0) {
      unreadable_ = true;
      return;
    }
    visit(root, 0, rows);
  }
  std::size_t cells() const { return cells_; }
  bool unreadable() const { return unreadable_; }

 private:
  static constexpr unsigned char kIndexLeaf = 0x0a, kIndexInterior = 0x02;  // the table is a WITHOUT ROWID one
  static constexpr int kDeepest = 40;

  const unsigned char* page(std::uint32_t n) const {
    if (n == 0 || static_cast<std::uint64_t>(n) * pageSize_ > image_.size()) return nullptr;
    return reinterpret_cast<const unsigned char*>(image_.data()) + static_cast<std::size_t>(n - 1) * pageSize_;
  }
  std::size_t pageCount() const { return pageSize_ ? image_.size() / pageSize_ : 0; }
  // Whether bytes [from, from + n) of the page at p are the file's own.
  bool ours(const unsigned char* p, std::size_t from, std::size_t n) const {
    return static_cast<std::size_t>(p - reinterpret_cast<const unsigned char*>(image_.data())) + from + n <= end_;
  }

  void visit(std::uint32_t n, int depth, Rows& rows) {
    const unsigned char* p = depth <= kDeepest && visited_.insert(n).second ? page(n) : nullptr;
    const std::size_t h = n == 1 ? 100 : 0;
    if (!p || (p[h] != kIndexLeaf && p[h] != kIndexInterior)) {
      unreadable_ = true;
      return;
    }
    const bool interior = p[h] == kIndexInterior;
    const std::uint32_t count = be(p + h + 3, 2);
    const std::size_t pointers = h + (interior ? 12 : 8);
    if (pointers + 2 * std::size_t{count} > usable_) {
      unreadable_ = true;
      return;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
      ++cells_;
      std::size_t at = be(p + pointers + 2 * i, 2);
      if (at < pointers + 2 * std::size_t{count}) continue;
      if (interior) {
        if (at + 4 > usable_) continue;
        visit(be(p + at, 4), depth + 1, rows);
        at += 4;
      }
      std::string payload;
      if (payloadAt(p, at, payload)) decode(payload, rows);
    }
    if (interior) visit(be(p + h + 8, 4), depth + 1, rows);
  }

  // A varint of the file format at p[at], within end; false when it runs past end.
  static bool varint(const unsigned char* p, std::size_t& at, std::size_t end, std::uint64_t& v) {
    v = 0;
    for (int i = 0; i < 9; ++i) {
      if (at >= end) return false;
      const unsigned char b = p[at++];
      if (i == 8) {
        v = v << 8 | b;
        return true;
      }
      v = v << 7 | (b & 0x7f);
      if (!(b & 0x80)) return true;
    }
    return true;
  }

  // The payload of the cell at p[at]: the part on the page, then its overflow pages.
  bool payloadAt(const unsigned char* p, std::size_t at, std::string& out) const {
    std::uint64_t total = 0;
    if (!varint(p, at, usable_, total) || total > image_.size()) return false;
    const std::uint64_t u = usable_;
    const std::uint64_t most = (u - 12) * 64 / 255 - 23, least = (u - 12) * 32 / 255 - 23;
    std::uint64_t local = total;
    if (total > most) {
      const std::uint64_t k = least + (total - least) % (u - 4);
      local = k <= most ? k : least;
    }
    if (at + local > usable_ || !ours(p, at, static_cast<std::size_t>(local))) return false;
    out.assign(reinterpret_cast<const char*>(p + at), static_cast<std::size_t>(local));
    if (local == total) return true;
    if (at + local + 4 > usable_ || !ours(p, at, static_cast<std::size_t>(local) + 4)) return false;
    std::uint32_t next = be(p + at + local, 4);
    std::set<std::uint32_t> chain;
    while (out.size() < total) {
      const unsigned char* o = chain.insert(next).second ? page(next) : nullptr;
      if (!o || chain.size() > pageCount()) return false;
      const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(total - out.size(), u - 4));
      if (!ours(o, 0, 4 + take)) return false;
      out.append(reinterpret_cast<const char*>(o + 4), take);
      next = be(o, 4);
    }
    return true;
  }

  // One column of a record, by its serial type.
  static bool column(const std::string& r, std::uint64_t type, std::size_t& at, Column& c) {
    const auto* p = reinterpret_cast<const unsigned char*>(r.data());
    static constexpr int kIntBytes[] = {0, 1, 2, 3, 4, 6, 8};
    if (type == 0) return true;
    if (type >= 1 && type <= 7) {
      const int n = type == 7 ? 8 : kIntBytes[type];
      if (at + static_cast<std::size_t>(n) > r.size()) return false;
      std::uint64_t v = 0;
      for (int i = 0; i < n; ++i) v = v << 8 | p[at + static_cast<std::size_t>(i)];
      at += static_cast<std::size_t>(n);
      if (type == 7) {
        c.type = Column::Type::Real;
        std::memcpy(&c.real, &v, sizeof v);
        return true;
      }
      if (n < 8 && (v >> (8 * n - 1)) & 1) v |= ~std::uint64_t{0} << (8 * n);  // the sign, spread
      c.type = Column::Type::Integer;
      c.integer = static_cast<std::int64_t>(v);
      return true;
    }
    if (type == 8 || type == 9) {
      c.type = Column::Type::Integer;
      c.integer = type == 9 ? 1 : 0;
      return true;
    }
    if (type < 12) return false;
    const std::uint64_t n = (type - 12) / 2;
    if (n > r.size() - at) return false;
    c.type = type % 2 ? Column::Type::Text : Column::Type::Blob;
    c.bytes.assign(r, at, static_cast<std::size_t>(n));
    at += static_cast<std::size_t>(n);
    return true;
  }

  // A record of the table: key, kind, ival, sval.
  static void decode(const std::string& r, Rows& rows) {
    const auto* p = reinterpret_cast<const unsigned char*>(r.data());
    std::size_t at = 0;
    std::uint64_t headerSize = 0;
    if (!varint(p, at, r.size(), headerSize) || headerSize > r.size()) return;
    Column c[4];
    std::size_t body = static_cast<std::size_t>(headerSize);
    for (Column& col : c) {
      std::uint64_t type = 0;
      if (!varint(p, at, static_cast<std::size_t>(headerSize), type) || !column(r, type, body, col)) return;
    }
    if (c[0].type != Column::Type::Text && c[0].type != Column::Type::Blob) return;
    rows.emplace(c[0].bytes, storedRow(c[1], c[2], c[3]));
  }

  const std::string& image_;
  std::size_t end_;
  std::uint32_t pageSize_ = 0;
  std::uint32_t usable_ = 0;
  std::set<std::uint32_t> visited_;
  std::size_t cells_ = 0;
  bool unreadable_ = false;
};

struct Database {
  sqlite3* db = nullptr;
  ~Database() { sqlite3_close_v2(db); }
};

// A log whose store file is empty or gone: SQLite drops a log it finds beside an empty file,
// so the copy gets a stand-in file (one empty page of the log's page size, in WAL mode) and
// the log's pages are read over it.
void standInForLostFile(const std::string& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const std::string log = file + "-wal";
  if (fs::file_size(file, ec) != 0 || ec) return;
  unsigned char header[32] = {};
  std::ifstream in(log, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return;
  in.close();
  const std::uint32_t pageSize = be(header + 8, 4);
  if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return;
  const std::string kept = file + ".log";
  fs::rename(log, kept, ec);
  if (ec) return;
  Database d;
  if (sqlite3_open_v2(file.c_str(), &d.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK)
    sqlite3_exec(
        d.db, cat("PRAGMA page_size = ", static_cast<unsigned long>(pageSize), "; PRAGMA journal_mode = WAL").c_str(),
        nullptr, nullptr, nullptr);
  sqlite3_close_v2(d.db);
  d.db = nullptr;
  fs::remove(log, ec);
  fs::remove(file + "-shm", ec);  // the log's index is made again from the log itself
  fs::rename(kept, log, ec);
}

}  // namespace

Salvage salvageStore(const std::string& path) {
  Salvage out;
  std::string why;
  const std::unique_ptr<PrivateCopy> copy = PrivateCopy::make(path, why);
  if (!copy) {
    out.lostMore = true;
    return out;
  }
  standInForLostFile(copy->path());
  // Without a log, a file shorter than its pages was cut short: SQLite reads the missing part
  // as zeros, so only the pages' own reading, which stops at the cut, is trusted then.
  std::error_code ec;
  const std::uintmax_t fileSize = std::filesystem::file_size(copy->path(), ec);
  const std::uintmax_t logSize =
      std::filesystem::exists(copy->path() + "-wal", ec) ? std::filesystem::file_size(copy->path() + "-wal", ec) : 0;
  Database d;
  if (sqlite3_open_v2(copy->path().c_str(), &d.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(d.db);
    d.db = nullptr;
  } else {
    // A file cut short or with a damaged schema is still read as far as it goes; nothing is
    // written to the copy.
    sqlite3_exec(d.db, "PRAGMA writable_schema = ON; PRAGMA query_only = ON", nullptr, nullptr, nullptr);
  }
  const std::string image = pageImage(d.db, copy->path());
  const bool cut = logSize == 0 && fileSize < image.size();
  Rows rows;
  Scan forward;
  if (d.db && !cut) {
    forward = scan(d.db, "SELECT key, kind, ival, sval FROM kv ORDER BY key", rows);
    if (!forward.complete) scan(d.db, "SELECT key, kind, ival, sval FROM kv ORDER BY key DESC", rows);
  }
  PageReading pages(image, cut ? static_cast<std::size_t>(fileSize) : image.size());
  pages.read(d.db ? rootPage(d.db) : 2, rows);

  for (const auto& [key, row] : rows)
    if (row.kind != StoredRow::Kind::Unusable)
      out.entries.push_back({key, row.kind == StoredRow::Kind::String, row.ival, row.text});
  // A scan that reached the end saw every row; otherwise the pages tell how many there were.
  const std::size_t held = forward.complete ? forward.rows : std::max(pages.cells(), rows.size());
  out.lost = held > out.entries.size() ? held - out.entries.size() : 0;
  out.lostMore = !forward.complete && (pages.unreadable() || pages.cells() == 0);
  return out;
}

}  // namespace engine
