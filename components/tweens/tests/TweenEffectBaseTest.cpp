// The completion scheme every value tween effect shares, run on each of them inside a composite: the
// three completion rules, zero and broken durations, a paused clock, the clamped factor, restarts, and
// targets or effects that go away during a run.
#include "components/tweens/TweenEffectBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "components/tweens/LightColorTweenEffect.h"
#include "components/tweens/TweenCanvasGroupAlphaEffect.h"
#include "components/tweens/TweenImageFillEffect.h"
#include "components/tweens/TweenPositionRotationScaleEffect.h"
#include "components/tweens/TweenSliderFillEffect.h"
#include "components/tweens/tests/TweenEffectTestSupport.h"
#include "engine/object/Destroy.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Light.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace {

using ExecutionType = TweenEffectBase::ExecutionType;
using engine::GameObject;
using engine::Vector3;

/// One member of the family, set up to tween its value from 0 to 1.
struct Rig {
  // Belongs to its scene object, as does whatever `value` reads; both are gone after Clear(), so a
  // rig lasts for one round only.
  TweenEffectBase* effect = nullptr;
  /// The object holding what the effect writes.
  GameObject* target = nullptr;
  /// The written value, 0 at the start and 1 at the end.
  std::function<float()> value;
};

// Builds one effect of a chosen kind as a step in a composite, runs it, and compares value and
// trace as one text. Most tests repeat this for several kinds, so a shared rule that breaks in a
// single derived effect is reported under that effect's name.
class TweenEffectBaseTest : public TweenEffectTest {
 protected:
  // A new kind also needs a name in KindName(), a branch in Build() and an entry in kKinds, plus
  // its own cast where a test sets start and end values or clears the target.
  enum class Kind { Alpha, Fill, Slider, Light, Transform };

  // Returns the class name, which marks the failing round in messages. The final return is reached
  // only by a value outside the enum.
  static const char* KindName(Kind k) {
    switch (k) {
      case Kind::Alpha:
        return "TweenCanvasGroupAlphaEffect";
      case Kind::Fill:
        return "TweenImageFillEffect";
      case Kind::Slider:
        return "TweenSliderFillEffect";
      case Kind::Light:
        return "LightColorTweenEffect";
      case Kind::Transform:
        return "TweenPositionRotationScaleEffect";
    }
    return "?";
  }

  /// The member of kind `k` as step "T" of `seq`, its target at the start value.
  Rig Build(Kind k, CompositeEffect*& seq) {
    // Stays empty if no branch matches; the tests use rig.effect without checking it, so each kind
    // must fill it.
    Rig rig;
    switch (k) {
      case Kind::Alpha: {
        auto* e = InSequence<TweenCanvasGroupAlphaEffect>(seq);
        auto* group = Make("Group")->AddComponent<engine::CanvasGroup>();
        // Written by hand because the test without a target expects to read 0.00 here although the
        // effect writes nothing.
        group->set_alpha(0.0f);
        e->_canvasGroup = engine::Ref<engine::CanvasGroup>(group);
        rig = {e, group->gameObject(), [group] { return group->alpha(); }};
        break;
      }
      case Kind::Fill: {
        auto* e = InSequence<TweenImageFillEffect>(seq);
        auto* image = engine::RectTransform::Ensure(Make("Bar"))->gameObject()->AddComponent<engine::Image>();
        image->set_fillAmount(0.0f);
        e->_image = engine::Ref<engine::Image>(image);
        rig = {e, image->gameObject(), [image] { return image->fillAmount(); }};
        break;
      }
      case Kind::Slider: {
        auto* e = InSequence<TweenSliderFillEffect>(seq);
        auto* slider =
            engine::RectTransform::Ensure(Make("Meter"))->gameObject()->AddComponent<engine::Slider>();
        // No start value is set: a new slider already reads 0, which the test without a target
        // relies on.
        e->_slider = engine::Ref<engine::Slider>(slider);
        rig = {e, slider->gameObject(), [slider] { return slider->value(); }};
        break;
      }
      case Kind::Light: {
        auto* e = InSequence<LightColorTweenEffect>(seq);
        auto* light = Make("Sun")->AddComponent<engine::Light>();
        light->set_color(engine::Color::black());
        // Four frames, the length the expected texts of the shared tests are built on.
        e->_duration = 0.5f;
        // With this and _useGradient off, the effect uses the light referenced below and blends
        // the two plain colours. From black to white the red channel equals the blend factor, so
        // it can be read like the other kinds' values.
        e->_useLightID = false;
        e->_light = engine::Ref<engine::Light>(light);
        e->_useGradient = false;
        e->_startColor = engine::Color::black();
        e->_endColor = engine::Color::white();
        rig = {e, light->gameObject(), [light] { return light->color().r; }};
        break;
      }
      case Kind::Transform: {
        auto* e = InSequence<TweenPositionRotationScaleEffect>(seq);
        GameObject* box = Make("Box");
        // The end lies 1 unit along x from the start object, so the box's x position runs from 0
        // to 1 like the other values.
        Make("End")->transform()->set_position(Vector3(1, 0, 0));
        e->_targetTransform = engine::Ref<engine::Transform>(box->transform());
        e->_startTransform = engine::Ref<engine::Transform>(Make("Start")->transform());
        // Found by name, so an "End" left over from an earlier round could be picked instead;
        // Clear() between rounds prevents that.
        e->_endTransform = engine::Ref<engine::Transform>(engine::GameObject::Find("End")->transform());
        rig = {e, box, [box] { return box->transform()->position().x; }};
        break;
      }
    }
    return rig;
  }

