/*
 * Keeps integer settings in an ordered map whose transparent comparison finds keys without
 * building a string.
 */
#include "platform/MemorySettingsStore.hpp"

namespace ft {

std::int32_t MemorySettingsStore::GetInt(std::string_view key) const {
  auto it = values_.find(key);
  // A missing key reads as 0; HasKey tells it from a stored 0.
  return it == values_.end() ? 0 : it->second;
}

void MemorySettingsStore::SetInt(std::string_view key, std::int32_t value) {
  values_.insert_or_assign(std::string(key), value);
}

bool MemorySettingsStore::HasKey(std::string_view key) const {
  return values_.contains(key);
}

}  // namespace ft
