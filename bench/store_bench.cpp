// What opening the player's store costs at start-up: prefs.db with a player's keys (Arg 30) and
// with many more (Arg 1000), opened, checked whole and read. The whole-file check must stay a
// small share of the game's start.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "backends/sqlite/sqlite_preferences.h"

namespace {

void BM_StoreOpen(benchmark::State& state) {
  namespace fs = std::filesystem;
  std::string tmpl = (fs::temp_directory_path() / "wildpath-bench-XXXXXX").string();
  const fs::path dir = ::mkdtemp(tmpl.data());
  {
    backends::SqlitePreferences store(dir.string());
    engine::PreferencesTransaction t(store);
    for (int i = 0; i < state.range(0); ++i) store.setInt("a player's key " + std::to_string(i), i);
  }
  for (auto _ : state) {
    backends::SqlitePreferences store(dir.string());
    benchmark::DoNotOptimize(store.getInt("a player's key 1"));
  }
  state.counters["bytes"] = static_cast<double>(fs::file_size(dir / "prefs.db"));
  fs::remove_all(dir);
}
BENCHMARK(BM_StoreOpen)->Arg(30)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
