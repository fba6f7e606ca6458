// Sanitizer settings every executable of a sanitizer build starts with, so a test run needs no
// environment: undefined behaviour stops the run like a memory error does, and the leaks that
// are not ours are set aside: Mesa's software GL driver keeps a few allocations when it is
// unloaded at exit, and the D-Bus library keeps the session connection a windowed SDL run
// opens. Only those modules are named; a leak of our code is still reported.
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
