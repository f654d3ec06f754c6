// Preferences store costs, each beside a baseline from the same run: typed reads and writes
// against a plain std::map, and a whole save against writing the same bytes without syncing.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/prefs/PrefsStore.h"

namespace {

// Keys are distinct and built before timing starts, so string formatting is not measured. In a
// sorted map, key_10 comes before key_2.
std::vector<std::string> Keys(int count) {
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) keys.push_back("key_" + std::to_string(i));
  return keys;
}

void BM_Baseline_MapGetInt(benchmark::State& state) {
  const std::vector<std::string> keys = Keys(static_cast<int>(state.range(0)));
  std::map<std::string, int> map;
  for (std::size_t i = 0; i < keys.size(); ++i) map[keys[i]] = static_cast<int>(i);
  std::size_t next = 0;
  for (auto _ : state) {
    // Looks the key up without inserting and handles a miss, like the store's read with a
    // fallback.
    auto it = map.find(keys[next]);
    benchmark::DoNotOptimize(it == map.end() ? 0 : it->second);
    // Visits the keys in turn and wraps at the end, so the list must not be empty.
    next = (next + 1) % keys.size();
  }
}
BENCHMARK(BM_Baseline_MapGetInt)->Arg(16)->Arg(1024);

void BM_PrefsGetInt(benchmark::State& state) {
  const std::vector<std::string> keys = Keys(static_cast<int>(state.range(0)));
  engine::PrefsStore store;
  for (std::size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], static_cast<int>(i));
  std::size_t next = 0;
  for (auto _ : state) {
    // Every key was stored above, so the -1 fallback is not expected and the cost is that of a
    // hit.
    benchmark::DoNotOptimize(store.GetInt(keys[next], -1));
    next = (next + 1) % keys.size();
  }
}
BENCHMARK(BM_PrefsGetInt)->Arg(16)->Arg(1024);

void BM_PrefsSetFloat(benchmark::State& state) {
  const std::vector<std::string> keys = Keys(static_cast<int>(state.range(0)));
  engine::PrefsStore store;
  std::size_t next = 0;
  float value = 0.0f;
  for (auto _ : state) {
    // The store starts empty, so the first round adds the keys and later rounds overwrite them.
    // With 16 keys, key_0 gets 0 and then 16 * 0.25 = 4.
    store.SetFloat(keys[next], value);
    value += 0.25f;
    next = (next + 1) % keys.size();
  }
}
BENCHMARK(BM_PrefsSetFloat)->Arg(16)->Arg(1024);

std::filesystem::path TempFolder() {
  // mkdtemp replaces the six X characters in place, so the pattern must be a writable string, and
  // it holds the real folder name afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
  return mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern)
                                            : std::filesystem::temp_directory_path();
}

void BM_Baseline_WriteFileNoSync(benchmark::State& state) {
  const std::filesystem::path folder = TempFolder();
  // 16 entries make 640 bytes and 1024 make 40,960.
  const std::string text(static_cast<std::size_t>(state.range(0)) * 40, 'x');  // about a saved entry's size
  for (auto _ : state) {
    // The stream is opened and closed within each iteration, so truncating, writing and flushing
    // to the system are all timed, but nothing forces the data to disk.
    std::ofstream out(folder / "plain.json", std::ios::binary | std::ios::trunc);
    out << text;
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Baseline_WriteFileNoSync)->Arg(16)->Arg(1024);

void BM_PrefsSave(benchmark::State& state) {
  const std::filesystem::path folder = TempFolder();
  // Given a file path, unlike the stores in the read and write benchmarks, because this one is
  // saved.
  engine::PrefsStore store(folder / "prefs.json");
  const std::vector<std::string> keys = Keys(static_cast<int>(state.range(0)));
  // Filled before the loop, so the timing covers Save alone.
  for (std::size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], static_cast<int>(i));
  for (auto _ : state) benchmark::DoNotOptimize(store.Save());
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PrefsSave)->Arg(16)->Arg(1024);

}  // namespace
