// The callback a template placed by the curve builder receives with its cell and place.
#pragma once

#include <string>

/// Implemented by a component on the root object of a curve template; the builder calls it right
/// after placing the copy (after `ICurveColorDataSetupable::Setup`).
class ICurveDataSetupable {
 public:
  virtual ~ICurveDataSetupable() = default;
  /// `id`: the cell's ID; `t`: its fraction of the track's length in [0, 1]; `x`: its side offset
  /// from the centre line in world units.
  virtual void Setup(std::string id, float t, float x) = 0;
};
