#pragma once
// The persistent key-value store as the world sees it: 32-bit integers and strings under
// string keys. The stores themselves, and the opening of one, are engine/store's
// (engine/store/KeyValueStore.h).
//
// Every write is visible to the next read at once. flush() makes everything written so far
// durable (a SQLite commit with synchronous=FULL: it survives a power loss). Writes that are
// not flushed are committed cheaply at the end of the frame in which they were made
// (endFrame(), synchronous=NORMAL in WAL mode: it survives the process being killed), so an
// unflushed write is lost only if the process dies within that frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One key and its value, as entries() lists them.
struct StoreEntry {
  std::string key;
  bool isString = false;
  std::int32_t ival = 0;
  std::string sval;
  bool operator==(const StoreEntry&) const = default;
};

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  virtual std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const = 0;
  virtual void setInt(std::string_view key, std::int32_t value) = 0;
  virtual std::string getString(std::string_view key, std::string_view defaultValue = {}) const = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;
  virtual bool hasKey(std::string_view key) const = 0;
  virtual void deleteKey(std::string_view key) = 0;

  // Every key with its value, sorted by key (recordings and state hashes read the whole store).
  virtual std::vector<StoreEntry> entries() const = 0;

  virtual void flush() = 0;     // durable now
  virtual void endFrame() = 0;  // commits the frame's unflushed writes, if any

  // What the key holds when it is a value no reader can use (a NULL, a decimal, a blob, text
  // where its number belongs, an integer past 32 bits: put there by another program), said in
  // a few words ("NULL", "the decimal 2.5"); empty for every other key. Such a key reads as the
  // reader's default, and stays stored as it is until the game writes the key.
  virtual std::string unusableValue(std::string_view key) const {
    (void)key;
    return {};
  }
  // Why what was written has not reached the file (its commits fail: a full disk), or empty.
  // The changes wait in memory and every later commit tries them again.
  virtual std::string saveProblem() const { return {}; }
};

// A store that lives only as long as the process: a world's own until it is given another
// (made by engine/store/MemoryStore.cpp).
std::unique_ptr<KeyValueStore> makeMemoryStore();

}  // namespace engine
