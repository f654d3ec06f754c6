// The static input facade game code reads: mouse, touches, keys and axes of the current
// frame, answered by the installed `InputState` ("nothing pressed" when none is installed).
#pragma once

#include <string>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Reads the current runtime's input. Values change only at the frame's input step.
class Input {
 public:
  /// Mouse button (0 left, 1 right, 2 middle) went down this frame.
  static bool GetMouseButtonDown(int button);
  /// Mouse button is held (a press and release inside one frame is not held).
  static bool GetMouseButton(int button);
  /// Mouse button went up this frame.
  static bool GetMouseButtonUp(int button);
  /// Mouse position in screen pixels from the bottom left; z is 0.
  static Vector3 mousePosition();
  /// Wheel steps since the previous frame.
  static Vector2 mouseScrollDelta();
  /// UTF-8 text typed since the previous frame (input fields read it; "" when none).
  static std::string inputString();

  /// Number of touches this frame (including those ending this frame).
  static int touchCount();
  /// Touch `index` in [0, touchCount()), oldest first; out of range logs an error and
  /// gives a default touch (finger −1, cancelled).
  static Touch GetTouch(int index);
  /// Every touch of this frame, oldest first.
  static std::vector<Touch> touches();
  /// True when the input feed reports touches.
  static bool touchSupported();
  /// When on (default) the first touch also reports as mouse button 0.
  static bool simulateMouseWithTouches();
  /// Turns the mouse simulation from touches on or off for the current runtime.
  static void set_simulateMouseWithTouches(bool value);

  /// Key went down this frame; `Escape` is also the back key, `Home` the home key.
  static bool GetKeyDown(KeyCode key);
  /// Key is held.
  static bool GetKey(KeyCode key);
  /// Key went up this frame.
  static bool GetKeyUp(KeyCode key);
  /// Any key or mouse button is held.
  static bool anyKey();
  /// Any key or mouse button went down this frame.
  static bool anyKeyDown();

  /// Smoothed axis: "Horizontal" (A/D, arrows), "Vertical" (S/W, arrows) in [−1, 1],
  /// moving at 3 units per second and snapping to 0 on reversal; "Mouse X", "Mouse Y"
  /// (pixels moved × 0.1) and "Mouse ScrollWheel" (wheel steps × 0.1) unsmoothed.
  /// An unknown name logs an error once per name and gives 0.
  static float GetAxis(const std::string& axisName);
  /// The axis without smoothing: −1, 0 or 1 for the key axes.
  static float GetAxisRaw(const std::string& axisName);
  /// Every axis reads 0 and every key and button released until the next frame.
  static void ResetInputAxes();
};

}  // namespace engine
