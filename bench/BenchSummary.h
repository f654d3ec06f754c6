// The one-line figures of the benchmark programs: each figure with its goal, kept per figure and printed
// together when the program ends, so a run ends with the lines a reader compares against the goals.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace bench {

/// Which side of its bound a figure must stay on.
enum class Goal { AtMost, AtLeast };

/// Keeps `kind name = value (goal <= bound) met|not met` for printing at exit; the last run of a benchmark
/// wins, so the line shows the run Google Benchmark reports.
inline void RecordFigure(const char* kind, const std::string& name, double value, Goal goal, double bound) {
  struct Lines {
    std::map<std::string, std::string> byName;
    ~Lines() {
      for (const auto& [key, line] : byName) std::printf("%s\n", line.c_str());
      std::fflush(stdout);
    }
  };
  static Lines lines;
  const bool met = goal == Goal::AtMost ? value <= bound : value >= bound;
  char text[256];
  std::snprintf(text, sizeof text, "%s %s = %.3g (goal %s %g) %s", kind, name.c_str(), value,
                goal == Goal::AtMost ? "<=" : ">=", bound, met ? "met" : "not met");
  lines.byName[std::string(kind) + " " + name] = text;
}

/// A ratio against a baseline of the same run: shown in the benchmark's row as `ratio` beside `goal`
/// and printed as a `ratio ...` line at exit.
inline void ReportRatio(benchmark::State& state, const std::string& name, double value, Goal goal,
                        double bound) {
  RecordFigure("ratio", name, value, goal, bound);
  state.counters["ratio"] = value;
  state.counters["goal"] = bound;
}

/// A count per operation (allocations, say): shown in the row under `counter` and printed as a `count ...`
/// line at exit.
inline void ReportCount(benchmark::State& state, const std::string& name, const std::string& counter,
                        double value, double atMost) {
  RecordFigure("count", name, value, Goal::AtMost, atMost);
  state.counters[counter] = value;
}

}  // namespace bench
