// The four directions a swipe is recognised in, shared by the swipe recogniser and everything
// that moves by swipes.
#pragma once

#include "engine/reflect/FieldCodec.h"

/// A recognised swipe's direction on the screen (stored numbers 0…3).
enum class SwipeDirection {
  /// Towards the top of the screen.
  Up = 0,
  /// Towards the bottom of the screen.
  Down = 1,
  /// Towards the right edge.
  Right = 2,
  /// Towards the left edge.
  Left = 3,
};

ENGINE_ENUM_NAME(SwipeDirection, "SwipeDirection")
