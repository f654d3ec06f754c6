// Process-wide screen values with their defaults.
#include "engine/input/Screen.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

namespace {

// Keeps one set of screen values for the whole process, which the static Screen methods read and
// write through one accessor. The size is clamped and an unusable density is dropped, while the
// other setters store what they get. Until a safe area is set it is worked out from the current
// size, so it follows the resolution.
struct ScreenValues {
  int width = 1080;
  int height = 1920;
  float dpi = 440.0f;
  std::optional<Rect> safeArea;  // empty: the whole screen
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  int sleepTimeout = SleepTimeout::SystemSetting;
};

ScreenValues& Values() {
  static ScreenValues values;
  return values;
}

}  // namespace

int Screen::width() { return Values().width; }
int Screen::height() { return Values().height; }
float Screen::dpi() { return Values().dpi; }

void Screen::SetResolution(int width, int height) {
  Values().width = std::max(width, 1);
  Values().height = std::max(height, 1);
  // An area measured for the old size may not fit the new one, so call SetSafeArea after
  // SetResolution.
  Values().safeArea.reset();
}

void Screen::set_dpi(float value) {
  // Infinity would pass the second test, so isfinite is needed to refuse it.
  if (std::isfinite(value) && value > 0.0f) Values().dpi = value;
}

Rect Screen::safeArea() {
  const ScreenValues& v = Values();
  return v.safeArea ? *v.safeArea
                    : Rect(0.0f, 0.0f, static_cast<float>(v.width), static_cast<float>(v.height));
}

void Screen::SetSafeArea(Rect area) { Values().safeArea = area; }
ScreenOrientation Screen::orientation() { return Values().orientation; }
void Screen::set_orientation(ScreenOrientation value) { Values().orientation = value; }
int Screen::sleepTimeout() { return Values().sleepTimeout; }
void Screen::set_sleepTimeout(int value) { Values().sleepTimeout = value; }
void Screen::ResetForTest() { Values() = ScreenValues(); }

}  // namespace engine
