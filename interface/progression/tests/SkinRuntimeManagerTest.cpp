// Skin looks: applying by ID, an unknown ID, the designer actions, and the default look put back
// at destruction.
#include <gtest/gtest.h>

#include "engine/object/Destroy.h"
#include "engine/testing/EngineTest.h"
#include "interface/progression/tests/ProgressionTestKit.h"
#include "interface/progression/tests/SkinTestScene.h"

namespace {

using engine::testing::TraceText;
using progression_kit::Logged;
using skin_testing::SkinShop;

class SkinRuntimeManagerTest : public engine::testing::EngineTest {};

TEST_F(SkinRuntimeManagerTest, AppliesLooksByIDAndKeepsTheLookForAnUnknownOne) {
  SkinShop s;
  s.Build();
  Step();
  TraceText(true);
  s.looks->SetSkinID("s3");
  EXPECT_EQ(TraceText(true), "Dress(s3)");
  s.looks->SetSkinID("zz");
  EXPECT_EQ(TraceText(true), "");
  EXPECT_EQ(Logged(*log, engine::LogLevel::Error), "SkinDataManagerSO - no skin found for ID = \"zz\"");
  SkinDataBaseSO* look = s.looks->SkinDataManager->SkinDataList[1].get();
  look->SetValuesToScene();
  look->CacheValuesFromScene();
  EXPECT_EQ(TraceText(true), "Dress(s1) Cache(s1)");
  EXPECT_EQ(SkinRuntimeManager::Instance().get(), s.looks);
}

TEST_F(SkinRuntimeManagerTest, DestructionPutsTheDefaultBackUnlessTheDressingIsGone) {
  struct Case {
    const char* name;
    bool withDefault;
    bool infoFirst;
    const char* trace;
  } cases[] = {
      {"with a default", true, false, "Dress(s0,destroy)"},
      {"without a default", false, false, ""},
      {"the dressing component torn down first", true, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    engine::Prefs::DeleteAll();
    log->Clear();
    SkinShop s;
    s.Build();
    Step();
    if (c.withDefault) s.looks->DefaultSkinData = s.looks->SkinDataManager->SkinDataList[0];
    TraceText(true);
    if (c.infoFirst) engine::DestroyImmediate(s.info);
    engine::DestroyImmediate(s.looks);
    EXPECT_EQ(TraceText(true), c.trace);
    EXPECT_EQ(Problems(), "");
  }
}

TEST_F(SkinRuntimeManagerTest, DesignerActionsWithoutAManagerDoNothing) {
  auto* look = engine::CreateAsset<SkinDataBaseSO>("Lonely");
  look->ID = "lonely";
  look->SetValuesToScene();
  look->CacheValuesFromScene();
  EXPECT_EQ(TraceText(true), "");
  EXPECT_EQ(Problems(), "");
}

}  // namespace
