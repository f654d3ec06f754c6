// After-images: the snapshot interval on a steady mover, the movement test as a speed at any frame
// rate, fading, time scale 0 on scaled and unscaled clocks, the frozen pose, bad templates, and
// every ghost and material copy gone with the controller.
#include <gtest/gtest.h>

#include "components/animation/SkinnedMeshRendererAfterImageController.h"
#include "components/animation/SkinnedMeshRendererAfterImageInstanceController.h"
#include "engine/anim/AnimatorController.h"
#include "engine/log/LogCapture.h"
#include "engine/object/Destroy.h"
#include "engine/render/RenderStats.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Drives a moving hero through simulated frames and checks the ghosts its after-image controller
// leaves behind. SetUp wires a ghost template, a shared material and the hero's animator into the
// controller; Run then moves the hero, steps the engine and counts new ghosts, while tests that
// need one exact ghost switch the automatic snapshots off and call Cache themselves. The ghost
// list returned by Ghosts() is the state the checks share: its last entry is taken as the newest
// snapshot.
class AfterImageTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    controller = engine::AnimatorController::Create("rig");
    auto& base = controller->AddLayer("Base Layer");
    base.AddState("Idle");
    base.AddState("Run");
    material = engine::Material::Create(nullptr, "Ghost");
    // An alpha below 1 tells a fade that starts at the material's alpha from one that starts at 1:
    // halfway through, the first gives 0.4 and the second 0.5.
    material->set_color({0.2f, 0.4f, 0.6f, 0.8f});
    ghostTemplate = engine::CreateTemplate("Ghost");
    auto* smr = ghostTemplate->AddComponent<engine::SkinnedMeshRenderer>();
    auto* anim = ghostTemplate->AddComponent<engine::Animator>();
    anim->set_runtimeAnimatorController(controller);
    auto* inst = ghostTemplate->AddComponent<SkinnedMeshRendererAfterImageInstanceController>();
    inst->_skinnedMeshRenderer = engine::Ref<engine::SkinnedMeshRenderer>(smr);
    inst->_animator = engine::Ref<engine::Animator>(anim);
    hero = Make("Hero");
    heroAnimator = hero->AddComponent<engine::Animator>();
    heroAnimator->set_runtimeAnimatorController(controller);
    ai = hero->AddComponent<SkinnedMeshRendererAfterImageController>();
    ai->_canCache = true;
    ai->_afterImageMaterial = engine::Ref<engine::Material>(material);
    ai->_cacheAnimator = engine::Ref<engine::Animator>(heroAnimator);
    ai->_cacheTransform = engine::Ref<engine::Transform>(hero->transform());
    ai->_prefab = engine::Ref<GameObject>(ghostTemplate);
  }

  /// Runs `seconds` at `fps`, moving the hero along x at `speed`; returns the snapshots taken.
  int Run(float seconds, float fps, float speed) {
    int snapshots = 0;
    const float dt = 1.0f / fps;
    // Adding 0.5 rounds to the nearest frame count, so a product that lands just below a whole
    // number, such as 65.99 for 1.1 s at 60, doesn't lose a frame.
    const int frames = static_cast<int>(seconds * fps + 0.5f);
    for (int i = 0; i < frames; ++i) {
      Vector3 p = hero->transform()->position();
      p.x += speed * dt;
      // The hero moves before the step so that the controller sees the new position in that same
      // frame.
      hero->transform()->set_position(p);
      // A snapshot is recognised by a change of the last list entry, not by the list's size,
      // because an old ghost may expire in the frame that adds a new one. Two snapshots within one
      // frame would count once.
      const auto* newest = ai->Ghosts().empty() ? nullptr : ai->Ghosts().back().InstanceController.get();
      Step(dt);
      const auto* now = ai->Ghosts().empty() ? nullptr : ai->Ghosts().back().InstanceController.get();
      if (now && now != newest) ++snapshots;
      // The peak is kept across calls of Run within a test, since it is never set back.
      maxAlive = std::max(maxAlive, ai->Ghosts().size());
    }
    return snapshots;
  }

  engine::AnimatorController* controller = nullptr;
  engine::Material* material = nullptr;
  GameObject* ghostTemplate = nullptr;
  GameObject* hero = nullptr;
  engine::Animator* heroAnimator = nullptr;
  SkinnedMeshRendererAfterImageController* ai = nullptr;
  std::size_t maxAlive = 0;
};

TEST_F(AfterImageTest, SteadyMoverLeavesAGhostEveryQuarterSecond) {
  // 1.1 s holds four whole quarter seconds and leaves 0.1 s spare, so the count doesn't hang on
  // the rounding of the last frame.
  EXPECT_EQ(Run(1.1f, 60, 3), 4);
  EXPECT_LE(maxAlive, 3u);         // a half-second life at a quarter-second interval
  Run(0.3f, 60, 0);                // the test in flight still measures the last stretch of the run
  EXPECT_EQ(Run(1.0f, 60, 0), 0);  // standing still: none; the last ones fade away
  EXPECT_TRUE(ai->Ghosts().empty());
}

TEST_F(AfterImageTest, MoverAfterAStopGetsGhostsAtAnyFrameRate) {
  for (float fps : {20.0f, 60.0f}) {
    SCOPED_TRACE(fps);
    // The stop comes first in each round, so the run that follows starts from failed movement
    // tests and from no leftover ghosts of the previous frame rate.
    Run(1.1f, fps, 0);                // a stop: every test fails
    // The hero covers 0.15 units per frame at 20 frames per second and 0.05 at 60; comparing
    // either step directly with 0.4 would yield no ghosts.
    EXPECT_EQ(Run(1.0f, fps, 3), 4);  // 3 units per second is over 0.4 per second at 20 and at 60
  }
}

