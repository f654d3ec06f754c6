// The character animation wrapper: named states in the first layer that has them, the "Speed" parameter,
// triggers, and missing animators, states and parameters reported once each.
#include "components/animation/SimpleAnimationController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::AnimatorControllerParameterType;

// The fixture gives one object an animator with two layers and the wrapper under test, and the
// tests call the wrapper and read the animator back. `Idle`, `Move` and `Victory` exist in the
// base layer and `Shoot` in the upper one, so a call shows which layer it reached. `States`
// condenses both layers into one string for comparison. Further objects are built inside the tests
// for an animator that has not woken, for no animator and for one without parameters.
class SimpleAnimationControllerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    controller = AnimatorController::Create("character");
    auto& base = controller->AddLayer("Base Layer");
    // The first state added is the one the layer starts in. Its transition needs the "Jump"
    // trigger and has zero duration, so a single step completes it with no blend to wait for.
    base.AddState("Idle")
        .AddTransition("Move")
        .AddCondition(engine::AnimatorConditionMode::If, 0, "Jump")
        .duration = 0.0f;
    base.AddState("Move");
    base.AddState("Victory");
    // With one state in this layer, the upper half of the string is always "Shoot".
    controller->AddLayer("Upper").AddState("Shoot");
    controller->AddParameter("Speed", AnimatorControllerParameterType::Float);
    controller->AddParameter("Jump", AnimatorControllerParameterType::Trigger);
    engine::GameObject* go = Make("Hero");
    animator = go->AddComponent<Animator>();
    animator->set_runtimeAnimatorController(controller);
    // Added after the animator, so the wrapper can find it on its own object; the first test
    // checks that link.
    ac = go->AddComponent<SimpleAnimationController>();
  }
  // Current state of each layer, "Base/Upper".
  std::string States() const {
    std::string out;
    for (int layer = 0; layer < 2; ++layer) {
      const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(layer);
      const char* names[] = {"Idle", "Move", "Victory", "Shoot"};
      // Stays "?" when none of the known names match, so an unexpected state fails the comparison
      // visibly.
      std::string name = "?";
      for (const char* n : names)
        if (info.IsName(n)) name = n;
      out += (layer ? "/" : "") + name;
    }
    return out;
  }

  AnimatorController* controller = nullptr;
  Animator* animator = nullptr;
  SimpleAnimationController* ac = nullptr;
};

TEST_F(SimpleAnimationControllerTest, PlaysNamedStatesAtOnce) {
  EXPECT_EQ(ac->Animator.get(), animator);
  struct Case {
    const char* name;
    void (*call)(SimpleAnimationController*);
    const char* states;
  };
  // The cases run in order on the same animator. The last one expects "Move" in the base layer
  // because the case before it left it there and `Shoot` must not disturb it.
  const Case cases[] = {
      {"Move", [](SimpleAnimationController* c) { c->Move(); }, "Move/Shoot"},
      {"Idle", [](SimpleAnimationController* c) { c->Idle(); }, "Idle/Shoot"},
      {"Victory", [](SimpleAnimationController* c) { c->Victory(); }, "Victory/Shoot"},
      {"any state by name", [](SimpleAnimationController* c) { c->ChangeState("Move"); }, "Move/Shoot"},
      {"a state of the second layer", [](SimpleAnimationController* c) { c->Shoot(); }, "Move/Shoot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.call(ac);
    // Checked before the step: the change has to show at once, not on the next animator update.
    EXPECT_EQ(States(), c.states);
    Step();
  }
  ac->Move();  // already playing: starts over
  // The steps in between advanced the clock, so 0 here means that playing the current state again
  // rewinds it.
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  ac->SetSpeed(2.5f);
  EXPECT_EQ(animator->GetFloat("Speed"), 2.5f);
  EXPECT_EQ(Problems(), "");
}

TEST_F(SimpleAnimationControllerTest, DrivesAnAnimatorThatHasNotWokenYet) {
  engine::GameObject* go = Make("Sleeper");
  // An inactive object keeps both components from waking, so the calls below reach an animator
  // that has not been through its normal start.
  go->SetActive(false);
  auto* sleeping = go->AddComponent<Animator>();
  sleeping->set_runtimeAnimatorController(controller);
  auto* wrapper = go->AddComponent<SimpleAnimationController>();
  wrapper->Move();
  wrapper->SetSpeed(3.0f);
  // Read while the object is still inactive, so neither the state nor the parameter waited for
  // activation.
  EXPECT_TRUE(sleeping->GetCurrentAnimatorStateInfo(0).IsName("Move"));
  EXPECT_EQ(sleeping->GetFloat("Speed"), 3.0f);
  EXPECT_EQ(Problems(), "");
}

TEST_F(SimpleAnimationControllerTest, TriggersSetAndClearByName) {
  ac->Idle();
  ac->SetTrigger("Jump");
  // Clearing the trigger before the step withdraws it, so the transition out of `Idle` finds its
  // condition unmet.
  ac->ResetTrigger("Jump");
  Step();
  EXPECT_EQ(States(), "Idle/Shoot");
  ac->SetTrigger("Jump");
  // The same trigger left in place is taken by the next step, which shows that the earlier result
  // came from the reset.
  Step();
  EXPECT_EQ(States(), "Move/Shoot");
  EXPECT_EQ(Problems(), "");
}

TEST_F(SimpleAnimationControllerTest, MissingStatesAndParametersAreReportedOnceEach) {
  // Three rounds of the same mistakes must yield one report for each distinct name, three lines in
  // total rather than nine.
  for (int frame = 0; frame < 3; ++frame) {
    ac->Move();
    ac->Die();                // no such state
    ac->Damage();             // nor this one
    // The name exists but with another type, so the lookup has to match both name and type.
    ac->SetTrigger("Speed");  // a float, not a trigger
    Step();
  }
  EXPECT_EQ(States(), "Move/Shoot");  // the missing states changed nothing
  // The log keeps growing, so this text is also the prefix that is cut off before the second half
  // is compared.
  const std::string problems = Problems();
  EXPECT_EQ(problems,
            "SimpleAnimationController on 'Hero': the animator has no state \"Die\".\n"
            "SimpleAnimationController on 'Hero': the animator has no state \"Damage\".\n"
            "SimpleAnimationController on 'Hero': the animator has no trigger \"Speed\".\n");

  engine::GameObject* other = Make("Extra");
  auto* bare = other->AddComponent<SimpleAnimationController>();  // no animator on its object
  EXPECT_FALSE(bare->Animator);
  // Two different calls fail for the same reason, a missing animator, and share a single report.
  for (int i = 0; i < 3; ++i) {
    bare->Idle();
    bare->SetSpeed(1.0f);
  }
  engine::GameObject* noParams = Make("Plain");
  auto* plainAnimator = noParams->AddComponent<Animator>();
  auto* plainController = AnimatorController::Create("plain");
  // This controller has a state but no parameters, which separates a missing parameter from a
  // missing animator.
  plainController->AddLayer("Base Layer").AddState("Idle");
  plainAnimator->set_runtimeAnimatorController(plainController);
  auto* plain = noParams->AddComponent<SimpleAnimationController>();
  for (int i = 0; i < 3; ++i) plain->SetSpeed(1.0f);
  const std::string more = Problems().substr(problems.size());
  EXPECT_EQ(more,
            "SimpleAnimationController on 'Extra': no animator is set.\n"
            "SimpleAnimationController on 'Plain': the animator has no float parameter \"Speed\".\n");
}

}  // namespace
