// The evolution runner's player: runs by itself along the curve-lane track, is steered sideways
// by drags, runs straight on past the finish and wins, or stops and loses.
#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/WiredEvent.h"

class Orvask2LevelController;

/// On the player template (not a gameplay behaviour); `FerrowakeMainController` sets it up each level.
class FerrowakePlayerController : public engine::Behaviour {
 public:
  /// Body whose position and rotation are set each running step.
  engine::Ref<engine::Rigidbody> _myRigidbody;
  /// The player's transform; its forward is the run-out direction.
  engine::Ref<engine::Transform> _myTransform;
  /// Child turned to the curve frame; the camera rig hangs under it.
  engine::Ref<engine::Transform> CurveAlignedTransform;
  /// Lateral world units per full screen width of drag.
  float XDeltaFactor = 2.0f;
  /// Range (min, max) of the lateral offset.
  engine::Vector2 XLimits{-2.5f, 2.5f};
  /// Running speed, world units per second.
  float UnitSpeed = 10.0f;
  /// The per-frame step runs only while set.
  bool CanUpdate = false;
  /// The level whose track is followed.
  engine::Ref<Orvask2LevelController> LevelController;
  /// `UnitSpeed` / track length, set at `Setup`; nothing else reads it.
  float TSpeed = 0.1f;
  /// Lateral offset from the curve.
  float XCurrent = 0.0f;
  /// Curve parameter, [0, 1].
  float TCurrent = 0.0f;
  /// Offset along the curve normal.
  float YCurrent = 0.0f;
  /// Set when `TCurrent` reaches 1.
  bool IsMovingForwardAfterFinishLine = false;
  /// Run-out speed at its start, units per second.
  float MovementSpeedAfterFinishLine = 10.0f;
  /// Run-out duration, seconds of scaled time.
  float MovementTimeAfterFinishLine = 3.0f;
  /// Run-out time left, seconds.
  float CurrentMovementTimeAfterFinishLine = 0.0f;
  /// When set the run starts only with the first drag.
  bool AllowMovementOnFirstInput = true;
  /// Running along the curve is allowed.
  bool CanMove = false;
  /// Multiplier of `UnitSpeed`.
  float TSpeedFactor = 1.0f;
  /// Arc length run so far, world units.
  float DistanceCurrent = 0.0f;
  /// Entries of the length table (at least 2 are used).
  int SampleCount = 100;
  /// The length table: (t, cumulative chord length).
  std::vector<engine::Vector2> _tLengthList;
  /// Raised at the end of the run-out, before `GameplayManager::GameWon`.
  engine::WiredEvent<> OnGameWon;
  /// Raised by an accepted `Stop`, before `GameplayManager::GameOver`.
  engine::WiredEvent<> OnGameOver;

  /// Starts a level on `levelController`'s track.
  void Setup(Orvask2LevelController* levelController);
  /// Steers by `xDelta` screen widths (and starts the run).
  void MoveDeltaXLocal(float xDelta);
  /// Places the body on the curve at `TCurrent` with the current offsets.
  void UpdatePosition();
  /// Rebuilds the length table from the level's track.
  void PresampleDistances();
  /// Curve parameter for an arc length (0 or more); 1 at or past the table's end.
  float GetTForDistance(float distance) const;
  /// Ends the level as lost (bound to obstacle reactions). Refused by the gameplay manager (its
  /// override flag or a veto), the player runs on and nothing else happens; outside Gameplay it
  /// only halts the player (in the run-out the win still follows, standing still).
  void Stop();
  /// The length the run may cover: the larger of the track's length and the table's last length.
  float RunLength() const;

  void Update() override;

 private:
  // Set by a `Stop` during the run-out: the rest of it stands still.
  bool _runOutHalted = false;
};
