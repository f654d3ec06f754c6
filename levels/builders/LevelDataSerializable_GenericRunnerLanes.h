// The lane level record: a typed text of one lane per line and one cell per row, parsed into
// lists of cell texts that the straight-lane and grid builders place.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/levels/LevelDataFromTextBaseSO.h"

/// A lane level. Line k of the text is lane k (smallest x first), cell i of a line is row i
/// along the track; cells are IDs looked up in the builder's records. Lines break at "\n",
/// "\r\n" or "\r" and blank lines are dropped; cells break at every character of
/// `SeparatorToken` and empty cells are dropped, so "A;;B;" is the two cells A and B.
class LevelDataSerializable_GenericRunnerLanes : public LevelDataFromTextBaseSerializable {
 public:
  /// One lane: its cell texts in row order.
  struct LaneData {
    /// The cells, row 0 first; empty for a line that held only separators.
    std::vector<std::string> IDList;
  };

  /// The lanes of the last parse, in text order.
  std::vector<LaneData> Data;
  /// Free designer notes kept with the level; nothing reads them.
  std::vector<std::string> CustomDataStringList;
  /// Every character of it separates cells (";" by default).
  std::string SeparatorToken = ";";

  /// Rebuilds `Data` from `LevelDataAreaString`; any text is a valid lane text.
  void ParseLevelData() override;
  /// 1-based line of the typed text that lane `laneIndex` of `Data` came from, for messages that
  /// point a designer at the text; `laneIndex` + 1 when `Data` was not filled by a parse.
  int TextLineOfLane(std::size_t laneIndex) const;

 private:
  std::vector<int> _laneLines;
};
