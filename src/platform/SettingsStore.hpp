#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace ft {

// The persistent store of 32-bit signed integers by text key. A key never written reads 0. A
// value set is the value read back for the rest of the run; saving it is the store's business,
// never the game's (no flush, and no call waits for the disk).
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual std::int32_t GetInt(std::string_view key) const = 0;
  virtual void SetInt(std::string_view key, std::int32_t value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  // Deletes every key.
  virtual void DeleteAll() = 0;
  // Every key with its value, in key order (a replay starts from them; the run's hash reads them).
  virtual std::map<std::string, std::int32_t> Entries() const = 0;
};

}  // namespace ft