  static constexpr Kind kKinds[] = {Kind::Alpha, Kind::Fill, Kind::Slider, Kind::Light, Kind::Transform};

  /// Destroys everything made so far and lets the frame end.
  void Clear() {
    // Handing over the roots is enough, as their children go with them.
    for (GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
      engine::Destroy(root);
    Step(kFrame);
    Took();
    log->Clear();
  }
};

// In the expected texts "|" separates frames, "T.done" marks the completion of the tested step and
// "After>" the start of the next one. Their place shows when the sequence moved on, the number
// beside them how far the tween was by then.
TEST_F(TweenEffectBaseTest, TheCompletionRuleDecidesWhenTheSequenceGoesOn) {
  // NaN fails every ordered comparison, so a plain check for "zero or less" would let it through;
  // its row expects the same result as a zero duration.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    ExecutionType rule;
    float duration;
    // Matters only under UseCustomExecuteDelay. The other rows set it too, to show it is ignored:
    // the first one completes in frame 4, not after 0.25 s in frame 2.
    float delay;
    // Frames after Execute, so `samples` holds one entry more than this.
    int frames;
    const char* samples;  // value and trace at Execute, then after each frame
  };
  // The default curve eases as t × t × (3 − 2t): a quarter of the way gives 0.156, shown as 0.16,
  // and three quarters 0.84. A delay of 0.75 s ends in frame 6, two frames after the tween. A zero
  // duration completes inside Execute, but a zero delay still waits for the next frame.
  const Case cases[] = {
      {"ends with the tween", ExecutionType::UseDurationToExecute, 0.5f, 0.25f, 5,
       "0.00 | 0.16 | 0.50 | 0.84 | 1.00 T.done After> | 1.00"},
      {"at once, the tween plays on", ExecutionType::ExecuteImmediately, 0.5f, 0.25f, 5,
       "0.00 T.done After> | 0.16 | 0.50 | 0.84 | 1.00 | 1.00"},
      {"delay shorter than the tween", ExecutionType::UseCustomExecuteDelay, 0.5f, 0.25f, 5,
       "0.00 | 0.16 | 0.50 T.done After> | 0.84 | 1.00 | 1.00"},
      {"delay longer than the tween", ExecutionType::UseCustomExecuteDelay, 0.5f, 0.75f, 7,
       "0.00 | 0.16 | 0.50 | 0.84 | 1.00 | 1.00 | 1.00 T.done After> | 1.00"},
      {"zero duration ends inside Execute", ExecutionType::UseDurationToExecute, 0.0f, 0.25f, 2,
       "1.00 T.done After> | 1.00 | 1.00"},
      {"zero duration, at once", ExecutionType::ExecuteImmediately, 0.0f, 0.25f, 2,
       "1.00 T.done After> | 1.00 | 1.00"},
      {"zero duration, delay", ExecutionType::UseCustomExecuteDelay, 0.0f, 0.25f, 3,
       "1.00 | 1.00 | 1.00 T.done After> | 1.00"},
      {"negative duration", ExecutionType::UseDurationToExecute, -1.0f, 0.25f, 1,
       "1.00 T.done After> | 1.00"},
      {"duration not a number", ExecutionType::UseDurationToExecute, nan, 0.25f, 1,
       "1.00 T.done After> | 1.00"},
      {"zero delay: the next frame", ExecutionType::UseCustomExecuteDelay, 0.5f, 0.0f, 1,
       "0.00 | 0.16 T.done After>"},
  };
  for (Kind kind : kKinds) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(KindName(kind)) + ": " + c.name);
      CompositeEffect* seq = nullptr;
      Rig rig = Build(kind, seq);
      // Set after Build(), which gives the light effect a duration of its own.
      rig.effect->_executionType = c.rule;
      rig.effect->_duration = c.duration;
      rig.effect->_customExecuteDelay = c.delay;
      EXPECT_EQ(Frames([seq] { seq->Execute(); }, [&rig] { return Num(rig.value()); }, c.frames), c.samples);
      // Negative and NaN durations are handled without a message.
      EXPECT_EQ(Problems(), "");
      Clear();
    }
  }
}

