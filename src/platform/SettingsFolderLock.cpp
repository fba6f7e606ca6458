#include "platform/SettingsFolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace ft {

SettingsFolderLock::SettingsFolderLock(const std::filesystem::path& folder) {
  fd_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) {
    state_ = State::Unusable;
    problem_ = std::strerror(errno);
    return;
  }
  // flock, not fcntl: the lock belongs to this open folder, so a second open in the same
  // process (a test's second copy) is refused too, and SQLite's own fcntl locks never meet it.
  if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::Held;
    return;
  }
  state_ = errno == EWOULDBLOCK ? State::Taken : State::Unusable;
  problem_ = std::strerror(errno);
  close(fd_);
  fd_ = -1;
}

SettingsFolderLock::~SettingsFolderLock() {
  if (fd_ >= 0) close(fd_);
}

SettingsFolderLock::SettingsFolderLock(SettingsFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      state_(std::exchange(other.state_, State::None)),
      problem_(std::move(other.problem_)) {}

SettingsFolderLock& SettingsFolderLock::operator=(SettingsFolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    state_ = std::exchange(other.state_, State::None);
    problem_ = std::move(other.problem_);
  }
  return *this;
}

}  // namespace ft
