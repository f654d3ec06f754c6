// The animator: default states, transitions on triggers, bools and exit times, cross-fades,
// Play, parameters, speed and enabling, layers, and clip events calling methods by name.
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include "engine/reflect/TypeRegistry.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::AnimationClip;
using engine::AnimationEvent;
using engine::Animator;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorControllerParameterType;
using engine::testing::Trace;
using engine::testing::TraceText;

// Drives an Animator through a small hand-built controller and checks its state, timing and log
// after steps of known length. The fixture builds the clips, parameters and transitions; a test
// may extend them, then makes the animator and steps the frame. Clip events land in this receiver,
// whose methods write to the trace that the event test reads back as text.
class EventReceiver : public engine::Behaviour {
 public:
  void Footstep(int foot) { Trace("Footstep" + std::to_string(foot)); }
  void Shout(std::string text) { Trace("Shout:" + text); }
  void Done() { Trace("Done"); }
};

class AnimatorTest : public engine::testing::EngineTest {
 protected:
  AnimatorTest() {
    idle = AnimationClip::Create("idle", 2.0f, true);
    jump = AnimationClip::Create("jump", 1.0f, false);
    controller = AnimatorController::Create("hero");
    controller->AddParameter("Jump", AnimatorControllerParameterType::Trigger);
    controller->AddParameter("Grounded", AnimatorControllerParameterType::Bool);
    controller->AddParameter("Speed", AnimatorControllerParameterType::Float);
    auto& base = controller->AddLayer("Base Layer");
    // The order fixes the indices used here and in the tests: states[0] is Idle, states[1] Jump,
    // states[2] Run. Idle, added first, is the state an animator starts in. Run has no clip, and
    // its time counts as if it were one second long.
    base.AddState("Idle", idle);
    base.AddState("Jump", jump);
    base.AddState("Run");
    base.states[0].AddTransition("Jump").AddCondition(AnimatorConditionMode::If, 0, "Jump").duration = 0;
    // With no condition, Jump ends by itself: exit time 1.0 of a one-second clip cuts back to Idle
    // after one second.
    auto& land = base.states[1].AddTransition("Idle");
    land.hasExitTime = true;
    land.exitTime = 1.0f;
    land.duration = 0;
    base.states[0].AddTransition("Run").AddCondition(AnimatorConditionMode::Greater, 0.5f, "Speed").duration =
        0.5f;
  }
  // Call this after extending the controller: assigning it puts the animator in its default state
  // and already reports bad transitions, before any step.
  Animator* MakeAnimator() {
    auto* go = Make("hero");
    go->AddComponent<EventReceiver>();
    auto* a = go->AddComponent<Animator>();
    a->set_runtimeAnimatorController(controller);
    return a;
  }
  static bool In(const Animator* a, const char* state, int layer = 0) {
    return a->GetCurrentAnimatorStateInfo(layer).IsName(state);
  }
  AnimationClip* idle;
  AnimationClip* jump;
  AnimatorController* controller;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAtTimeZero) {
  Animator* a = MakeAnimator();
  auto info = a->GetCurrentAnimatorStateInfo(0);
  EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Idle"));
  EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Idle"));
  EXPECT_TRUE(info.IsName("Base Layer.Idle"));
  EXPECT_EQ(info.normalizedTime, 0.0f);
  EXPECT_EQ(info.length, 2.0f);
  EXPECT_TRUE(info.loop);
  EXPECT_TRUE(a->HasState(0, Animator::StringToHash("Run")));
  EXPECT_FALSE(a->HasState(0, Animator::StringToHash("Swim")));
  EXPECT_NE(Animator::StringToHash("Idle"), Animator::StringToHash("idle"));
  // Half a second of the two-second clip is 0.25.
  Step(0.5f);
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
}

