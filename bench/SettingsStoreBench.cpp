// What a store write costs the frame that makes it: with the disk free (the write is committed
// before the call returns), and while another program holds the file's write lock (the write is
// not waited for: it stays in memory and is tried again with the next).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/Log.hpp"
#include "platform/SettingsStoreOpener.hpp"

namespace {

void StoreWrite(benchmark::State& state) {
  const bool locked = state.range(0) != 0;
  const ft::LogSink previous = ft::SetLogSink([](std::string_view) {});
  std::string folder =
      (std::filesystem::temp_directory_path() / "field-trip-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  double slowest = 0;
  // Calls over a millisecond; on a loaded machine the slowest may be the scheduler's doing.
  double overOneMillisecond = 0;
  {
    ft::OpenedSettings opened = ft::SettingsStoreOpener::Open(folder);
    sqlite3* other = nullptr;
    if (locked) {
      sqlite3_open((folder + "/settings.db").c_str(), &other);
      sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    }
    std::int32_t n = 0;
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      opened.store->SetInt("TotalMoney", ++n);
      const std::chrono::duration<double, std::micro> took =
          std::chrono::steady_clock::now() - start;
      slowest = std::max(slowest, took.count());
      if (took.count() > 1000) ++overOneMillisecond;
    }
    sqlite3_close(other);
  }
  state.counters["slowest_us"] = slowest;
  state.counters["over_1ms"] = overOneMillisecond;
  std::filesystem::remove_all(folder);
  ft::SetLogSink(previous);
}
BENCHMARK(StoreWrite)->ArgName("locked")->Arg(0)->Arg(1);

}  // namespace
