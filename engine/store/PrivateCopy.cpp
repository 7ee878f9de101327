/*
 * Copies a store file and its log into a new temporary folder. The object takes charge of the
 * folder before the copying starts, so a copy that fails halfway is removed by the destructor when
 * make() returns null.
 */
#include "engine/store/PrivateCopy.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {

std::unique_ptr<PrivateCopy> PrivateCopy::make(const std::string& path, std::string& reason) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    reason = "there is no store file to read";
    return nullptr;
  }
  const char* tmp = std::getenv("TMPDIR");
  // A relative TMPDIR is passed over for /tmp. mkdtemp writes the folder's real name over the X's
  // in pattern.
  std::string pattern = cat(tmp && tmp[0] == '/' ? tmp : "/tmp", "/kestrel-store-XXXXXX");
  if (!mkdtemp(pattern.data())) {
    reason = cat("cannot make a folder to read a copy in: ", std::strerror(errno));
    return nullptr;
  }
  std::unique_ptr<PrivateCopy> copy(new PrivateCopy(pattern, (fs::path(pattern) / "kestrel.db").string()));
  fs::copy_file(path, copy->file_, ec);
  // SQLite looks for a log under the database's own name plus "-wal", so the copy must follow that
  // naming.
  if (!ec && fs::exists(path + "-wal")) fs::copy_file(path + "-wal", copy->file_ + "-wal", ec);
  // The copies are this process's own: writable, whatever the originals' modes were, so that
  // SQLite can bring the log into the copy.
  for (const std::string& f : {copy->file_, copy->file_ + "-wal"})
    if (!ec && fs::exists(f)) fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write, ec);
  if (ec) {
    reason = cat("cannot read it: ", ec.message());
    return nullptr;
  }
  return copy;
}

PrivateCopy::~PrivateCopy() {
  // With an error code given, a failed removal does not throw out of the destructor.
  std::error_code ec;
  fs::remove_all(folder_, ec);
}

}  // namespace engine