TEST_F(AnimatorTest, TriggerFiresATransitionOnceAndIsUsedUp) {
  Animator* a = MakeAnimator();
  Step();
  a->SetTrigger("Jump");
  Step();
  EXPECT_TRUE(In(a, "Jump"));
  a->Play("Idle");
  Step();
  EXPECT_TRUE(In(a, "Idle"));  // the trigger went with the first transition
  a->SetTrigger("Jump");
  // Taken back before any step has seen it, so the trigger starts nothing.
  a->ResetTrigger("Jump");
  Step();
  EXPECT_TRUE(In(a, "Idle"));
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheEndOfTheClip) {
  Animator* a = MakeAnimator();
  a->Play("Jump");
  Step(0.5f);
  EXPECT_TRUE(In(a, "Jump"));
  Step(0.4f);
  EXPECT_TRUE(In(a, "Jump"));
  // Jump's time goes 0.5, 0.9, 1.1 and so crosses 1.0 in this step. The 0.1 left over is not
  // carried into Idle, which starts at exactly 0.
  Step(0.2f);
  EXPECT_TRUE(In(a, "Idle"));
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, ExitTimeBelowOneComesBackEveryLoop) {
  auto& base = controller->layers[0];
  auto& stop = base.states[0].AddTransition("Run");
  // The exit point has to be crossed within a step, not merely lie behind. Idle takes two seconds,
  // so the second 1.4 s step runs from 0.7 to 1.4 and crosses neither 0.5 nor 1.5, though Grounded
  // is already true.
  stop.hasExitTime = true;
  stop.exitTime = 0.5f;
  stop.duration = 0;
  stop.AddCondition(AnimatorConditionMode::If, 0, "Grounded");
  Animator* a = MakeAnimator();
  Step(1.4f);  // normalised 0.7: past this loop's exit point
  a->SetBool("Grounded", true);
  Step(1.4f);  // 1.4: not yet at the next one
  EXPECT_TRUE(In(a, "Idle"));
  Step(0.2f);  // 1.5 is crossed
  EXPECT_TRUE(In(a, "Run"));
}

TEST_F(AnimatorTest, BlendedTransitionTakesItsDuration) {
  Animator* a = MakeAnimator();
  a->SetFloat("Speed", 1.0f);
  // The blend begins in this step with Run at time 0. The next steps bring Run to 0.3 and then
  // 0.55 seconds, past the 0.5 second duration, which is why its time ends at 0.55 and not 0.65.
  Step(0.1f);
  EXPECT_TRUE(a->IsInTransition(0));
  EXPECT_TRUE(In(a, "Idle"));
  EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("Run"));
  Step(0.3f);
  EXPECT_TRUE(a->IsInTransition(0));
  Step(0.25f);
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_TRUE(In(a, "Run"));
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.55f, 1e-5f);
}

TEST_F(AnimatorTest, PlayAndCrossFade) {
  Animator* a = MakeAnimator();
  a->Play("Jump", -1, 0.5f);
  EXPECT_TRUE(In(a, "Jump"));
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  a->Play("Swim");
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Animator.GotoState: State could not be found"));
  EXPECT_TRUE(In(a, "Jump"));
  // CrossFade's duration is a share of the current state's length, so 0.5 means half a second
  // here: still blending after 0.3 s, done after 0.6 s.
  a->CrossFade("Idle", 0.5f);  // half of Jump's second
  Step(0.3f);
  EXPECT_TRUE(a->IsInTransition(0));
  Step(0.3f);
  EXPECT_TRUE(In(a, "Idle"));
  // A fade of zero length switches at once, without a step; the last argument is the start time in
  // seconds.
  a->CrossFadeInFixedTime(Animator::StringToHash("Run"), 0.0f, 0, 0.25f);
  EXPECT_TRUE(In(a, "Run"));
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
}

