// Shared helpers of the progress tests: a controller built in a few lines and its events traced
// as "Value(0.6)", "Passed" and "Instant(0)".
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "core/events/ListenerKey.h"
#include "engine/device/Format.h"
#include "engine/testing/EngineTest.h"
#include "interface/progression/ProgressController.h"

namespace progress_testing {

/// A number rounded to 4 decimals in its shortest form ("0.25", "1").
inline std::string Num(float v) { return engine::FormatNumber(std::round(v * 10000.0f) / 10000.0f); }

/// "1 0 0" for a list of flags.
inline std::string Flags(const std::vector<ProgressPointFlag>& flags) {
  std::string out;
  for (bool f : flags) out += std::string(out.empty() ? "" : " ") + (f ? "1" : "0");
  return out;
}

/// Traces the three events of `progress`.
inline void TraceProgress(ProgressController* progress) {
  const void* k = progress;
  progress->OnProgressValueChanged.AddListener(
      [](float v) { engine::testing::Trace("Value(" + Num(v) + ")"); }, ListenerKey::Address(k, 1));
  progress->OnReportProgressPointPassed.AddListener([] { engine::testing::Trace("Passed"); },
                                                    ListenerKey::Address(k, 2));
  progress->OnInstantlyUpdateProgress.AddListener(
      [](float v) { engine::testing::Trace("Instant(" + Num(v) + ")"); }, ListenerKey::Address(k, 3));
}

}  // namespace progress_testing
