// The volume fades: AudioSourceScaleVolumeEffect's start and end choices, the curve, restarts and
// zero durations, and AudioSourceScaleVolumeStoppableController turning round midway.
#include "components/audio/AudioSourceScaleVolumeEffect.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "components/audio/AudioSourceScaleVolumeBySettings.h"
#include "components/audio/AudioSourceScaleVolumeStoppableController.h"
#include "components/audio/tests/AudioTestSupport.h"

namespace {

using audio_testing::Num;

// Drives volume fades in fixed frames of 0.25 s and compares the target's factor, printed as text,
// with hand-worked traces. One AudioSourceScaleVolumeBySettings on the object "Hum" is the shared
// target, and the tests attach fades to it from separate objects. MakeEffect gives a fade a
// straight-line curve, so a default fade takes four frames and moves by a quarter of the distance
// in each. Run reads the factor and steps the runtime, so a fade has to be started before Run is
// called. The later tests cover restarts, a missing or destroyed target, and the stoppable
// controller reversing midway.
class AudioSourceScaleVolumeEffectTest : public audio_testing::AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    target = Source("Hum")->gameObject()->AddComponent<AudioSourceScaleVolumeBySettings>();
    Step(0.25f);  // frames of 0.25 s from here on
  }
  // The target's factor after each of `frames` frames of 0.25 s, space-separated, after `now`.
  std::string Run(int frames) {
    // The factor is read once before any frame passes, so the text holds frames + 1 values and the
    // first one shows what Execute set by itself.
    std::string out = Num(target->LocalVolumeScale());
    for (int i = 0; i < frames; ++i) {
      Step(0.25f);
      out += " " + Num(target->LocalVolumeScale());
    }
    return out;
  }
  AudioSourceScaleVolumeEffect* MakeEffect() {
    auto* effect = Make("Fade")->AddComponent<AudioSourceScaleVolumeEffect>();
    effect->_audioSourceScale = engine::Ref<AudioSourceScaleVolumeBySettings>(target);
    // A straight line from (0, 0) to (1, 1) makes the factor start + (end - start) * t, which
    // keeps the expected traces easy to work out.
    effect->_scaleVolumeCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    return effect;
  }
  AudioSourceScaleVolumeBySettings* target = nullptr;
};

struct FadeCase {
  const char* name;
  float current;  // the target's factor when the fade starts
  bool useCurrentAsStart;
  float start;
  bool useCurrentAsEnd;
  float end;
  const char* trace;
};

// In the second row the factor moves 0.6 - 0.2 = 0.4 in four frames, 0.1 each. The value on the
// side taken from the current factor (0.3 in the first row, 0.5 in the third) is a decoy that must
// not show in the trace. The fifth frame checks that the end value holds.
const FadeCase kFadeCases[] = {
    {"from the current factor to the end", 1.0f, true, 0.3f, false, 0.0f, "1 0.75 0.5 0.25 0 0"},
    {"from the start value", 1.0f, false, 0.2f, false, 0.6f, "0.2 0.3 0.4 0.5 0.6 0.6"},
    {"back to the current factor", 0.8f, false, 0.0f, true, 0.5f, "0 0.2 0.4 0.6 0.8 0.8"},
};

TEST_F(AudioSourceScaleVolumeEffectTest, FadesFromStartToEndOverTheDurationInScaledTime) {
  for (const FadeCase& c : kFadeCases) {
    SCOPED_TRACE(c.name);
    target->SetLocalVolumeScale(c.current);
    AudioSourceScaleVolumeEffect* effect = MakeEffect();
    effect->_useCurrentAsStart = c.useCurrentAsStart;
    effect->_startVolumeScale = c.start;
    effect->_useCurrentAsEnd = c.useCurrentAsEnd;
    effect->_endVolumeScale = c.end;
    effect->Execute();
    EXPECT_EQ(Run(5), c.trace);
    // The rows share one target, so a used effect is switched off before the next row attaches its
    // own.
    effect->set_enabled(false);
  }
}

TEST_F(AudioSourceScaleVolumeEffectTest, TheDefaultCurveEasesInAndOut) {
  target->SetLocalVolumeScale(0.0f);
  // Built by hand because MakeEffect would replace the default curve with a straight line.
  auto* effect = Make("Fade")->AddComponent<AudioSourceScaleVolumeEffect>();
  effect->_audioSourceScale = engine::Ref<AudioSourceScaleVolumeBySettings>(target);
  effect->_useCurrentAsStart = false;
  effect->_endVolumeScale = 1.0f;
  effect->Execute();
  const float expected[] = {0.0f, 0.15625f, 0.5f, 0.84375f, 1.0f};  // 3t² − 2t³ at t = 0, 0.25, ... 1
  for (float e : expected) {
    // Checked before stepping, so the first expected value is the one Execute sets.
    EXPECT_NEAR(target->LocalVolumeScale(), e, 1e-4f);
    Step(0.25f);
  }
}

struct DurationCase {
  const char* name;
  float duration;
};

// NaN has its own row because it compares false with any number, so a plain "duration <= 0" test
// would not catch it.
const DurationCase kDurationCases[] = {
    {"zero", 0.0f},
    {"negative", -2.0f},
    {"not a number", std::numeric_limits<float>::quiet_NaN()},
};

