// The swipe direction tables.
#include "components/input/SwipeDirectionUtilities.h"

namespace {

// Keeps a number cast from outside the enum within the tables. The tables below must list their
// entries in the enum's numeric order: up, down, right, left.
int Index(SwipeDirection s) {
  const int i = static_cast<int>(s);
  return i >= 0 && i < 4 ? i : 0;
}

}  // namespace

Vector2Int SwipeDirectionUtilities::ToVector2Int(SwipeDirection s) {
  static constexpr Vector2Int kSteps[4] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
  return kSteps[Index(s)];
}

engine::Vector3 SwipeDirectionUtilities::ToVector3XZ(SwipeDirection s) {
  static const engine::Vector3 kDirections[4] = {engine::Vector3(0, 0, 1), engine::Vector3(0, 0, -1),
                                                 engine::Vector3(1, 0, 0), engine::Vector3(-1, 0, 0)};
  return kDirections[Index(s)];
}

// Half turns of 180 and -180 about one axis end in the same orientation; the sign matters only to
// code that turns through the angles gradually.
engine::Vector3 SwipeDirectionUtilities::ToVector3RotationEuler(SwipeDirection s) {
  static const engine::Vector3 kEulers[4] = {engine::Vector3(180, 0, 0), engine::Vector3(-180, 0, 0),
                                             engine::Vector3(0, 0, -180), engine::Vector3(0, 0, 180)};
  return kEulers[Index(s)];
}

// There is no failure result, so a caller cannot tell "right" from an unknown word.
SwipeDirection SwipeDirectionUtilities::ToSwipeDirection(std::string_view text) {
  if (text == "up") return SwipeDirection::Up;
  if (text == "down") return SwipeDirection::Down;
  if (text == "left") return SwipeDirection::Left;
  return SwipeDirection::Right;
}
