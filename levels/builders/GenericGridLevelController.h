// The grid builder: lays a lane text out as a two-dimensional board (lane k is column x = k, cell i
// is row y = i) and records every placed tile in `Grid`.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/utilities/VectorUtilityZyr.h"
#include "levels/builders/GenericStraightRunnerLevelController.h"
#include "levels/builders/GridElementBase.h"

/// Gameplay behaviour that builds `LevelManager::CurrentLevelData` as a grid at `Setup`, with the
/// lane builder's records, floor rules and placement: cell (x, y) of N lanes stands at
/// ((x − N/2 + 0.5) × `LaneSize`, 0, `QuantSize` × y). The heights line, finish line, tail floors
/// and side objects of the lane builder are not used. The text is checked before anything is
/// placed: a multi-cell tile whose cells reach outside the board logs one error naming its line
/// and cell and builds nothing. List it before the players that read `Grid`.
class GenericGridLevelController : public GenericStraightRunnerLevelController {
 public:
  /// The board of the last `Setup`, [x][y], sized (lanes, longest lane); kept after `Unsetup`.
  GridElementArray Grid;

  /// Builds the board (appending to `InstanceList`) and fills `Grid` anew.
  void Setup() override;
  /// The largest number of cells in a lane of the current lane record (0 when there is none).
  int FindMaxGridHeight() const;
  /// The tiles of `Grid` whose `GridElementTypeID` equals `elementID`, x from 0 and, within each x,
  /// y from 0; parts of multi-cell tiles count by their own kind.
  std::vector<engine::Ref<GridElementBase>> FindAllTilesOfType(const std::string& elementID) const;
  /// The tile in `cell`; null outside the board or for an empty cell.
  GridElementBase* GetElement(Vector2Int cell) const;
  /// True when `cell` lies on the board.
  bool IsInsideGrid(Vector2Int cell) const { return GridElementBase::IsInside(Grid, cell); }

 private:
  using LaneData = LevelDataSerializable_GenericRunnerLanes::LaneData;
  // Checks every multi-cell tile the text places against the board size; false after logging the
  // one error that names the bad line and cell.
  bool CheckMultiCellTiles(const LevelDataSerializable_GenericRunnerLanes& record,
                           const std::vector<LaneData>& lanes, const RecordMap& records, int height);
  static int MaxCells(const std::vector<LaneData>& lanes);
};
