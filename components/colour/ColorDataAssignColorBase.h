// The colour kind of the colour-assign components: a colour entry of the generic data set on
// some colour property of the own object.
#pragma once

#include "components/colour/ColorDataAssignBaseMono.h"
#include "engine/math/Color.h"

/// Looks `ID` up in `ColorDict`; leaves implement the property's setter and getter.
class ColorDataAssignColorBase : public ColorDataAssignBaseMono {
 public:
  /// Sets the entry's colour when the scheme holds `ID`.
  void RefreshColors() override;
  /// Writes `GetColor()` under `ID`: a new entry, or the existing entry's colour.
  void Cache(ColorDataGenericSerializable& cdgs) override;
  /// Writes the property.
  virtual void SetColor(engine::Color c) = 0;
  /// Reads the property.
  virtual engine::Color GetColor() = 0;
};
