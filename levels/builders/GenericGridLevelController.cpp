// The grid builder: checking the text against the board, placing tiles and floors, and filling
// and searching the board.
#include "levels/builders/GenericGridLevelController.h"

#include <algorithm>

#include "core/levels/LevelManager.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

// Turns the current level's lane text into a board of tiles, with lanes as columns and cells as
// rows. Setup measures the longest lane, lets CheckMultiCellTiles reject a text whose large tiles
// would leave the board, and only then sizes Grid and places templates and floors cell by cell.
// The check works on templates, so a rejected level has nothing to undo. The search methods read
// the Grid that the last Setup left, while FindMaxGridHeight goes back to the level record and can
// be called before any build.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The leading space belongs to the result, so the error text reads correctly both with a name and
// with the empty string.
std::string LevelName() {
  engine::Ref<LevelManager> levels = LevelManager::Instance();
  if (!levels || !levels->LevelDataSOSource) return "";
  return " " + Quoted(levels->LevelDataSOSource->name());
}

}  // namespace

// Lanes may differ in length: 3, 5 and 4 cells give 5, and no lanes give 0.
int GenericGridLevelController::MaxCells(const std::vector<LaneData>& lanes) {
  std::size_t longest = 0;
  for (const LaneData& lane : lanes) longest = std::max(longest, lane.IDList.size());
  return static_cast<int>(longest);
}

int GenericGridLevelController::FindMaxGridHeight() const {
  engine::Ref<LevelManager> levels = LevelManager::Instance();
  if (!levels) return 0;
  // The cast yields null for a missing record as well as for one of another type, and both give
  // height 0.
  auto record = std::dynamic_pointer_cast<LevelDataSerializable_GenericRunnerLanes>(levels->CurrentLevelData);
  return record ? MaxCells(record->Data) : 0;
}

bool GenericGridLevelController::CheckMultiCellTiles(const LevelDataSerializable_GenericRunnerLanes& record,
                                                     const std::vector<LaneData>& lanes,
                                                     const RecordMap& records, int height) {
  const int width = static_cast<int>(lanes.size());
  for (int x = 0; x < width; ++x) {
    const std::vector<std::string>& cells = lanes[static_cast<std::size_t>(x)].IDList;
    for (std::size_t y = 0; y < cells.size(); ++y) {
      auto it = records.find(cells[y]);
      // IDs without a record or template place no tile, so they cannot reach outside; Setup deals
      // with them later.
      if (it == records.end() || !it->second.Prefab) continue;
      const GridElementBase* tile = it->second.Prefab->GetComponent<GridElementBase>();
      if (!tile || !tile->IsMultipleBlockElement) continue;
      for (const ChildBlock& block : tile->BlocksToOverride) {
        // Offsets count from the tile's own cell. In a board 3 wide, a tile at x = 2 with an
        // offset of 1 reaches column 3 and is rejected, as the last column is 2. A cell past the
        // end of a short lane is accepted as long as it is below the longest lane's height.
        const int cx = x + block.ElementCordinateOffset.x;
        const int cy = static_cast<int>(y) + block.ElementCordinateOffset.y;
        if (cx >= 0 && cx < width && cy >= 0 && cy < height) continue;
        engine::Log::Error("Grid Level Controller - the multi-cell tile " + Quoted(cells[y]) + " in line " +
                               std::to_string(record.TextLineOfLane(static_cast<std::size_t>(x))) +
                               ", cell " + std::to_string(y + 1) + " of level" + LevelName() +
                               " reaches cell (" + std::to_string(cx) + ", " + std::to_string(cy) +
                               "), outside the " + std::to_string(width) + " x " + std::to_string(height) +
                               " grid; the level is not built",
                           this);
        return false;
      }
    }
  }
  return true;
}

void GenericGridLevelController::Setup() {
  // Cleared before the early returns, so a missing record or a rejected text leaves an empty
  // board, not the previous level's.
  Grid.clear();
  std::shared_ptr<LevelDataSerializable_GenericRunnerLanes> record = CurrentLaneRecord();
  if (!record) return;
  const RecordMap records = BuildRecordMap();
  // A copy: tiles set up below may touch the record, and the record itself stays as parsed.
  const std::vector<LaneData> lanes = record->Data;
  const int width = static_cast<int>(lanes.size());
  const int height = MaxCells(lanes);
  if (!CheckMultiCellTiles(*record, lanes, records, height)) return;

  // The whole board gets its full size before the first tile is placed, because a multi-cell tile
  // receives Grid while later columns are still unvisited. Cells start out null.
  Grid.assign(static_cast<std::size_t>(width),
              std::vector<engine::Ref<GridElementBase>>(static_cast<std::size_t>(height)));
  for (int x = 0; x < width; ++x) {
    // Three lanes with a LaneSize of 2 stand at -2, 0 and 2.
    const float worldX = LaneX(x, width, LaneSize);
    const std::vector<std::string>& cells = lanes[static_cast<std::size_t>(x)].IDList;
    // Runs to this lane's own length, so the rows a short lane lacks get neither tile nor floor
    // from this loop.
    for (std::size_t y = 0; y < cells.size(); ++y) {
      const engine::Vector3 position(worldX, 0.0f, QuantSize * static_cast<float>(y));
      WarnIfUnlisted(cells[y], records);
      auto it = records.find(cells[y]);
      // A cell without a record gets a floor whenever floors are spawned, since there is no
      // RequiresFloor to ask.
      if (it == records.end()) {
        if (ShouldSpawnFloor) SpawnFloor(position);
        continue;
      }
      if (it->second.Prefab) {
        engine::GameObject* instance = PlaceTemplate(it->second.Prefab.get(), position, worldX, x, width);
        if (instance) {
          if (GridElementBase* tile = instance->GetComponent<GridElementBase>()) {
            // The tile learns its cell before it is entered on the board. A multi-cell tile is not
            // entered here; filling its cells is left to SetupMultipleBlockElement.
            tile->Setup(x, static_cast<int>(y));
            if (tile->IsMultipleBlockElement) {
              tile->SetupMultipleBlockElement(Grid);
            } else {
              Grid[static_cast<std::size_t>(x)][y] = tile;
            }
          } else {
            engine::Log::Warning(
                "Grid element " + Quoted(instance->name()) + " has no GridElementBase component", this);
          }
        }
      }
      // Outside the template branch, so a record with no template can still ask for a floor.
      if (ShouldSpawnFloor && it->second.RequiresFloor) SpawnFloor(position);
    }
  }
}

std::vector<engine::Ref<GridElementBase>> GenericGridLevelController::FindAllTilesOfType(
    const std::string& elementID) const {
  std::vector<engine::Ref<GridElementBase>> found;
  for (const auto& column : Grid)
    for (const auto& tile : column)
      if (tile && tile->GridElementTypeID == elementID) found.push_back(tile);
  return found;
}

GridElementBase* GenericGridLevelController::GetElement(Vector2Int cell) const {
  // Must come before the casts below: a negative coordinate would turn into a huge unsigned index.
  if (!IsInsideGrid(cell)) return nullptr;
  return Grid[static_cast<std::size_t>(cell.x)][static_cast<std::size_t>(cell.y)].get();
}

// Registers only the base type; Grid is runtime state and is not exposed as a field.
ENGINE_REGISTER_TYPE(GenericGridLevelController) { type.Base<GenericStraightRunnerLevelController>(); }
