// The rim-lit surface material records.
#include "components/colour/ColorDataSurfaceShaderRecords.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"

// Transfers two sets of surface properties between records and materials: a small one of two
// colours and a factor, and a larger one that adds textures with their tilings. Each record has a
// write method and a read method that use the same property names, so a name changed in one has to
// change in the other. Neither record holds a reference to the material; it is passed in for each
// call, and null is refused before the first access.
void ColorDataSurfaceSpecularRim::ApplyToMaterial(engine::Material* material) const {
  if (!material) {
    engine::Log::Error("ColorDataSurfaceSpecularRim.ApplyToMaterial - no material given; nothing is written");
    return;
  }
  material->SetColor("_Color", DiffuseColor);
  material->SetFloat("_rimFactor", RimFactor);
  material->SetColor("_rimColor", RimColor);
}

// Replaces all three fields, so values set on the record before the call are lost unless they were
// applied first.
void ColorDataSurfaceSpecularRim::CacheFromMaterial(const engine::Material* material) {
  if (!material) {
    engine::Log::Error("ColorDataSurfaceSpecularRim.CacheFromMaterial - no material given; nothing is read");
    return;
  }
  DiffuseColor = material->GetColor("_Color");
  RimFactor = material->GetFloat("_rimFactor");
  RimColor = material->GetColor("_rimColor");
}

ENGINE_REGISTER_TYPE(ColorDataSurfaceSpecularRim) {
  type.Field("DiffuseColor", &ColorDataSurfaceSpecularRim::DiffuseColor);
  type.Field("RimFactor", &ColorDataSurfaceSpecularRim::RimFactor);
  type.Field("RimColor", &ColorDataSurfaceSpecularRim::RimColor);
}

// Every property is written on each call, with no comparison against the material's present values
// and no switch that leaves one out.
void ColorDataSurfaceSpecularRimTexturesTiling::ApplyToMaterial(engine::Material* material) const {
  if (!material) {
    engine::Log::Error(
        "ColorDataSurfaceSpecularRimTexturesTiling.ApplyToMaterial - no material given; nothing is written");
    return;
  }
  material->SetColor("_Color", DiffuseColor);
  material->SetFloat("_Glossiness", Glossiness);
  material->SetFloat("_Metallic", Metallic);
  material->SetColor("_SpecularColor", SpecularColor);
  // This shader property is "_EmissiveColor", not the "_EmissionColor" of the standard-material
  // records, and no keyword is switched with it.
  material->SetColor("_EmissiveColor", EmissiveColor);
  // An empty reference passes null here, while the tiling scale on the next line is written all
  // the same.
  material->SetTexture("_MainTex", AlbedoTexture.get());
  material->SetTextureScale("_MainTex", AlbedoTiling);
  material->SetTexture("_EmissiveTex", EmissiveTexture.get());
  material->SetTextureScale("_EmissiveTex", EmissiveTiling);
}

// Reads the same nine values that `ApplyToMaterial` writes, so caching from one material and
// applying to another carries over the whole set.
void ColorDataSurfaceSpecularRimTexturesTiling::CacheFromMaterial(const engine::Material* material) {
  if (!material) {
    engine::Log::Error(
        "ColorDataSurfaceSpecularRimTexturesTiling.CacheFromMaterial - no material given; nothing is read");
    return;
  }
  DiffuseColor = material->GetColor("_Color");
  Glossiness = material->GetFloat("_Glossiness");
  Metallic = material->GetFloat("_Metallic");
  SpecularColor = material->GetColor("_SpecularColor");
  EmissiveColor = material->GetColor("_EmissiveColor");
  // The material hands out its texture as a plain pointer; wrapping it in a `Ref` gives the record
  // a reference to that same texture, not a copy of the image.
  AlbedoTexture = engine::Ref<engine::Texture>(material->GetTexture("_MainTex"));
  AlbedoTiling = material->GetTextureScale("_MainTex");
  EmissiveTexture = engine::Ref<engine::Texture>(material->GetTexture("_EmissiveTex"));
  EmissiveTiling = material->GetTextureScale("_EmissiveTex");
}

ENGINE_REGISTER_TYPE(ColorDataSurfaceSpecularRimTexturesTiling) {
  type.Field("AlbedoTexture", &ColorDataSurfaceSpecularRimTexturesTiling::AlbedoTexture);
  type.Field("AlbedoTiling", &ColorDataSurfaceSpecularRimTexturesTiling::AlbedoTiling);
  type.Field("DiffuseColor", &ColorDataSurfaceSpecularRimTexturesTiling::DiffuseColor);
  type.Field("Glossiness", &ColorDataSurfaceSpecularRimTexturesTiling::Glossiness);
  type.Field("Metallic", &ColorDataSurfaceSpecularRimTexturesTiling::Metallic);
  type.Field("SpecularColor", &ColorDataSurfaceSpecularRimTexturesTiling::SpecularColor);
  type.Field("EmissiveColor", &ColorDataSurfaceSpecularRimTexturesTiling::EmissiveColor);
  type.Field("EmissiveTexture", &ColorDataSurfaceSpecularRimTexturesTiling::EmissiveTexture);
  type.Field("EmissiveTiling", &ColorDataSurfaceSpecularRimTexturesTiling::EmissiveTiling);
}
