// Rigid-body mover along a curve builder's track: forward at a speed in world units per second
// with a sideways offset, then a run-out past the track's end that slows to a stop.
#pragma once

#include "core/events/SafeEvent.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/WiredEvent.h"
#include "levels/builders/GenericCurveLevelController.h"

/// Moves `_myRigidbody` along the track of the builder given to `Setup`, once per frame with the
/// frame time (so it stands still while the time scale is 0). After the track's end it runs on
/// along the end's forward for `_movementTimeAfterFinishLineConstant` seconds at
/// `_movementSpeedAfterFinishLine`, slows to 0 over `_movementTimeAfterFinishLineSlowdownToStop`
/// seconds and then raises `OnReachTrackEnd`. Driven by game code or editor-wired events.
class GenericCurveMovementController : public engine::Behaviour {
 public:
  /// The moved body; taken from the own object when the component is added.
  engine::Ref<engine::Rigidbody> _myRigidbody;
  /// Set to the body's position at every placement; the own transform when the component is added.
  engine::Ref<engine::Transform> _myTransform;
  /// Kept on the track's centre line, facing along it (optional).
  engine::Ref<engine::Transform> _curveAlignedTransformCenteredPosition;
  /// Given the track's heading (optional).
  engine::Ref<engine::Transform> _curveAlignedTransformRotation;
  /// World units of sideways move per unit of `MoveDeltaXLocal`'s delta.
  float _xDeltaFactor = 8.0f;
  /// Smallest (x) and largest (y) side offset from the centre line, world units.
  engine::Vector2 _xLimits{-2.5f, 2.5f};
  /// Forward speed `Setup` starts with, world units per second.
  float _initialUnitSpeed = 10.0f;
  /// Current forward speed, world units per second.
  float _unitSpeed = 10.0f;
  /// Speed of the run-out past the track's end, world units per second.
  float _movementSpeedAfterFinishLine = 10.0f;
  /// Seconds of the run-out at full speed.
  float _movementTimeAfterFinishLineConstant = 0.0f;
  /// Seconds over which the run-out then slows to 0.
  float _movementTimeAfterFinishLineSlowdownToStop = 0.0f;
  /// Factor on the forward speed on the track.
  float _tSpeedFactor = 1.0f;
  /// Entries of the arc-length table; values below 2 are read as 2 (with a warning).
  int _sampleCount = 100;
  /// Kept for designers; nothing reads it (sideways moves always work during the run-out).
  bool _canSwerveAfterFinishLine = true;

  /// The builder whose track is followed; set by `Setup`.
  engine::Ref<GenericCurveLevelController> _levelController;
  /// The body moves along the track.
  bool _canMove = false;
  /// The per-frame update runs.
  bool _canUpdate = false;
  /// The run-out past the track's end is under way.
  bool _isMovingForwardAfterFinishLine = false;
  /// Side offset from the centre line, world units, within `_xLimits`.
  float _xCurrent = 0.0f;
  /// Track fraction of the current place, [0, 1].
  float _tCurrent = 0.0f;
  /// Arc length travelled on the track, world units, [0, track length].
  float _distanceCurrent = 0.0f;
  /// Seconds of run-out so far.
  float _currentMovementTimeAfterFinishLine = 0.0f;
  /// World units run past the track's end.
  float _postFinishLineForward = 0.0f;
  /// The arc-length table of the followed track; its last length is the track's `TotalLength`.
  GenericCurveLevelController::TLengthTable _tLengthList;

  /// Raised by `Stop`.
  engine::WiredEvent<> OnStopped;
  /// Raised once when the run-out has ended.
  engine::WiredEvent<> OnReachTrackEnd;
  /// The track fraction after every move on the track (0 at `Setup`); listeners run inside the update.
  SafeEvent<float> OnProgressChanged;
  /// The run-out speed as a share of the unit speed, [0, 1], while it slows down; 0 at its end.
  SafeEvent<float> OnMovementSpeedFactorChanged;

  /// Starts a run on `levelController`'s track from its start, centred; an empty builder or one
  /// without a track logs an error and leaves the mover stopped.
  void Setup(engine::Ref<GenericCurveLevelController> levelController);
  /// Moves sideways by `_xDeltaFactor` * `xDelta`, clamped to `_xLimits`; also starts the run
  /// when it was held. Works during the run-out too.
  void MoveDeltaXLocal(float xDelta);
  /// Sets the side offset, clamped to `_xLimits`.
  void SetXCurrent(float x);
  /// Jumps to arc length `newDistance` (clamped to the track) and places the body; no event.
  void UpdateToDistance(float newDistance);
  /// Ends all motion and raises `OnStopped`.
  void Stop();

  /// Forward speed `Setup` starts with, world units per second.
  float InitialUnitSpeed() const { return _initialUnitSpeed; }
  /// Sets the forward speed `Setup` starts with.
  void set_InitialUnitSpeed(float value) { _initialUnitSpeed = value; }
  /// Current forward speed, world units per second.
  float UnitSpeed() const { return _unitSpeed; }
  /// Sets the current forward speed.
  void set_UnitSpeed(float value) { _unitSpeed = value; }
  /// True while the per-frame update runs.
  bool CanUpdate() const { return _canUpdate; }
  /// Switches the per-frame update on or off.
  void set_CanUpdate(bool value) { _canUpdate = value; }
  /// Side offset from the centre line, world units.
  float XCurrent() const { return _xCurrent; }
  /// Arc length travelled on the track, world units.
  float DistanceCurrent() const { return _distanceCurrent; }

  /// Engine frame: one step on the track or of the run-out while `_canUpdate` is set.
  void Update() override;
  /// Editor hook: takes `_myRigidbody` and `_myTransform` from the own object.
  void Reset();

 private:
  // The followed track, or null.
  BezierSegment3DMeshGenerator* Track() const;
  // Length of the followed track (0 without one).
  float TrackLength() const;
  // Places the body, the centre-line transform and the heading at `_tCurrent`.
  void UpdateToCurve();
  // One frame of the run-out.
  void UpdateRunOut(float deltaTime);
  // Moves the body to `position` and `_myTransform` after it; turns both aligned transforms to `forward`.
  void PlaceBody(const engine::Vector3& position, const engine::Vector3& forward);
};
