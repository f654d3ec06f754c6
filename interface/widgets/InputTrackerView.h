// An on-screen marker (a finger or cursor image) that follows the pointer and shows a pressed
// and an unpressed image, or is placed, moved and pressed by hand.
#pragma once

#include "core/events/SafeEvent.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/WiredEvent.h"
#include "engine/runtime/Routine.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

/// Scene singleton found by `Instance`; never created on demand.
class InputTrackerView : public engine::Behaviour {
 public:
  /// The moved marker.
  engine::Ref<engine::RectTransform> Transform;
  /// Enabled exactly while pressed.
  engine::Ref<engine::Image> PressedImage;
  /// Enabled exactly while not pressed.
  engine::Ref<engine::Image> UnpressedImage;
  /// When set, the view ignores the pointer entirely (placement and images are left to code).
  bool IsManuallyControlled = false;
  /// Put the marker on the pointer every frame.
  bool IsTrackingInputMousePosition = true;
  /// Swap the images when the primary button or touch goes down and up.
  bool IsChangingImagesOnButtonPress = true;
  /// Scaled seconds of a move; 0 or less arrives at once.
  float TweenTime = 0.5f;
  /// Shape of a move over [0, 1]; its value is clamped to [0, 1].
  engine::AnimationCurvePtr TweenCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  /// Raised when a move arrives (not when a move is cancelled by another move or `SetPosition`).
  SafeEvent<> OnTweenFinished;
  /// Raised by `SetPressed(true)`.
  engine::WiredEvent<> OnPressed;
  /// Raised by `SetPressed(false)`.
  engine::WiredEvent<> OnReleased;

  /// The cached view while it lives, else the first one in the loaded scenes (cached); empty when none.
  static engine::Ref<InputTrackerView> Instance();

  /// Shows the pressed image when `value`, the unpressed one otherwise, then raises `OnPressed` or
  /// `OnReleased`.
  void SetPressed(bool value);
  /// Stops a running move and puts the marker at `screenSpacePosition` (pixels on an overlay canvas).
  void SetPosition(const engine::Vector3& screenSpacePosition);
  /// Stops a running move and moves from where the marker is to `screenSpacePosition` over `TweenTime`
  /// (first step at once).
  void TweenToPosition(const engine::Vector3& screenSpacePosition);

  void Start() override;
  void Update() override;

 private:
  ENGINE_REGISTRY_ACCESS;
  engine::Routine TweenCRT();
  void PlaceMarker(const engine::Vector3& position);

  engine::Vector3 _tweenTargetPosition{};
  engine::RoutineHandle _tween;
};
