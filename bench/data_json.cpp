// Parsing wide JSON objects: one object of 100,000 members against a list of 100,000 one-member
// objects (the same members, no key lookups across them), timed alternately in one run.
// `ratio` is the wide object's time over the list's (goal ≤ 3).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/data/Json.h"

namespace {

constexpr int kMembers = 100000;

std::string WideObject() {
  std::string text = "{";
  for (int i = 0; i < kMembers; ++i)
    text += (i ? ",\"m" : "\"m") + std::to_string(i) + "\":" + std::to_string(i);
  return text + "}";
}

std::string ListOfSmallObjects() {
  std::string text = "[";
  for (int i = 0; i < kMembers; ++i)
    text += (i ? ",{\"m" : "{\"m") + std::to_string(i) + "\":" + std::to_string(i) + "}";
  return text + "]";
}

void BM_JsonWideObjectParseRatio(benchmark::State& state) {
  const std::string wide = WideObject();
  const std::string list = ListOfSmallObjects();
  double wideNs = 0, listNs = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    auto a = engine::Json::Parse(wide);
    benchmark::DoNotOptimize(a.ok);
    auto t1 = std::chrono::steady_clock::now();
    auto b = engine::Json::Parse(list);
    benchmark::DoNotOptimize(b.ok);
    auto t2 = std::chrono::steady_clock::now();
    if (!a.ok || !b.ok) state.SkipWithError("the texts did not parse");
    wideNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    listNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["wide_ms"] = wideNs / n / 1e6;
  state.counters["list_ms"] = listNs / n / 1e6;
  state.counters["ratio"] = listNs > 0 ? wideNs / listNs : 0;
  state.counters["goal_max"] = 3;
}
BENCHMARK(BM_JsonWideObjectParseRatio)->Unit(benchmark::kMillisecond);

}  // namespace
