// Any number of shares of a whole as stacked slider fills, each slider showing the running sum
// of the shares up to its own, the first drawn on top.
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Slider;
}

/// Shows a list of values as parts of their sum.
class MultipleValueUIBar : public engine::Behaviour {
 public:
  /// The stacked sliders, all filling from the same edge.
  std::vector<engine::Ref<engine::Slider>> SliderList;

  /// With n values (at most one per slider: extra values are left out with a warning), slider i is
  /// shown for i < n and hidden otherwise; shown slider i takes the running sum of value / sum up
  /// to i (the last exactly 1), or (i + 1) / n when the sum is not positive. No value hides all.
  void SetValues(const std::vector<float>& values);
  /// The first image below slider `index`'s fill area takes `color`; a bad index is logged.
  void SetColor(int index, engine::Color color);
};
