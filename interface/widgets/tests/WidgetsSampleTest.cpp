// The widgets sample scene: every widget placed by data does its work under a tap and the
// display key, with nothing logged.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "interface/widgets/CanvasEnablingAnimationController.h"
#include "interface/widgets/CanvasEnablingAnimationView.h"
#include "interface/widgets/FPSCounter.h"
#include "interface/widgets/InputTrackerView.h"

namespace {

// The scene is built from data alone: the test looks objects up by name, then drives them with a
// simulated tap and key press.
class WidgetsSampleTest : public engine::testing::EngineTest {
 protected:
  // Gives null both for a missing object and for an object without the component, so the one
  // ASSERT_TRUE on all pointers covers both cases before any is dereferenced.
  template <class T>
  static T* Find(const char* objectName) {
    engine::GameObject* go = engine::GameObject::Find(objectName);
    return go ? go->GetComponent<T>() : nullptr;
  }
};

TEST_F(WidgetsSampleTest, EveryWidgetWorksFromData) {
  engine::SceneManager::SetBuildList({{"Widgets", {}, "scenes/samples/Widgets.json"}});
  engine::SceneManager::LoadSceneImmediate(0);
  // One frame runs before the lookups, so the first group of expectations describes the state
  // after exactly one step.
  Step();
  auto* book = Find<CanvasEnablingAnimationView>("LoadingFlipBook");
  auto* tracker = Find<InputTrackerView>("InputTracker");
  auto* finger = Find<engine::Animator>("Finger");
  auto* counter = Find<FPSCounter>("FPS");
  auto* fpsCanvas = Find<engine::Canvas>("FPS");
  auto* wave = Find<engine::RichText>("WaveText");
  auto* sized = Find<engine::RichText>("SizedText");
  auto* fade = Find<engine::CanvasGroup>("FadePanel");
  auto* worldCanvas = Find<engine::Canvas>("WorldCanvas");
  auto* label = engine::GameObject::Find("WorldLabel");
  auto* target = engine::GameObject::Find("WorldTarget");
  auto* camera = Find<engine::Camera>("Main Camera");
  ASSERT_TRUE(book && tracker && finger && counter && fpsCanvas && wave && sized && fade && worldCanvas &&
              label && target && camera);

  EXPECT_EQ(book->CurrentIndex, 0);
  EXPECT_TRUE(book->DataList[0].Canvas->enabled());
  EXPECT_FLOAT_EQ(finger->GetFloat("Speed"), 1.5f);
  EXPECT_EQ(worldCanvas->worldCamera(), camera);
  // The bracket is the smoothstep 3t² - 2t³ at t = 0.25: 0.1875 - 0.03125 = 0.15625, which gives
  // 50 + 25 * 0.15625 = 53.90625.
  EXPECT_NEAR(sized->fontSize(), 50.0f + 25.0f * (3 * 0.0625f - 2 * 0.015625f), 1e-3f);

  input().Press({540, 960});
  // The press is held through all ten frames, so the expectations below see the pressed state.
  StepFrames(10);
  EXPECT_EQ(book->CurrentIndex, 1);  // 0.1 s on the first page
  EXPECT_TRUE(tracker->PressedImage->enabled());
  EXPECT_TRUE(finger->GetCurrentAnimatorStateInfo(0).IsName("Press"));
  EXPECT_EQ(tracker->Transform->position(), (engine::Vector3{540, 960, 0}));
  EXPECT_GT(fade->alpha(), 0.0f);
  EXPECT_EQ(label->transform()->position(), camera->WorldToScreenPoint(target->transform()->position()));
  const auto width = [](const engine::GlyphQuad& g) { return g.topRight.x - g.topLeft.x; };
  // The width is kept as a plain number before the mesh is rebuilt; reading both widths after the
  // rebuild would compare the glyph with itself.
  const float waved = width(wave->glyphs()[0]);
  wave->ForceMeshUpdate();
  EXPECT_NE(waved, width(wave->glyphs()[0])) << "the first glyph waves";

  input().Release();
  // Release and key press are queued before the same step, so a single frame has to handle both.
  input().KeyDown(engine::KeyCode::F12);
  Step();
  EXPECT_TRUE(finger->GetCurrentAnimatorStateInfo(0).IsName("Release"));
  EXPECT_FALSE(counter->enabled());
  EXPECT_FALSE(fpsCanvas->enabled());
  // The further frames give a late error time to appear before the log is compared with the empty
  // text.
  StepFrames(100);
  EXPECT_EQ(Problems(), "");
}

}  // namespace
