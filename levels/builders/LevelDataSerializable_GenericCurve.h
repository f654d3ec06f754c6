// The curve level record: "ID_COLOUR" cells spread across and along a track, the pregenerator
// that deals such a text out of ID and value pairs, and the helpers that place a cell on the track.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/levels/LevelDataFromTextBaseSO.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

/// A curve level. Lines and cells split as in the lane text (lines at "\n", "\r\n" or "\r",
/// cells at every character of `SeparatorToken`, blanks dropped). Lane k of N lies at a side
/// offset across the track, cell j of a lane of M cells at the fraction j / (M - 1) of its length.
class LevelDataSerializable_GenericCurve : public LevelDataFromTextBaseSerializable {
 public:
  /// One lane: its cell texts from the track's start to its end.
  struct LaneData {
    /// The cells in order; empty for a line that held only separators.
    std::vector<std::string> IDList;
  };

  /// A cell cut into its parts.
  struct CellParts {
    /// The text before the first "_" in colour mode, else the whole cell.
    std::string ID;
    /// The text between the first and the second "_"; empty without colours or without a "_".
    std::string ColorID;
    /// True when colour mode found a "_" in the cell.
    bool HasColorPart = false;
  };

  /// The pregenerator's input: ID and value pieces, ":" read as ";", cut at `SeparatorToken`.
  std::string PregeneratorDataString;
  /// The lanes of the last parse, in text order.
  std::vector<LaneData> Data;
  /// Every character of it separates cells ("," by default).
  std::string SeparatorToken = ",";
  /// The level's track template (optional); the curve builder takes its track from it.
  engine::Ref<engine::GameObject> Prefab;
  /// A player template kept with the level; nothing reads it.
  engine::Ref<engine::GameObject> PlayerPrefab;
  /// Lanes the pregenerator writes, 0 or more.
  int PregeneratorLaneCount = 3;
  /// Pregenerator IDs that fill a whole row: the middle lane gets ID_VALUE, the others `EmptyElement`.
  std::vector<std::string> AllLanesElementIDList;
  /// Suffixes dealt out per lane for every other ID, one fresh shuffle per pair; needs at
  /// least `PregeneratorLaneCount` entries.
  std::vector<std::string> PerLaneElementIDList;
  /// Joins an ID and its suffix or value ("_").
  std::string LaneElementSeparator = "_";
  /// The filler the pregenerator writes into lanes a whole-row element leaves free ("___").
  std::string EmptyElement = "___";

  /// Rebuilds `Data` from `LevelDataAreaString`; any text is a valid curve text.
  void ParseLevelData() override;
  /// Rewrites `LevelDataAreaString` from `PregeneratorDataString` (one line per lane, each ended
  /// by "\n") and parses it. The input is checked first: an odd number of pieces, too few
  /// per-lane suffixes or a negative lane count logs one error naming the piece and leaves the
  /// text, the parsed lanes and the suffix list as they were. Designer command.
  void ParsePregenerator();
  /// 1-based line of the typed text that lane `laneIndex` of `Data` came from (`laneIndex` + 1
  /// when `Data` was not filled by a parse).
  int TextLineOfLane(std::size_t laneIndex) const;

  /// Cuts a cell: in colour mode at every "_" (ID before the first, colour between the first and
  /// the second, the rest ignored), else the whole cell is the ID and the colour is empty.
  static CellParts SplitCell(std::string_view cell, bool useColors);
  /// Checks, before anything is placed, that every cell whose ID `isPlacedID` accepts carries a
  /// colour part; the first one that does not logs one error naming its line and cell (with
  /// `context`) and the result is false.
  bool ValidateColorCells(const std::function<bool(const std::string&)>& isPlacedID,
                          const engine::Object* context = nullptr) const;
  /// Side offset of lane `laneIndex` of `laneCount` spread across `spawnWidth`: -width/2 for the
  /// first lane, +width/2 for the last; a single lane lies at 0.
  static float LaneSideOffset(int laneIndex, int laneCount, float spawnWidth);
  /// Fraction of the track's length for cell `cellIndex` of `cellCount`: 0 for the first, 1 for
  /// the last; a lane of one cell places it at 1, the end of the track.
  static float CellFraction(int cellIndex, int cellCount);

 private:
  std::vector<int> _laneLines;
};
