#pragma once
// What a damaged store still holds, read back to start its fresh store with. The file (and its
// log) is read from a private copy (PrivateCopy.h) and never written.
//
// Two readings are joined, key by key. SQLite's own: the table scanned from each end, since a
// damaged page ends a scan and the values past it are reached from the other end. And the
// table's pages read here, from the table's root down, where a cell that cannot be decoded is
// passed over instead of ending the reading (a file cut short keeps the cells that lie before
// the cut). The pages also say how many values the table held, so the values that could not
// be read are counted; a page that cannot be read at all does not say how many it held, and
// `lostMore` tells so. Rows that hold no value the game can use (StoredRow.h) count as lost.
//
// The table is the one named "kv" in the file's schema or, when the schema cannot be read,
// the one at page 2 (where the game's only table is created in every store it makes).
#include <cstddef>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"

namespace engine {

struct Salvage {
  std::vector<StoreEntry> entries;  // every value still read, sorted by key
  std::size_t lost = 0;             // values the file held that could not be read
  bool lostMore = false;            // and pages that could not be read held more, how many is not known
};

Salvage salvageStore(const std::string& path);

}  // namespace engine
