#include "engine/store/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Whether fd is still the file that path names.
bool sameFile(int fd, const std::string& path) {
  struct stat held {};
  struct stat named {};
  return fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

}  // namespace

StoreLock::~StoreLock() { release(); }

StoreLock::StoreLock(StoreLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

void StoreLock::release() {
  if (fd_ >= 0) close(fd_);  // closing lets go of the lock
  fd_ = -1;
}

StoreLock::Status StoreLock::take(const std::string& path, StoreLock& out, std::string& reason) {
  out.release();
  // The first copy holds the lock for as long as it runs; a copy started at the same moment
  // waits for the other's set-up to end before it is told.
  constexpr auto kWait = std::chrono::seconds(2);
  const auto until = std::chrono::steady_clock::now() + kWait;
  for (;;) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
      reason = cat("cannot open it to take its lock: ", std::strerror(errno));
      return Status::Failed;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
      if (sameFile(fd, path)) {
        out.fd_ = fd;
        return Status::Ok;
      }
      close(fd);  // set aside or replaced while this copy waited: the file with the name is the store
    } else {
      const int err = errno;
      close(fd);
      if (err != EWOULDBLOCK && err != EINTR) {
        reason = cat("cannot lock it: ", std::strerror(err));
        return Status::Failed;
      }
    }
    if (std::chrono::steady_clock::now() >= until) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  reason = "another copy of the game is running on it";
  return Status::InUse;
}

bool StoreLock::heldByAnother(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);  // closing lets go of the lock if it was taken
  return held;
}

}  // namespace engine