TEST_F(AfterImageTest, SlowMoverBelowTheSpeedThresholdGetsNone) {
  // The two speeds lie on either side of 0.4 units per second. The faster one gets a ghost per
  // quarter second, 2.0 / 0.25 = 8.
  EXPECT_EQ(Run(2.0f, 60, 0.3f), 0);
  EXPECT_EQ(Run(2.0f, 60, 0.5f), 8);
}

TEST_F(AfterImageTest, GhostsFadeFromTheMaterialAlpha) {
  // With automatic snapshots off, the ghost made by the call below stays the sole entry, so index
  // 0 is sure to be it.
  ai->_autoCache = false;
  ai->Cache();
  ASSERT_EQ(ai->Ghosts().size(), 1u);
  auto* ghost = ai->Ghosts()[0].InstanceController.get();
  ASSERT_NE(ghost->material(), nullptr);
  EXPECT_NE(ghost->material(), material);  // its own copy
  EXPECT_EQ(ghost->_skinnedMeshRenderer->sharedMaterial(), ghost->material());
  EXPECT_EQ(ghost->transform()->position(), hero->transform()->position());
  StepFrames(15);  // 0.25 s of the 0.5 s fade
  // The age is read from the ghost instead of being assumed to be 0.25 s, so the expected alpha
  // holds whichever frame the clock started in. At 0.25 s it would be (1 − 0.5) × 0.8 = 0.4.
  const float age = ai->Ghosts()[0].CurrentDuration;
  EXPECT_NEAR(ghost->material()->color().a, (1 - age / 0.5f) * 0.8f, 1e-4f);
  EXPECT_NEAR(ghost->material()->color().r, 0.2f, 1e-6f);
  EXPECT_NEAR(material->color().a, 0.8f, 1e-6f);  // the shared material is untouched
  // 15 + 20 frames come to about 0.58 s, past the half-second fade.
  StepFrames(20);
  EXPECT_TRUE(ai->Ghosts().empty());
}

TEST_F(AfterImageTest, TimeScaleZeroOnScaledAndUnscaledClocks) {
  struct Case {
    bool unscaled;
    bool expectGhosts;
  };
  for (const Case& c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.unscaled);
    ai->_useUnscaledTime = c.unscaled;
    // This snapshot is taken while time still runs, so the list has a last entry to read the age
    // from, and the scaled case has a ghost whose age must stay put.
    ai->Cache();
    engine::Time::set_timeScale(0);
    const float age = ai->Ghosts().back().CurrentDuration;
    EXPECT_EQ(Run(1.0f, 60, 3) > 0, c.expectGhosts);
    if (!c.unscaled) {
      EXPECT_EQ(ai->Ghosts().back().CurrentDuration, age);  // frozen with game time
    }
    engine::Time::set_timeScale(1);
    // Standing still for a second with time running again outlasts the half-second life, so the
    // next case doesn't inherit ghosts.
    Run(1.0f, 60, 0);
  }
}

TEST_F(AfterImageTest, GhostHoldsTheSnapshotPose) {
  // Starting part way into a state other than the first one added makes a ghost that merely begins
  // its own animation fail the comparison.
  heroAnimator->Play("Run", 0, 0.4f);
  Step();
  const engine::AnimatorStateInfo source = heroAnimator->GetCurrentAnimatorStateInfo(0);
  ai->_autoCache = false;
  ai->Cache();
  auto* ghost = ai->Ghosts()[0].InstanceController.get();
  StepFrames(5);
  const engine::AnimatorStateInfo held = ghost->_animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_EQ(held.fullPathHash, source.fullPathHash);
  EXPECT_NEAR(held.normalizedTime, source.normalizedTime, 1e-4f);
  // Speed 0 is what keeps the five frames above from moving the copied pose on.
  EXPECT_EQ(ghost->_animator->speed(), 0);
}

TEST_F(AfterImageTest, BadTemplatesAreOneErrorAndNoSnapshot) {
  // The count is taken before the failing calls, so a material copy made and then left behind by a
  // rejected template would show.
  const int materials = engine::RenderStats::Current().materials;
  GameObject* bare = engine::CreateTemplate("Bare");
  struct Case {
    const char* name;
    GameObject* tpl;
  };
  for (const Case& c : {Case{"no template", nullptr}, Case{"no instance controller", bare}}) {
    SCOPED_TRACE(c.name);
    // Clearing per case lets the count below stand for this template's error alone.
    log->Clear();
    ai->_prefab = engine::Ref<GameObject>(c.tpl);
    ai->Cache();
    EXPECT_TRUE(ai->Ghosts().empty());
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
  }
  // A frame passes before the counts so that objects queued for destruction are gone by then.
  Step();
  EXPECT_EQ(engine::RenderStats::Current().materials, materials);
  EXPECT_EQ(engine::FindObjectOfType<SkinnedMeshRendererAfterImageInstanceController>(), nullptr);
  log->Clear();
}

TEST_F(AfterImageTest, ControllerTakesItsGhostsAndMaterialCopiesAlong) {
  const int materials = engine::RenderStats::Current().materials;
  Run(0.6f, 60, 3);
  ASSERT_FALSE(ai->Ghosts().empty());
  // This proves that copies exist at this point; without it the equal counts at the end could hold
  // because none were ever made.
  EXPECT_GT(engine::RenderStats::Current().materials, materials);
  // The component is destroyed and not the hero, so the ghosts have to be cleared by the
  // controller's own teardown.
  engine::Destroy(ai);
  Step();
  EXPECT_EQ(engine::FindObjectOfType<SkinnedMeshRendererAfterImageInstanceController>(), nullptr);
  EXPECT_EQ(engine::RenderStats::Current().materials, materials);
}

}  // namespace
