// Swipe and tap recognition of the first touch.
#include "components/input/SwipeGestureRecognizer.h"

#include <algorithm>

#include "core/base/SceneSingleton.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/ui/EventSystem.h"

engine::Ref<SwipeGestureRecognizer> SwipeGestureRecognizer::Instance() {
  return SceneSingleton<SwipeGestureRecognizer>::Find();
}

void SwipeGestureRecognizer::CancelSwipe() {
  StopTracking();
  OnSwipeCancelled.Invoke();
}

SwipeDirection SwipeGestureRecognizer::DirectionOf(engine::Vector2 d, SwipeTrackingType type) {
  // The sectors compare the components instead of an angle from atan2, so that a swipe lying on a
  // boundary falls on the side the sector table gives, free of rounding.
  switch (type) {
    case SwipeTrackingType::FourDirections:
      if (d.x > 0.0f && d.y > -d.x && d.y <= d.x) return SwipeDirection::Right;  // (−45, 45]
      if (d.y > 0.0f && d.x >= -d.y && d.x < d.y) return SwipeDirection::Up;     // (45, 135]
      if (d.x < 0.0f && d.y < -d.x && d.y > d.x) return SwipeDirection::Left;    // (135, 225)
      return SwipeDirection::Down;                                               // [−135, −45]
    case SwipeTrackingType::LeftRight:
      return d.x <= 0.0f ? SwipeDirection::Left : SwipeDirection::Right;  // [90, 270] is left
    case SwipeTrackingType::UpDown:
    default:
      return d.y >= 0.0f ? SwipeDirection::Up : SwipeDirection::Down;  // [0, 180] is up
  }
}

void SwipeGestureRecognizer::Update() {
  if (!CanUpdate || engine::Input::touchCount() == 0) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  const float now = engine::Time::realtimeSinceStartup();
  if (touch.phase == engine::TouchPhase::Began) {
    Began(touch.fingerId, touch.position, now);
    return;
  }
  if (!IsTrackingMoves) return;
  if (touch.fingerId != _trackedFingerId) {
    // The tracked finger left while nothing was read; its gesture ends here, and the finger now in
    // first place is not taken over halfway through its own touch.
    CancelSwipe();
    return;
  }
  switch (touch.phase) {
    case engine::TouchPhase::Moved:
      Moved(touch.position, now);
      break;
    case engine::TouchPhase::Ended:
      Ended(now);
      break;
    case engine::TouchPhase::Canceled:
      CancelSwipe();
      break;
    case engine::TouchPhase::Began:
    case engine::TouchPhase::Stationary:
      break;
  }
}

void SwipeGestureRecognizer::Began(int fingerId, engine::Vector2 position, float now) {
  if (CheckPointerOverObjects && engine::EventSystem::IsPointerOverGameObject(fingerId)) {
    // A touch on the interface belongs to the interface: not tracked, so none of its frames count.
    StopTracking();
    return;
  }
  IsTrackingMoves = true;
  _trackedFingerId = fingerId;
  startPos = position;
  _touchStartTime = now;
  OnSwipeStarted.Invoke(startPos);
}

void SwipeGestureRecognizer::Moved(engine::Vector2 position, float now) {
  OnSwipeMoved.Invoke(position);
  if (!IsTrackingMoves) return;  // a listener cancelled the swipe
  if (now - _touchStartTime < MinTouchDurationTime) return;
  const engine::Vector2 d = position - startPos;
  const float length = d.magnitude();
  // Screen heights below one pixel do not exist; the guard keeps the ratio finite all the same.
  const float height = static_cast<float>(std::max(engine::Screen::height(), 1));
  if (length <= 0.0f || length / height < MinTouchMagnitudeScreenPercent) return;
  OnSwipeCompleted.Invoke(DirectionOf(d, TrackingType));
  OnSwipeCompletedVector.Invoke(d);
  StopTracking();  // a touch yields at most one swipe
}

void SwipeGestureRecognizer::Ended(float now) {
  // No distance limit: a touch that moved far but ended before `MinTouchDurationTime` is a tap.
  if (UseTap && (!UseMaxTouchDurationForTap || now - _touchStartTime <= MaxTouchDurationForTap))
    OnTapCompleted.Invoke();
  OnSwipeEnded.Invoke();
  StopTracking();
}

ENGINE_ENUM_VALUES(SwipeTrackingType, FourDirections, LeftRight, UpDown)

ENGINE_REGISTER_TYPE(SwipeGestureRecognizer) {
  using C = SwipeGestureRecognizer;
  type.Base<engine::Behaviour>();
  type.Field("MinTouchDurationTime", &C::MinTouchDurationTime);
  type.Field("MinTouchMagnitudeScreenPercent", &C::MinTouchMagnitudeScreenPercent);
  type.Field("TrackingType", &C::TrackingType);
  type.Field("UseTap", &C::UseTap);
  type.Field("UseMaxTouchDurationForTap", &C::UseMaxTouchDurationForTap);
  type.Field("MaxTouchDurationForTap", &C::MaxTouchDurationForTap);
  type.Field("CheckPointerOverObjects", &C::CheckPointerOverObjects);
  type.Field("CanUpdate", &C::CanUpdate);
  type.Method("CancelSwipe", &C::CancelSwipe);
}
