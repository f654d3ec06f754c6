// SceneColorSetupObjectBase: refreshing at start or at every enable, following scheme
// changes for life or while enabled, leaving the change event, and a whole level change.
#include "components/colour/SceneColorSetupObjectBase.h"

#include <gtest/gtest.h>

#include <string>

#include "components/colour/tests/ColourTestScene.h"
#include "engine/testing/EngineTest.h"

namespace {

using colour_testing::NameOf;
using colour_testing::Scheme;
using engine::LogLevel;
using engine::testing::Trace;
using engine::testing::TraceText;

/// Traces each refresh with the current scheme's name.
class TraceSetupObject : public SceneColorSetupObjectBase {
 public:
  // Tests read the order and number of refreshes from the trace. The runtime may be missing, so it
  // is checked before its scheme is read.
  void RefreshColors() override {
    engine::Ref<ColorRuntimeManager> runtime = ColorRuntimeManager::Instance();
    Trace("Refresh(" + (runtime ? NameOf(runtime->CurrentColorData) : std::string("no runtime")) + ")");
  }
};

// Both schemes and the runtime exist before an object under test is added. Scheme A is assigned
// directly, so later calls to SetColorDataInstant are the first changes an object can follow.
class SceneColorSetupObjectBaseTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    a = Scheme("A");
    b = Scheme("B");
    engine::GameObject* go = Make("Colours");
    runtime = go->AddComponent<ColorRuntimeManager>();
    runtime->SceneColorInfoBaseMono = go->AddComponent<SceneColorInfoGenericMono>();
    runtime->CurrentColorData = a;
  }
  TraceSetupObject* Add(SceneColorSetupType type) {
    engine::GameObject* go = Make("Object");
    // Inactive while SetupType is set; otherwise the component would be enabled with its default
    // type, before the one under test is in place.
    go->SetActive(false);
    auto* o = go->AddComponent<TraceSetupObject>();
    o->SetupType = type;
    go->SetActive(true);
    return o;
  }
  ColorDataGenericSO* a = nullptr;
  ColorDataGenericSO* b = nullptr;
  ColorRuntimeManager* runtime = nullptr;
};

TEST_F(SceneColorSetupObjectBaseTest, StartTypeFollowsFromStartForItsWholeLife) {
  TraceSetupObject* o = Add(SceneColorSetupType::Start);
  // Start has not run yet, so this change causes no refresh; the object picks up B itself in the
  // next Step.
  runtime->SetColorDataInstant(b, false);
  EXPECT_EQ(TraceText(true), "");
  Step();
  EXPECT_EQ(TraceText(true), "Refresh(B)");
  runtime->SetColorDataInstant(a, false);
  o->set_enabled(false);
  // A disabled object of this type still listens, so B is refreshed here. Enabling it again adds
  // nothing, which leaves exactly two entries.
  runtime->SetColorDataInstant(b, false);
  o->set_enabled(true);
  EXPECT_EQ(TraceText(true), "Refresh(A) Refresh(B)");
  engine::Destroy(o);
  // Destroy takes effect only as the frame is processed, so the listener count is checked after
  // the step.
  Step();
  EXPECT_EQ(runtime->OnColorDataChanged.GetListenerCount(), 0);
  runtime->SetColorDataInstant(a, false);
  EXPECT_EQ(TraceText(), "");
  EXPECT_EQ(Problems(), "");
}

