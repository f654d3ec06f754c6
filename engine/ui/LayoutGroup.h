// Layout groups: place the active children of a rectangle in a row or a column (the grid
// has its own header) with padding, spacing and alignment, during the canvases' layout pass.
#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class RectTransform;

/// Space kept free inside a rectangle's edges, canvas units.
struct RectOffset {
  /// Inset from the left edge.
  int left = 0;
  /// Inset from the right edge.
  int right = 0;
  /// Inset from the top edge.
  int top = 0;
  /// Inset from the bottom edge.
  int bottom = 0;
  /// left + right.
  int horizontal() const { return left + right; }
  /// top + bottom.
  int vertical() const { return top + bottom; }
};

/// Base of the layout groups. A laid-out child gets anchors at the group's upper left and
/// its position (and, when controlled, its size) from the group.
class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutController {
 public:
  /// Space kept free inside the edges.
  const RectOffset& padding() const { return padding_; }
  void set_padding(const RectOffset& v) { padding_ = v; }
  /// Where the children sit when they take less room than there is.
  TextAnchor childAlignment() const { return childAlignment_; }
  void set_childAlignment(TextAnchor v) { childAlignment_ = v; }

  /// The active children that take part (a `LayoutElement` may leave one out).
  std::vector<RectTransform*> rectChildren() const;
  /// Lays the children out now (the layout pass does it every frame).
  void SetLayout() override = 0;

 protected:
  ENGINE_REGISTRY_ACCESS;
  RectTransform* rectTransform() const;
  // Places `child` with its upper-left corner at (x, y) below and right of the group's upper left, sized
  // `size`.
  void SetChildAlongAxes(RectTransform* child, float x, float y, Vector2 size) const;
  // Offset that aligns content of `required` size in `available` along `axis` (0 x, 1 y).
  float AlignmentOffset(int axis, float available, float required) const;

  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

/// Children in a row (`Horizontal`) or a column (`Vertical`).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  /// Gap between neighbours, canvas units.
  float spacing() const { return spacing_; }
  void set_spacing(float v) { spacing_ = v; }
  /// Stretch children (or their slots when sizes are not controlled) to fill the main axis, and the whole
  /// cross axis.
  bool childForceExpandWidth() const { return childForceExpandWidth_; }
  void set_childForceExpandWidth(bool v) { childForceExpandWidth_ = v; }
  bool childForceExpandHeight() const { return childForceExpandHeight_; }
  void set_childForceExpandHeight(bool v) { childForceExpandHeight_ = v; }
  /// Set children's sizes from their preferred sizes; when off their own sizes are kept.
  bool childControlWidth() const { return childControlWidth_; }
  void set_childControlWidth(bool v) { childControlWidth_ = v; }
  bool childControlHeight() const { return childControlHeight_; }
  void set_childControlHeight(bool v) { childControlHeight_ = v; }

  float minWidth() const override { return Total(0, false); }
  float minHeight() const override { return Total(1, false); }
  float preferredWidth() const override { return Total(0, true); }
  float preferredHeight() const override { return Total(1, true); }
  void SetLayout() override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  // Size of the group's content with padding along `axis`.
  float Total(int axis, bool preferred) const;
  // A child's size along `axis` before expansion.
  float ChildSize(RectTransform* child, int axis, bool preferred) const;

 private:
  ENGINE_REGISTRY_ACCESS;
  bool vertical_;
  float spacing_ = 0.0f;
  bool childForceExpandWidth_ = true;
  bool childForceExpandHeight_ = true;
  bool childControlWidth_ = false;
  bool childControlHeight_ = false;
};

/// Children in a row from left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

/// Children in a column from top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine
