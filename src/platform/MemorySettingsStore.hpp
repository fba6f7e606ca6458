#pragma once
#include <map>
#include <string>

#include "platform/SettingsStore.hpp"

namespace ft {

// A settings store that lives in memory only: tests, and the fallback when no file can be used.
class MemorySettingsStore : public SettingsStore {
 public:
  std::int32_t GetInt(std::string_view key) const override;
  void SetInt(std::string_view key, std::int32_t value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteAll() override { values_.clear(); }
  std::map<std::string, std::int32_t> Entries() const override {
    return {values_.begin(), values_.end()};
  }

 private:
  std::map<std::string, std::int32_t, std::less<>> values_;
};

}  // namespace ft
