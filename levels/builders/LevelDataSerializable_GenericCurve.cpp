// Parsing of curve level texts, the pregenerator, the cell and layout helpers, and the
// registration of the curve record and its asset.
#include "levels/builders/LevelDataSerializable_GenericCurve.h"

#include <algorithm>

#include "core/utilities/ListUtilityZyr.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "levels/builders/LevelDataSO_GenericCurve.h"
#include "levels/builders/LevelTextSplitter.h"

// Turns curve level text into lanes, generates such text from ID and value pairs, and computes
// where a cell lies on the track. Generated text is stored in LevelDataAreaString and then parsed
// like typed text, so both reach Data by one path. Parsing fills Data and _laneLines together, and
// TextLineOfLane relies on that pairing to name the typed line in error messages.
void LevelDataSerializable_GenericCurve::ParseLevelData() {
  LevelTextSplitter(SeparatorToken).SplitLanes(LevelDataAreaString, Data, _laneLines);
}

void LevelDataSerializable_GenericCurve::ParsePregenerator() {
  // A copy is edited, so the designer's string keeps its colons. With ";" in SeparatorToken,
  // "A:3;B:5" is cut into A, 3, B, 5.
  std::string input = PregeneratorDataString;
  std::replace(input.begin(), input.end(), ':', ';');
  std::vector<std::string> pieces;
  LevelTextSplitter(SeparatorToken).SplitCells(input, pieces);

  // Everything is checked before the suffix list is shuffled or the text replaced.
  const int laneCount = PregeneratorLaneCount;
  // A negative count has to stop here, because the cast to std::size_t below would turn it into a
  // huge lane number. Zero passes and gives an empty text.
  if (laneCount < 0) {
    engine::Log::Error("Pregenerator - PregeneratorLaneCount " + std::to_string(laneCount) +
                       " is below 0; the level text is unchanged");
    return;
  }
  // Pairs are formed by position and empty pieces are dropped, so a value left out shifts what
  // follows: split at ";", "A;;B;2" gives the three pieces A, B, 2.
  if (pieces.size() % 2 != 0) {
    engine::Log::Error("Pregenerator - piece " + std::to_string(pieces.size()) + " \"" + pieces.back() +
                       "\" has no value (the list needs ID and value pairs); the level text is unchanged");
    return;
  }
  auto isAllLanes = [this](const std::string& id) {
    return std::find(AllLanesElementIDList.begin(), AllLanesElementIDList.end(), id) !=
           AllLanesElementIDList.end();
  };
  for (std::size_t p = 0; p < pieces.size(); p += 2) {
    if (isAllLanes(pieces[p]) || PerLaneElementIDList.size() >= static_cast<std::size_t>(laneCount)) continue;
    engine::Log::Error("Pregenerator - pair " + std::to_string(p / 2 + 1) + " \"" + pieces[p] + "\" needs " +
                       std::to_string(laneCount) + " per-lane entries but PerLaneElementIDList has " +
                       std::to_string(PerLaneElementIDList.size()) + "; the level text is unchanged");
    return;
  }

  std::vector<std::vector<std::string>> lanes(static_cast<std::size_t>(laneCount));
  // Integer division picks lane 1 of 3 and lane 2 of 4, the higher of the two central lanes.
  const int middle = laneCount / 2;
  for (std::size_t p = 0; p < pieces.size(); p += 2) {
    const std::string& id = pieces[p];
    const std::string& value = pieces[p + 1];
    // Each pair adds one cell to every lane, which keeps the rows aligned. The filler must not be
    // empty, since the splitter drops empty cells and later ones would move up a row. With three
    // lanes, GATE and 5 give "___", "GATE_5", "___".
    if (isAllLanes(id)) {
      for (int j = 0; j < laneCount; ++j)
        lanes[static_cast<std::size_t>(j)].push_back(j == middle ? id + LaneElementSeparator + value
                                                                 : EmptyElement);
    } else {
      // Reorders the member list itself, so the new order outlasts this call. Two lanes share a
      // suffix only if the list repeats it.
      ListUtilityZyr::Shuffle(PerLaneElementIDList);
      for (int j = 0; j < laneCount; ++j)
        lanes[static_cast<std::size_t>(j)].push_back(id + LaneElementSeparator +
                                                     PerLaneElementIDList[static_cast<std::size_t>(j)]);
    }
  }
  LevelDataAreaString = JoinLaneLines(lanes, SeparatorToken);
  ParseLevelData();
}

