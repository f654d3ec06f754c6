// The base of every tile a grid level is made of (floor, obstacle, start cell …): its grid cell,
// its kind, the other cells a multi-cell tile covers, and what happens when the player crosses it.
#pragma once

#include <string>
#include <vector>

#include "core/utilities/VectorUtilityZyr.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/WiredEvent.h"

class GridElementBase;

/// The board: `[x][y]`, x the lane (column) and y the cell (row); empty entries are empty cells.
using GridElementArray = std::vector<std::vector<engine::Ref<GridElementBase>>>;

/// One more cell of a multi-cell tile.
struct ChildBlock {
  /// The tile part standing in that cell (a component under the tile's root).
  engine::Ref<GridElementBase> GridElementComponent;
  /// That cell's offset from the tile's own cell.
  Vector2Int ElementCordinateOffset;
};

/// A tile of a grid level. Games derive their tiles from it and say in `OnInteract` what
/// crossing the cell does; the grid builder sets the cell and enters the tile in its board.
class GridElementBase : public engine::Behaviour {
 public:
  /// The tile's kind, compared exactly (empty by default).
  std::string GridElementTypeID;
  /// The tile's grid cell (x lane, y row).
  Vector2Int ElementCordinate;
  /// The tile covers more cells, listed in `BlocksToOverride`.
  bool IsMultipleBlockElement = false;
  /// The other cells of a multi-cell tile, in order.
  std::vector<ChildBlock> BlocksToOverride;
  /// This tile's transform, taken when it wakes.
  engine::Ref<engine::Transform> MyTransform;
  /// The tile's box collider (its own when the component is added); `SetupCollider` shapes it.
  engine::Ref<engine::BoxCollider> _boxCollider;
  /// Raised when the tile wakes, after `MyAwake`.
  engine::WiredEvent<> OnAwakeEvent;
  /// For subclasses to raise from `OnInteract`.
  engine::WiredEvent<> OnInteractEvent;
  /// Kept for data written with it; nothing reads it.
  bool _hasChildElements = false;
  /// Kept for data written with it; nothing reads it.
  std::vector<engine::Ref<GridElementBase>> _childElements;

  /// The player crossed (or stopped on) the cell; called from the player's crossing routine, which
  /// may be interrupted only by the player's `Unsetup`. May change the game state or destroy objects.
  virtual void OnInteract() = 0;
  /// Hook for subclasses, called when the tile wakes (before `OnAwakeEvent`).
  virtual void MyAwake() {}
  /// Hook for subclasses; nothing in the builder calls it.
  virtual void SetupBlock() {}

  /// `ElementCordinate` := (i, j).
  void Setup(int i, int j);
  /// Enters the tile in `grid` at its own cell and every `ChildBlock` part at its cell (the part's
  /// `ElementCordinate` set to it). Cells outside `grid` and empty parts are skipped with a warning;
  /// false when anything was skipped.
  bool SetupMultipleBlockElement(GridElementArray& grid);
  /// Makes `_boxCollider` a trigger of size (0.5, 1, 0.5) centred at (0, 0.5, 0); a warning when
  /// the tile has none.
  void SetupCollider();

  /// `MyTransform` := own transform, then `MyAwake()`, then `OnAwakeEvent`.
  void Awake() override;
  /// Takes this object's box collider.
  void Reset();

  /// True when `cell` lies in `grid`.
  static bool IsInside(const GridElementArray& grid, Vector2Int cell);
};
