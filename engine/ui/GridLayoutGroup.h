// The grid layout group: children in cells of one size, filled row by row or column by
// column from a chosen corner.
#pragma once

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

/// Children in cells of one size (stored numbers for the enums).
class GridLayoutGroup : public LayoutGroup {
 public:
  /// The corner the first cell is in.
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  /// The direction cells fill first.
  enum class Axis { Horizontal = 0, Vertical = 1 };
  /// What fixes the grid's shape.
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  /// Size of every cell, canvas units.
  Vector2 cellSize() const { return cellSize_; }
  void set_cellSize(Vector2 v) { cellSize_ = v; }
  /// Gaps between cells, canvas units.
  Vector2 spacing() const { return spacing_; }
  void set_spacing(Vector2 v) { spacing_ = v; }
  /// The corner of the first cell.
  Corner startCorner() const { return startCorner_; }
  void set_startCorner(Corner v) { startCorner_ = v; }
  /// Fill along rows first (`Horizontal`) or columns first.
  Axis startAxis() const { return startAxis_; }
  void set_startAxis(Axis v) { startAxis_ = v; }
  /// Flexible (as many columns as fit), or a fixed number of columns or rows.
  Constraint constraint() const { return constraint_; }
  void set_constraint(Constraint v) { constraint_ = v; }
  /// Columns or rows for the fixed constraints (at least 1).
  int constraintCount() const { return constraintCount_; }
  void set_constraintCount(int v) { constraintCount_ = v < 1 ? 1 : v; }

  /// Columns and rows the current children take.
  Vector2 GridSize() const;
  float preferredWidth() const override;
  float preferredHeight() const override;
  void SetLayout() override;

 private:
  ENGINE_REGISTRY_ACCESS;
  void CellCounts(int count, int& columns, int& rows) const;
  Vector2 cellSize_{100.0f, 100.0f};
  Vector2 spacing_;
  Corner startCorner_ = Corner::UpperLeft;
  Axis startAxis_ = Axis::Horizontal;
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
};

}  // namespace engine

ENGINE_ENUM_NAME(engine::GridLayoutGroup::Corner, "GridLayoutGroup.Corner")
ENGINE_ENUM_NAME(engine::GridLayoutGroup::Axis, "GridLayoutGroup.Axis")
ENGINE_ENUM_NAME(engine::GridLayoutGroup::Constraint, "GridLayoutGroup.Constraint")
