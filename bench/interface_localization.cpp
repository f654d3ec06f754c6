// Localization text files in MB/s on a generated 20,000-line file: the parse of one language
// file, and the whole `LoadLanguage` from the resources folder (reading and releasing the file
// included), beside a plain split of the same text into a list of lines, with the parse's ratio to
// that split from one run (goal: within 3×).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/BenchSummary.h"
#include "engine/data/Content.h"
#include "engine/object/Destroy.h"
#include "engine/runtime/Runtime.h"
#include "interface/localization/LocalizationDataManager.h"

namespace {

// 20,000 lines as writers type them: mostly "key;;value" with now and then a line break token,
// a "$" value, a comment or an empty line, and CR LF on every fourth line.
const std::string& LanguageText() {
  static const std::string text = [] {
    std::string out;
    std::uint32_t state = 12345;
    auto next = [&state] {
      state = state * 1664525u + 1013904223u;
      return state >> 8;
    };
    const char* words[] = {"Play", "Level", "Coins", "Settings", "Sound", "Vibration", "Next", "Try again"};
    for (int line = 0; line < 20000; ++line) {
      const std::uint32_t kind = next() % 40;
      if (kind == 0) {
        out += "# section " + std::to_string(line);
      } else if (kind == 1) {
        // an empty line
      } else if (kind == 2) {
        out += "title_" + std::to_string(line) + ";;$";
      } else {
        out += "ui_key_" + std::to_string(line) + " ;; " + words[next() % 8] + " " + words[next() % 8];
        if (kind == 3) out += "_newline_{0}";
      }
      out += (line % 4 == 3) ? "\r\n" : "\n";
    }
    return out;
  }();
  return text;
}

// The baseline: a plain split of the text into a list of lines at CR LF, CR or LF.
std::size_t SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = start;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    lines.emplace_back(text.substr(start, end - start));
    if (end >= text.size()) break;
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  return lines.size();
}

struct Fixture {
  engine::Runtime rt;
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "hc-bench-localization";
  LocalizationDataManager* data = nullptr;
  Fixture() {
    std::filesystem::create_directories(folder / "resources" / "Loc" / "en");
    std::ofstream(folder / "resources" / "Loc" / "en" / "texts.txt", std::ios::binary) << LanguageText();
    engine::Content::SetRoot(folder);
    data = engine::CreateAsset<LocalizationDataManager>("Localization");
    data->ResourcesFolderPrefix = "Loc/";
    LanguageData& en = data->LanguageDataList.emplace_back();
    en.LanguageID = "en";
    en.RootFolderLocation = "en";
    data->ReloadData();
  }
  ~Fixture() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

void BM_Baseline_SplitLines(benchmark::State& state) {
  const std::string& text = LanguageText();
  for (auto _ : state) benchmark::DoNotOptimize(SplitLines(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_Baseline_SplitLines);

void BM_LoadLanguage(benchmark::State& state) {
  Fixture f;
  std::size_t entries = 0;
  for (auto _ : state) {
    LocalizationTable table = f.data->LoadLanguage(0);
    entries = table.size();
    benchmark::DoNotOptimize(table);
  }
  state.counters["entries"] = static_cast<double>(entries);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(LanguageText().size()));
}
BENCHMARK(BM_LoadLanguage);

// The parse of the file's text and the split timed alternately over the same text.
void BM_ParseLanguageTextRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Fixture f;
  const std::string& text = LanguageText();
  double parseNs = 0, splitNs = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(SplitLines(text));
    auto t1 = Clock::now();
    LocalizationTable table;
    f.data->ParseLanguageText("texts", text, table);
    benchmark::DoNotOptimize(table);
    auto t2 = Clock::now();
    splitNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    parseNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
  }
  const double bytes = static_cast<double>(state.iterations()) * static_cast<double>(text.size());
  state.counters["parse_MBps"] = parseNs > 0 ? bytes / parseNs * 1e3 : 0;
  state.counters["split_MBps"] = splitNs > 0 ? bytes / splitNs * 1e3 : 0;
  bench::ReportRatio(state, "LocalizationParse_over_LineSplit", splitNs > 0 ? parseNs / splitNs : 0,
                     bench::Goal::AtMost, 3.0);
}
BENCHMARK(BM_ParseLanguageTextRatio);

}  // namespace
