// MaterialChangeFeatureSetBehaviour: palettes as parallel slots swapped on the scene's
// renderers, and a palette too short for a used slot.
#include "core/features/MaterialChangeFeatureSetBehaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/features/FeatureSetRuntimeManager.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/EngineTest.h"

namespace {

// Sets up palettes X and Y with two slots each and five renderers: one for each palette material
// and one showing a material that is in no palette. Choose hands the watcher a one-pair list
// directly, and Materials reads back the shared materials' names in creation order. Only the last
// test sends the value through a real manager.
class MaterialChangeFeatureSetBehaviourTest : public engine::testing::EngineTest {
 protected:
  engine::Material* x1 = engine::Material::Create(nullptr, "X-first");
  engine::Material* x2 = engine::Material::Create(nullptr, "X-second");
  engine::Material* y1 = engine::Material::Create(nullptr, "Y-first");
  engine::Material* y2 = engine::Material::Create(nullptr, "Y-second");
  engine::Material* other = engine::Material::Create(nullptr, "Other");
  MaterialChangeFeatureSetBehaviour* watcher = nullptr;
  std::vector<engine::Renderer*> renderers;

  void SetUp() override {
    watcher = Make("Watcher")->AddComponent<MaterialChangeFeatureSetBehaviour>();
    watcher->FeatureID = "Theme";
    watcher->FeatureDataSetList = {{"X", {{x1, x2}}}, {"Y", {{y1, y2}}}};
    // This order fixes the indices the tests use: renderers 0 and 2 show slot 0, 1 and 3 show slot
    // 1, and 4 is the outsider.
    for (engine::Material* m : {x1, x2, y1, y2, other}) {
      auto* r = Make(std::string("Shows ") + m->name())->AddComponent<engine::MeshRenderer>();
      r->set_sharedMaterial(m);
      renderers.push_back(r);
    }
  }
  std::string Materials() const {
    std::string out;
    for (auto* r : renderers) out += (out.empty() ? "" : " ") + r->sharedMaterial()->name();
    return out;
  }
  void Choose(const std::string& value) {
    watcher->OnFeatureSetChanged({std::make_shared<StringPair>("Theme", value)});
  }
};

TEST_F(MaterialChangeFeatureSetBehaviourTest, EveryRendererOfASlotTakesTheChosenPalettesMaterial) {
  Choose("Y");
  // X-first is slot 0 and becomes Y-first, X-second is slot 1 and becomes Y-second; the Y
  // materials map to themselves.
  EXPECT_EQ(Materials(), "Y-first Y-second Y-first Y-second Other");
  Choose("X");
  // Renderers 0 and 2 both showed Y-first, so both turn to X-first: the swap goes by the material
  // shown now, not by the one a renderer began with.
  EXPECT_EQ(Materials(), "X-first X-second X-first X-second Other");
  Choose("Z");  // no palette for the value
  EXPECT_EQ(Materials(), "X-first X-second X-first X-second Other");
  EXPECT_EQ(Problems(), "");
}

TEST_F(MaterialChangeFeatureSetBehaviourTest, OnlyRenderersOnActiveObjectsChange) {
  renderers[0]->gameObject()->SetActive(false);
  // A disabled renderer on an active object is still found and swapped; only the inactive object
  // above keeps its material.
  renderers[1]->set_enabled(false);
  Choose("Y");
  EXPECT_EQ(Materials(), "X-first Y-second Y-first Y-second Other");
}

TEST_F(MaterialChangeFeatureSetBehaviourTest, ShortPaletteSkipsItsMissingSlotWithAWarning) {
  // Listing "Other" in a palette also makes it a known material, at slot 0.
  watcher->FeatureDataSetList.push_back({"Short", {{other}}});
  // Only drops it from the compared list; the renderer itself stays in the scene.
  renderers.pop_back();  // the renderer showing "Other" now shows slot 0 of the short palette
  Choose("Short");
  // Slot 0 turns to "Other", while both slot 1 renderers keep their own material and share one
  // warning.
  EXPECT_EQ(Materials(), "Other X-second Other Y-second");
  EXPECT_EQ(
      Problems(),
      "MaterialChangeFeatureSetBehaviour - the palette of \"Short\" has no material for slot 1; renderers of "
      "that slot keep their material\n");
}

TEST_F(MaterialChangeFeatureSetBehaviourTest, FollowsTheManagersList) {
  auto* data = engine::CreateAsset<FeatureSetDataManager>("Features");
  data->DefaultFeatureSet.KeyValueList = {std::make_shared<StringPair>("Theme", "X")};
  data->FeatureSetDataList.push_back({"Y theme", {std::make_shared<StringPair>("Theme", "Y")}});
  engine::GameObject* go = Make("Features");
  go->SetActive(false);
  auto* manager = go->AddComponent<FeatureSetRuntimeManager>();
  manager->FeatureSetDataManager = data;
  go->SetActive(true);
  Step();  // the watcher starts: the default theme X
  EXPECT_EQ(Materials(), "X-first X-second X-first X-second Other");
  // Moves from −1 to set 0; the watcher reacts within the call, with no further Step.
  manager->SetNextFeatureSet();
  EXPECT_EQ(Materials(), "Y-first Y-second Y-first Y-second Other");
}

}  // namespace