TEST_F(TweenEffectBaseTest, APausedClockHoldsTheTweenAndTheDelay) {
  for (Kind kind : kKinds) {
    SCOPED_TRACE(KindName(kind));
    CompositeEffect* seq = nullptr;
    Rig rig = Build(kind, seq);
    rig.effect->_executionType = ExecutionType::UseCustomExecuteDelay;
    rig.effect->_customExecuteDelay = 0.25f;
    auto read = [&rig] { return Num(rig.value()); };
    EXPECT_EQ(Frames([seq] { seq->Execute(); }, read, 1), "0.00 | 0.16");
    // A frame writes the time gathered before it: the first paused frame still shows 0.25 s, then nothing
    // moves and the delay waits too.
    engine::Time::set_timeScale(0.0f);
    EXPECT_EQ(Frames([] {}, read, 3), "0.16 | 0.50 | 0.50 | 0.50");
    engine::Time::set_timeScale(1.0f);
    // The delay comes due in the first frame after the clock runs again. The value still reads
    // 0.50 there, since that frame writes the time gathered before it, and moves on one frame
    // later.
    EXPECT_EQ(Frames([] {}, read, 3), "0.50 | 0.50 T.done After> | 0.84 | 1.00");
    Clear();
  }
}

TEST_F(TweenEffectBaseTest, AnOvershootingCurveStillWritesWithinTheRange) {
  // Up to 1.5 at the middle and back to 1: the factor is clamped, so a fade from 1 to 0 bottoms out at 0
  // where the unclamped value would read −0.50 and −0.25.
  const engine::AnimationCurvePtr overshoot = engine::AnimationCurve::Create(
      {engine::Keyframe(0, 0, 0, 0), engine::Keyframe(0.5f, 1.5f, 0, 0), engine::Keyframe(1, 1, 0, 0)});
  // Only these three kinds have a _startEndValue that can be turned round.
  for (Kind kind : {Kind::Alpha, Kind::Fill, Kind::Slider}) {
    SCOPED_TRACE(KindName(kind));
    CompositeEffect* seq = nullptr;
    Rig rig = Build(kind, seq);
    rig.effect->_curve = overshoot;
    // The field belongs to the derived classes, so the base pointer is cast to each; a cast that
    // does not match gives null and is skipped.
    if (auto* e = dynamic_cast<TweenCanvasGroupAlphaEffect*>(rig.effect)) e->_startEndValue = {1, 0};
    if (auto* e = dynamic_cast<TweenImageFillEffect*>(rig.effect)) e->_startEndValue = {1, 0};
    if (auto* e = dynamic_cast<TweenSliderFillEffect*>(rig.effect)) e->_startEndValue = {1, 0};
    // The value was 0 before, so the leading 1.00 shows that Execute writes the start value at
    // once. Frame 1 has factor 0.75 and reads 0.25; the factors 1.5 and 1.25 of the next two
    // frames are held at 1.
    EXPECT_EQ(Frames([seq] { seq->Execute(); }, [&rig] { return Num(rig.value()); }, 4),
              "1.00 | 0.25 | 0.00 | 0.00 | 0.00 T.done After>");
    Clear();
  }
}

