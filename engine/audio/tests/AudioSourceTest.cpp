// Audio sources and the mixer: play time against pitch, loops, one-shots overlapping and
// following the source's volume, the volume law, time scale, and what the headless backend records.
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::AudioClip;
using engine::AudioEndReason;
using engine::AudioSource;
using engine::AudioSystem;

// Steps an AudioSource through whole frames and compares it with the mixer's live voices and the
// recording backend's list of starts and ends. The fixture gives the source a one-second clip; a
// test changes a setting, plays, and often measures the rest with PlayTime. Steps and clip lengths
// such as 0.25, 0.5 and 1 are exact in binary, so voices end exactly on a frame and times can be
// compared closely.
class AudioSourceTest : public engine::testing::EngineTest {
 protected:
  AudioSource* source = nullptr;
  AudioClip* second = nullptr;  // 1 s
  AudioClip* half = nullptr;    // 0.5 s
  void SetUp() override {
    source = Make("Speaker")->AddComponent<AudioSource>();
    second = AudioClip::Create("second", 1000, 1, 1000);
    half = AudioClip::Create("half", 500, 2, 1000);
    source->set_clip(second);
  }
  const std::vector<engine::AudioPlayRecord>& played() {
    // recording() is null under any other backend, so these tests rely on the default one.
    return AudioSystem::Current().recording()->played();
  }
  // Quarter-second frames until the source stops; returns the seconds that took (−1 after 20 s).
  float PlayTime() {
    // The cap turns a voice that never ends into a failed expectation rather than a hang.
    for (int i = 1; i <= 80; ++i) {
      Step(0.25f);
      // Checked after each step, so the result is the end time rounded up to a quarter second.
      if (!source->isPlaying()) return 0.25f * static_cast<float>(i);
    }
    return -1.0f;
  }
};

struct PitchCase {
  float pitch;
  float seconds;  // until isPlaying turns false
};

class AudioPitchTest : public AudioSourceTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(AudioPitchTest, PlaysForLengthOverAbsolutePitch) {
  source->set_pitch(GetParam().pitch);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(PlayTime(), GetParam().seconds);
}

// A step moves 0.25 × pitch: at 0.5 that is 0.125, so one second takes 8 steps, or 2 s, and at -4
// a single step covers the clip. The negative cases need Play to begin at the clip's end, because
// Advance ends backward play at 0.
INSTANTIATE_TEST_SUITE_P(Pitches, AudioPitchTest,
                         ::testing::Values(PitchCase{1.0f, 1.0f}, PitchCase{2.0f, 0.5f},
                                           PitchCase{0.5f, 2.0f}, PitchCase{-1.0f, 1.0f},
                                           PitchCase{-4.0f, 0.25f}));

TEST_F(AudioSourceTest, ChangingPitchMidwayMovesTheEnd) {
  source->Play();
  Step(0.25f);
  Step(0.25f);
  source->set_pitch(2.0f);  // half a second of clip left, played twice as fast
  EXPECT_FLOAT_EQ(PlayTime(), 0.25f);
}

TEST_F(AudioSourceTest, LoopingPlaysForEverUntilStopped) {
  source->set_loop(true);
  source->Play();
  StepSeconds(10.0f, 0.25f);
  EXPECT_TRUE(source->isPlaying());
  // Ten seconds are ten full loops, and the wrap turns position 1 into 0.
  EXPECT_NEAR(source->time(), 0.0f, 1e-4f);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  // One record for all ten rounds: looping moves the same voice back and starts no new one.
  ASSERT_EQ(played().size(), 1u);
  EXPECT_EQ(played()[0].reason, AudioEndReason::Stopped);
}

TEST_F(AudioSourceTest, TimeScaleDoesNotSlowPlayback) {
  // With scaled time the clip would never advance and PlayTime would return -1.
  engine::Time::set_timeScale(0.0f);
  source->Play();
  EXPECT_FLOAT_EQ(PlayTime(), 1.0f);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndFollowTheSourceVolume) {
  source->Play();
  Step(0.25f);
  source->PlayOneShot(half, 0.5f);
  source->PlayOneShot(second);
  auto voices = AudioSystem::Current().ActiveVoices();
  ASSERT_EQ(voices.size(), 3u);

  source->set_volume(0.5f);
  voices = AudioSystem::Current().ActiveVoices();
  // Views come in start order: the main clip at 0.5, the half-second shot at 0.5 × 0.5 = 0.25, the
  // other at 0.5 × 1.
  EXPECT_FLOAT_EQ(voices[0].gain, 0.5f);
  EXPECT_FLOAT_EQ(voices[1].gain, 0.25f);
  EXPECT_FLOAT_EQ(voices[2].gain, 0.5f);

  // Started at 0.25, the short one reaches its 0.5 s length at time 0.75, with the main clip also
  // at 0.75.
  StepFrames(2, 0.25f);  // the half-second one-shot is over
  EXPECT_EQ(AudioSystem::Current().ActiveVoices().size(), 2u);
  Step(0.25f);  // the main clip is over; the second one-shot plays on
  // isPlaying speaks for the main clip only, so a running one-shot does not keep it true.
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(AudioSystem::Current().ActiveVoices().size(), 1u);
  Step(0.25f);
  EXPECT_TRUE(AudioSystem::Current().ActiveVoices().empty());

  ASSERT_EQ(played().size(), 3u);
  EXPECT_EQ(played()[1].clip, "half");
  EXPECT_TRUE(played()[1].oneShot);
  // Records keep start order, so index 1 is the first one-shot. Each end is start plus length:
  // 0.25 + 0.5 = 0.75 here and 0.25 + 1 = 1.25 for the last.
  EXPECT_DOUBLE_EQ(played()[1].startTime, 0.25);
  EXPECT_DOUBLE_EQ(played()[1].endTime, 0.75);
  EXPECT_DOUBLE_EQ(played()[0].endTime, 1.0);
  EXPECT_DOUBLE_EQ(played()[2].endTime, 1.25);
}

