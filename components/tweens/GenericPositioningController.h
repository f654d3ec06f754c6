// Moves an interface element (screen space) or a scene transform (world space) from a start to an
// end over a fixed time on an easing curve, each time the component is enabled.
#pragma once

#include <cstdint>

#include "core/events/OstrelEvents.h"
#include "core/events/SafeEvent.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/reflect/WiredEvent.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/RectTransform.h"

/// One flight per enable: set the fields, then enable the component. Start and end are world
/// positions (screen pixels for a rectangle under a screen-space overlay canvas); reference
/// transforms are read every frame, so a moving start or end is followed during the flight.
class GenericPositioningController : public engine::Behaviour {
 public:
  /// Moves `MyRectTransform` with the rectangle references when set; `MyTransform` with the plain ones
  /// otherwise.
  bool IsScreenSpace = true;
  /// Scaled frame time when set, unscaled (runs during a pause) when cleared.
  bool UseScaledTime = true;
  /// Seconds of the flight; must be positive (0 or less lands at once, with a warning).
  float Duration = 1.0f;
  /// Maps the time fraction to the blend factor (clamped to [0, 1]); an unset curve reads 0.
  engine::AnimationCurvePtr PositionLerpCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  /// Run-time: seconds elapsed in the current flight.
  float _currentDuration = 0.0f;
  /// Progress (elapsed / `Duration`): 0 at the start, then one frame ahead of the position, 1 at the end.
  OstrelEventFloat OnCurrentNormalizedDurationFactorChanged;
  /// Raised when a flight starts, inside the enable.
  engine::WiredEvent<> OnStarted;
  /// Raised after `OnStarted` with this component; listeners may change fields or call `Complete()`.
  SafeEvent<engine::Ref<GenericPositioningController>> OnStartedWithSelfReference;
  /// Raised when a flight lands (or `Complete()` is called).
  engine::WiredEvent<> OnCompleted;
  /// Raised after `OnCompleted` with this component; listeners may disable it or return it to a pool.
  SafeEvent<engine::Ref<GenericPositioningController>> OnCompletedWithSelfReference;
  /// Moved in world space (the own transform when first placed).
  engine::Ref<engine::Transform> MyTransform;
  /// Moved in screen space (the first rectangle on the own object or below it, when first placed).
  engine::Ref<engine::RectTransform> MyRectTransform;
  /// The start follows a reference transform.
  bool UseStartTransform = false;
  /// Start reference in screen space.
  engine::Ref<engine::RectTransform> StartRectTransform;
  /// Start reference in world space.
  engine::Ref<engine::Transform> StartTransform;
  /// Fixed start, world position.
  engine::Vector3 StartPosition{};
  /// Added to the start reference's position.
  engine::Vector3 StartPositionOffset{};
  /// The end follows a reference transform.
  bool UseEndTransform = false;
  /// End reference in screen space.
  engine::Ref<engine::RectTransform> EndRectTransform;
  /// End reference in world space.
  engine::Ref<engine::Transform> EndTransform;
  /// Fixed end, world position.
  engine::Vector3 EndPosition{};
  /// Added to the end reference's position.
  engine::Vector3 EndPositionOffset{};
  /// Without an end reference, the end is the start plus `DeltaPositionOffset`.
  bool UseOffsetFromStart = false;
  /// The displacement used with `UseOffsetFromStart`.
  engine::Vector3 DeltaPositionOffset{};

  /// Elapsed time over `Duration`; 1 when `Duration` is 0 or less.
  float CurrentNormalizedDurationFactor() const;

  /// Fills `MyTransform` and `MyRectTransform` from the own object.
  void Reset();
  /// Runs on enable: starts a flight from elapsed time 0; its first step runs inside this call.
  void OnEnable() override;
  /// Ends the flight at once at the end point and raises the completion events (again, after a landed
  /// flight).
  void Complete();
  /// Places the moved object for time fraction `t` in [0, 1]; a subclass may move something else instead.
  virtual void UpdatePosition(float t);

 private:
  engine::Vector3 StartPoint();
  engine::Vector3 EndPoint(engine::Vector3 start);
  void Finish();
  engine::Routine MoveCRT(std::uint64_t flight);

  engine::RoutineHandle _moveRoutine;
  // Counts flights and completions, so a flight ended or replaced inside its own start events does not run
  // on.
  std::uint64_t _flight = 0;
  // Last point read from each reference during this flight: a reference destroyed mid-flight keeps it.
  engine::Vector3 _lastStartReference{};
  engine::Vector3 _lastEndReference{};
  bool _hasStartReference = false;
  bool _hasEndReference = false;
  bool _warnedThisFlight = false;
};
