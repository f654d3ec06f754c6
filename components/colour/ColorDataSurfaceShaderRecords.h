// The colour records of the rim-lit surface materials: plain, and with textures and their
// tilings. Each writes its values to a material and reads them back.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/render/Texture.h"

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

namespace engine {
class Material;
}

/// Writes "_Color", "_Glossiness", "_Metallic", "_SpecularColor", "_EmissiveColor", and the
/// textures "_MainTex" and "_EmissiveTex" with their tiling scales.
class ColorDataSurfaceSpecularRimTexturesTiling : public engine::Record {
 public:
  /// Albedo texture ("_MainTex"; none clears it).
  engine::Ref<engine::Texture> AlbedoTexture;
  /// Tiling scale of the albedo texture ("_MainTex_ST".xy).
  engine::Vector2 AlbedoTiling = engine::Vector2(0.0f, 0.0f);
  /// Main colour ("_Color").
  engine::Color DiffuseColor = engine::Color::white();
  /// Smoothness ("_Glossiness").
  float Glossiness = 1.0f;
  /// Metalness ("_Metallic").
  float Metallic = 0.0f;
  /// Specular colour ("_SpecularColor").
  engine::Color SpecularColor = engine::Color::black();
  /// Emission colour ("_EmissiveColor").
  engine::Color EmissiveColor = engine::Color::black();
  /// Emission texture ("_EmissiveTex"; none clears it).
  engine::Ref<engine::Texture> EmissiveTexture;
  /// Tiling scale of the emission texture ("_EmissiveTex_ST".xy).
  engine::Vector2 EmissiveTiling = engine::Vector2(0.0f, 0.0f);

  /// Writes every property to `material`; a null material is refused with an error.
  void ApplyToMaterial(engine::Material* material) const;
  /// Reads every property back from `material`; a null material is refused with an error.
  void CacheFromMaterial(const engine::Material* material);
};
