// The callback a template placed by the curve builder receives with its cell's colour record.
#pragma once

#include "levels/builders/GenericCurveColorData.h"

/// Implemented by a component on the root object of a curve template; the builder calls it right
/// after placing the copy, before `ICurveDataSetupable::Setup`.
class ICurveColorDataSetupable {
 public:
  virtual ~ICurveColorDataSetupable() = default;
  /// `colorData`: the record of the cell's colour ID (a white record when none is listed).
  virtual void Setup(GenericCurveColorData colorData) = 0;
};
