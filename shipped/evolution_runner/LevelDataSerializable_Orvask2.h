// The curve-lane level record: one lane per text line, cells spread along the whole track by curve
// parameter, and the pregenerator that deals such a text out of element and colour pairs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/levels/LevelDataFromTextBaseSO.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

/// A curve-lane level. Lines break at "\n" (also "\r\n" and "\r"), cells at every character of
/// `SeparatorToken`; blank lines and empty cells are dropped, so a place along a lane that should
/// stay free needs a cell naming no element ("___").
class LevelDataSerializable_Orvask2 : public LevelDataFromTextBaseSerializable {
 public:
  /// One lane: its cells from the track's start to its end.
  struct LaneData {
    /// The cells in order; empty for a line that held only separators (the lane still counts).
    std::vector<std::string> IDList;
  };

  /// The pregenerator's input: element and colour tokens, ":" read as ";", cut at `SeparatorToken`.
  std::string PregeneratorDataString;
  /// The lanes of the last parse, in text order.
  std::vector<LaneData> Data;
  /// Every character of it separates cells; the whole string joins them in the pregenerator.
  std::string SeparatorToken = ",";
  /// The level's own track template (optional); the builder takes the first track inside it.
  engine::Ref<engine::GameObject> LevelTemplate;
  /// Lanes the pregenerator writes (0 or more).
  int PregeneratorLaneCount = 3;
  /// Elements the pregenerator puts once, in the middle lane (lane count / 2).
  std::vector<std::string> AllLanesElementIDList;
  /// Colour IDs dealt out to the lanes, one fresh shuffle per pair.
  std::vector<std::string> PerLaneElementIDList;
  /// Joins element and colour ID in the pregenerator ("_").
  std::string LaneElementSeparator = "_";
  /// The pregenerator's cell for a lane that gets nothing ("___").
  std::string EmptyElement = "___";

  /// Rebuilds `Data` from `LevelDataAreaString`; parsing twice gives the same lanes.
  void ParseLevelData() override;
  /// Rewrites `LevelDataAreaString` from `PregeneratorDataString` and parses it. A last token
  /// without a partner is dropped with one warning; lanes beyond `PerLaneElementIDList` get
  /// `EmptyElement`. Designer command.
  void ParsePregenerator();
};

/// The data asset of a curve-lane level, owning its one record.
class LevelDataSO_Orvask2 : public LevelDataFromTextBaseSO {
 public:
  /// The asset's record, created with it.
  std::shared_ptr<LevelDataSerializable_Orvask2> LevelDataSerializable =
      std::make_shared<LevelDataSerializable_Orvask2>();

  /// Returns `LevelDataSerializable`.
  std::shared_ptr<LevelDataBaseSerializable> GetSerializableLevelData() override {
    return LevelDataSerializable;
  }
  /// Returns `LevelDataSerializable`.
  std::shared_ptr<LevelDataFromTextBaseSerializable> GetSerializableLevelDataFromText() override {
    return LevelDataSerializable;
  }
  /// Runs the record's pregenerator (designer command).
  void ParsePregenerator();
};
