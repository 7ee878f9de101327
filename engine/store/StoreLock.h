#pragma once
// The hold one copy of the game keeps on its store: an exclusive lock on the database file
// itself, so that it holds on the file whatever name reaches it (a symlink, a hard link, a
// folder reached two ways). The lock is the system's (flock), dropped when the process ends,
// however it ends. It is independent of the record locks SQLite takes on the same file, so
// other programs reading the file (a backup, a checker) are still served by SQLite's own
// locking. (On NFS the system emulates flock with record locks; the store is not meant for a
// network folder.)
//
// Taking the lock creates the file (empty) when there is none. A file renamed or replaced
// while this copy waited for its lock is not the store any more: the lock is taken again on
// the file that now has the name, so a copy never holds a file that was set aside.
//
// Both calls open and close a descriptor of the file, and closing any descriptor of a file
// drops the record locks the process holds on it, SQLite's among them: ask and take before this
// process opens the store, as the game does (a copy that is refused has opened nothing).
#include <string>

namespace engine {

class StoreLock {
 public:
  enum class Status { Ok, InUse, Failed };

  StoreLock() = default;
  ~StoreLock();
  StoreLock(StoreLock&& other) noexcept;
  StoreLock& operator=(StoreLock&& other) noexcept;
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

  // Takes the lock of the file at path, waiting up to two seconds for a copy that is starting
  // at the same moment (its set-up ends within that); reason says why when not Ok.
  static Status take(const std::string& path, StoreLock& out, std::string& reason);
  // Whether another copy holds the file at path now; takes nothing and creates nothing.
  static bool heldByAnother(const std::string& path);

  bool held() const { return fd_ >= 0; }
  void release();

 private:
  int fd_ = -1;
};

}  // namespace engine