TEST_F(AudioSourceScaleVolumeEffectTest, ANonPositiveDurationSetsTheEndAtOnce) {
  for (const DurationCase& c : kDurationCases) {
    SCOPED_TRACE(c.name);
    target->SetLocalVolumeScale(1.0f);
    AudioSourceScaleVolumeEffect* effect = MakeEffect();
    effect->_endVolumeScale = 0.4f;
    effect->_volumeScaleDuration = c.duration;
    effect->Execute();
    // The first value shows that Execute sets the end without waiting for a frame, the second that
    // nothing moves it afterwards.
    EXPECT_EQ(Run(1), "0.4 0.4");
    auto* stoppable = Make("Stoppable")->AddComponent<AudioSourceScaleVolumeStoppableController>();
    stoppable->_audioSourceScale = engine::Ref<AudioSourceScaleVolumeBySettings>(target);
    stoppable->_volumeScaleDuration = c.duration;
    stoppable->ScaleUp();
    EXPECT_EQ(Run(1), "1 1");
  }
}

TEST_F(AudioSourceScaleVolumeEffectTest, ExecuteReplacesARunningFadeAndEnablingCanStartOne) {
  target->SetLocalVolumeScale(1.0f);
  AudioSourceScaleVolumeEffect* effect = MakeEffect();
  effect->Execute();
  EXPECT_EQ(Run(2), "1 0.75 0.5");
  effect->Execute();  // starts over from the current 0.5
  // The restart gets the full duration again: 0.5 over four frames is 0.125 a frame. A first fade
  // still running would disturb these values.
  EXPECT_EQ(Run(4), "0.5 0.375 0.25 0.125 0");
  EXPECT_EQ(effect->runningRoutineCount(), 0u);

  engine::GameObject* go = Make("OnEnable");
  // Kept inactive while the fields are set, because adding the component to an active object would
  // enable it before _executeOnEnable is true.
  go->SetActive(false);
  auto* onEnable = go->AddComponent<AudioSourceScaleVolumeEffect>();
  onEnable->_executeOnEnable = true;
  onEnable->_audioSourceScale = engine::Ref<AudioSourceScaleVolumeBySettings>(target);
  onEnable->_useCurrentAsStart = false;
  onEnable->_endVolumeScale = 1.0f;
  EXPECT_EQ(onEnable->runningRoutineCount(), 0u);
  go->SetActive(true);
  EXPECT_EQ(onEnable->runningRoutineCount(), 1u);
}

TEST_F(AudioSourceScaleVolumeEffectTest, AFadeWithoutTargetWarnsAndAGoneTargetEndsIt) {
  AudioSourceScaleVolumeEffect* effect = MakeEffect();
  effect->_audioSourceScale = engine::Ref<AudioSourceScaleVolumeBySettings>();
  effect->Execute();
  auto* stoppable = Make("Stoppable")->AddComponent<AudioSourceScaleVolumeStoppableController>();
  stoppable->ScaleDown();
  EXPECT_EQ(Problems(),
            "AudioSourceScaleVolumeEffect - _audioSourceScale is not set; nothing fades\n"
            "AudioSourceScaleVolumeStoppableController - _audioSourceScale is not set; nothing fades\n");
  log->Clear();

  effect->_audioSourceScale = engine::Ref<AudioSourceScaleVolumeBySettings>(target);
  effect->Execute();
  // The fade has just begun. Three frames are 0.75 s of its 1 s, so a routine count of 0 means the
  // lost target ended it, not the end of the duration. The target pointer must not be used after
  // this.
  engine::DestroyImmediate(target->gameObject());
  StepFrames(3, 0.25f);
  EXPECT_EQ(effect->runningRoutineCount(), 0u);
  EXPECT_EQ(Problems(), "");
}

TEST_F(AudioSourceScaleVolumeEffectTest, TheStoppableFadeTurnsRoundFromWhereTheFactorStands) {
  target->SetLocalVolumeScale(0.2f);
  auto* stoppable = Make("Stoppable")->AddComponent<AudioSourceScaleVolumeStoppableController>();
  stoppable->_audioSourceScale = engine::Ref<AudioSourceScaleVolumeBySettings>(target);
  stoppable->_scaleVolumeCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  stoppable->ScaleUp();
  // Up from 0.2 to 1 is 0.8 in four frames, 0.2 each.
  EXPECT_EQ(Run(2), "0.2 0.4 0.6");
  stoppable->ScaleDown();
  EXPECT_EQ(Num(stoppable->_start), "0.6");
  // Turning round takes the full duration for the shorter way: 0.6 / 4 = 0.15 a frame.
  EXPECT_EQ(Run(4), "0.6 0.45 0.3 0.15 0");
  EXPECT_EQ(stoppable->runningRoutineCount(), 0u);

  // Start and end are read at every step, and Execute replays them.
  stoppable->_start = 0.0f;
  stoppable->_end = 1.0f;
  stoppable->Execute();
  EXPECT_EQ(Run(2), "0 0.25 0.5");
  // Halfway through, start and end are now both 0, so the next step gives 0 + (0 - 0) * 0.75 = 0
  // and the factor drops at once.
  stoppable->_end = 0.0f;
  EXPECT_EQ(Run(2), "0.5 0 0");
}

}  // namespace
