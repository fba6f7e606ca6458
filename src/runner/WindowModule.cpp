/*
 * Loads the shared library beside the executable, picks one of its two C entry points by the kind
 * of run and returns that entry's result.
 */
#include "runner/WindowModule.hpp"

#include <dlfcn.h>

#include <iostream>

namespace ft::runner {

namespace {
constexpr int kFailed = 1;
constexpr const char* kModuleFile = "fieldtrip-window.so";
}  // namespace

int RunInWindowModule(WindowRun run, const RunOptions& options,
                      const std::filesystem::path& executable) {
  const std::filesystem::path module = executable.parent_path() / kModuleFile;
  // Kept loaded to the end: the window's libraries keep threads and exit handlers.
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  const char* entry = run == WindowRun::Windowed ? "FieldTripRunWindowed" : "FieldTripRunUiCheck";
  void* symbol = handle ? dlsym(handle, entry) : nullptr;
  // A failed load skips dlsym, so dlerror still describes the load; otherwise it describes the
  // missing symbol.
  if (!symbol) {
    std::cerr << "fieldtrip: the window module cannot be loaded: " << dlerror() << '\n';
    return kFailed;
  }
  using Entry = int (*)(const RunOptions&, const std::filesystem::path&);
  // dlsym gives an untyped pointer, so Entry must match the header's declarations by hand.
  return reinterpret_cast<Entry>(symbol)(options, executable);
}

}  // namespace ft::runner
