// Lighting snapshots: reading and writing every render setting, the container applying an asset
// while enabled and restoring the scene's lighting when disabled, and a second apply that must not
// lose the scene's lighting.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "components/colour/LightingSettingsDataContainerMono.h"
#include "engine/data/DataFile.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Color;
using engine::LogLevel;
using engine::RenderSettings;

/// Every setting the snapshot carries, in its field order.
std::string Lighting() {
  // snprintf never writes past the buffer but cuts text that does not fit, so a very long skybox
  // name would push the later fields out of the comparison.
  char text[256];
  // One channel is read per colour, the one SetUp makes non-zero: red for sky, green for equator,
  // blue for ground. Two swapped ambient colours would therefore print as 0.00. The other channels
  // and alpha are not compared.
  const Color s = RenderSettings::ambientSkyColor(), e = RenderSettings::ambientEquatorColor(),
              g = RenderSettings::ambientGroundColor(), f = RenderSettings::fogColor();
  // Distances print without decimals, so tests need whole numbers there; density keeps three,
  // giving 0.050 for 0.05f. The fog mode prints as its enum number, for example mode=2 for
  // Exponential.
  std::snprintf(text, sizeof text, "sky=%s amb=%.2f/%.2f/%.2f fog=%d %.2f mode=%d %.3f %.0f-%.0f",
                RenderSettings::skybox() ? RenderSettings::skybox()->name().c_str() : "none", s.r, e.g, g.b,
                RenderSettings::fog() ? 1 : 0, f.r, static_cast<int>(RenderSettings::fogMode()),
                RenderSettings::fogDensity(), RenderSettings::fogStartDistance(),
                RenderSettings::fogEndDistance());
  return text;
}

// RenderSettings is reached through static calls, so the tests share one lighting state and SetUp
// overwrites all of it each time. The asset differs from the scene in every setting, which makes
// one that is skipped on apply or restore visible in the text.
class LightingSettingsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    // The scene's own lighting.
    RenderSettings::set_skybox(engine::Material::Create(nullptr, "SceneSky"));
    RenderSettings::set_ambientSkyColor(Color(0.1f, 0, 0, 1));
    RenderSettings::set_ambientEquatorColor(Color(0, 0.2f, 0, 1));
    RenderSettings::set_ambientGroundColor(Color(0, 0, 0.3f, 1));
    RenderSettings::set_fog(false);
    RenderSettings::set_fogColor(Color(0.4f, 0, 0, 1));
    RenderSettings::set_fogMode(engine::FogMode::Exponential);
    RenderSettings::set_fogDensity(0.05f);
    RenderSettings::set_fogStartDistance(1);
    RenderSettings::set_fogEndDistance(50);
    // Must come after the last setter and before anything applies the asset, because the restore
    // checks compare against this text.
    scene = Lighting();
    // The asset's.
    night = engine::CreateAsset<LightingSettingsDataSO>("Night");
    // A reference, so the assignments below fill the asset's own record and not a copy.
    LightingSettingsDataSerializable& d = night->Data;
    d.SkyboxMaterial = engine::Material::Create(nullptr, "NightSky");
    d.SkyColor = Color(0.5f, 0, 0, 1);
    d.EquatorColor = Color(0, 0.6f, 0, 1);
    d.GroundColor = Color(0, 0, 0.7f, 1);
    d.IsFogEnabled = true;
    d.FogColor = Color(0.8f, 0, 0, 1);
    d.FogMode = engine::FogMode::Linear;
    d.FogDensity = 0.5f;
    d.FogStartDistance = 5;
    d.FogEndDistance = 90;
    // Written by hand and not produced by Lighting(), so the expected value does not depend on
    // Apply() working.
    nightText = "sky=NightSky amb=0.50/0.60/0.70 fog=1 0.80 mode=1 0.500 5-90";
  }
  LightingSettingsDataContainerMono* Container(bool cacheBeforeApply = true, bool applyOnEnable = true) {
    engine::GameObject* go = Make("Lighting");
    // Adding the component to an active object would enable it at once, before Data and the two
    // flags are set. Keeping the object inactive delays that until the fields are filled.
    go->SetActive(false);
    auto* c = go->AddComponent<LightingSettingsDataContainerMono>();
    c->Data = night;
    c->CacheBeforeApply = cacheBeforeApply;
    c->ApplyOnEnable = applyOnEnable;
    // Enabling happens here; with applyOnEnable the asset's lighting is already in force when the
    // method returns.
    go->SetActive(true);
    return c;
  }
  std::string scene;
  std::string nightText;
  LightingSettingsDataSO* night = nullptr;
};

