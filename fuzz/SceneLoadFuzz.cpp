// Scene loader: any text is built as a scene file or refused with a message, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Engine.hpp"
#include "platform/LogCapture.hpp"
#include "platform/SceneBuild.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ft::LogCapture quiet;
  static ft::Engine engine;
  static ft::SceneParseMemory memory;  // reused by every input, as by the engine's loads
  ft::SceneBuild build(engine.GetWorld(), memory, FIELDTRIP_SOURCE_DIR "/scenes", "fuzz",
                       std::string(reinterpret_cast<const char*>(data), size));
  build.Finish();
  if (build.Failed() && build.Error().empty()) __builtin_trap();
  return 0;
}
