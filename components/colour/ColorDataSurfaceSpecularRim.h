// The colours of a rim-lit surface material as a record that writes them to a material and
// reads them back.
#pragma once

#include "engine/math/Color.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {
class Material;
}

/// Writes "_Color", "_rimFactor" and "_rimColor".
class ColorDataSurfaceSpecularRim : public engine::Record {
 public:
  /// Main colour ("_Color").
  engine::Color DiffuseColor = engine::Color::white();
  /// Strength of the rim light ("_rimFactor").
  float RimFactor = 1.0f;
  /// Colour of the rim light ("_rimColor").
  engine::Color RimColor = engine::Color::black();

  /// A new record with every field copied.
  ColorDataSurfaceSpecularRim Copy() const { return *this; }
  /// Writes the three properties to `material`; a null material is refused with an error.
  void ApplyToMaterial(engine::Material* material) const;
  /// Reads the three properties back from `material`; a null material is refused with an error.
  void CacheFromMaterial(const engine::Material* material);
};
