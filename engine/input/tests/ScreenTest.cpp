// Screen defaults, resolution and density setters, the safe area and the reset.
#include "engine/input/Screen.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Checks the defaults and setters by writing values and reading them back through the static
// getters. The values outlive a single test, so the fixture resets them both before and after each
// one. No test then depends on what ran earlier or leaves a change behind.
class InputScreenTest : public ::testing::Test {
 protected:
  InputScreenTest() { Screen::ResetForTest(); }
  ~InputScreenTest() override { Screen::ResetForTest(); }
};

TEST_F(InputScreenTest, DefaultsToAPortraitPhone) {
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::height(), 1920);
  EXPECT_EQ(Screen::dpi(), 440.0f);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
  const Rect safe = Screen::safeArea();
  EXPECT_EQ(safe.width, 1080.0f);
  EXPECT_EQ(safe.height, 1920.0f);
}

TEST_F(InputScreenTest, SetResolutionResizesTheSafeAreaAndRefusesEmptySizes) {
  // Leaves 80 pixels at the bottom and 1920 - 80 - 1760 = 80 at the top, so a stale area would
  // show in both y and height.
  Screen::SetSafeArea(Rect(0, 80, 1080, 1760));
  Screen::SetResolution(720, 1280);
  EXPECT_EQ(Screen::safeArea().y, 0.0f);
  EXPECT_EQ(Screen::safeArea().height, 1280.0f);
  Screen::SetResolution(0, -5);
  EXPECT_EQ(Screen::width(), 1);
  EXPECT_EQ(Screen::height(), 1);
}

TEST_F(InputScreenTest, DpiIgnoresValuesThatAreNotPositive) {
  // Differs from the default, so a refused value that fell back to 440 would be noticed.
  Screen::set_dpi(326.0f);
  Screen::set_dpi(0.0f);
  Screen::set_dpi(-1.0f);
  EXPECT_EQ(Screen::dpi(), 326.0f);
}

TEST_F(InputScreenTest, ResetRestoresEveryValue) {
  Screen::SetResolution(100, 100);
  Screen::set_orientation(ScreenOrientation::LandscapeLeft);
  Screen::set_sleepTimeout(SleepTimeout::NeverSleep);
  Screen::ResetForTest();
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
}

}  // namespace
}  // namespace engine
