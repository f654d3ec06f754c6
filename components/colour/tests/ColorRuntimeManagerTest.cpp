// ColorRuntimeManager: when a scheme is put onto the scene and the change raised, the
// scheme asset's designer buttons, the cached instance, and a missing colour info.
#include "components/colour/ColorRuntimeManager.h"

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

/// Records what the manager asks of the scene.
class TraceColorInfo : public SceneColorInfoBaseMono {
 public:
  // A missing scheme is written as "-", and a call made on destruction carries an extra mark, so
  // the trace tells all the kinds of call apart.
  void SetCurrentColorDataToScene(ColorDataBaseSO* data, bool isFromDestroy) override {
    Trace("Put(" + std::string(data ? data->name() : "-") + (isFromDestroy ? ",destroy)" : ")"));
  }
  void CacheColorsToColorDataSO(ColorDataBaseSO* cd) override {
    Trace("Cache(" + std::string(cd ? cd->name() : "-") + ")");
  }
};

class ColorRuntimeManagerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    a = Scheme("A");
    b = Scheme("B");
    runtime = Make("Colours")->AddComponent<ColorRuntimeManager>();
    runtime->SceneColorInfoBaseMono = runtime->gameObject()->AddComponent<TraceColorInfo>();
    // The field is assigned directly, which neither puts the scheme onto the scene nor raises the
    // change.
    runtime->CurrentColorData = a;
    runtime->OnColorDataChanged.AddListener([] { Trace("Changed"); }, ListenerKey::Address(this));
  }
  ColorDataGenericSO* a = nullptr;
  ColorDataGenericSO* b = nullptr;
  ColorRuntimeManager* runtime = nullptr;
};

struct InstantCase {
  const char* what;
  bool other;  // B instead of the current A
  bool force;
  const char* trace;
  const char* current;
};

// The four rows are all combinations of the two flags. Only the same scheme without force is
// skipped.
const InstantCase kInstant[] = {
    {"the current scheme without force does nothing", false, false, "", "A"},
    {"the current scheme with force is put onto the scene again", false, true, "Put(A) Changed", "A"},
    {"another scheme is put onto the scene", true, false, "Put(B) Changed", "B"},
    {"another scheme with force is put onto the scene", true, true, "Put(B) Changed", "B"},
};

TEST_F(ColorRuntimeManagerTest, SetColorDataInstant) {
  for (const InstantCase& c : kInstant) {
    SCOPED_TRACE(c.what);
    // Going back to A by plain assignment leaves no trace, so each row starts alike whatever the
    // row before it chose.
    runtime->CurrentColorData = a;
    runtime->SetColorDataInstant(c.other ? b : a, c.force);
    EXPECT_EQ(TraceText(true), c.trace);
    EXPECT_EQ(NameOf(runtime->CurrentColorData), c.current);
  }
  // No scheme counts as a value like any other. B is current after the last row, so the first call
  // is a change and is carried out; the second finds nothing different and is skipped.
  runtime->SetColorDataInstant(nullptr, false);
  EXPECT_EQ(TraceText(true), "Put(-) Changed");
  runtime->SetColorDataInstant(nullptr, false);
  EXPECT_EQ(TraceText(true), "");
  EXPECT_EQ(Problems(), "");
}

TEST_F(ColorRuntimeManagerTest, FromDestroyPutsTheSchemeWithoutRaising) {
  runtime->SetCurrentColorDataToScene(true);
  // The same scheme is put again with the flag off, to show that the flag alone decides whether
  // listeners are told.
  runtime->SetCurrentColorDataToScene(false);
  EXPECT_EQ(TraceText(), "Put(A,destroy) Put(A) Changed");
}

TEST_F(ColorRuntimeManagerTest, SchemeButtonsGoThroughTheRuntime) {
  // A is already the current scheme, yet its button puts it onto the scene again, so the button
  // acts as a forced change.
  a->SetColorsToColorManagerCurrentColorData();
  b->SetColorsToColorManagerCurrentColorData();
  b->CacheColorsFromScene();
  EXPECT_EQ(TraceText(), "Put(A) Changed Put(B) Changed Cache(B)");
  EXPECT_TRUE(engine::TypeRegistry::HasMethod(a, "SetColorsToColorManagerCurrentColorData"));
  // The method is called by its name through the type registry, which must have the same effect as
  // the direct call. The trace was not emptied above, so `Cache(A)` follows the earlier entries.
  ASSERT_TRUE(engine::TypeRegistry::InvokeMethod(a, "CacheColorsFromScene").ok);
  EXPECT_EQ(TraceText(), "Put(A) Changed Put(B) Changed Cache(B) Cache(A)");
}

TEST_F(ColorRuntimeManagerTest, SchemeButtonsWithoutARuntimeDoNothing) {
  // The runtime must be gone before the next line, so it is destroyed at once and not at the end
  // of a step.
  engine::DestroyImmediate(runtime->gameObject());
  a->SetColorsToColorManagerCurrentColorData();
  a->CacheColorsFromScene();
  EXPECT_EQ(TraceText(), "");
  EXPECT_EQ(Problems(), "");
}

TEST_F(ColorRuntimeManagerTest, InstanceIsFoundCachedAndFoundAgainWhenGone) {
  EXPECT_EQ(ColorRuntimeManager::Instance().get(), runtime);
  auto* second = Make("Second")->AddComponent<ColorRuntimeManager>();
  // A second manager does not take over while the first one lives.
  EXPECT_EQ(ColorRuntimeManager::Instance().get(), runtime);
  engine::DestroyImmediate(runtime->gameObject());
  // The cached manager has been destroyed, so a new search must find the one still in the scene
  // rather than return the dead object.
  EXPECT_EQ(ColorRuntimeManager::Instance().get(), second);
  engine::DestroyImmediate(second->gameObject());
  // With no manager left the result is an empty reference, which callers have to test before use.
  EXPECT_FALSE(ColorRuntimeManager::Instance());
}

TEST_F(ColorRuntimeManagerTest, WithoutColourInfoNothingIsPutAndNothingRaised) {
  runtime->SceneColorInfoBaseMono = nullptr;
  runtime->SetColorDataInstant(b, true);
  runtime->CacheColorsToColorDataSO(b);
  EXPECT_EQ(TraceText(), "");
  // The current scheme changes to B even though nothing could be shown and no listener was told.
  // The field alone therefore does not prove that a scheme is on the scene.
  EXPECT_EQ(NameOf(runtime->CurrentColorData), "B");
  EXPECT_EQ(
      log->Texts(LogLevel::Error),
      (std::vector<std::string>{
          "ColorRuntimeManager - SceneColorInfoBaseMono is not set; the scheme is not put onto the scene",
          "ColorRuntimeManager - SceneColorInfoBaseMono is not set; no colours are read from the scene"}));
}

}  // namespace