struct VolumeCase {
  float set;
  float mixed;
};

class AudioVolumeTest : public AudioSourceTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(AudioVolumeTest, MixerClampsWhatTheSourceKeepsAsSet) {
  source->set_volume(GetParam().set);
  source->Play();
  // NaN is not equal to itself, so EXPECT_EQ could not confirm that it was kept.
  if (std::isnan(GetParam().set)) {
    EXPECT_TRUE(std::isnan(source->volume()));
  } else {
    EXPECT_EQ(source->volume(), GetParam().set);
  }
  EXPECT_FLOAT_EQ(AudioSystem::Current().ActiveVoices()[0].gain, GetParam().mixed);
}

INSTANTIATE_TEST_SUITE_P(Volumes, AudioVolumeTest,
                         ::testing::Values(VolumeCase{0.3f, 0.3f}, VolumeCase{1.7f, 1.0f},
                                           VolumeCase{-0.5f, 0.0f},
                                           VolumeCase{std::numeric_limits<float>::quiet_NaN(), 0.0f},
                                           VolumeCase{std::numeric_limits<float>::infinity(), 1.0f}));

TEST_F(AudioSourceTest, SavedVolumesAreClampedAndNaNRefused) {
  EXPECT_FLOAT_EQ(engine::VolumeFromSaved(0.4f), 0.4f);
  EXPECT_FLOAT_EQ(engine::VolumeFromSaved(3.0f), 1.0f);
  EXPECT_FLOAT_EQ(engine::VolumeFromSaved(-1.0f), 0.0f);
  EXPECT_FLOAT_EQ(engine::VolumeFromSaved(std::numeric_limits<float>::quiet_NaN(), 0.8f), 0.8f);
  // Exactly one warning: 3 and -1 are clamped silently. The six decimals come from std::to_string.
  EXPECT_EQ(log->Texts(engine::LogLevel::Warning),
            std::vector<std::string>{"Audio: a saved volume is not a number; using 0.800000."});
}

TEST_F(AudioSourceTest, MuteAndListenerScaleTheGainWhilePlaybackGoesOn) {
  source->Play();
  engine::AudioListener::set_volume(0.5f);
  // The gain is worked out when the views are requested, so the change shows without a frame in
  // between.
  EXPECT_FLOAT_EQ(AudioSystem::Current().ActiveVoices()[0].gain, 0.5f);
  source->set_mute(true);
  EXPECT_FLOAT_EQ(AudioSystem::Current().ActiveVoices()[0].gain, 0.0f);
  EXPECT_FLOAT_EQ(PlayTime(), 1.0f);
}

TEST_F(AudioSourceTest, PauseHoldsThePlace) {
  source->Play();
  Step(0.25f);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  // Two seconds, longer than the clip, so a voice that kept moving would have ended.
  StepFrames(8, 0.25f);
  EXPECT_FLOAT_EQ(source->time(), 0.25f);
  source->UnPause();
  EXPECT_FLOAT_EQ(PlayTime(), 0.75f);
}

TEST_F(AudioSourceTest, TimeSetWhileStoppedIsWhereTheNextPlayStarts) {
  source->set_time(0.5f);
  source->Play();
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  EXPECT_FLOAT_EQ(PlayTime(), 0.5f);
}

TEST_F(AudioSourceTest, PlayAgainStartsOverAndRecordsTheStop) {
  source->Play();
  Step(0.5f);
  source->Play();
  // A full second, not the half that was left, shows that the second Play began at 0.
  EXPECT_FLOAT_EQ(PlayTime(), 1.0f);
  ASSERT_EQ(played().size(), 2u);
  EXPECT_EQ(played()[0].reason, AudioEndReason::Stopped);
  EXPECT_EQ(played()[1].reason, AudioEndReason::Finished);
  EXPECT_EQ(played()[1].source, "Speaker");
}

TEST_F(AudioSourceTest, DisabledSourceRefusesAndDestroyedSourceStops) {
  source->set_enabled(false);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Problems(), "Can not play a disabled audio source\n");

  // playOnAwake is still at its default of true.
  source->set_enabled(true);  // plays on enable
  EXPECT_TRUE(source->isPlaying());
  source->PlayOneShot(half);
  engine::Destroy(source->gameObject());
  Step(0.25f);
  EXPECT_TRUE(AudioSystem::Current().ActiveVoices().empty());
}

TEST_F(AudioSourceTest, PlayInsideAFrameAdvancesFromTheNextFrame) {
  struct Starter : engine::Behaviour {
    AudioSource* target = nullptr;
    void Start() override { target->Play(); }
  };
  // Leaves Starter's call as the only thing that starts the clip.
  source->set_playOnAwake(false);
  // The target is set before the step, so it is there when Start runs.
  Make("Starter")->AddComponent<Starter>()->target = source;
  Step(0.25f);  // Start runs in this frame
  // The voice began inside this frame, so its skipFrame equals the frame count and Advance passed
  // it over; the full second is still to come.
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  EXPECT_FLOAT_EQ(PlayTime(), 1.0f);
}

}  // namespace
