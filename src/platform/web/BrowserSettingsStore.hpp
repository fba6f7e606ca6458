#pragma once
#include <map>
#include <string>

#include "platform/SettingsStore.hpp"

namespace ft {

// The settings store of the browser build: each value is written to the page's local storage
// (under "field-trip/KEY") before SetInt returns, so a reload or a closed tab keeps it. The
// values are read once at start; one that is not a whole 32-bit number reads as missing.
class BrowserSettingsStore : public SettingsStore {
 public:
  BrowserSettingsStore();
  std::int32_t GetInt(std::string_view key) const override;
  void SetInt(std::string_view key, std::int32_t value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteAll() override;
  std::map<std::string, std::int32_t> Entries() const override;

 private:
  std::map<std::string, std::int32_t, std::less<>> values_;
};

}  // namespace ft
