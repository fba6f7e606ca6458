#pragma once
#include <filesystem>
#include <string>

namespace ft {

// Holds a settings folder for one running copy of the game: an advisory lock of the operating
// system on the folder itself, so it needs no file of its own, works where the folder is
// read-only, and ends with the process however it ends (kill -9 included).
class SettingsFolderLock {
 public:
  enum class State {
    None,      // nothing taken (default, or moved from)
    Held,      // this process holds the folder
    Taken,     // another process holds it
    Unusable,  // the folder cannot be locked (opened or locked for another reason)
  };

  SettingsFolderLock() = default;
  explicit SettingsFolderLock(const std::filesystem::path& folder);
  ~SettingsFolderLock();
  SettingsFolderLock(SettingsFolderLock&& other) noexcept;
  SettingsFolderLock& operator=(SettingsFolderLock&& other) noexcept;

  State GetState() const { return state_; }
  // Why the lock is not held, for the log.
  const std::string& Problem() const { return problem_; }

 private:
  int fd_ = -1;
  State state_ = State::None;
  std::string problem_;
};

}  // namespace ft
