// Waves over groups: animators restarted evenly or at random, and the directional wave's delays, poses,
// final return, zero duration, missing targets and stop on unsetup.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "components/animation/DirectionalWaveAnimationController.h"
#include "components/animation/SetAnimatorsInWave.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/device/Format.h"
#include "engine/math/Random.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Vector3;

// Checks two kinds of group wave by stepping time in fixed amounts and comparing readings as text.
// The animator tests read normalized times after SetAnimatorsInWave is enabled; the others build a
// row of tiles with Wave, start it and collect Heights after each step, so that one string holds
// the whole course of the movement. R rounds to three decimals to hide float noise, and adding
// 0.0f turns a rounded −0 into 0, so the text never shows a minus sign for zero.
std::string R(float v) { return engine::FormatNumber(std::round(v * 1000.0f) / 1000.0f + 0.0f); }

class AnimatorWaveTest : public engine::testing::EngineTest {
 protected:
  DirectionalWaveAnimationController* Wave(std::initializer_list<float> xs) {
    wave = Make("Wave")->AddComponent<DirectionalWaveAnimationController>();
    wave->AnimationPreDelay = 0.0f;
    // With a straight line from 0 to 1, a tile's height equals its progress through its own
    // movement, so the expected strings can be read as fractions.
    wave->AnimationCurvePosition = engine::AnimationCurve::Linear(0, 0, 1, 1);
    wave->UseAnimationCurveRotation = false;
    for (float x : xs) {
      engine::GameObject* go = Make("Tile");
      go->transform()->set_position(Vector3(x, 0, 0));
      wave->TargetTransforms.emplace_back(go->transform());
    }
    return wave;
  }
  // Joins the heights in list order, for example 0.25/0/0 for three tiles of which the first has
  // begun to move.
  std::string Heights() const {
    std::string out;
    for (const auto& t : wave->TargetTransforms) out += (out.empty() ? "" : "/") + R(t->position().y);
    return out;
  }
  DirectionalWaveAnimationController* wave = nullptr;
};

TEST_F(AnimatorWaveTest, AnimatorsRestartEvenlyOrAtRandom) {
  auto* controller = engine::AnimatorController::Create("dancer");
  controller->AddLayer("Base Layer").AddState("Dance");
  engine::GameObject* group = Make("Group");
  std::vector<engine::Animator*> animators;
  for (int i = 0; i < 4; ++i) {
    auto* a = Make("Dancer", group->transform())->AddComponent<engine::Animator>();
    a->set_runtimeAnimatorController(controller);
    animators.push_back(a);
  }
  auto* inWave = group->AddComponent<SetAnimatorsInWave>();  // collects the four; random by default
  ASSERT_EQ(inWave->AnimatorList.size(), 4u);

  auto times = [&] {
    std::string out;
    for (engine::Animator* a : animators)
      out += (out.empty() ? "" : " ") + R(a->GetCurrentAnimatorStateInfo(0).normalizedTime);
    return out;
  };
  // The spread is laid out on enabling, so the setting is changed while the component is off and
  // takes effect when it comes back on.
  inWave->set_enabled(false);
  inWave->UseRandomOffsync = false;
  inWave->set_enabled(true);
  // Four animators sit 1/4 apart, counted down so that the last one in the list starts at 0.
  EXPECT_EQ(times(), "0.75 0.5 0.25 0");
  EXPECT_EQ(inWave->NormalizedOffsync, 0.25f);

  inWave->set_enabled(false);
  inWave->UseRandomOffsync = true;
  // One scripted draw serves each animator in list order, which makes the random spread
  // predictable.
  engine::Random::source().Script({0.1f, 0.2f, 0.3f, 0.4f});
  inWave->set_enabled(true);
  EXPECT_EQ(times(), "0.1 0.2 0.3 0.4");

  inWave->set_enabled(false);
  inWave->AnimatorList.emplace_back(
      Make("Bare")->AddComponent<engine::Animator>());  // no controller: skipped
  inWave->AnimatorList.emplace_back();
  inWave->set_enabled(true);
  EXPECT_EQ(Problems(), "");
}

TEST_F(AnimatorWaveTest, AnimatorsActivatedWithTheGroupKeepTheirSpread) {
  auto* controller = engine::AnimatorController::Create("dancer");
  controller->AddLayer("Base Layer").AddState("Dance");
  engine::GameObject* group = Make("Group");
  // The group stays inactive while it is put together, so the first activation below is what wakes
  // the component and its animators.
  group->SetActive(false);
  std::vector<engine::Animator*> animators;
  for (int i = 0; i < 2; ++i) {
    auto* a = Make("Dancer", group->transform())->AddComponent<engine::Animator>();
    a->set_runtimeAnimatorController(controller);
    animators.push_back(a);
  }
  group->AddComponent<SetAnimatorsInWave>()->UseRandomOffsync = false;
  for (int round = 0; round < 2; ++round) {  // first waking, then enabled again
    SCOPED_TRACE(round);
    group->SetActive(true);  // the animators wake (or are enabled) after the group's component and start over
    Step(0.1f);
    // Two animators sit 1/2 apart, at 0.5 and 0, and the 0.1 s step is added to both. Had the
    // animators' own restart wiped out the spread, both would read 0.1.
    EXPECT_EQ(R(animators[0]->GetCurrentAnimatorStateInfo(0).normalizedTime), "0.6");
    EXPECT_EQ(R(animators[1]->GetCurrentAnimatorStateInfo(0).normalizedTime), "0.1");
    group->SetActive(false);
  }
}

