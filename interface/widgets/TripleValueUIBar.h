// Three shares of a whole as stacked slider fills: left, left plus middle, and right from the
// other edge.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Slider;
}

/// Shows left, middle and right as parts of their sum.
class TripleValueUIBar : public engine::Behaviour {
 public:
  /// Fills with the left share; drawn over the middle one.
  engine::Ref<engine::Slider> LeftSlider;
  /// Fills with the left plus the middle share.
  engine::Ref<engine::Slider> MiddleSlider;
  /// Fills with the right share (expected to fill from the right edge).
  engine::Ref<engine::Slider> RightSlider;

  /// Shares of s = left + middle + right; a sum that is not positive gives three equal shares
  /// (0.33333334 each). Unset sliders are skipped.
  void SetValues(float left, float middle, float right);
};