TEST_F(SceneColorSetupObjectBaseTest, EnableDisableTypeFollowsWhileEnabledAndCatchesUp) {
  TraceSetupObject* o = Add(SceneColorSetupType::EnableDisable);
  // No Step is needed: this type refreshes during enabling itself.
  EXPECT_EQ(TraceText(true), "Refresh(A)");
  Step();
  runtime->SetColorDataInstant(b, false);
  EXPECT_EQ(TraceText(true), "Refresh(B)");
  o->set_enabled(false);
  EXPECT_EQ(runtime->OnColorDataChanged.GetListenerCount(), 0);
  // Nobody is listening now, so A goes unseen until the object is enabled again and refreshes once
  // to catch up.
  runtime->SetColorDataInstant(a, false);
  EXPECT_EQ(TraceText(true), "");
  o->set_enabled(true);
  runtime->SetColorDataInstant(b, false);
  EXPECT_EQ(TraceText(true), "Refresh(A) Refresh(B)");
  // Enabling again registers one listener, not a second on top of the first; a duplicate would
  // refresh twice for each change.
  EXPECT_EQ(runtime->OnColorDataChanged.GetListenerCount(), 1);
  EXPECT_EQ(Problems(), "");
}

TEST_F(SceneColorSetupObjectBaseTest, WithoutARuntimeItRefreshesOnceAndSaysSo) {
  // Destroyed at once and not at the end of the frame, so the object added next finds no runtime.
  engine::DestroyImmediate(runtime->gameObject());
  TraceSetupObject* o = Add(SceneColorSetupType::EnableDisable);
  // Disabling has no event to leave; it must get through this without a second error or refresh.
  o->set_enabled(false);
  EXPECT_EQ(TraceText(), "Refresh(no runtime)");
  EXPECT_EQ(
      log->Texts(LogLevel::Error),
      std::vector<std::string>{"SceneColorSetupObjectBase - no ColorRuntimeManager in the scene; the colours "
                               "will not follow scheme changes"});
}

/// Reads the colour "Main" of the current generic scheme.
class MainColourObject : public SceneColorSetupObjectBase {
 public:
  engine::Color seen;
  void RefreshColors() override {
    auto* info = dynamic_cast<SceneColorInfoGenericMono*>(
        ColorRuntimeManager::Instance()->SceneColorInfoBaseMono.get());
    // The object may refresh before any scheme has reached the scene, when there is no data to
    // look in. The cast also gives null for another kind of scene component.
    if (!info || !info->IsReady()) return Trace("Refresh(not ready)");
    auto main = info->ColorDataGenericSerializable->ColorDict.Get("Main");
    Trace("Refresh(" + engine::ColorUtility::ToHtmlStringRGB(main->Color) + ")");
  }
};

class SceneColorSetupObjectLevelTest : public colour_testing::ColourGameSceneTest {};

TEST_F(SceneColorSetupObjectLevelTest, ObjectTakesTheNewSchemesColourWhenTheLevelChanges) {
  // With five levels per scheme, index 4 is the last level of scheme A and index 5 the first of B,
  // so a single win changes the colours.
  savedIndex = 4;
  configureColours = [this] {
    bridge->ColorDataPerLevelsCount = 5;
    auto& list = schemes->ColorDataSOList;
    // The colour is changed in the scheme's list entry, and the object later sees it through the
    // dictionary lookup of "Main". The cast requires the listed schemes to be generic ones.
    static_cast<ColorDataGenericSO*>(list[0].get())->ColorData->ColorList[0]->Color = engine::Color::red();
    static_cast<ColorDataGenericSO*>(list[1].get())->ColorData->ColorList[0]->Color = engine::Color::green();
    engine::GameObject::Create("Painted")->AddComponent<MainColourObject>()->SetupType =
        SceneColorSetupType::EnableDisable;
  };
  Load(false);
  // The object is enabled before the scheme is applied, so its first refresh finds no data. The
  // change event then brings the second one, with the red of scheme A.
  EXPECT_EQ(TraceText(true), "Index(4) Refresh(not ready) Colors(A) Refresh(FF0000)");
  manager->GoToSetup();
  manager->GameWon();
  logic->ChangeState<GameStatePostOver>();
  Step();
  // Scheme A is applied once more for index 4 before the win leads to index 5 and the green of
  // scheme B.
  EXPECT_EQ(TraceText(), "Index(4) Colors(A) Refresh(FF0000) Index(5) Colors(B) Refresh(00FF00)");
  EXPECT_EQ(log->ExpectNothingUnexpected(), "");
}

}  // namespace
