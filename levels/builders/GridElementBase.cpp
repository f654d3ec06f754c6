// Grid tiles: their cell, their entry in the board (multi-cell tiles included) and their trigger.
#include "levels/builders/GridElementBase.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

// Enters a tile, and the parts that cover further cells, in a board indexed by column and then
// row. Setup must store the tile's own cell first, because the cells of the parts are computed
// from it. Bad entries are logged and skipped so that the remaining ones still get placed. Trigger
// shaping and the wake sequence work independently of the board.
std::string CellText(Vector2Int c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

}  // namespace

// The order of tests matters: negatives are rejected before the unsigned casts, which would turn
// them into huge values, and x is checked before it selects a column. Each column is measured by
// itself, so columns may differ in length.
bool GridElementBase::IsInside(const GridElementArray& grid, Vector2Int cell) {
  return cell.x >= 0 && cell.y >= 0 && static_cast<std::size_t>(cell.x) < grid.size() &&
         static_cast<std::size_t>(cell.y) < grid[static_cast<std::size_t>(cell.x)].size();
}

void GridElementBase::Setup(int i, int j) { ElementCordinate = Vector2Int{i, j}; }

bool GridElementBase::SetupMultipleBlockElement(GridElementArray& grid) {
  bool complete = true;
  auto place = [&](GridElementBase* element, Vector2Int cell) {
    if (!IsInside(grid, cell)) {
      engine::Log::Warning("Grid element \"" + name() + "\" - cell " + CellText(cell) +
                               " is outside the grid; it is not entered",
                           this);
      complete = false;
      return;
    }
    // Replaces whatever the cell held; if two blocks name the same cell, the later one stays.
    grid[static_cast<std::size_t>(cell.x)][static_cast<std::size_t>(cell.y)] = element;
  };
  place(this, ElementCordinate);
  for (const ChildBlock& block : BlocksToOverride) {
    if (!block.GridElementComponent) {
      engine::Log::Warning("Grid element \"" + name() + "\" - a child block has no GridElementComponent",
                           this);
      complete = false;
      continue;
    }
    // A tile at (2, 3) with an offset of (1, 0) puts the part at (3, 3).
    const Vector2Int cell{ElementCordinate.x + block.ElementCordinateOffset.x,
                          ElementCordinate.y + block.ElementCordinateOffset.y};
    // Stored before the bounds test, so a part outside the grid still carries its computed cell.
    block.GridElementComponent->ElementCordinate = cell;
    place(block.GridElementComponent.get(), cell);
  }
  return complete;
}

void GridElementBase::SetupCollider() {
  if (!_boxCollider) {
    engine::Log::Warning("Grid element \"" + name() + "\" has no box collider to set up", this);
    return;
  }
  _boxCollider->set_isTrigger(true);
  _boxCollider->set_size(engine::Vector3(0.5f, 1.0f, 0.5f));
  // Half the height of 1, so the box spans local y from 0 to 1.
  _boxCollider->set_center(engine::Vector3(0.0f, 0.5f, 0.0f));
}

void GridElementBase::Awake() {
  // Set first so that MyAwake overrides and OnAwakeEvent listeners can already use it.
  MyTransform = transform();
  MyAwake();
  OnAwakeEvent.Invoke();
}

void GridElementBase::Reset() { _boxCollider = GetComponent<engine::BoxCollider>(); }

ENGINE_REGISTER_TYPE(ChildBlock) {
  type.Field("GridElementComponent", &ChildBlock::GridElementComponent);
  type.Field("ElementCordinateOffset", &ChildBlock::ElementCordinateOffset);
}
ENGINE_REGISTER_TYPE(GridElementBase) {
  using C = GridElementBase;
  type.Base<engine::Behaviour>();
  type.Field("GridElementTypeID", &C::GridElementTypeID);
  type.Field("ElementCordinate", &C::ElementCordinate);
  type.Field("IsMultipleBlockElement", &C::IsMultipleBlockElement);
  type.Field("BlocksToOverride", &C::BlocksToOverride);
  type.Field("MyTransform", &C::MyTransform);
  type.Field("_boxCollider", &C::_boxCollider);
  type.Field("OnAwakeEvent", &C::OnAwakeEvent);
  type.Field("OnInteractEvent", &C::OnInteractEvent);
  type.Field("_hasChildElements", &C::_hasChildElements);
  type.Field("_childElements", &C::_childElements);
  type.Method("SetupCollider", &C::SetupCollider);
  type.Reset(&C::Reset);
}
