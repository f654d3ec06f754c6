// The runtime moves the pinned date clock by each frame's unscaled time.
#include <gtest/gtest.h>

#include "engine/device/DateTime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

// The runtime moves the pinned clock by each frame's unscaled time, also while time stands still.
class DateTimeRuntime : public testing::EngineTest {};

TEST_F(DateTimeRuntime, ClockAdvancesWithUnscaledFrameTime) {
  DateTime::SetClockForTest(DateTime(2024, 1, 1));
  Time::set_timeScale(0.0f);
  StepFrames(4, 0.25f);
  EXPECT_EQ(DateTime::Now(), DateTime(2024, 1, 1, 0, 0, 1));
  Step(0.5f);
  EXPECT_EQ(DateTime::Now(), DateTime(2024, 1, 1, 0, 0, 1));
  Step(0.5f);
  EXPECT_EQ(DateTime::Now(), DateTime(2024, 1, 1, 0, 0, 2));
}

}  // namespace
}  // namespace engine
