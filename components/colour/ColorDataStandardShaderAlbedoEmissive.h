// The diffuse and emission colours of a standard material as a record that writes them to
// a material and reads them back.
#pragma once

#include "engine/math/Color.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {
class Material;
}

/// Writes "_Color" and "_EmissionColor" (the emission keyword is left alone).
class ColorDataStandardShaderAlbedoEmissive : public engine::Record {
 public:
  /// Main colour ("_Color").
  engine::Color DiffuseColor = engine::Color::black();
  /// Emission colour ("_EmissionColor").
  engine::Color EmissiveColor = engine::Color::black();

  /// Writes both colours to `material`; a null material is refused with an error.
  void ApplyToMaterial(engine::Material* material) const;
  /// Reads both colours back from `material`; a null material is refused with an error.
  void CacheFromMaterial(const engine::Material* material);
};
