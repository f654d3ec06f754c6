// Haptics: every request reaches the backend with its arguments, bad patterns fall back to
// their preset, and the switch drops requests and stops a continuous haptic.
#include "engine/haptics/Haptics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/testing/EngineTest.h"

namespace {

using engine::HapticPreset;
using engine::HapticRequest;
using engine::Haptics;
using engine::HapticsSystem;
using Kind = HapticRequest::Kind;

// Plays haptics through the static Haptics calls, then compares the requests the recording
// collected, in call order, and the problem text that was reported. Each request carries the time
// at which it was made, so tests call Step between plays to tell them apart. The parameterised
// fixture reuses the same access to run one test body over several malformed Android patterns.
class HapticsTest : public engine::testing::EngineTest {
 protected:
  const std::vector<HapticRequest>& requests() { return HapticsSystem::Current().recording()->requests; }
};

TEST_F(HapticsTest, RequestsAreRecordedWithTheirArguments) {
  Haptics::PlayPreset(HapticPreset::RigidImpact, true);
  // Moves the clock on, so the preset is stamped 0.0 and the pattern after it 0.5.
  Step(0.5f);
  Haptics::PlayPattern("{\"Pattern\":[]}", {0, 40, 80}, {0, 255, 120}, -1, HapticPreset::Warning);
  // The sharpness of 2.0 is above its range and is recorded as 1.0, while 0.7 and 1.5 come through
  // unchanged.
  Haptics::PlayContinuous(0.7f, 2.0f, 1.5f, HapticPreset::HeavyImpact);
  Haptics::StopContinuous();

  // An assertion rather than an expectation, because the indexing below would run past the end of
  // a shorter list.
  ASSERT_EQ(requests().size(), 4u);
  const HapticRequest& preset = requests()[0];
  EXPECT_EQ(preset.kind, Kind::Preset);
  EXPECT_EQ(preset.preset, HapticPreset::RigidImpact);
  EXPECT_TRUE(preset.allowPlainVibrationFallback);
  EXPECT_DOUBLE_EQ(preset.time, 0.0);

  const HapticRequest& pattern = requests()[1];
  EXPECT_EQ(pattern.kind, Kind::Pattern);
  EXPECT_EQ(pattern.iosPatternJson, "{\"Pattern\":[]}");
  EXPECT_EQ(pattern.androidTimingsMs, (std::vector<long long>{0, 40, 80}));
  EXPECT_EQ(pattern.androidAmplitudes, (std::vector<int>{0, 255, 120}));
  EXPECT_EQ(pattern.repeatIndex, -1);
  EXPECT_EQ(pattern.preset, HapticPreset::Warning);
  EXPECT_DOUBLE_EQ(pattern.time, 0.5);

  const HapticRequest& continuous = requests()[2];
  EXPECT_EQ(continuous.kind, Kind::Continuous);
  EXPECT_FLOAT_EQ(continuous.intensity, 0.7f);
  EXPECT_FLOAT_EQ(continuous.sharpness, 1.0f);  // clamped
  EXPECT_FLOAT_EQ(continuous.durationSeconds, 1.5f);
  EXPECT_EQ(continuous.preset, HapticPreset::HeavyImpact);
  EXPECT_EQ(requests()[3].kind, Kind::StopContinuous);
  // No time has passed since the 1.5 second haptic began, so it is the stop call that ended it.
  EXPECT_FALSE(Haptics::isContinuousPlaying());
}

TEST_F(HapticsTest, SwitchOffDropsRequestsAndStopsTheContinuousHaptic) {
  // Ten seconds outlast the one second step, so the haptic is still running when the switch goes
  // off.
  Haptics::PlayContinuous(0.5f, 0.5f, 10.0f, HapticPreset::None);
  Step(1.0f);
  EXPECT_TRUE(Haptics::isContinuousPlaying());
  Haptics::set_enabled(false);
  EXPECT_FALSE(Haptics::isContinuousPlaying());
  Haptics::PlayPreset(HapticPreset::Success, false);
  Haptics::PlayPattern("", {10}, {100}, -1, HapticPreset::Failure);
  Haptics::PlayContinuous(1.0f, 1.0f, 1.0f, HapticPreset::None);
  Haptics::StopContinuous();
  // The two requests are the start and the stop sent by the switch itself; the four calls made
  // while it is off add nothing, not even the explicit stop.
  ASSERT_EQ(requests().size(), 2u);
  EXPECT_EQ(requests()[1].kind, Kind::StopContinuous);
  EXPECT_DOUBLE_EQ(requests()[1].time, 1.0);

  // Switching back on sends nothing and replays no dropped request, so one new preset makes three.
  Haptics::set_enabled(true);
  Haptics::PlayPreset(HapticPreset::Success, false);
  EXPECT_EQ(requests().size(), 3u);
}

TEST_F(HapticsTest, SwitchOffAfterTheContinuousHapticEndedSendsNoStop) {
  Haptics::PlayContinuous(0.5f, 0.5f, 0.5f, HapticPreset::None);
  // The step equals the duration exactly, which already counts as ended, so the start stays the
  // only request.
  Step(0.5f);
  EXPECT_FALSE(Haptics::isContinuousPlaying());
  Haptics::set_enabled(false);
  EXPECT_EQ(requests().size(), 1u);
}

// One malformed pattern: name becomes the test's suffix and error is the middle part of the
// expected message.
struct BadPatternCase {
  const char* name;
  std::vector<long long> timings;
  std::vector<int> amplitudes;
  int repeat;
  const char* error;
};

class HapticsPatternTest : public HapticsTest, public ::testing::WithParamInterface<BadPatternCase> {};

TEST_P(HapticsPatternTest, BadAndroidPatternPlaysTheFallback) {
  const BadPatternCase& c = GetParam();
  Haptics::PlayPattern("{}", c.timings, c.amplitudes, c.repeat, HapticPreset::MediumImpact);
  // The bad pattern is replaced, not accompanied, by its fallback: one request, of kind Preset.
  ASSERT_EQ(requests().size(), 1u);
  EXPECT_EQ(requests()[0].kind, Kind::Preset);
  EXPECT_EQ(requests()[0].preset, HapticPreset::MediumImpact);
  EXPECT_EQ(Problems(), std::string("Haptics: the Android pattern ") + c.error +
                            "; playing the fallback preset instead.\n");
}

// Each case breaks a single rule and is otherwise valid; for example, two timings allow repeat
// indices 0 and 1, so 2 is refused. Names must be unique and made of characters GoogleTest accepts
// in test names.
INSTANTIATE_TEST_SUITE_P(
    Patterns, HapticsPatternTest,
    ::testing::Values(BadPatternCase{"counts", {0, 50}, {255}, -1, "has 2 timings and 1 amplitudes"},
                      BadPatternCase{
                          "repeat", {0, 50}, {0, 255}, 2, "repeats from index 2, outside its timings"},
                      BadPatternCase{"negative", {0, -5}, {0, 255}, 0, "holds a negative timing"},
                      BadPatternCase{"amplitude", {0, 5}, {0, 300}, -1, "holds an amplitude outside 0-255"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HapticsTest, UnknownPresetNumberIsRefused) {
  Haptics::PlayPreset(static_cast<HapticPreset>(42), false);
  EXPECT_TRUE(requests().empty());
  EXPECT_EQ(Problems(), "Haptics: unknown preset 42; nothing plays.\n");
}

TEST_F(HapticsTest, PresetNumbersAreTheStoredOnes) {
  std::int64_t n = -1;
  // Checks name to number, number to name and the enumerator's own value, so renumbering the
  // presets fails here.
  ASSERT_TRUE(engine::EnumRegistry::NumberOf("HapticPreset", "SoftImpact", n));
  EXPECT_EQ(n, 8);
  EXPECT_EQ(engine::EnumRegistry::NameOf("HapticPreset", 9), "None");
  EXPECT_EQ(static_cast<int>(HapticPreset::LightImpact), 4);
}

}  // namespace
