// Grid layout groups.
#include "engine/ui/GridLayoutGroup.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

// Arranges children in equal cells. CellCounts derives the columns and rows from the child count,
// the constraint and, for a flexible grid, the current rectangle; the size queries and SetLayout
// build on it. SetLayout then aligns the whole block inside the padding and turns each child index
// into a cell, mirrored for the start corner.
void GridLayoutGroup::CellCounts(int count, int& columns, int& rows) const {
  columns = rows = 0;
  if (count <= 0) return;
  // Integer division rounded up, so a partly filled line still counts: 10 children in 3 columns
  // need (10 + 3 - 1) / 3 = 4 rows.
  auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
  if (constraint_ == Constraint::FixedColumnCount) {
    // The fixed count stands even with fewer children: 2 children and 3 columns give 3 columns and
    // 1 row.
    columns = constraintCount_;
    rows = ceilDiv(count, columns);
    return;
  }
  if (constraint_ == Constraint::FixedRowCount) {
    rows = constraintCount_;
    columns = ceilDiv(count, rows);
    return;
  }
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect();
  if (startAxis_ == Axis::Horizontal) {
    float width = r.width - static_cast<float>(padding_.horizontal());
    // n cells have only n - 1 gaps, so one spacing is added to the width before dividing. Width
    // 320, cells of 100 and gaps of 10 give 330 / 110 = 3 columns. The 0.001 keeps rounding error
    // from losing a column that fits exactly, and a grid that is too narrow still gets one.
    columns =
        std::max(1, static_cast<int>(std::floor((width + spacing_.x + 0.001f) / (cellSize_.x + spacing_.x))));
    // Columns beyond the child count would widen the block and shift its alignment.
    columns = std::min(columns, count);
    rows = ceilDiv(count, columns);
  } else {
    float height = r.height - static_cast<float>(padding_.vertical());
    rows = std::max(
        1, static_cast<int>(std::floor((height + spacing_.y + 0.001f) / (cellSize_.y + spacing_.y))));
    rows = std::min(rows, count);
    columns = ceilDiv(count, rows);
  }
}

Vector2 GridLayoutGroup::GridSize() const {
  int c = 0, r = 0;
  CellCounts(static_cast<int>(rectChildren().size()), c, r);
  return Vector2(static_cast<float>(c), static_cast<float>(r));
}

float GridLayoutGroup::preferredWidth() const {
  int n = static_cast<int>(rectChildren().size());
  int columns = 0, rows = 0;
  // A flexible grid asks for a roughly square shape instead of calling CellCounts, which would
  // make the preferred width depend on the current one. 10 children give ceil(3.16) = 4 columns.
  if (constraint_ == Constraint::Flexible)
    columns = n > 0 ? static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))) : 0;
  else
    CellCounts(n, columns, rows);
  float w =
      static_cast<float>(columns) * cellSize_.x + static_cast<float>(std::max(0, columns - 1)) * spacing_.x;
  return w + static_cast<float>(padding_.horizontal());
}

float GridLayoutGroup::preferredHeight() const {
  int columns = 0, rows = 0;
  // A flexible grid that fills along rows wraps by the current width, so this height is right only
  // once the width has been set.
  CellCounts(static_cast<int>(rectChildren().size()), columns, rows);
  float h = static_cast<float>(rows) * cellSize_.y + static_cast<float>(std::max(0, rows - 1)) * spacing_.y;
  return h + static_cast<float>(padding_.vertical());
}

void GridLayoutGroup::SetLayout() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  auto kids = rectChildren();
  int n = static_cast<int>(kids.size());
  int columns = 0, rows = 0;
  CellCounts(n, columns, rows);
  // Both counts are zero without children, and the loop below divides by them.
  if (n == 0) return;
  Rect r = rt->rect();
  Vector2 required(static_cast<float>(columns) * cellSize_.x + static_cast<float>(columns - 1) * spacing_.x,
                   static_cast<float>(rows) * cellSize_.y + static_cast<float>(rows - 1) * spacing_.y);
  // The block is aligned in the space left after padding; axis 0 is horizontal and 1 vertical.
  float x0 = static_cast<float>(padding_.left) +
             AlignmentOffset(0, r.width - static_cast<float>(padding_.horizontal()), required.x);
  float y0 = static_cast<float>(padding_.top) +
             AlignmentOffset(1, r.height - static_cast<float>(padding_.vertical()), required.y);
  bool right = startCorner_ == Corner::UpperRight || startCorner_ == Corner::LowerRight;
  bool bottom = startCorner_ == Corner::LowerLeft || startCorner_ == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    // With 3 columns, index 4 lands in column 1, row 1; filling downwards with 2 rows, it lands in
    // column 2, row 0.
    int cx = startAxis_ == Axis::Horizontal ? i % columns : i / rows;
    int cy = startAxis_ == Axis::Horizontal ? i / columns : i % rows;
    // Mirroring the cell leaves the fill order alone: in 3 columns the first child moves from
    // column 0 to 2, and a short last row hugs the right edge.
    if (right) cx = columns - 1 - cx;
    if (bottom) cy = rows - 1 - cy;
    SetChildAlongAxes(kids[static_cast<std::size_t>(i)],
                      x0 + static_cast<float>(cx) * (cellSize_.x + spacing_.x),
                      y0 + static_cast<float>(cy) * (cellSize_.y + spacing_.y), cellSize_);
  }
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::GridLayoutGroup) {
  type.Base<LayoutGroup>();
  type.Field("cellSize", &GridLayoutGroup::cellSize_);
  type.Field("spacing", &GridLayoutGroup::spacing_);
  type.Field("startCorner", &GridLayoutGroup::startCorner_);
  type.Field("startAxis", &GridLayoutGroup::startAxis_);
  type.Field("constraint", &GridLayoutGroup::constraint_);
  type.Field("constraintCount", &GridLayoutGroup::constraintCount_);
}

namespace {
[[maybe_unused]] const bool kGridEnums = [] {
  using engine::EnumRegistry;
  // The array position is the stored number, so the order must match the Corner enum.
  const char* corners[] = {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"};
  for (int i = 0; i < 4; ++i) EnumRegistry::Add("GridLayoutGroup.Corner", corners[i], i);
  EnumRegistry::Add("GridLayoutGroup.Axis", "Horizontal", 0);
  EnumRegistry::Add("GridLayoutGroup.Axis", "Vertical", 1);
  const char* constraints[] = {"Flexible", "FixedColumnCount", "FixedRowCount"};
  for (int i = 0; i < 3; ++i) EnumRegistry::Add("GridLayoutGroup.Constraint", constraints[i], i);
  return true;
}();
}  // namespace
