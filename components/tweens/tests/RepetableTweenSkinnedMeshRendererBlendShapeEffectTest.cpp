// Saw-tooth blend-shape loop: wrap each period, random phase, reset on disable, bad period.
#include "components/tweens/RepetableTweenSkinnedMeshRendererBlendShapeEffect.h"

#include <gtest/gtest.h>

#include "components/tweens/tests/TimedTweenTestSupport.h"
#include "engine/math/Random.h"
#include "engine/render/Mesh.h"

namespace {

// Plays a looping blend-shape weight on a minimal mesh and compares the weights read frame by
// frame. MakeLoop() returns the component on an inactive object, so a test can still change its
// fields; activating the object then starts the loop, and Weights() samples it.
class BlendShapeLoopTest : public TimedTweenTest {
 protected:
  // A disabled loop on a one-shape mesh, over 0.25 s from 0 to 100 on a straight curve.
  RepetableTweenSkinnedMeshRendererBlendShapeEffect* MakeLoop() {
    engine::GameObject* go = Make("Blob");
    // Inactive before the component is added: the loop starts on enable and must not do so with
    // fields half set.
    go->SetActive(false);
    engine::Mesh* mesh = engine::Mesh::Create("blob");
    mesh->set_vertices({{0, 0, 0}});
    mesh->AddBlendShapeFrame("puff", 100, {{0, 1, 0}});
    auto* renderer = go->AddComponent<engine::SkinnedMeshRenderer>();
    renderer->set_sharedMesh(mesh);
    auto* loop = go->AddComponent<RepetableTweenSkinnedMeshRendererBlendShapeEffect>();
    loop->_skinnedMeshRenderer = renderer;
    loop->_duration = 0.25f;
    loop->_curve = Linear();
    // With a random phase the samples would differ from run to run, so tests begin at time 0
    // unless they ask for it.
    loop->_randomTimeStart = false;
    return loop;
  }
  std::string Weights(RepetableTweenSkinnedMeshRendererBlendShapeEffect* loop, int frames) {
    return Samples([&] { return Num(loop->_skinnedMeshRenderer->GetBlendShapeWeight(0)); }, frames);
  }
};

TEST_F(BlendShapeLoopTest, EnableStartsASawToothLoopAndDisableResetsTheWeight) {
  RepetableTweenSkinnedMeshRendererBlendShapeEffect* loop = MakeLoop();
  loop->gameObject()->SetActive(true);
  // A period is 4 frames, so the weight climbs by 25 a frame. Frame 4 falls on the period's end
  // and wraps to 0, which is why 100 never shows.
  EXPECT_EQ(Weights(loop, 6), "0 25 50 75 0 25 50");
  loop->set_enabled(false);
  EXPECT_EQ(loop->_skinnedMeshRenderer->GetBlendShapeWeight(0), 0.0f);
  EXPECT_EQ(Problems(), "");
}

TEST_F(BlendShapeLoopTest, RandomTimeStartBeginsAtARandomPointOfThePeriod) {
  RepetableTweenSkinnedMeshRendererBlendShapeEffect* loop = MakeLoop();
  loop->set_RandomTimeStart(true);
  // A draw of 0.5 puts the start at 0.125 s of the 0.25 s period, weight 50; two frames later the
  // time wraps to 0.
  engine::Random::source().Script(0.5f);
  loop->gameObject()->SetActive(true);
  EXPECT_EQ(Weights(loop, 2), "50 75 0");
}

TEST_F(BlendShapeLoopTest, StartTweenRestartsInsteadOfAddingASecondLoop) {
  RepetableTweenSkinnedMeshRendererBlendShapeEffect* loop = MakeLoop();
  loop->gameObject()->SetActive(true);
  StepFrames(2);
  loop->StartTween();
  // A second routine would write the same weight with another phase, so the old one has to be
  // gone.
  EXPECT_EQ(loop->runningRoutineCount(), 1u);
  EXPECT_EQ(Weights(loop, 1), "0 25");
}

TEST_F(BlendShapeLoopTest, ANonPositivePeriodHoldsTheStartWeightInsteadOfHanging) {
  RepetableTweenSkinnedMeshRendererBlendShapeEffect* loop = MakeLoop();
  loop->_duration = 0.0f;
  loop->gameObject()->SetActive(true);
  // A period of 0 cannot be wrapped into: the start weight is written, the problem is logged and
  // no routine stays behind.
  EXPECT_EQ(Weights(loop, 2), "0 0 0");
  EXPECT_EQ(loop->runningRoutineCount(), 0u);
  EXPECT_EQ(
      Problems(),
      "RepetableTweenSkinnedMeshRendererBlendShapeEffect - _duration must be positive; the weight holds its "
      "start value\n");
}

}  // namespace
