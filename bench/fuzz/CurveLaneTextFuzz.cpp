// libFuzzer target: arbitrary bytes as a curve-lane level text and as a pregenerator string,
// with arbitrary separators. Nothing may crash or throw, and a parse must give the same lanes twice.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/log/LogCapture.h"
#include "engine/runtime/Runtime.h"
#include "shipped/evolution_runner/LevelDataSerializable_Orvask2.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // The first byte picks the separators; the rest is the text.
  const std::string separators = bytes.empty() ? std::string(",") : bytes.substr(0, 1 + (bytes[0] & 1));
  const std::string text = bytes.size() > separators.size() ? bytes.substr(separators.size()) : std::string();
  engine::LogCapture quiet;
  engine::Runtime rt;

  LevelDataSerializable_Orvask2 record;
  record.SeparatorToken = separators;
  record.LevelDataAreaString = text;
  record.ConvertStringsToData();
  const auto first = record.Data;
  record.ConvertStringsToData();
  if (record.Data.size() != first.size()) std::abort();
  for (std::size_t i = 0; i < first.size(); ++i)
    if (record.Data[i].IDList != first[i].IDList) std::abort();

  record.PregeneratorDataString = text;
  record.PregeneratorLaneCount = static_cast<int>(size % 7) - 1;
  record.AllLanesElementIDList = {"gate"};
  record.PerLaneElementIDList = {"0", "1"};
  record.ParsePregenerator();
  return 0;
}
