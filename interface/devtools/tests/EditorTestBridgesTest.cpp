// The key-binding bridges: their default bindings, and whether the combo key allows them, with
// and without the combo key held and with the combo switched off.
#include "interface/devtools/EditorTestBridges.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/data/DataFile.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "interface/devtools/LocalizationRuntimeManagerEditorTestBridge.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::KeyCode;

// Runs four bridge component types through one table of type-erased accessors, then checks three
// of them directly for bindings, scene loading and target lookup. Of fills a table row for a
// component type, and the combo test walks the rows, adding each component to its own object and
// reusing it for all the key cases. Key events go in through the fixture's input and a frame is
// stepped before a bridge is asked. The remaining tests read public fields straight after the
// component is added or loaded, without stepping a frame.
class EditorTestBridgesTest : public engine::testing::EngineTest {};

/// One bridge as the table sees it: its combo switch, its combo key and its answer.
struct Bridge {
  const char* name;
  std::function<engine::Component*(engine::GameObject*)> add;
  // Returns a reference so the test can read the default first and then overwrite the switch for
  // each case.
  std::function<bool&(engine::Component*)> useCombo;
  std::function<KeyCode&(engine::Component*)> comboKey;
  std::function<bool(engine::Component*)> valid;
};

// The bridge types share member names, which the template relies on instead of a common interface.
// The casts from Component* are valid only for a component made by the same row's add, so
// accessors of different rows must not be mixed.
template <class B>
Bridge Of(const char* name) {
  return Bridge{name, [](engine::GameObject* go) -> engine::Component* { return go->AddComponent<B>(); },
                [](engine::Component* c) -> bool& { return static_cast<B*>(c)->UseComboKeyForActivation; },
                [](engine::Component* c) -> KeyCode& { return static_cast<B*>(c)->ComboKeyForActivation; },
                [](engine::Component* c) { return static_cast<B*>(c)->IsComboKeyValid(); }};
}

TEST_F(EditorTestBridgesTest, ComboKeyGatesEveryBridge) {
  const Bridge bridges[] = {Of<GameplayManagerEditorTestBridge>("GameplayManager"),
                            Of<FeatureSetRuntimeManagerTestBridge>("FeatureSets"),
                            Of<ColorRuntimeBridgeLevelsEditorTestBridge>("Colours"),
                            Of<LocalizationRuntimeManagerEditorTestBridge>("Localization")};
  const struct {
    const char* name;
    bool useCombo;
    KeyCode held;  // KeyCode::Count: nothing held
    // Expected answer: true when the combo is off or LeftShift is held. RightShift with the combo
    // on gives false, so the two shift keys are not interchangeable.
    bool valid;
  } cases[] = {{"combo held", true, KeyCode::LeftShift, true},
               {"combo not held", true, KeyCode::Count, false},
               {"another key held", true, KeyCode::RightShift, false},
               {"combo off, nothing held", false, KeyCode::Count, true},
               {"combo off, combo held", false, KeyCode::LeftShift, true}};
  for (const Bridge& b : bridges) {
    engine::Component* bridge = b.add(Make(b.name));
    // The defaults have to be read before the case loop, which overwrites the switch.
    EXPECT_TRUE(b.useCombo(bridge)) << b.name;
    EXPECT_EQ(b.comboKey(bridge), KeyCode::LeftShift) << b.name;
    for (const auto& c : cases) {
      b.useCombo(bridge) = c.useCombo;
      if (c.held != KeyCode::Count) input().KeyDown(c.held);
      // The key event is followed by a frame before the bridge is asked about it.
      Step();
      EXPECT_EQ(b.valid(bridge), c.valid) << b.name << ": " << c.name;
      // Releasing the key and stepping again stops it from carrying over; otherwise "combo not
      // held" would start with LeftShift still down from the case before it.
      if (c.held != KeyCode::Count) input().KeyUp(c.held);
      Step();
    }
  }
}

