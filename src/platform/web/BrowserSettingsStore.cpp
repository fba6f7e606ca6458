/*
 * Keeps whole numbers in a map in memory and mirrors each change to the browser's local storage.
 * The constructor fills the map from one text dump of the stored pairs; later reads are answered
 * from the map alone. SetInt and DeleteAll change the map first and local storage second, so a
 * value the browser refuses still reads back during the run.
 */
#include "platform/web/BrowserSettingsStore.hpp"

#include <emscripten.h>

#include <charconv>
#include <cstdlib>
#include <string_view>

#include "platform/Log.hpp"

namespace {

// Local storage may be missing or full (private windows, quotas): the value then lives in
// memory for the run, and the callers say so once.
EM_JS(int, StorageWrite, (const char* key, int value), {
  try {
    localStorage.setItem("field-trip/" + UTF8ToString(key), String(value));
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(void, StorageClear, (), {
  try {
    // Counts down because a removal renumbers the entries behind it; a rising index would skip
    // some.
    for (let i = localStorage.length - 1; i >= 0; --i) {
      const name = localStorage.key(i);
      if (name.startsWith("field-trip/")) localStorage.removeItem(name);
    }
  } catch (e) {
  }
});

// Every stored pair as "key=value\n" lines, in memory the caller frees.
EM_JS(char*, StorageDump, (), {
  let text = "";
  try {
    for (let i = 0; i < localStorage.length; ++i) {
      const name = localStorage.key(i);
      if (name.startsWith("field-trip/"))
        text += name.substring(11) + "=" + localStorage.getItem(name) + "\n";
    }
  } catch (e) {
  }
  const size = lengthBytesUTF8(text) + 1;
  const memory = _malloc(size);
  stringToUTF8(text, memory, size);
  return memory;
});

bool saidUnwritable = false;

}  // namespace

namespace ft {

BrowserSettingsStore::BrowserSettingsStore() {
  char* dump = StorageDump();
  std::string_view rest(dump);
  while (!rest.empty()) {
    const std::string_view line = rest.substr(0, rest.find('\n'));
    // When no newline is found, `line` is the whole rest and its size plus one would run past the
    // end; the minimum prevents that.
    rest.remove_prefix(std::min(rest.size(), line.size() + 1));
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, equals), text = line.substr(equals + 1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "12abc" parses as 12 but stops early, so it is refused,
    // as is a value beyond 32 bits.
    if (error == std::errc() && end == text.data() + text.size())
      values_.insert_or_assign(std::string(key), value);
    else
      LogError("settings store: \"" + std::string(key) + "\" holds no whole number; read as missing");
  }
  // Freed only here, since the views above point into the dump; the map holds its own copies of
  // the keys.
  std::free(dump);
}

std::int32_t BrowserSettingsStore::GetInt(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

void BrowserSettingsStore::SetInt(std::string_view key, std::int32_t value) {
  const std::string name(key);
  values_.insert_or_assign(name, value);
  if (!StorageWrite(name.c_str(), value) && !saidUnwritable) {
    saidUnwritable = true;
    LogError("settings store: the browser refuses to store progress; it is kept for this visit only");
  }
}

bool BrowserSettingsStore::HasKey(std::string_view key) const {
  return values_.contains(key);
}

std::map<std::string, std::int32_t> BrowserSettingsStore::Entries() const {
  return {values_.begin(), values_.end()};
}

void BrowserSettingsStore::DeleteAll() {
  values_.clear();
  StorageClear();
}

}  // namespace ft
