// The screen's size, density, safe area, orientation and sleep setting. Process-wide
// values: the runtime resets them with `Screen::ResetForTest` when it is built.
#pragma once

#include "engine/math/Rect.h"

namespace engine {

/// How the screen is turned.
enum class ScreenOrientation {
  Portrait = 0,            ///< Upright, home side down.
  PortraitUpsideDown = 1,  ///< Upside down.
  LandscapeLeft = 2,       ///< Turned so that the home side is on the right.
  LandscapeRight = 3,      ///< Turned so that the home side is on the left.
  AutoRotation = 4,        ///< Follows the device (as requested by game code).
};

/// Values for `Screen::set_sleepTimeout`.
struct SleepTimeout {
  /// The screen never dims.
  static constexpr int NeverSleep = -1;
  /// The device's own setting.
  static constexpr int SystemSetting = -2;
};

/// The screen in pixels (origin at the bottom left). Defaults: 1080 × 1920, 440 dpi, portrait.
class Screen {
 public:
  /// Width in pixels.
  static int width();
  /// Height in pixels.
  static int height();
  /// Pixels per inch.
  static float dpi();
  /// Sets the size in pixels (values below 1 count as 1) and resets the safe area to the whole screen.
  static void SetResolution(int width, int height);
  /// Sets the pixel density (values ≤ 0 are ignored).
  static void set_dpi(float value);
  /// The area not covered by notches or rounded corners, in pixels; the whole screen unless set.
  static Rect safeArea();
  /// Sets the safe area (a device with a notch in tests or the viewer).
  static void SetSafeArea(Rect area);
  /// The screen's orientation.
  static ScreenOrientation orientation();
  /// Records the requested orientation (the size is not swapped).
  static void set_orientation(ScreenOrientation value);
  /// Seconds before the screen dims, or a `SleepTimeout` value.
  static int sleepTimeout();
  /// Sets seconds before dimming, or a `SleepTimeout` value (recorded; a desktop never dims).
  static void set_sleepTimeout(int value);
  /// Back to the defaults.
  static void ResetForTest();
};

}  // namespace engine