TEST_F(TweenEffectBaseTest, ExecutingARunningTweenAgainRunsBothAndCompletesTwice) {
  for (Kind kind : kKinds) {
    SCOPED_TRACE(KindName(kind));
    CompositeEffect* seq = nullptr;
    Rig rig = Build(kind, seq);
    rig.effect->_curve = Linear();
    // Executed directly rather than through the sequence; its completion still starts the step
    // after it.
    TweenEffectBase* e = rig.effect;
    auto read = [&rig] { return Num(rig.value()); };
    // Stops half way through the first run, so the two runs end two frames apart and their
    // completions can be told apart.
    EXPECT_EQ(Frames([e] { e->Execute(); }, read, 2), "0.00 | 0.25 | 0.50");
    // The second run starts at 0 and, resumed after the first every frame, is the one that shows; the first
    // still ends and completes on its own time, and so does the second.
    EXPECT_EQ(Frames([e] { e->Execute(); }, read, 5),
              "0.00 | 0.25 | 0.50 T.done After> | 0.75 | 1.00 T.done After> | 1.00");
    EXPECT_EQ(e->runningRoutineCount(), 0u);
    Clear();
  }
}

TEST_F(TweenEffectBaseTest, ATargetDestroyedDuringTheRunStopsTheWritesButNotTheCompletion) {
  for (Kind kind : kKinds) {
    SCOPED_TRACE(KindName(kind));
    CompositeEffect* seq = nullptr;
    Rig rig = Build(kind, seq);
    seq->Execute();
    Step(kFrame);
    engine::Destroy(rig.target);
    // A fixed text is sampled because rig.value() would read the destroyed component. One frame
    // has passed already, so completing in the third frame here keeps the tween's normal length of
    // four.
    EXPECT_EQ(Frames([] {}, [] { return std::string("-"); }, 3), "- | - | - | - T.done After>");
    EXPECT_EQ(Problems(), "");
    Clear();
  }
}

