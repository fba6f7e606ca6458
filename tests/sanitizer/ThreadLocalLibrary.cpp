// A library with thread-local storage, loaded with dlopen by LeakCheckAtExit.cpp: its block is
// allocated on the heap at a thread's first access, as Mesa's and LLVM's are in a windowed run.
#include <cstdlib>

namespace {
thread_local void* held = nullptr;
}  // namespace

// Keeps a new heap block reachable only from this library's thread-local storage.
extern "C" void* HoldInThreadLocal() {
  held = std::malloc(100);
  return &held;
}
