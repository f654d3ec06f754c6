// The scene's swipe recogniser: turns the first touch into at most one swipe direction or one tap,
// with thresholds in real time and in fractions of the screen height.
#pragma once

#include "components/input/SwipeDirection.h"
#include "core/events/SafeEvent.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/FieldCodec.h"

/// Which directions a recognised swipe can have (stored numbers 0…2).
enum class SwipeTrackingType {
  /// Up, down, right or left, by 90-degree sectors.
  FourDirections = 0,
  /// Right or left only.
  LeftRight = 1,
  /// Up or down only.
  UpDown = 2,
};

/// Reads touches only (never the mouse) every frame, from the moment it exists; times are real
/// seconds since start-up, unaffected by the time scale. The events are raised from `Update`,
/// inside the engine's update; listeners may change the game state and create or destroy objects.
/// A touch that begins over an interface element is not tracked (with `CheckPointerOverObjects`);
/// a touch the platform cancels ends its gesture without a swipe or a tap.
class SwipeGestureRecognizer : public engine::Behaviour {
 public:
  /// The cached recogniser while it lives; otherwise the first one on an active object, then
  /// cached; empty when the scene has none.
  static engine::Ref<SwipeGestureRecognizer> Instance();

  /// Seconds (real time) a touch must last before its move can be a swipe.
  float MinTouchDurationTime = 0.05f;
  /// Shortest swipe as a fraction of the screen height (0.1 = a tenth); a zero-length move is never a swipe.
  float MinTouchMagnitudeScreenPercent = 0.1f;
  /// The directions a swipe can have.
  SwipeTrackingType TrackingType = SwipeTrackingType::FourDirections;
  /// Report taps.
  bool UseTap = true;
  /// A tap must end within `MaxTouchDurationForTap`.
  bool UseMaxTouchDurationForTap = true;
  /// Longest tap, seconds of real time (the end counts when exactly this old).
  float MaxTouchDurationForTap = 0.25f;
  /// Leave touches that begin over an interface element alone for their whole life (off by default:
  /// games swipe across their own overlays).
  bool CheckPointerOverObjects = false;

  /// A tracked touch began, with its position (screen pixels).
  SafeEvent<engine::Vector2> OnSwipeStarted;
  /// Every frame the tracked touch moved, with its position, before the swipe test.
  SafeEvent<engine::Vector2> OnSwipeMoved;
  /// A swipe was recognised, with its direction.
  SafeEvent<SwipeDirection> OnSwipeCompleted;
  /// The recognised swipe's screen vector in pixels, right after `OnSwipeCompleted`.
  SafeEvent<engine::Vector2> OnSwipeCompletedVector;
  /// Tracking was cancelled (`CancelSwipe`, a cancelled touch, or a tracked touch that vanished unseen).
  SafeEvent<> OnSwipeCancelled;
  /// The tracked touch ended without a recognised swipe (after `OnTapCompleted` when it was a tap).
  SafeEvent<> OnSwipeEnded;
  /// A tap: the tracked touch ended, short enough, without a recognised swipe.
  SafeEvent<> OnTapCompleted;

  /// When false nothing is read; a touch tracked when it is switched back on continues.
  bool CanUpdate = true;
  /// True while a touch is tracked (from its beginning to its swipe, end or cancel).
  bool IsTrackingMoves = false;
  /// Screen position (pixels) where the tracked touch began.
  engine::Vector2 startPos;

  /// Stops tracking and raises `OnSwipeCancelled` (also when nothing was tracked).
  void CancelSwipe();
  /// Real seconds since start-up at the tracked touch's beginning.
  float TouchStartTime() const { return _touchStartTime; }
  /// The direction of the screen vector `d` (not zero) under `type`; exact sector boundaries:
  /// 45 degrees is `Right`, 135 `Up`, −45 and −135 `Down`, 180 `Left`.
  static SwipeDirection DirectionOf(engine::Vector2 d, SwipeTrackingType type);

  /// One frame of recognition, while `CanUpdate` and at least one touch exists.
  void Update() override;

 private:
  void Began(int fingerId, engine::Vector2 position, float now);
  void Moved(engine::Vector2 position, float now);
  void Ended(float now);
  void StopTracking() { IsTrackingMoves = false; }

  float _touchStartTime = 0.0f;
  // The finger being tracked; another finger in first place means the tracked one left unseen.
  int _trackedFingerId = -1;
};

ENGINE_ENUM_NAME(SwipeTrackingType, "SwipeTrackingType")
