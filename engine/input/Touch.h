// One finger on the screen as game code reads it in a frame, and its phases.
#pragma once

#include "engine/math/Vector2.h"

namespace engine {

/// Where a touch is in its life during the current frame. Stored numbers 0…4.
enum class TouchPhase {
  Began = 0,       ///< The finger touched the screen this frame.
  Moved = 1,       ///< The finger moved since the previous frame.
  Stationary = 2,  ///< The finger is down and did not move since the previous frame.
  Ended = 3,       ///< The finger left the screen; the touch is gone next frame.
  Canceled = 4,    ///< The system took the touch away; the touch is gone next frame.
};

/// The state of one finger in the current frame.
struct Touch {
  /// Identifier the source gave the finger, unique among the touches down at once; −1 for none.
  int fingerId = -1;
  /// Position in screen pixels, origin at the bottom left.
  Vector2 position;
  /// Pixels moved since the previous frame; zero in the frame the touch began.
  Vector2 deltaPosition;
  /// This frame's phase; a default touch reads as cancelled so that it never starts an action.
  TouchPhase phase = TouchPhase::Canceled;
  /// Unscaled seconds since the touch last changed (began, moved or ended); 0 when it began.
  float deltaTime = 0.0f;
  /// Taps this touch counts for; always 1 (multi-tap is not recognised).
  int tapCount = 1;
};

}  // namespace engine