TEST_F(AnimatorWaveTest, WaveStartsTargetsByPositionAndPutsThemBack) {
  Wave({0, 1, 2});
  // The step before the start matters because the wave's first frame runs inside StartAnimation,
  // outside any step of the test.
  Step(0.25f);
  wave->StartAnimation();  // the first frame runs at once
  // The tile at x = 2 starts 0.5 s after the first, so at the third reading, 0.75 s in, the
  // heights are 0.75, 0.5 and 0.25.
  std::string road = Heights();
  for (int i = 0; i < 6; ++i) {
    Step(0.25f);
    road += " " + Heights();
  }
  // 0, 0.25 and 0.5 s apart; 1.5 s in all; each stays on its last pose; then all back.
  EXPECT_EQ(road, "0.25/0/0 0.5/0.25/0 0.75/0.5/0.25 1/0.75/0.5 1/1/0.75 1/1/1 0/0/0");
  EXPECT_EQ(wave->runningRoutineCount(), 0u);
  EXPECT_EQ(Problems(), "");
}

TEST_F(AnimatorWaveTest, StartingDuringAWaveRestartsOneWaveFromTheRestPositions) {
  Wave({0, 1, 2});
  Step(0.25f);
  wave->StartAnimation();
  // Two steps plus the frame run by StartAnimation make three frames, or 0.75 s.
  StepFrames(2, 0.25f);
  ASSERT_EQ(Heights(), "0.75/0.5/0.25");
  wave->StartAnimation();  // mid-wave: back to rest, then the first frame of a fresh wave
  EXPECT_EQ(Heights(), "0.25/0/0");
  std::string road;
  for (int i = 0; i < 6; ++i) {
    Step(0.25f);
    road += (road.empty() ? "" : " ") + Heights();
  }
  // These are the readings an undisturbed wave gives after its first frame, so the abandoned wave
  // adds no movement and no early return.
  EXPECT_EQ(road, "0.5/0.25/0 0.75/0.5/0.25 1/0.75/0.5 1/1/0.75 1/1/1 0/0/0");
  EXPECT_EQ(wave->runningRoutineCount(), 0u);
  // A wave started during another's pre-delay has nothing to put back and still runs once.
  wave->AnimationPreDelay = 0.5f;
  wave->StartAnimation();
  Step(0.25f);
  wave->StartAnimation();
  EXPECT_EQ(wave->runningRoutineCount(), 1u);
  // Twelve steps make 3 s, longer than the 0.5 s pre-delay and the 1.5 s wave together.
  StepFrames(12, 0.25f);
  EXPECT_EQ(Heights(), "0/0/0");
  EXPECT_EQ(Problems(), "");
}

TEST_F(AnimatorWaveTest, TargetsBeforeTheFirstStartPartWayThrough) {
  // Delays count from the first entry in the list, not from the lowest x. After the first frame
  // the tiles are 0.25, 0.5, 0.75 and 1.75 s into their movement; the last is already past its end
  // and reads 0 throughout.
  Wave({2, 1, 0, -4});  // relative delays 0, −0.25, −0.5, −1.5
  Step(0.25f);
  wave->StartAnimation();
  std::string road = Heights();
  for (int i = 0; i < 4; ++i) {
    Step(0.25f);
    road += " " + Heights();
  }
  EXPECT_EQ(road, "0.25/0.5/0.75/0 0.5/0.75/1/0 0.75/1/1/0 1/1/1/0 0/0/0/0");
}

TEST_F(AnimatorWaveTest, WaveWaitsItsPreDelayAndStopsOnUnsetup) {
  Wave({0, 1});
  wave->AnimationPreDelay = 0.5f;
  Step(0.25f);
  wave->StartAnimation();
  Step(0.25f);
  EXPECT_EQ(Heights(), "0/0");
  Step(0.25f);  // the delay is over: the first frame of the wave
  EXPECT_EQ(Heights(), "0.25/0");
  Step(0.25f);
  wave->Unsetup(false);
  StepFrames(8, 0.25f);
  // A wave that runs to its end would have put the tiles back to 0/0; the eight further steps show
  // that neither the movement nor the return goes on.
  EXPECT_EQ(Heights(), "0.5/0.25");  // left where they were
}

TEST_F(AnimatorWaveTest, ZeroDurationOrNoTargetsPlayNothing) {
  Wave({0, 1});
  wave->AnimationDuration = 0.0f;
  Step(0.25f);
  wave->StartAnimation();
  // The count is checked before any step, so a zero duration has to be turned down in the call
  // itself.
  EXPECT_EQ(wave->runningRoutineCount(), 0u);
  StepFrames(3, 0.25f);
  EXPECT_EQ(Heights(), "0/0");

  wave->AnimationDuration = 1.0f;
  wave->TargetTransforms.clear();
  wave->TargetTransforms.emplace_back();  // an empty entry only
  wave->StartAnimation();
  StepFrames(3, 0.25f);
  // Both messages are expected in one text, in the order of the two starts, because the log isn't
  // cleared between them.
  EXPECT_EQ(
      Problems(),
      "DirectionalWaveAnimationController on 'Wave' needs an AnimationDuration above 0; no wave is played.\n"
      "DirectionalWaveAnimationController on 'Wave' has no targets.\n");
}

}  // namespace
