// Sanitizer settings every executable of a sanitizer build starts with, so a test run needs no
// environment: the leak check reads the thread-local blocks of loaded libraries safely,
// undefined behaviour stops the run like a memory error does, and the leaks that are not ours
// are set aside: Mesa's software GL driver keeps a few allocations when it is unloaded at exit,
// and the D-Bus library keeps the session connection a windowed SDL run opens. Only those
// modules are named; a leak of our code is still reported.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FIELDTRIP_HAS_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define FIELDTRIP_HAS_ASAN 1
#endif

#if defined(FIELDTRIP_HAS_ASAN) && defined(FIELDTRIP_GL_DRIVER)
#include <dlfcn.h>

extern "C" {
// The leak check of this toolchain (LLVM 14) sizes the thread-local block of a library loaded
// with dlopen by reading the 16 bytes before it whenever the block starts 16 bytes into a page.
// Under the address sanitizer those are the allocator's chunk header, so a block that lands there
// (a matter of how many allocations came first) gives a range from near address 0, and the leak
// check's scan at exit crashed ("Tracer caught signal 11"). Not followed through __tls_get_addr,
// such a block is an ordinary heap block that the thread's TLS vector points to: what it holds
// still counts as reachable, and a leak is still reported.
const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}
const char* __ubsan_default_options() {
  return "halt_on_error=1:print_stacktrace=1";
}
const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\nleak:libdbus-1.so\n";
}
}

namespace {
// Mesa unloads the driver before the leak check runs, and a leak in a module already unloaded
// has no name to be matched by; held loaded to the end, the driver keeps its name.
[[maybe_unused]] void* const kHeldDriver = dlopen(FIELDTRIP_GL_DRIVER, RTLD_LAZY | RTLD_NODELETE);
}  // namespace
#endif
