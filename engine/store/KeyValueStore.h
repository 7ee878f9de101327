#pragma once
// Opening the persistent key-value store (the interface is engine/core/KeyValueStore.h).
#include <memory>
#include <string>

#include "engine/core/KeyValueStore.h"

namespace engine {

// ":memory:" gives a store that lives only as long as the process (tests, scenarios).
// Any other path opens (or creates) a SQLite store there. A damaged store file is moved
// aside (the same name with ".damaged-<time>" appended, its log beside it), every value that
// can still be read from it goes into a fresh store at the path, and an error line says how
// many values were kept and how many lost; a log left with no store file beside it is
// treated the same way. A file that the game may not write (the file or its folder
// read-only) is read and shown, with an error line saying that nothing will be saved. A
// store that another copy of the game holds is not opened (see SqliteStore.h), and neither
// is a name that is not a file's (a "file:" URI) or a file the game may not use as its store
// (not an SQLite database, another program's database, a file with several names): the file
// is left as it is.
enum class StoreState {
  Saving,    // a file store that keeps what is written
  ReadOnly,  // the file's values, changed only in memory
  InMemory,  // nothing is kept after the run (":memory:", or no file could be used: see the error line)
  InUse,     // another copy of the game holds the file: no store is given
  Refused,   // the name or the file may not be used as the game's store: no store is given, nothing touched
};
struct OpenedStore {
  std::unique_ptr<KeyValueStore> store;  // empty when InUse or Refused
  StoreState state = StoreState::InMemory;
  std::string message;  // why, when the state is not the one asked for
};
OpenedStore openStoreAt(const std::string& path);
// The same, for callers that need a store whatever happens: InUse and Refused give an
// in-memory store (and an error line saying nothing will be kept).
std::unique_ptr<KeyValueStore> openStore(const std::string& path);
// A memory store standing in for a store file that could not be used: once anything is
// written, its saveProblem() is why (so the run says that its progress was not kept).
std::unique_ptr<KeyValueStore> makeStandInStore(std::string why);

// The default file in the user's data folder: $XDG_DATA_HOME/kestrel/kestrel.db, or
// ~/.local/share/kestrel/kestrel.db; the folder is created when missing (unless told not to).
std::string defaultStorePath(bool createFolder = true);

// Whether another copy of the game holds the store at path right now (it may quit a moment
// later: openStoreAt is the one that decides). Creates nothing; ask before this process opens
// the store (see StoreLock.h).
bool storeHeldByAnotherCopy(const std::string& path);

// Why openStoreAt would refuse path at once, or empty: a URI name ("file:m.db?mode=memory",
// or any name that begins with a scheme and a colon; "./NAME" names a file called so), or an
// existing file whose first bytes are not an SQLite database's header. Reads at most those
// bytes and creates nothing. (Another program's SQLite database is found out when it opens.)
std::string storeRefusal(const std::string& path);

}  // namespace engine
