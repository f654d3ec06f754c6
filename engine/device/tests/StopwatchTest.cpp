// The stopwatch against a scripted time source: runs add up, stops hold, resets clear,
// and headless it reads 0.
#include "engine/device/Stopwatch.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Time here is the plain field now, in milliseconds, which the installed lambda reads, so a test
// moves the clock by changing it and never waits. The source is static and the lambda captures the
// fixture, so the destructor has to reset it before the fixture is gone.
class StopwatchTest : public ::testing::Test {
 protected:
  StopwatchTest() {
    Stopwatch::ResetForTest();
    Stopwatch::SetTimeSourceForTest([this] { return now; });
  }
  ~StopwatchTest() override { Stopwatch::ResetForTest(); }

  double now = 1000.0;
};

TEST_F(StopwatchTest, RunsAddUpAndAStoppedWatchHoldsItsTime) {
  Stopwatch watch;
  EXPECT_FALSE(watch.isRunning());
  watch.Start();
  now += 150.75;
  // Whole milliseconds drop the fraction without losing it: 150.75 reads as 150, and 50 more makes
  // 200.75.
  EXPECT_EQ(watch.ElapsedMilliseconds(), 150);
  watch.Stop();
  now += 400;
  EXPECT_EQ(watch.ElapsedMilliseconds(), 150);
  watch.Start();
  watch.Start();  // starting a running watch changes nothing
  now += 50;
  EXPECT_EQ(watch.ElapsedMilliseconds(), 200);
  EXPECT_DOUBLE_EQ(watch.elapsedMillisecondsExact(), 200.75);
}

TEST_F(StopwatchTest, ResetStopsAtZeroAndRestartCountsFromNow) {
  Stopwatch watch = Stopwatch::StartNew();
  now += 30;
  watch.Reset();
  EXPECT_FALSE(watch.isRunning());
  EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
  now += 30;
  watch.Restart();
  now += 5;
  EXPECT_TRUE(watch.isRunning());
  EXPECT_EQ(watch.ElapsedMilliseconds(), 5);
}

TEST_F(StopwatchTest, ASourceGoingBackNeverGivesANegativeTime) {
  Stopwatch watch = Stopwatch::StartNew();
  now -= 500;
  EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
}

TEST_F(StopwatchTest, HeadlessWithoutASourceReadsZero) {
  // Removes the fixture's source, so advancing now has no effect.
  Stopwatch::ResetForTest();
  Stopwatch watch = Stopwatch::StartNew();
  now += 1000;
  EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
}

}  // namespace
}  // namespace engine