int LevelDataSerializable_GenericCurve::TextLineOfLane(std::size_t laneIndex) const {
  if (_laneLines.size() == Data.size() && laneIndex < _laneLines.size()) return _laneLines[laneIndex];
  return static_cast<int>(laneIndex) + 1;
}

LevelDataSerializable_GenericCurve::CellParts LevelDataSerializable_GenericCurve::SplitCell(
    std::string_view cell, bool useColors) {
  CellParts parts;
  const std::size_t first = useColors ? cell.find('_') : std::string_view::npos;
  if (first == std::string_view::npos) {
    parts.ID = std::string(cell);
    return parts;
  }
  parts.ID = std::string(cell.substr(0, first));
  const std::string_view rest = cell.substr(first + 1);
  // Without a second "_", find returns npos and substr takes the whole remainder. "BOX_RED_2"
  // gives RED; "BOX_" gives an empty colour that still counts as a colour part.
  parts.ColorID = std::string(rest.substr(0, rest.find('_')));
  parts.HasColorPart = true;
  return parts;
}

bool LevelDataSerializable_GenericCurve::ValidateColorCells(
    const std::function<bool(const std::string&)>& isPlacedID, const engine::Object* context) const {
  for (std::size_t lane = 0; lane < Data.size(); ++lane) {
    const auto& cells = Data[lane].IDList;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const CellParts parts = SplitCell(cells[c], true);
      if (parts.HasColorPart || !isPlacedID(parts.ID)) continue;
      engine::Log::Error("Curve level - cell \"" + cells[c] + "\" in line " +
                             std::to_string(TextLineOfLane(lane)) + ", cell " + std::to_string(c + 1) +
                             " has no colour part (write ID_COLOUR); the level is not built",
                         context);
      return false;
    }
  }
  return true;
}

// Three lanes over a width of 6 lie at -3, 0 and 3; the early return avoids dividing by zero.
float LevelDataSerializable_GenericCurve::LaneSideOffset(int laneIndex, int laneCount, float spawnWidth) {
  if (laneCount <= 1) return 0.0f;
  return (static_cast<float>(laneIndex) / static_cast<float>(laneCount - 1)) * spawnWidth - spawnWidth / 2.0f;
}

float LevelDataSerializable_GenericCurve::CellFraction(int cellIndex, int cellCount) {
  if (cellCount <= 1) return 1.0f;
  return static_cast<float>(cellIndex) / static_cast<float>(cellCount - 1);
}

void LevelDataSO_GenericCurve::ParsePregenerator() {
  if (LevelDataSerializable) LevelDataSerializable->ParsePregenerator();
}

// The lane record has a nested LaneData too; the namespace tells the two apart.
ENGINE_REGISTER_TYPE(LevelDataSerializable_GenericCurve::LaneData) {
  type.Namespace("LevelDataSerializable_GenericCurve");
  type.Field("IDList", &LevelDataSerializable_GenericCurve::LaneData::IDList);
}
ENGINE_REGISTER_TYPE(LevelDataSerializable_GenericCurve) {
  type.Base<LevelDataFromTextBaseSerializable>();
  type.Field("PregeneratorDataString", &LevelDataSerializable_GenericCurve::PregeneratorDataString);
  type.Field("Data", &LevelDataSerializable_GenericCurve::Data);
  type.Field("SeparatorToken", &LevelDataSerializable_GenericCurve::SeparatorToken);
  type.Field("Prefab", &LevelDataSerializable_GenericCurve::Prefab);
  type.Field("PlayerPrefab", &LevelDataSerializable_GenericCurve::PlayerPrefab);
  type.Field("PregeneratorLaneCount", &LevelDataSerializable_GenericCurve::PregeneratorLaneCount);
  type.Field("AllLanesElementIDList", &LevelDataSerializable_GenericCurve::AllLanesElementIDList);
  type.Field("PerLaneElementIDList", &LevelDataSerializable_GenericCurve::PerLaneElementIDList);
  type.Field("LaneElementSeparator", &LevelDataSerializable_GenericCurve::LaneElementSeparator);
  type.Field("EmptyElement", &LevelDataSerializable_GenericCurve::EmptyElement);
}
ENGINE_REGISTER_TYPE(LevelDataSO_GenericCurve) {
  type.Base<LevelDataFromTextBaseSO>();
  type.Field("LevelDataSerializable", &LevelDataSO_GenericCurve::LevelDataSerializable);
  type.Method("ParsePregenerator", &LevelDataSO_GenericCurve::ParsePregenerator);
}
