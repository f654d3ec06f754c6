// The blend-shape weight tween: its frames, a zero duration, calls that run side by side, and a bad
// index, a missing renderer or one destroyed during the tween.
#include "components/tweens/TweenSkinnedMeshRendererBlendShapeEffect.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "components/tweens/tests/TweenEffectTestSupport.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace {

using engine::SkinnedMeshRenderer;
using engine::Vector3;

// These tests start the blend component directly, without a composite, and read the weight back
// from the renderer. The fixture aims the component at the second of two shapes; each test sets
// the weight range, curve or duration before calling StartBlend, then steps frames. The count of
// running routines shows whether a blend is still active, finished or never began.
class TweenSkinnedMeshRendererBlendShapeEffectTest : public TweenEffectTest {
 protected:
  /// A renderer whose mesh has two blend shapes, and the blend component aimed at shape 1.
  TweenSkinnedMeshRendererBlendShapeEffectTest() {
    engine::Mesh* mesh = engine::Mesh::Create("Face");
    mesh->set_vertices({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0)});
    // Each blend shape frame carries one offset per vertex, so the three offsets must match the
    // three vertices set above.
    mesh->AddBlendShapeFrame("Smile", 100, {Vector3(0, 1, 0), Vector3(), Vector3()});
    mesh->AddBlendShapeFrame("Blink", 100, {Vector3(), Vector3(0, 0, 1), Vector3()});
    renderer = Make("Face")->AddComponent<SkinnedMeshRenderer>();
    renderer->set_sharedMesh(mesh);
    blend = Make("Blend")->AddComponent<TweenSkinnedMeshRendererBlendShapeEffect>();
    blend->_skinnedMeshRenderer = engine::Ref<SkinnedMeshRenderer>(renderer);
    blend->_blendShapeIndex = 1;
  }

  // The start function is empty, so StartBlend has to be called first; the first sample then shows
  // the weight before another frame passes.
  std::string Weights(int frames) {
    return Frames([] {}, [this] { return Num(renderer->GetBlendShapeWeight(1)); }, frames);
  }

  SkinnedMeshRenderer* renderer = nullptr;
  TweenSkinnedMeshRendererBlendShapeEffect* blend = nullptr;
};

TEST_F(TweenSkinnedMeshRendererBlendShapeEffectTest, StartBlendEasesTheWeightFromStartToEnd) {
  EXPECT_EQ(blend->_startEndValue, engine::Vector2(0, 100));  // the engine's full weight range by default
  blend->_startEndValue = {20, 100};
  blend->StartBlend();
  // The default easing gives 0.15625 after a quarter of the time, so the weight is 20 + 80 *
  // 0.15625 = 32.50. The fifth frame lies past the end and shows that the weight stays at 100.
  EXPECT_EQ(Weights(5), "20.00 | 32.50 | 60.00 | 87.50 | 100.00 | 100.00");
  EXPECT_EQ(renderer->GetBlendShapeWeight(0), 0.0f);
  EXPECT_EQ(blend->runningRoutineCount(), 0u);
  EXPECT_EQ(Problems(), "");
}

TEST_F(TweenSkinnedMeshRendererBlendShapeEffectTest, AZeroOrBrokenDurationSetsTheEndWeightAtOnce) {
  // NaN compares false with every number, so a test for zero or less would not catch it by itself.
  for (float duration : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(duration);
    // The reset keeps the 60 left by the previous duration from passing for the result of this
    // one.
    renderer->SetBlendShapeWeight(1, 0);
    blend->_duration = duration;
    blend->_startEndValue = {10, 60};
    blend->StartBlend();
    EXPECT_EQ(Num(renderer->GetBlendShapeWeight(1)), "60.00");
    EXPECT_EQ(blend->runningRoutineCount(), 0u);
  }
}

TEST_F(TweenSkinnedMeshRendererBlendShapeEffectTest, ASecondCallRunsBesideTheFirst) {
  blend->_curve = Linear();
  blend->_startEndValue = {0, 80};
  blend->StartBlend();
  // Two frames bring the first tween to 40 before the second starts again from 0.
  StepFrames(2, kFrame);
  blend->StartBlend();
  EXPECT_EQ(blend->runningRoutineCount(), 2u);
  // The later tween writes last in every frame and so shows, also in the frame where the first one ends.
  EXPECT_EQ(Weights(5), "0.00 | 20.00 | 40.00 | 60.00 | 80.00 | 80.00");
  EXPECT_EQ(blend->runningRoutineCount(), 0u);
}

TEST_F(TweenSkinnedMeshRendererBlendShapeEffectTest, BadSetupsAreReportedAndBlendNothing) {
  struct Case {
    const char* name;
    int index;
    bool renderer;
    const char* warning;
  };
  // With two shapes the valid indices are 0 and 1, so the cases try one step past either side. The
  // last case keeps a valid index so that only the missing renderer is reported.
  const Case cases[] = {
      {"index past the shapes", 2, true,
       "TweenSkinnedMeshRendererBlendShapeEffect - _blendShapeIndex 2 is outside the 2 blend shapes of the "
       "mesh "
       "on \"Blend\"; nothing blends\n"},
      {"negative index", -1, true,
       "TweenSkinnedMeshRendererBlendShapeEffect - _blendShapeIndex -1 is outside the 2 blend shapes of the "
       "mesh "
       "on \"Blend\"; nothing blends\n"},
      {"no renderer", 1, false,
       "TweenSkinnedMeshRendererBlendShapeEffect - _skinnedMeshRenderer is not set on \"Blend\"; nothing "
       "blends\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log->Clear();
    blend->_blendShapeIndex = c.index;
    blend->_skinnedMeshRenderer =
        c.renderer ? engine::Ref<SkinnedMeshRenderer>(renderer) : engine::Ref<SkinnedMeshRenderer>();
    blend->StartBlend();
    // Five frames outlast the four-frame tween, so a warning given per frame would show up.
    StepFrames(5, kFrame);
    EXPECT_EQ(blend->runningRoutineCount(), 0u);
    EXPECT_EQ(Problems(), c.warning);  // one warning, not one error per frame
  }
}

TEST_F(TweenSkinnedMeshRendererBlendShapeEffectTest, ARendererDestroyedDuringTheTweenEndsItQuietly) {
  blend->StartBlend();
  Step(kFrame);
  // The blend component sits on another object, so its routine outlives the renderer and has to
  // notice the loss itself, with three frames still to go.
  engine::Destroy(renderer->gameObject());
  StepFrames(5, kFrame);
  EXPECT_EQ(blend->runningRoutineCount(), 0u);
  EXPECT_EQ(Problems(), "");
}

}  // namespace
