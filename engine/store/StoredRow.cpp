/*
 * Turns the columns of one stored row into a typed value, or into an unusable row whose text says
 * what was found instead. columnOf copies a column of a statement's current row into a Column
 * under the type SQLite reports; storedRow takes three such Columns, whichever reader filled them,
 * and judges them by exact type, converting nothing. The functions keep no state between calls.
 */
#include "engine/store/StoredRow.h"

#include <sqlite3.h>

#include <limits>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A value in a few words for an error line: the text cut short and its control characters
// shown as '?', so that the line stays one line.
std::string describe(const Column& c) {
  switch (c.type) {
    case Column::Type::Null:
      return "NULL";
    case Column::Type::Integer:
      return cat("the integer ", static_cast<long long>(c.integer));
    case Column::Type::Real:
      return cat("the decimal ", c.real);
    case Column::Type::Blob:
      return cat("a blob of ", static_cast<unsigned long>(c.bytes.size()), c.bytes.size() == 1 ? " byte" : " bytes");
    case Column::Type::Text: {
      constexpr std::size_t kShown = 40;
      std::string shown = c.bytes.substr(0, kShown);
      // The cast keeps UTF-8 bytes of 0x80 and up as they are; where char is signed they would be
      // negative and all turn to '?'.
      for (char& ch : shown)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) ch = '?';
      // The dots mark a cut: 41 bytes show the first 40 and dots, 40 bytes show whole.
      return cat("the text \"", shown, c.bytes.size() > kShown ? "...\"" : "\"");
    }
  }
  return "?";
}

StoredRow unusable(std::string what) {
  StoredRow r;
  r.kind = StoredRow::Kind::Unusable;
  r.text = std::move(what);
  return r;
}

}  // namespace

StoredRow storedRow(const Column& kind, const Column& ival, const Column& sval) {
  // The kind is judged first because it picks the one value column that counts; the other is
  // ignored, whatever it holds.
  if (kind.type != Column::Type::Integer || (kind.integer != 0 && kind.integer != 1))
    return unusable(
        cat("a row of kind ",
            kind.type == Column::Type::Integer ? toText(static_cast<long long>(kind.integer)) : describe(kind),
            ", neither a number nor text"));
  StoredRow r;
  if (kind.integer == 0) {
    if (ival.type != Column::Type::Integer) return unusable(cat(describe(ival), " where its number belongs"));
    // Compared in 64 bits, before the cast below could change the value: 2147483647 passes,
    // 2147483648 makes the row unusable.
    if (ival.integer < std::numeric_limits<std::int32_t>::min() ||
        ival.integer > std::numeric_limits<std::int32_t>::max())
      return unusable(cat(describe(ival), ", past the 32 bits the game holds"));
    r.kind = StoredRow::Kind::Int;
    r.ival = static_cast<std::int32_t>(ival.integer);
    return r;
  }
  if (sval.type != Column::Type::Text) return unusable(cat(describe(sval), " where its text belongs"));
  r.kind = StoredRow::Kind::String;
  r.text = sval.bytes;
  return r;
}

Column columnOf(sqlite3_stmt* statement, int i) {
  Column c;
  switch (sqlite3_column_type(statement, i)) {
    case SQLITE_INTEGER:
      c.type = Column::Type::Integer;
      c.integer = sqlite3_column_int64(statement, i);
      break;
    case SQLITE_FLOAT:
      c.type = Column::Type::Real;
      c.real = sqlite3_column_double(statement, i);
      break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
      c.type = sqlite3_column_type(statement, i) == SQLITE_TEXT ? Column::Type::Text : Column::Type::Blob;
      const void* p = c.type == Column::Type::Text ? static_cast<const void*>(sqlite3_column_text(statement, i))
                                                   : sqlite3_column_blob(statement, i);
      // SQLite gives a null pointer for a blob of no bytes, which stays a Blob with empty bytes.
      // The size is asked after the pointer, so it counts the bytes of the form just fetched,
      // zeros inside included.
      if (p) c.bytes.assign(static_cast<const char*>(p), static_cast<std::size_t>(sqlite3_column_bytes(statement, i)));
      break;
    }
    default:
      break;
  }
  return c;
}

}  // namespace engine
