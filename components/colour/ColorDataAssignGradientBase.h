// The gradient kind of the colour-assign components: a gradient entry of the generic data set
// on a line or trail of the own object.
#pragma once

#include "components/colour/ColorDataAssignBaseMono.h"
#include "engine/math/Gradient.h"

/// Looks `ID` up in `GradientDict`; leaves implement the property's setter and getter.
class ColorDataAssignGradientBase : public ColorDataAssignBaseMono {
 public:
  /// Hands the entry's gradient to the setter when the scheme holds `ID` (renderers store a copy, so a
  /// later edit of the renderer's gradient never reaches the scheme).
  void RefreshColors() override;
  /// Writes a copy of `GetGradient()` under `ID`: a new entry, or the existing entry's gradient.
  void Cache(ColorDataGenericSerializable& cdgs) override;
  /// Writes the property.
  virtual void SetGradient(const engine::GradientPtr& g) = 0;
  /// Reads the property.
  virtual engine::GradientPtr GetGradient() = 0;
};
