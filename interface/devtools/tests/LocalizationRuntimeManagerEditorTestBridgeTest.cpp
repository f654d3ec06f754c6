// The language key bindings: their defaults, keys given by name in a scene, and the combo rule.
#include "interface/devtools/LocalizationRuntimeManagerEditorTestBridge.h"

#include <gtest/gtest.h>

#include "engine/data/DataFile.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::KeyCode;

// Checks the language bridge by two routes: fields filled from scene text, and the combo rule as
// keys go down and up. The first test registers a scene whose loader builds two objects, loads it,
// and compares one with no fields given to one with its fields set. The second changes a single
// bridge step by step, so each expectation depends on the key state left by the lines before it.
class LocalizationRuntimeManagerEditorTestBridgeTest : public engine::testing::EngineTest {};

TEST_F(LocalizationRuntimeManagerEditorTestBridgeTest, KeysComeFromDataByNameWithTheirDefaults) {
  // The list only stores the loader; the objects exist once the scene at index 0 is loaded, so the
  // Find calls must come after that.
  engine::SceneManager::SetBuildList({{"Keys",
                                       [] {
                                         engine::DataFile::LoadSceneText(
                                             R"({"objects": [
          {"name": "Default", "components": [{"type": "LocalizationRuntimeManagerEditorTestBridge"}]},
          {"name": "Bound", "components": [{"type": "LocalizationRuntimeManagerEditorTestBridge", "fields": {
            "UseComboKeyForActivation": false, "ComboKeyForActivation": "RightControl",
            "PreviousLanguage": "LeftArrow", "NextLanguage": "Alpha2"}}]}]})",
                                             "keys.json", engine::SceneManager::GetActiveScene());
                                       },
                                       ""}});
  engine::SceneManager::LoadSceneImmediate(0);
  // This component's entry has no "fields" at all, so whatever it holds comes from the type
  // itself.
  auto* defaults =
      engine::GameObject::Find("Default")->GetComponent<LocalizationRuntimeManagerEditorTestBridge>();
  EXPECT_TRUE(defaults->UseComboKeyForActivation);
  EXPECT_EQ(defaults->ComboKeyForActivation, KeyCode::LeftShift);
  EXPECT_EQ(defaults->PreviousLanguage, KeyCode::X);
  EXPECT_EQ(defaults->NextLanguage, KeyCode::C);
  auto* bound = engine::GameObject::Find("Bound")->GetComponent<LocalizationRuntimeManagerEditorTestBridge>();
  EXPECT_FALSE(bound->UseComboKeyForActivation);
  EXPECT_EQ(bound->ComboKeyForActivation, KeyCode::RightControl);
  EXPECT_EQ(bound->PreviousLanguage, KeyCode::LeftArrow);
  EXPECT_EQ(bound->NextLanguage, KeyCode::Alpha2);
  EXPECT_EQ(Problems(), "");
}

TEST_F(LocalizationRuntimeManagerEditorTestBridgeTest, TheComboIsValidWhenUnusedOrWhileItsKeyIsHeld) {
  auto* bridge = Make("Bridge")->AddComponent<LocalizationRuntimeManagerEditorTestBridge>();
  Step();
  EXPECT_FALSE(bridge->IsComboKeyValid());
  // The held key is sampled after a stepped frame, both on the way down and on the way up.
  input().KeyDown(KeyCode::LeftShift);
  Step();
  EXPECT_TRUE(bridge->IsComboKeyValid());
  input().KeyUp(KeyCode::LeftShift);
  Step();
  EXPECT_FALSE(bridge->IsComboKeyValid());
  // No frame is stepped after this change: the switch takes effect at the next call, with
  // LeftShift already released.
  bridge->UseComboKeyForActivation = false;
  EXPECT_TRUE(bridge->IsComboKeyValid());
  engine::Value v;
  // Reads the same answer by its registered name, as data-driven callers would. The combo is still
  // off, so true is expected.
  ASSERT_TRUE(engine::TypeRegistry::GetMember(bridge, "IsComboKeyValid", v));
  EXPECT_TRUE(v.AsBool());
}

}  // namespace
