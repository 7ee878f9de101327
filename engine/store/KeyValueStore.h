#pragma once
// Opening the persistent key-value store (the interface is engine/core/KeyValueStore.h).
#include <memory>
#include <string>

#include "engine/core/KeyValueStore.h"

namespace engine {

// ":memory:" gives a store that lives only as long as the process (tests, scenarios).
// Any other path opens (or creates) a SQLite store there. A damaged or foreign file is
// moved aside (the same name with ".damaged-<time>" appended), an error line is written,
// and a fresh store starts from defaults. A file that the game may not write (the file or
// its folder read-only) is read and shown, with an error line saying that nothing will be
// saved. A store that another copy of the game holds is not opened (see SqliteStore.h).
enum class StoreState {
  Saving,    // a file store that keeps what is written
  ReadOnly,  // the file's values, changed only in memory
  InMemory,  // nothing is kept after the run (":memory:", or no file could be used: see the error line)
  InUse,     // another copy of the game holds the file: no store is given
};
struct OpenedStore {
  std::unique_ptr<KeyValueStore> store;  // empty when InUse
  StoreState state = StoreState::InMemory;
  std::string message;  // why, when the state is not the one asked for
};
OpenedStore openStoreAt(const std::string& path);
// The same, for callers that need a store whatever happens: InUse gives an in-memory store
// (and an error line saying nothing will be kept).
std::unique_ptr<KeyValueStore> openStore(const std::string& path);

// The default file in the user's data folder: $XDG_DATA_HOME/kestrel/kestrel.db, or
// ~/.local/share/kestrel/kestrel.db; the folder is created when missing (unless told not to).
std::string defaultStorePath(bool createFolder = true);

// Whether another copy of the game holds the store at path right now (it may quit a moment
// later: openStoreAt is the one that decides). Creates nothing.
bool storeHeldByAnotherCopy(const std::string& path);

}  // namespace engine
