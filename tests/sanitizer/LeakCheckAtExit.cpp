// Exits after placing the thread-local block of a library loaded with dlopen 16 bytes into a
// page, the one place where the toolchain's leak check misread the block's size and crashed at
// exit. With "leak" as its argument it also leaks a block, which the leak check must report.
#include <dlfcn.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {
constexpr std::size_t kPage = 4096;
constexpr std::size_t kBlockSize = sizeof(void*);  // the library's thread-local storage
// Every block allocated to lead up to the page offset, reachable till the end.
std::array<void*, 2 * kPage> padding;
void* volatile lost = nullptr;
}  // namespace

int main(int argc, char** argv) {
  void* library = dlopen(FIELDTRIP_THREAD_LOCAL_LIBRARY, RTLD_NOW);
  if (!library) {
    std::fprintf(stderr, "cannot load %s: %s\n", FIELDTRIP_THREAD_LOCAL_LIBRARY, dlerror());
    return 2;
  }
  auto* hold = reinterpret_cast<void* (*)()>(dlsym(library, "HoldInThreadLocal"));
  // Blocks of one size come one after the other at a fixed stride: allocate until the next one
  // starts 16 bytes into a page, where the thread-local block then lands.
  std::size_t n = 0;
  padding[n++] = std::malloc(kBlockSize);
  padding[n++] = std::malloc(kBlockSize);
  const auto at = [&](std::size_t i) { return reinterpret_cast<std::uintptr_t>(padding[i]); };
  const std::uintptr_t stride = at(1) - at(0);
  while (n < padding.size() && (at(n - 1) + stride) % kPage != 16)
    padding[n++] = std::malloc(kBlockSize);
  const auto block = reinterpret_cast<std::uintptr_t>(hold());
  if (block % kPage != 16) {
    std::fprintf(stderr, "the thread-local block landed at page offset %zu, not 16\n",
                 std::size_t(block % kPage));
    return 3;
  }
  if (argc > 1 && std::string_view(argv[1]) == "leak") {
    lost = std::malloc(7);
    lost = nullptr;
  }
  return 0;
}