// A plain record takes the scene's values with Cache() and puts them back with Apply() after the
// asset has changed them, with no container involved.
TEST_F(LightingSettingsTest, TheRecordReadsAndWritesEverySetting) {
  // Pins the starting text literally; otherwise a setter that did nothing could pass unnoticed in
  // the comparisons with scene.
  EXPECT_EQ(scene, "sky=SceneSky amb=0.10/0.20/0.30 fog=0 0.40 mode=2 0.050 1-50");
  LightingSettingsDataSerializable snapshot;
  snapshot.Cache();
  night->Apply();
  EXPECT_EQ(Lighting(), nightText);
  snapshot.Apply();
  EXPECT_EQ(Lighting(), scene);
  // The scene's lighting is back by now, so caching overwrites the asset's own record and NightSky
  // gives way to SceneSky.
  night->Cache();
  EXPECT_EQ(night->Data.SkyboxMaterial->name(), "SceneSky");
}

TEST_F(LightingSettingsTest, AppliesWhileEnabledAndRestoresTheSceneWhenDisabled) {
  LightingSettingsDataContainerMono* c = Container();
  EXPECT_EQ(Lighting(), nightText);
  c->set_enabled(false);
  EXPECT_EQ(Lighting(), scene);
  // The second round shows that applying and restoring work at each enable and disable, not just
  // the first.
  c->set_enabled(true);
  EXPECT_EQ(Lighting(), nightText);
  c->set_enabled(false);
  EXPECT_EQ(Lighting(), scene);
  EXPECT_EQ(Problems(), "");
}

TEST_F(LightingSettingsTest, ASecondApplyWhileEnabledKeepsTheFirstSnapshot) {
  LightingSettingsDataContainerMono* c = Container();
  // The asset's lighting is already active here. Taking another snapshot now would store NightSky
  // as the scene's sky, and disabling would then bring back the wrong lighting.
  c->Apply();
  EXPECT_EQ(c->cached().SkyboxMaterial->name(), "SceneSky");
  c->set_enabled(false);
  EXPECT_EQ(Lighting(), scene);
}

TEST_F(LightingSettingsTest, WithoutApplyOnEnableOnlyAnExplicitApplyTakesOver) {
  LightingSettingsDataContainerMono* c = Container(true, false);
  EXPECT_EQ(Lighting(), scene);
  // An explicit call takes the snapshot too, which is why disabling restores the scene although
  // enabling applied nothing.
  c->Apply();
  EXPECT_EQ(Lighting(), nightText);
  c->set_enabled(false);
  EXPECT_EQ(Lighting(), scene);
}

TEST_F(LightingSettingsTest, WithoutCachingNothingIsRestored) {
  // Only CacheBeforeApply is off; the asset is still applied on enable. With no snapshot to return
  // to, disabling leaves the night lighting in place.
  LightingSettingsDataContainerMono* c = Container(false);
  c->set_enabled(false);
  EXPECT_EQ(Lighting(), nightText);
}

TEST_F(LightingSettingsTest, WithoutDataItWarnsAndLeavesTheLighting) {
  engine::GameObject* go = Make("Lighting");
  // The object is active, so the component is enabled without Data as soon as it is added.
  // Enabling and disabling together must give exactly one warning.
  go->AddComponent<LightingSettingsDataContainerMono>()->set_enabled(false);
  EXPECT_EQ(Lighting(), scene);
  EXPECT_EQ(log->Texts(LogLevel::Warning),
            std::vector<std::string>{
                "LightingSettingsDataContainerMono - Data is not set; the lighting stays as it is"});
}

TEST_F(LightingSettingsTest, AssetTextGivesEverySettingWithTheFogModeByName) {
  // The cast gives null if the text loads as another type or not at all, hence the ASSERT before
  // dusk is used.
  auto* dusk = dynamic_cast<LightingSettingsDataSO*>(
      engine::DataFile::LoadAssetText(R"({"$type": "LightingSettingsDataSO",
    "Data": {"SkyColor": [0.25, 0, 0, 1], "EquatorColor": [0, 0.5, 0, 1], "GroundColor": [0, 0, 0.75, 1],
             "IsFogEnabled": true, "FogColor": [1, 0, 0, 1], "FogMode": "ExponentialSquared",
             "FogDensity": 0.25, "FogStartDistance": 2, "FogEndDistance": 20}})",
                                      "dusk.json", "Dusk"));
  ASSERT_NE(dusk, nullptr);
  EXPECT_EQ(Problems(), "");
  dusk->Apply();
  // The text names no skybox, and applying that clears SceneSky, giving sky=none.
  // "ExponentialSquared" becomes mode=3.
  EXPECT_EQ(Lighting(), "sky=none amb=0.25/0.50/0.75 fog=1 1.00 mode=3 0.250 2-20");
}

}  // namespace