TEST_F(AnimatorTest, SpeedAndEnabledGovernTime) {
  Animator* a = MakeAnimator();
  a->set_speed(2.0f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  a->set_enabled(false);
  Step(0.5f);
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  a->set_enabled(true);  // starts over by default
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  a->set_keepAnimatorStateOnDisable(true);
  // Counts from the reset to 0: half a second at speed 2 is one second of a two-second clip, so
  // 0.5, which now outlives the disable.
  Step(0.5f);
  a->set_enabled(false);
  a->set_enabled(true);
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

TEST_F(AnimatorTest, ParametersWarnOnUnknownNamesAndWrongKinds) {
  Animator* a = MakeAnimator();
  a->SetFloat("Speed", 3.0f);
  EXPECT_EQ(a->GetFloat(Animator::StringToHash("Speed")), 3.0f);
  a->SetBool("Grounded", true);
  EXPECT_TRUE(a->GetBool("Grounded"));
  a->SetFloat("Missing", 1.0f);
  // Speed is a Float, so this warns and leaves its value at 3. Together with the missing name that
  // makes the two warnings counted below.
  a->SetInteger("Speed", 1);
  EXPECT_EQ(log->Count(engine::LogLevel::Warning), 2u);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Parameter 'Missing' does not exist."));
  EXPECT_EQ(a->GetFloat("Speed"), 3.0f);
}

TEST_F(AnimatorTest, LayersKeepTheirOwnStatesAndClampedWeights) {
  auto& upper = controller->AddLayer("Upper");
  upper.defaultWeight = 0.0f;
  upper.AddState("Wave");
  Animator* a = MakeAnimator();
  EXPECT_EQ(a->layerCount(), 2);
  EXPECT_EQ(a->GetLayerIndex("Upper"), 1);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("Upper.Wave"));
  EXPECT_EQ(a->GetLayerWeight(1), 0.0f);
  a->SetLayerWeight(1, 3.0f);
  EXPECT_EQ(a->GetLayerWeight(1), 1.0f);
  a->SetLayerWeight(1, -1.0f);
  EXPECT_EQ(a->GetLayerWeight(1), 0.0f);
  a->Play("Wave");  // found on the layer that has it
  EXPECT_TRUE(In(a, "Idle", 0));
}

TEST_F(AnimatorTest, ClipEventsCallMethodsByNameOncePerPass) {
  // The method's parameter decides which value it gets: Footstep takes the 3, Shout the text, Done
  // nothing. The event at 2.0 lies on the very end of the clip and still fires once per loop.
  idle->AddEvent({0.5f, "Footstep", 3, 0, "", {}});
  idle->AddEvent({2.0f, "Done", 0, 0, "", {}});
  jump->AddEvent({0.0f, "Shout", 0, 0, "hop", {}});
  jump->AddEvent({1.0f, "Done", 0, 0, "", {}});
  Animator* a = MakeAnimator();
  engine::Vector3 start = a->transform()->position();
  // Events fall at 0.5, 2.0, 2.5, 4.0 and 4.5 seconds; the last is reached exactly, as 0.25 has no
  // rounding error in a float.
  StepSeconds(4.5f, 0.25f);  // two loops of Idle and a quarter
  EXPECT_EQ(TraceText(true), "Footstep3 Done Footstep3 Done Footstep3");
  a->Play("Jump");
  // Shout at time 0 fires too. Jump ends after one second, and the two seconds left play one whole
  // loop of Idle. Only new entries are expected, because the read above emptied the trace.
  StepSeconds(3.0f, 0.25f);  // Jump's events, then back to Idle through its exit time
  EXPECT_EQ(TraceText(true), "Shout:hop Done Footstep3 Done");
  EXPECT_EQ(a->transform()->position(), start);
}

TEST_F(AnimatorTest, EventWithoutReceiverIsAnError) {
  idle->AddEvent({0.1f, "Nobody", 0, 0, "", {}});
  MakeAnimator();
  Step(0.2f);
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
}

TEST_F(AnimatorTest, BadTransitionsAreIgnoredWithAnError) {
  controller->layers[0].states[2].AddTransition("Nowhere").AddCondition(AnimatorConditionMode::If, 0,
                                                                        "Grounded");
  // The error comes from setting the controller, before any step. Later the condition holds, yet
  // the animator stays in Run because the target state does not exist.
  Animator* a = MakeAnimator();
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
  a->Play("Run");
  a->SetBool("Grounded", true);
  Step();
  EXPECT_TRUE(In(a, "Run"));
}

}  // namespace

// Events look methods up by these strings, so they must match the names given to AddEvent.
ENGINE_REGISTER_TYPE(EventReceiver) {
  type.Base<engine::Behaviour>();
  type.Method("Footstep", &EventReceiver::Footstep);
  type.Method("Shout", &EventReceiver::Shout);
  type.Method("Done", &EventReceiver::Done);
}
