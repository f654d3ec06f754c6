// The layout protocol: elements report their minimum and preferred sizes, controllers
// (layout groups, size fitters) set the sizes and positions of rectangles from them.
#pragma once

#include "engine/math/Vector2.h"

namespace engine {

class RectTransform;

/// A component that tells layout controllers how big its object wants to be (canvas units; −1 = no opinion).
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  /// Smallest acceptable width.
  virtual float minWidth() const { return -1.0f; }
  /// Smallest acceptable height.
  virtual float minHeight() const { return -1.0f; }
  /// Width the content needs.
  virtual float preferredWidth() const { return -1.0f; }
  /// Height the content needs.
  virtual float preferredHeight() const { return -1.0f; }
  /// Share of extra width it takes (0: none).
  virtual float flexibleWidth() const { return -1.0f; }
  /// Share of extra height it takes (0: none).
  virtual float flexibleHeight() const { return -1.0f; }
  /// Elements of a higher priority override lower ones that give a value.
  virtual int layoutPriority() const { return 0; }
};

/// A component that sets rectangles during the layout pass (parents before children).
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  /// Sets the sizes and positions it controls; runs inside the layout pass.
  virtual void SetLayout() = 0;
};

/// Reads the layout properties of an object from its layout elements.
struct LayoutUtility {
  /// Minimum size along axis 0 (width) or 1 (height), at least 0.
  static float GetMinSize(const RectTransform* rt, int axis);
  /// Preferred size along an axis: at least the minimum.
  static float GetPreferredSize(const RectTransform* rt, int axis);
  /// Flexible size along an axis, at least 0.
  static float GetFlexibleSize(const RectTransform* rt, int axis);
  /// True when a `LayoutElement` on the object asks groups to leave it alone.
  static bool IgnoresLayout(const RectTransform* rt);
};

}  // namespace engine
