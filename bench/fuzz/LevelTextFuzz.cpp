// libFuzzer target: arbitrary bytes as lane and curve level texts. The first byte picks the
// separator set; the rest is the text (and the curve pregenerator's input). Nothing may crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "levels/builders/LevelDataSerializable_GenericCurve.h"
#include "levels/builders/LevelDataSerializable_GenericRunnerLanes.h"

// Feeds one text to both level parsers under one live Runtime. The only checked result is the lane
// line number; for everything else, getting through without a crash is the test.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::SetStderrEnabled(false);
    return true;
  }();
  (void)quiet;
  // With no selector byte, data[0] would be out of bounds and size - 1 would wrap to a huge
  // length.
  if (size == 0) return 0;
  static const char* const kSeparators[] = {";", ",",   "|;", "\xc3\xa9", "\xe2\x86\x92", ";\xe2\x86\x92",
                                            "",  "\xff"};
  // Wraps the byte over the eight separator sets: a first byte of 10 gives 10 % 8 = 2, the set
  // "|;".
  const std::string separators = kSeparators[data[0] % (sizeof kSeparators / sizeof kSeparators[0])];
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  engine::Runtime rt;

  LevelDataSerializable_GenericRunnerLanes lanes;
  lanes.SeparatorToken = separators;
  lanes.LevelDataAreaString = text;
  lanes.ParseLevelData();
  for (std::size_t i = 0; i < lanes.Data.size(); ++i)
    if (lanes.TextLineOfLane(i) < 1) __builtin_trap();

  LevelDataSerializable_GenericCurve curve;
  curve.SeparatorToken = separators;
  curve.LevelDataAreaString = text;
  curve.ParseLevelData();
  for (const auto& lane : curve.Data)
    for (const std::string& cell : lane.IDList)
      (void)LevelDataSerializable_GenericCurve::SplitCell(cell, true);
  curve.PregeneratorDataString = text;
  // Gives 0 to 5 lanes, never more than the five per-lane IDs below. The same byte chose the
  // separators, so 8 means set 0 with 2 lanes.
  curve.PregeneratorLaneCount = data[0] % 6;
  curve.AllLanesElementIDList = {"Wall"};
  curve.PerLaneElementIDList = {"a", "b", "c", "d", "e"};
  curve.ParsePregenerator();
  return 0;
}
