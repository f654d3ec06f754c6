// The material colour records: the shader properties each one writes, reading them back,
// the emission keyword, copies, and a missing material.
#include <gtest/gtest.h>

#include <string>

#include "components/colour/ColorDataStandardShader.h"
#include "components/colour/ColorDataStandardShaderAlbedoEmissive.h"
#include "components/colour/ColorDataSurfaceShaderRecords.h"
#include "engine/object/Destroy.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Color;
using engine::LogLevel;
using engine::Material;
using engine::Vector2;

const Color kRed(1, 0, 0, 1);
// The alpha differs from 1 so that a write or read which drops alpha fails the comparison.
const Color kTeal(0, 0.5f, 0.5f, 0.75f);
const Color kGrey(0.25f, 0.25f, 0.25f, 1);

// gtest builds a new fixture object for each test, so each starts with its own material and no
// keyword or property carries over.
class MaterialColorRecordsTest : public engine::testing::EngineTest {
 protected:
  Material* material = Material::Create(nullptr, "Shared");
};

// Checks the material by property name first, then reads it into a second record, so both
// directions are tested separately.
TEST_F(MaterialColorRecordsTest, StandardShaderWritesAndReadsBackWithEmission) {
  ColorDataStandardShader written;
  written.DiffuseColor = kRed;
  written.Glossiness = 0.3f;
  written.UseEmissive = true;
  written.EmissiveColor = kTeal;
  written.ApplyToMaterial(material);
  EXPECT_EQ(material->GetColor("_Color"), kRed);
  EXPECT_FLOAT_EQ(material->GetFloat("_Glossiness"), 0.3f);
  EXPECT_TRUE(material->IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(material->GetColor("_EmissionColor"), kTeal);
  // A new record starts white, with glossiness 1 and emission off, so matching values can only
  // have come from the material.
  ColorDataStandardShader read;
  read.CacheFromMaterial(material);
  EXPECT_EQ(read.DiffuseColor, kRed);
  EXPECT_FLOAT_EQ(read.Glossiness, 0.3f);
  EXPECT_TRUE(read.UseEmissive);
  EXPECT_EQ(read.EmissiveColor, kTeal);
}

TEST_F(MaterialColorRecordsTest, StandardShaderWithoutEmissionSwitchesTheKeywordOffAndKeepsTheColour) {
  // The keyword starts on and the colour starts grey, so the test can tell switching off from
  // never touching, and keeping from overwriting.
  material->EnableKeyword("_EMISSION");
  material->SetColor("_EmissionColor", kGrey);
  ColorDataStandardShader written;  // white, glossiness 1, no emission
  written.EmissiveColor = kTeal;
  written.ApplyToMaterial(material);
  EXPECT_FALSE(material->IsKeywordEnabled("_EMISSION"));
  // With UseEmissive false the record's teal is not written; the material keeps its grey for when
  // emission is switched on again.
  EXPECT_EQ(material->GetColor("_EmissionColor"), kGrey);
  EXPECT_EQ(material->GetColor("_Color"), Color::white());
  // Reading back takes the emission colour whatever the keyword.
  ColorDataStandardShader read;
  // Set to true beforehand so that the false expected below must come from the material's keyword
  // and not from the default.
  read.UseEmissive = true;
  read.CacheFromMaterial(material);
  EXPECT_FALSE(read.UseEmissive);
  EXPECT_EQ(read.EmissiveColor, kGrey);
}

TEST_F(MaterialColorRecordsTest, CopiesAreIndependent) {
  ColorDataStandardShader s;
  s.DiffuseColor = kRed;
  s.UseEmissive = true;
  ColorDataStandardShader copy = s.Copy();
  copy.DiffuseColor = kTeal;
  EXPECT_EQ(s.DiffuseColor, kRed);
  // Emission is off by default, so true here shows that the copy carries the source's values and
  // is not just a new record.
  EXPECT_TRUE(copy.UseEmissive);
  ColorDataSurfaceSpecularRim rim;
  rim.RimFactor = 3;
  ColorDataSurfaceSpecularRim rimCopy = rim.Copy();
  rimCopy.RimFactor = 4;
  EXPECT_FLOAT_EQ(rim.RimFactor, 3);
}

TEST_F(MaterialColorRecordsTest, AlbedoEmissiveWritesTwoColoursAndLeavesTheKeyword) {
  ColorDataStandardShaderAlbedoEmissive written;
  // This record starts black, whereas ColorDataStandardShader starts white.
  EXPECT_EQ(written.DiffuseColor, Color::black());
  written.DiffuseColor = kTeal;
  written.EmissiveColor = kRed;
  written.ApplyToMaterial(material);
  // Describe() gives the material's properties as text; npos means the glossiness name does not
  // occur, so this record leaves that property unwritten.
  EXPECT_EQ(material->properties().Describe().find("_Glossiness"), std::string::npos);
  // Unlike ColorDataStandardShader, writing an emission colour here does not switch on the
  // _EMISSION keyword.
  EXPECT_TRUE(material->shaderKeywords().empty());
  ColorDataStandardShaderAlbedoEmissive read;
  read.CacheFromMaterial(material);
  EXPECT_EQ(read.DiffuseColor, kTeal);
  EXPECT_EQ(read.EmissiveColor, kRed);
}

TEST_F(MaterialColorRecordsTest, SurfaceSpecularRimRoundTrip) {
  ColorDataSurfaceSpecularRim written;
  written.DiffuseColor = kGrey;
  written.RimFactor = 2.5f;
  written.RimColor = kTeal;
  written.ApplyToMaterial(material);
  // The literal names matter: a round trip alone would still pass if writing and reading shared
  // the same wrong property name.
  EXPECT_FLOAT_EQ(material->GetFloat("_rimFactor"), 2.5f);
  EXPECT_EQ(material->GetColor("_rimColor"), kTeal);
  ColorDataSurfaceSpecularRim read;
  read.CacheFromMaterial(material);
  EXPECT_EQ(read.DiffuseColor, kGrey);
  EXPECT_FLOAT_EQ(read.RimFactor, 2.5f);
  EXPECT_EQ(read.RimColor, kTeal);
}

TEST_F(MaterialColorRecordsTest, TexturedSpecularRoundTripWithTilings) {
  // Two separate textures, so that swapping the albedo and emissive slots would be noticed.
  auto* albedo = engine::Texture2D::Create(2, 2);
  auto* emissive = engine::Texture2D::Create(2, 2);
  ColorDataSurfaceSpecularRimTexturesTiling written;
  // The default tiling is (0, 0), not (1, 1), so code that fills this record has to set the tiling
  // itself.
  EXPECT_EQ(written.AlbedoTiling, Vector2(0, 0));
  written.AlbedoTexture = albedo;
  written.AlbedoTiling = Vector2(2, 3);
  written.DiffuseColor = kRed;
  written.Glossiness = 0.5f;
  written.Metallic = 0.8f;
  written.SpecularColor = kGrey;
  written.EmissiveColor = kTeal;
  written.EmissiveTexture = emissive;
  written.EmissiveTiling = Vector2(4, 1);
  written.ApplyToMaterial(material);
  EXPECT_EQ(material->GetTexture("_MainTex"), albedo);
  EXPECT_EQ(material->GetTexture("_EmissiveTex"), emissive);
  // The tiling is stored in the texture's _ST vector, with the scale in x and y and the offset in
  // z and w: (2, 3) becomes (2, 3, 0, 0).
  EXPECT_EQ(material->GetVector("_MainTex_ST"), engine::Vector4(2, 3, 0, 0));
  EXPECT_EQ(material->GetColor("_SpecularColor"), kGrey);
  // The property here is _EmissiveColor, while ColorDataStandardShader uses _EmissionColor; the
  // two records do not share it.
  EXPECT_EQ(material->GetColor("_EmissiveColor"), kTeal);
  ColorDataSurfaceSpecularRimTexturesTiling read;
  read.CacheFromMaterial(material);
  EXPECT_EQ(read.AlbedoTexture.get(), albedo);
  EXPECT_EQ(read.AlbedoTiling, Vector2(2, 3));
  EXPECT_EQ(read.DiffuseColor, kRed);
  EXPECT_FLOAT_EQ(read.Glossiness, 0.5f);
  EXPECT_FLOAT_EQ(read.Metallic, 0.8f);
  EXPECT_EQ(read.SpecularColor, kGrey);
  EXPECT_EQ(read.EmissiveColor, kTeal);
  EXPECT_EQ(read.EmissiveTexture.get(), emissive);
  EXPECT_EQ(read.EmissiveTiling, Vector2(4, 1));
  // No texture clears the slot.
  ColorDataSurfaceSpecularRimTexturesTiling().ApplyToMaterial(material);
  // The default record holds no texture, and applying it writes that null over the albedo set
  // earlier instead of skipping the slot.
  EXPECT_EQ(material->GetTexture("_MainTex"), nullptr);
}

TEST_F(MaterialColorRecordsTest, MissingMaterialIsReportedAndNothingChanges) {
  ColorDataStandardShader s;
  s.DiffuseColor = kRed;
  s.ApplyToMaterial(nullptr);
  // A failed read must leave the record as it was, so the red set above is still there afterwards.
  s.CacheFromMaterial(nullptr);
  ColorDataStandardShaderAlbedoEmissive().ApplyToMaterial(nullptr);
  ColorDataSurfaceSpecularRim().CacheFromMaterial(nullptr);
  ColorDataSurfaceSpecularRimTexturesTiling().ApplyToMaterial(nullptr);
  EXPECT_EQ(s.DiffuseColor, kRed);
  // One error per call: two on s and one on each of the three temporary records, 2 + 3 = 5.
  EXPECT_EQ(log->Count(LogLevel::Error), 5u);
  EXPECT_TRUE(log->Contains(
      LogLevel::Error, "ColorDataStandardShader.ApplyToMaterial - no material given; nothing is written"));
}

}  // namespace
