// The colours of a standard material (diffuse, glossiness, optional emission) as a record
// that writes them to a material and reads them back.
#pragma once

#include "engine/math/Color.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {
class Material;
}

/// Writes "_Color", "_Glossiness", the "_EMISSION" keyword and, with emission, "_EmissionColor".
class ColorDataStandardShader : public engine::Record {
 public:
  /// Main colour ("_Color").
  engine::Color DiffuseColor = engine::Color::white();
  /// Smoothness ("_Glossiness"), usually [0, 1].
  float Glossiness = 1.0f;
  /// Switches the "_EMISSION" keyword; only with it on is "_EmissionColor" written.
  bool UseEmissive = false;
  /// Emission colour ("_EmissionColor").
  engine::Color EmissiveColor = engine::Color::black();

  /// A new record with every field copied.
  ColorDataStandardShader Copy() const { return *this; }
  /// Writes the colours to `material`; without emission the keyword goes off and the emission
  /// colour is left as it was. A null material is refused with an error.
  void ApplyToMaterial(engine::Material* material) const;
  /// Reads the fields back from `material` (the emission colour whatever the keyword, and
  /// `UseEmissive` from the keyword). A null material is refused with an error.
  void CacheFromMaterial(const engine::Material* material);
};
