// Designer swing: moves a transform out along an axis and back, pausing at both ends, while enabled.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Routine.h"

/// Swings `TargetTransform` between its position at enable and `CurrentAxis` × `Offset` away from it.
class TweenAxisPositionDelayed : public engine::Behaviour {
 public:
  /// The moved transform (its own object's when first placed).
  engine::Ref<engine::Transform> TargetTransform;
  /// Run-time: the home position read at enable (local or world by `UseLocalPosition`).
  engine::Vector3 InitialPosition{};
  /// Direction of the swing (world axes, or the transform's own with `UseLocalDirection`).
  engine::Vector3 Axis{1.0f, 0.0f, 0.0f};
  /// Multiplier of the axis: the far end lies `CurrentAxis` × `Offset` from home.
  float Offset = 5.0f;
  /// Shape of both moves (unclamped); an unset curve reads 0.
  engine::AnimationCurvePtr Curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  /// Seconds of scaled time of the outward move.
  float DurationForward = 1.0f;
  /// Seconds of scaled time paused at the far end (at least one frame).
  float DurationForwardWait = 1.0f;
  /// Seconds of scaled time of the return move.
  float DurationBackward = 1.0f;
  /// Seconds of scaled time paused at home (at least one frame).
  float DurationBackwardWait = 1.0f;
  /// Reads and writes the local position instead of the world position.
  bool UseLocalPosition = false;
  /// `Axis` is given in the transform's own right/up/forward directions at enable.
  bool UseLocalDirection = false;
  /// Puts the transform back home when the component is disabled.
  bool ResetOnDisable = false;
  /// Run-time: the direction used, computed at enable.
  engine::Vector3 CurrentAxis{};

  /// Fills `TargetTransform` from the own object.
  void Reset();
  /// Runs on enable: reads home and direction, then starts the swing.
  void OnEnable() override;
  /// Runs on disable: stops, and with `ResetOnDisable` returns home.
  void OnDisable() override;
  /// Sets the local or world position (by `UseLocalPosition`) of `TargetTransform`.
  void SetPosition(engine::Vector3 p);

 private:
  engine::Vector3 ReadPosition() const;
  engine::Routine SwingCRT();
};
