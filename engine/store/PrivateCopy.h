#pragma once
// A copy of a store file and its log in a folder of this process's own (under $TMPDIR, or
// /tmp), removed with the copy. A store that must not be touched (one the game may not write,
// a damaged one set aside) is read from such a copy: SQLite brings the log into the copy and
// keeps its index there, and nothing is written beside the original.
#include <memory>
#include <string>

namespace engine {

class PrivateCopy {
 public:
  // The copy of path (and of path + "-wal" when there is one); null, with the reason, when no
  // copy could be made.
  static std::unique_ptr<PrivateCopy> make(const std::string& path, std::string& reason);
  ~PrivateCopy();
  PrivateCopy(const PrivateCopy&) = delete;
  PrivateCopy& operator=(const PrivateCopy&) = delete;

  const std::string& path() const { return file_; }

 private:
  PrivateCopy(std::string folder, std::string file) : folder_(std::move(folder)), file_(std::move(file)) {}
  std::string folder_;
  std::string file_;
};

}  // namespace engine
