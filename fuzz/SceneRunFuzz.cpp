// A scene the loader accepts runs without a crash: each accepted input plays a few frames on a
// fresh engine, the gameplay scene at the level its first byte picks.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Engine.hpp"
#include "platform/LogCapture.hpp"
#include "platform/SettingsStore.hpp"
#include "platform/StoreKeys.hpp"

namespace {
constexpr int kFrames = 20;
constexpr float kFrameSeconds = 1.0f / 30.0f;
constexpr int kLevels = 10;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ft::LogCapture quiet;
  quiet.lines.clear();
  ft::Engine engine;
  // Not JSON, so a seed file's text stays as it was.
  const int level = size > 0 && data[0] < ' ' ? data[0] % kLevels : 0;
  const std::size_t skip = size > 0 && data[0] < ' ' ? 1 : 0;
  engine.Store().SetInt(ft::store_key::kLevel, level);
  const std::string text(reinterpret_cast<const char*>(data) + skip, size - skip);
  if (!engine.LoadSceneFromText(text, "fuzz")) return 0;
  for (int i = 0; i < kFrames; ++i) engine.Frame(kFrameSeconds);
  return 0;
}