// The eleven keys checked here all differ, so pressing one of them matches a single action even
// with the three bridges in one scene.
TEST_F(EditorTestBridgesTest, DefaultBindings) {
  auto* gameplay = Make("G")->AddComponent<GameplayManagerEditorTestBridge>();
  EXPECT_EQ(gameplay->LoseKey, KeyCode::Q);
  EXPECT_EQ(gameplay->WinKey, KeyCode::W);
  EXPECT_EQ(gameplay->RestartKey, KeyCode::R);
  EXPECT_EQ(gameplay->PauseResumeKey, KeyCode::Space);
  EXPECT_EQ(gameplay->ResetAndPlayFirstLevelKey, KeyCode::E);
  EXPECT_EQ(gameplay->ResumePostOverKey, KeyCode::S);
  auto* features = Make("F")->AddComponent<FeatureSetRuntimeManagerTestBridge>();
  EXPECT_EQ(features->DefaultFeatureSetKey, KeyCode::F);
  EXPECT_EQ(features->PreviousFeatureSetKey, KeyCode::G);
  EXPECT_EQ(features->NextFeatureSetKey, KeyCode::H);
  auto* colours = Make("C")->AddComponent<ColorRuntimeBridgeLevelsEditorTestBridge>();
  EXPECT_EQ(colours->PreviousColorKey, KeyCode::A);
  EXPECT_EQ(colours->NextColorKey, KeyCode::Y);
}

TEST_F(EditorTestBridgesTest, KeysLoadFromSceneTextByName) {
  // Three bridges sit on one object, and each names only the fields it changes. Keys are written
  // as enumerator names, the switch as a plain boolean.
  ASSERT_TRUE(engine::DataFile::LoadSceneText(R"({"objects": [{"name": "Bridges", "components": [
      {"type": "GameplayManagerEditorTestBridge", "fields": {"ComboKeyForActivation": "RightShift", "LoseKey": "L"}},
      {"type": "FeatureSetRuntimeManagerTestBridge", "fields": {"NextFeatureSetKey": "N"}},
      {"type": "ColorRuntimeBridgeLevelsEditorTestBridge", "fields": {"UseComboKeyForActivation": false, "NextColorKey": "Z"}}]}]})",
                                              "bridges.json", engine::SceneManager::GetActiveScene()));
  engine::GameObject* go = engine::GameObject::Find("Bridges");
  ASSERT_NE(go, nullptr);
  auto* gameplay = go->GetComponent<GameplayManagerEditorTestBridge>();
  EXPECT_EQ(gameplay->ComboKeyForActivation, KeyCode::RightShift);
  EXPECT_EQ(gameplay->LoseKey, KeyCode::L);
  // WinKey is absent from the text, so it must keep its default while its neighbour LoseKey
  // changes.
  EXPECT_EQ(gameplay->WinKey, KeyCode::W);
  EXPECT_EQ(go->GetComponent<FeatureSetRuntimeManagerTestBridge>()->NextFeatureSetKey, KeyCode::N);
  auto* colours = go->GetComponent<ColorRuntimeBridgeLevelsEditorTestBridge>();
  EXPECT_FALSE(colours->UseComboKeyForActivation);
  EXPECT_EQ(colours->NextColorKey, KeyCode::Z);
  EXPECT_EQ(Problems(), "");
}

TEST_F(EditorTestBridgesTest, BridgesTakeTheirTargetOnTheSameObject) {
  engine::GameObject* go = Make("Bridges");
  // The target is added before the bridge, so it is already on the object when the bridge arrives.
  auto* colourBridge = go->AddComponent<ColorRuntimeBridgeLevels>();
  auto* colours = go->AddComponent<ColorRuntimeBridgeLevelsEditorTestBridge>();
  EXPECT_EQ(colours->ColorRuntimeBridgeLevels.get(), colourBridge);
  auto* features = Make("Alone")->AddComponent<FeatureSetRuntimeManagerTestBridge>();
  // With no target on its own object the reference stays empty, even though no one assigned it.
  EXPECT_FALSE(features->FeatureSetRuntimeManager);
}

}  // namespace
