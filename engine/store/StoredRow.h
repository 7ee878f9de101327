#pragma once
// One row of the store's table, kv(key, kind, ival, sval), as the game reads it: kind 0 is an
// integer kept in ival, kind 1 a text kept in sval. A row that holds anything else (NULL, a
// decimal, a blob or text where its integer belongs, an integer past 32 bits, NULL or a blob
// where its text belongs, a kind that is neither) is unusable: it reads as the reader's
// default and stays stored as it is, and the row says what it holds, in a few words.
//
// The store's loader reads rows through SQLite; the salvage of a damaged file also decodes
// them from the file's pages itself. Both hand the columns over as Column values, so that a
// row means the same whichever way it was read.
#include <cstdint>
#include <string>

struct sqlite3_stmt;

namespace engine {

struct Column {
  enum class Type : std::uint8_t { Null, Integer, Real, Text, Blob };
  Type type = Type::Null;
  std::int64_t integer = 0;
  double real = 0;
  std::string bytes;  // Text and Blob
};

struct StoredRow {
  enum class Kind : std::uint8_t { Int, String, Unusable };
  Kind kind = Kind::Unusable;
  std::int32_t ival = 0;
  std::string text;  // String: the value; Unusable: what the row holds
};

// The row that these columns of one stored key make.
StoredRow storedRow(const Column& kind, const Column& ival, const Column& sval);

// Column i of the statement's current row.
Column columnOf(sqlite3_stmt* statement, int i);

}  // namespace engine
