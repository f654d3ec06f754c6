// Lane-text parsing in MB/s on a generated 10,000-line text, with a memchr line scan and a
// record-free line and cell split of the same text as baselines, and their ratios from one run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>

#include "levels/builders/LevelDataSerializable_GenericRunnerLanes.h"
#include "levels/builders/LevelTextSplitter.h"

namespace {

// 10,000 lines of 6–15 cells drawn from typical IDs and fillers; every fourth line ends in "\r\n",
// and a blank line and an empty cell now and then, as designers type them.
const std::string& LaneText() {
  static const std::string text = [] {
    const char* ids[] = {"_",     "_",         "_",           "Coin", "Wall", "Gate",
                         "Brush", "PickupRed", "ObstacleBig", "___",  "12"};
    std::uint32_t state = 12345;
    auto next = [&state] {
      state = state * 1664525u + 1013904223u;
      return state >> 8;
    };
    std::string out;
    for (int line = 0; line < 10000; ++line) {
      const int cells = 6 + static_cast<int>(next() % 10);
      for (int c = 0; c < cells; ++c) {
        if (c > 0) out += (next() % 16 == 0) ? ";;" : ";";
        out += ids[next() % (sizeof(ids) / sizeof(ids[0]))];
      }
      out += (line % 4 == 3) ? "\r\n" : "\n";
      if (line % 97 == 0) out += "\n";
    }
    return out;
  }();
  return text;
}

std::size_t MemchrLines(const std::string& text) {
  std::size_t lines = 0;
  const char* p = text.data();
  const char* end = p + text.size();
  while (const void* hit = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
    ++lines;
    p = static_cast<const char*>(hit) + 1;
  }
  return lines;
}

std::size_t SplitOnly(const std::string& text, const LevelTextSplitter& splitter) {
  std::size_t cells = 0;
  LevelTextSplitter::ForEachLine(text, [&](const LevelTextLine& line) {
    splitter.ForEachCell(line.Text, [&](std::string_view cell) { cells += cell.size() != 0; });
  });
  return cells;
}

void BM_Baseline_MemchrLineScan(benchmark::State& state) {
  const std::string& text = LaneText();
  for (auto _ : state) benchmark::DoNotOptimize(MemchrLines(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_Baseline_MemchrLineScan);

void BM_Baseline_SplitLinesAndCells(benchmark::State& state) {
  const std::string& text = LaneText();
  const LevelTextSplitter splitter(";");
  for (auto _ : state) benchmark::DoNotOptimize(SplitOnly(text, splitter));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_Baseline_SplitLinesAndCells);

void BM_LaneTextParse(benchmark::State& state) {
  LevelDataSerializable_GenericRunnerLanes record;
  record.LevelDataAreaString = LaneText();
  for (auto _ : state) {
    record.ParseLevelData();
    benchmark::DoNotOptimize(record.Data.data());
  }
  state.counters["lanes"] = static_cast<double>(record.Data.size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(record.LevelDataAreaString.size()));
}
BENCHMARK(BM_LaneTextParse);

// The parse and both baselines timed alternately over the same text; the ratios are the parse's
// time over each baseline's, and `parse_MBps` its throughput in this run.
void BM_LaneTextParseRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  LevelDataSerializable_GenericRunnerLanes record;
  record.LevelDataAreaString = LaneText();
  const std::string& text = record.LevelDataAreaString;
  const LevelTextSplitter splitter(";");
  double parseNs = 0, splitNs = 0, memchrNs = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(MemchrLines(text));
    auto t1 = Clock::now();
    benchmark::DoNotOptimize(SplitOnly(text, splitter));
    auto t2 = Clock::now();
    record.ParseLevelData();
    benchmark::DoNotOptimize(record.Data.data());
    auto t3 = Clock::now();
    memchrNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    splitNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    parseNs += std::chrono::duration<double, std::nano>(t3 - t2).count();
  }
  const double bytes = static_cast<double>(state.iterations()) * static_cast<double>(text.size());
  state.counters["parse_MBps"] = parseNs > 0 ? bytes / parseNs * 1e3 : 0;
  state.counters["split_MBps"] = splitNs > 0 ? bytes / splitNs * 1e3 : 0;
  state.counters["memchr_MBps"] = memchrNs > 0 ? bytes / memchrNs * 1e3 : 0;
  state.counters["parse_over_split"] = splitNs > 0 ? parseNs / splitNs : 0;
  state.counters["parse_over_memchr"] = memchrNs > 0 ? parseNs / memchrNs : 0;
  state.counters["text_KB"] = static_cast<double>(text.size()) / 1024.0;
}
BENCHMARK(BM_LaneTextParseRatio);

}  // namespace
