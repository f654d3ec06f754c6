// The animation-state wait: completion when the registered character's layer is in the state, the wait
// for leaving and coming back, the delay after the state, and characters, registries and layers that are
// missing.
#include "components/effects/WaitAnimatorStateEffect.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/effects/tests/SequenceTestSupport.h"
#include "core/registries/IDRegistries.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/object/Destroy.h"

namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::GameObject;
using engine::LogLevel;

// Fixture with one character, "hero", whose single animator layer has the states Idle, Run and
// Jump. Tests drive the animator by hand and step frames to see when the wait notices.
class WaitAnimatorStateEffectTest : public SequenceTest {
 protected:
  void SetUp() override {
    controller = AnimatorController::Create("hero");
    auto& base = controller->AddLayer("Base Layer");
    base.AddState("Idle");
    base.AddState("Run");
    base.AddState("Jump");
    Make("Registry")->AddComponent<AnimatorIDMainController>();
    GameObject* hero = Make("Hero");
    // Inactive while it is assembled, so the tag already has its ID and animator when it is
    // enabled. The registry is made before that, ready to receive the character.
    hero->SetActive(false);
    animator = hero->AddComponent<Animator>();
    animator->set_runtimeAnimatorController(controller);
    auto* tag = hero->AddComponent<AnimatorID>();
    tag->_id = "hero";
    tag->_animator = engine::Ref<Animator>(animator);
    hero->SetActive(true);
  }
  // Builds the wait without executing it, which leaves tests room to change fields such as the
  // character or layer first.
  WaitAnimatorStateEffect* Wait(const std::string& state, bool otherAndBack = false, float delay = 0.0f) {
    auto* wait = Make("W")->AddComponent<WaitAnimatorStateEffect>();
    wait->_characterID = "hero";
    wait->_stateName = state;
    wait->_waitForOtherStateAndBack = otherAndBack;
    wait->_delayAfterStateBeforeExecute = delay;
    TraceDone(wait);
    return wait;
  }

  AnimatorController* controller = nullptr;
  Animator* animator = nullptr;
};

TEST_F(WaitAnimatorStateEffectTest, CompletesOnceTheLayerIsInTheState) {
  struct Case {
    const char* name;
    const char* state;
    bool otherAndBack;
    // Frame by frame (0.1 s each): the state played before the frame ("" for none) and whether the
    // effect has completed by its end.
    std::vector<std::pair<const char*, bool>> frames;
  };
  // In the leave-and-come-back case the hero begins in Idle, the awaited state. Frame 1 does not
  // count, frames 2 and 3 are spent in Run, and the return to Idle in frame 4 completes the wait.
  // When the hero starts outside the awaited state, the first arrival is enough.
  const Case cases[] = {
      {"already in the state: after the first frame", "Idle", false, {{"", true}}},
      {"enters later", "Run", false, {{"", false}, {"", false}, {"Run", true}}},
      {"in the state: leave and come back",
       "Idle",
       true,
       {{"", false}, {"Run", false}, {"", false}, {"Idle", true}}},
      {"not in the state: no need to leave first", "Run", true, {{"", false}, {"Run", true}}},
      {"a state seen only between two checks is missed", "Run", false, {{"", false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case may have left the animator in Run, and every case assumes a start in Idle.
    animator->Play("Idle", 0);
    WaitAnimatorStateEffect* wait = Wait(c.state, c.otherAndBack);
    wait->Execute();
    EXPECT_EQ(wait->_stateHash, Animator::StringToHash(c.state));
    int frame = 0;
    for (const auto& [play, done] : c.frames) {
      SCOPED_TRACE(frame++);
      // An empty name leaves the animator as it is, so the frame only gives the effect another
      // check.
      if (*play) animator->Play(play, 0);
      Step(0.1f);
      EXPECT_EQ(Took(), done ? "W.done" : "");
    }
    // The last case is recognised by the start of its name. If that text is changed, this
    // condition must change with it, or the extra steps are silently skipped.
    if (std::string(c.name).rfind("a state seen", 0) == 0) {
      animator->Play("Run", 0);
      animator->Play("Idle", 0);  // back before the next check
      // Run was entered and left with no frame in between, so no check saw it, and further frames
      // must not complete the wait.
      StepFrames(3, 0.1f);
      EXPECT_EQ(Took(), "");
    }
    EXPECT_EQ(Problems(), "");
    Destroy(wait->gameObject());
    Step();
  }
}

TEST_F(WaitAnimatorStateEffectTest, ADelayAfterTheStateDefersCompletion) {
  WaitAnimatorStateEffect* wait = Wait("Run", false, 0.5f);
  wait->Execute();
  Step(0.1f);
  animator->Play("Run", 0);
  Step(0.1f);                 // seen here
  animator->Play("Idle", 0);  // leaving again does not matter
  // Counted from the frame that saw Run, four frames of 0.1 s make 0.4 s, short of the 0.5 s
  // delay. The fifth reaches it and completes the wait.
  StepFrames(4, 0.1f);
  EXPECT_EQ(Took(), "");
  Step(0.1f);
  EXPECT_EQ(Took(), "W.done");
}

TEST_F(WaitAnimatorStateEffectTest, MissingCharactersRegistriesAndLayersStopOrHoldTheWait) {
  struct Case {
    const char* name;
    std::function<void(WaitAnimatorStateEffect*)> arrange;
    const char* errors;
  };
  // The registry goes last: its case removes it.
  const Case cases[] = {
      {"unregistered character", [](WaitAnimatorStateEffect* w) { w->_characterID = "ghost"; },
       "CharacterID \"ghost\" not found!\n"},
      {"no such layer", [](WaitAnimatorStateEffect* w) { w->_layerIndex = 3; },
       "WaitAnimatorStateEffect - character \"hero\" has no animator layer 3 to watch from \"W\"\n"},
      {"no registry",
       [](WaitAnimatorStateEffect*) { engine::DestroyImmediate(AnimatorIDMainController::Instance().get()); },
       "WaitAnimatorStateEffect - no AnimatorIDMainController in the scene; \"W\" cannot wait for character "
       "\"hero\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log->Clear();
    WaitAnimatorStateEffect* wait = Wait("Idle");
    // The change is applied between building and executing, so `Execute` is the first to meet the
    // missing part. Layer 3 does not exist because the controller has just one layer.
    c.arrange(wait);
    wait->Execute();
    // Ten frames give a repeated check the chance to log again or to complete by mistake; neither
    // may happen.
    StepFrames(10, 0.1f);
    EXPECT_EQ(Took(), "");
    EXPECT_EQ(Problems(), c.errors);  // once, not every frame
    Destroy(wait->gameObject());
    Step();
  }
}

}  // namespace