TEST_F(TweenEffectBaseTest, AMissingTargetIsReportedAndTheSequenceStillGoesOn) {
  struct Case {
    Kind kind;
    const char* warning;
  };
  // Each text names the effect class, the empty field and the object "T", followed by the same
  // closing words. Neighbouring literals are joined into one line.
  const Case cases[] = {
      {Kind::Alpha,
       "TweenCanvasGroupAlphaEffect - _canvasGroup is not set on \"T\"; the tween keeps its time and "
       "completes "
       "but changes nothing there\n"},
      {Kind::Fill,
       "TweenImageFillEffect - _image is not set on \"T\"; the tween keeps its time and completes but "
       "changes "
       "nothing there\n"},
      {Kind::Slider,
       "TweenSliderFillEffect - _slider is not set on \"T\"; the tween keeps its time and completes but "
       "changes "
       "nothing there\n"},
      {Kind::Light,
       "LightColorTweenEffect - _light is not set on \"T\"; the tween keeps its time and completes but "
       "changes "
       "nothing there\n"},
      {Kind::Transform,
       "TweenPositionRotationScaleEffect - _targetTransform is not set on \"T\"; the tween keeps its time "
       "and "
       "completes but changes nothing there\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(KindName(c.kind));
    CompositeEffect* seq = nullptr;
    Rig rig = Build(c.kind, seq);
    // Only the effect's reference is cleared. The component itself lives on, so rig.value() can
    // still prove that nothing was written to it.
    if (auto* e = dynamic_cast<TweenCanvasGroupAlphaEffect*>(rig.effect)) e->_canvasGroup = {};
    if (auto* e = dynamic_cast<TweenImageFillEffect*>(rig.effect)) e->_image = {};
    if (auto* e = dynamic_cast<TweenSliderFillEffect*>(rig.effect)) e->_slider = {};
    if (auto* e = dynamic_cast<LightColorTweenEffect*>(rig.effect)) e->_light = {};
    if (auto* e = dynamic_cast<TweenPositionRotationScaleEffect*>(rig.effect)) e->_targetTransform = {};
    EXPECT_EQ(Frames([seq] { seq->Execute(); }, [&rig] { return Num(rig.value()); }, 4),
              "0.00 | 0.00 | 0.00 | 0.00 | 0.00 T.done After>");
    // An exact match, so the warning must come once per run and not once per frame.
    EXPECT_EQ(Problems(), c.warning);
    Clear();
  }
}

TEST_F(TweenEffectBaseTest, AnUnknownRuleFromDataCompletesWithTheTween) {
  CompositeEffect* seq = nullptr;
  Rig rig = Build(Kind::Alpha, seq);
  // Stands for a number in a data file that matches no enumerator. The rule is handled in the
  // shared base, whose name opens the warning, so one kind is enough.
  rig.effect->_executionType = static_cast<ExecutionType>(7);
  EXPECT_EQ(Frames([seq] { seq->Execute(); }, [&rig] { return Num(rig.value()); }, 4),
            "0.00 | 0.16 | 0.50 | 0.84 | 1.00 T.done After>");
  EXPECT_EQ(
      Problems(),
      "TweenEffectBase - unknown _executionType 7 on \"T\"; the effect completes when its tween ends\n");
}

TEST_F(TweenEffectBaseTest, AnEffectDeactivatedDuringTheRunNeverEndsNorCompletes) {
  CompositeEffect* seq = nullptr;
  Rig rig = Build(Kind::Alpha, seq);
  rig.effect->_curve = Linear();
  seq->Execute();
  Step(kFrame);
  rig.effect->gameObject()->SetActive(false);
  // Three frames were left in the run; six are sampled, and neither a new value nor "T.done" may
  // appear, so the sequence stays at this step.
  EXPECT_EQ(Frames([] {}, [&rig] { return Num(rig.value()); }, 6),
            "0.25 | 0.25 | 0.25 | 0.25 | 0.25 | 0.25 | 0.25");
  // The routine is dropped, not paused.
  EXPECT_EQ(rig.effect->runningRoutineCount(), 0u);
}

TEST_F(TweenEffectBaseTest, CopiesKeepTheDesignerSettings) {
  for (Kind kind : kKinds) {
    SCOPED_TRACE(KindName(kind));
    CompositeEffect* seq = nullptr;
    Rig rig = Build(kind, seq);
    // These values differ from the 0.5 s duration, completion rule and curve the other tests start
    // from, so a copy that fell back to defaults would be noticed.
    rig.effect->_duration = 2.5f;
    rig.effect->_executionType = ExecutionType::UseCustomExecuteDelay;
    rig.effect->_customExecuteDelay = 0.75f;
    rig.effect->_curve = Linear();
    auto* copy = engine::Instantiate(rig.effect);
    EXPECT_EQ(copy->_duration, 2.5f);
    EXPECT_EQ(copy->_executionType, ExecutionType::UseCustomExecuteDelay);
    EXPECT_EQ(copy->_customExecuteDelay, 0.75f);
    // Fatal, because the curve is dereferenced below.
    ASSERT_TRUE(copy->_curve);
    EXPECT_NE(copy->_curve, rig.effect->_curve);  // a copy of its own
    // The straight curve gives 0.25 here where the default ease would give about 0.156, so this
    // proves the curve's content was copied too.
    EXPECT_FLOAT_EQ(copy->_curve->Evaluate(0.25f), 0.25f);
    Clear();
  }
}

}  // namespace
