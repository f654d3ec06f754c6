// Parsing of curve-lane level texts, the pregenerator, and the registration of the record and its asset.
#include "shipped/evolution_runner/LevelDataSerializable_Orvask2.h"

#include <algorithm>
#include <vector>

#include "core/utilities/ListUtilityZyr.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "levels/builders/LevelTextSplitter.h"

// Turns the text of a curve-lane level into lanes of cells, and can first deal that text out of a
// short list of pairs. Parsing leaves the cutting to the text splitter, which fills Data; the
// integer list it also takes is discarded. The pregenerator adds one cell per lane for each pair,
// overwrites LevelDataAreaString with the joined lanes and then runs the normal parse, so Data
// follows from the new text. The asset merely forwards the command to its record.
void LevelDataSerializable_Orvask2::ParseLevelData() {
  std::vector<int> lines;
  LevelTextSplitter(SeparatorToken).SplitLanes(LevelDataAreaString, Data, lines);
}

void LevelDataSerializable_Orvask2::ParsePregenerator() {
  std::string input = PregeneratorDataString;
  // Works on a copy, so the designer's string is kept. With the default separator "coin:x" stays
  // one token, "coin;x"; a separator containing ";" would cut it here.
  std::replace(input.begin(), input.end(), ':', ';');
  std::vector<std::string> tokens;
  LevelTextSplitter(SeparatorToken).SplitCells(input, tokens);
  if (tokens.size() % 2 != 0) {
    // An odd count means at least one token, so back() is valid.
    engine::Log::Warning("Orvask2 pregenerator - the last token \"" + tokens.back() +
                         "\" has no partner and is dropped");
    tokens.pop_back();
  }
  // A negative count would become a huge size when converted below, so it is raised to 0.
  const int laneCount = std::max(PregeneratorLaneCount, 0);
  // Integer division: 3 lanes give lane 1, 4 lanes give lane 2, counted from 0.
  const int middle = laneCount / 2;
  std::vector<std::vector<std::string>> lanes(static_cast<std::size_t>(laneCount));
  for (std::size_t p = 0; p + 1 < tokens.size(); p += 2) {
    const std::string& element = tokens[p];
    // The partner token matters only for elements on this list; for others the colour comes from
    // PerLaneElementIDList and the partner is ignored.
    const bool allLanes = std::find(AllLanesElementIDList.begin(), AllLanesElementIDList.end(), element) !=
                          AllLanesElementIDList.end();
    if (allLanes) {
      for (int j = 0; j < laneCount; ++j)
        lanes[static_cast<std::size_t>(j)].push_back(
            j == middle ? element + LaneElementSeparator + tokens[p + 1] : EmptyElement);
      continue;
    }
    // Shuffles the record's own list in place, so its order changes for good and the next pair
    // starts from this one.
    ListUtilityZyr::Shuffle(PerLaneElementIDList);
    for (int j = 0; j < laneCount; ++j) {
      const auto k = static_cast<std::size_t>(j);
      // Lanes beyond the list still get a filler cell; without it their later cells would move to
      // other curve parameters than their neighbours'.
      lanes[k].push_back(k < PerLaneElementIDList.size()
                             ? element + LaneElementSeparator + PerLaneElementIDList[k]
                             : EmptyElement);
    }
  }
  LevelDataAreaString = JoinLaneLines(lanes, SeparatorToken);
  ParseLevelData();
}

void LevelDataSO_Orvask2::ParsePregenerator() {
  if (LevelDataSerializable) LevelDataSerializable->ParsePregenerator();
}

ENGINE_REGISTER_TYPE(LevelDataSerializable_Orvask2::LaneData) {
  type.Namespace("LevelDataSerializable_Orvask2");
  type.Field("IDList", &LevelDataSerializable_Orvask2::LaneData::IDList);
}
ENGINE_REGISTER_TYPE(LevelDataSerializable_Orvask2) {
  using C = LevelDataSerializable_Orvask2;
  type.Base<LevelDataFromTextBaseSerializable>();
  type.Field("PregeneratorDataString", &C::PregeneratorDataString);
  type.Field("Data", &C::Data);
  type.Field("SeparatorToken", &C::SeparatorToken);
  type.Field("LevelTemplate", &C::LevelTemplate);
  type.Field("PregeneratorLaneCount", &C::PregeneratorLaneCount);
  type.Field("AllLanesElementIDList", &C::AllLanesElementIDList);
  type.Field("PerLaneElementIDList", &C::PerLaneElementIDList);
  type.Field("LaneElementSeparator", &C::LaneElementSeparator);
  type.Field("EmptyElement", &C::EmptyElement);
}
ENGINE_REGISTER_TYPE(LevelDataSO_Orvask2) {
  type.Base<LevelDataFromTextBaseSO>();
  type.Field("LevelDataSerializable", &LevelDataSO_Orvask2::LevelDataSerializable);
  type.Method("ParsePregenerator", &LevelDataSO_Orvask2::ParsePregenerator);
}
