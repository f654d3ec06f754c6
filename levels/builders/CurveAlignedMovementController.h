// Moves any movement target along a Bezier track with a sideways and an upward offset, in one of
// three speed modes, until the track's end.
#pragma once

#include "components/motion/AbstractMovementControllable.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/FieldCodec.h"
#include "levels/builders/GenericCurveLevelController.h"
#include "levels/curves/BezierSegment3DMeshGenerator.h"

/// Advances once per frame with the frame time (standing still while the time scale is 0) from
/// `Setup` until the track fraction reaches 1, then ends. Each frame it hands `Controllable` the track
/// position at `TCurrent` moved by `YCurrent` along the normal and `XCurrent` along cross(normal,
/// forward), and the heading of the track (its forward flattened to y = 0). Driven by game code or
/// editor-wired events.
class CurveAlignedMovementController : public engine::Behaviour {
 public:
  /// How the track fraction advances.
  enum class UpdateModeType {
    /// `TSpeed` × `TSpeedFactor` of the track fraction per second (even speed only where the
    /// track's own parameter runs evenly).
    TSpeed = 0,
    /// `UnitSpeed` × `TSpeedFactor` world units per second measured by the segments' lengths: the
    /// fraction is the distance's share of the track's length, exact at every segment boundary.
    TDistance = 1,
    /// `UnitSpeed` × `TSpeedFactor` world units per second measured by the arc-length table.
    PresampledDistance = 2,
  };

  /// The track followed.
  engine::Ref<BezierSegment3DMeshGenerator> MeshGenerator;
  /// What is moved.
  engine::Ref<AbstractMovementControllable> Controllable;
  /// World units of sideways move per unit of `MoveDeltaXLocal`'s delta.
  float XDeltaFactor = 2.0f;
  /// Smallest (x) and largest (y) sideways offset, world units.
  engine::Vector2 XLimits{-2.5f, 2.5f};
  /// Forward speed of the distance modes, world units per second.
  float UnitSpeed = 10.0f;
  /// The per-frame advance runs; set by `Setup`, cleared at the track's end.
  bool CanUpdate = false;
  /// The speed mode.
  UpdateModeType UpdateMode = UpdateModeType::PresampledDistance;
  /// Track fraction per second of the `TSpeed` mode; `Setup` sets it to `UnitSpeed` / track length.
  float TSpeed = 0.1f;
  /// Factor on the speed of every mode.
  float TSpeedFactor = 1.0f;
  /// Sideways offset, world units, within `XLimits`.
  float XCurrent = 0.0f;
  /// Track fraction of the current place, [0, 1].
  float TCurrent = 0.0f;
  /// Offset along the track's normal, world units (set by game code).
  float YCurrent = 0.0f;
  /// World units travelled in the distance modes.
  float DistanceCurrent = 0.0f;
  /// Entries of the arc-length table; values below 2 are read as 2 (with a warning).
  int SampleCount = 100;
  /// The arc-length table of the `PresampledDistance` mode: (track fraction, length from the start).
  GenericCurveLevelController::TLengthTable _tLengthList;

  /// Starts a run from the track's start: recomputes the track's lengths, zeroes the offsets and the
  /// progress, places the target, sets `TSpeed` and (in `PresampledDistance` mode) builds the table.
  /// Without a track or a target it logs an error and stays stopped; a track of length 0 (below
  /// 0.0001) is covered by the first update, with a warning.
  void Setup();
  /// Moves sideways by `XDeltaFactor` × `xDelta`, clamped to `XLimits` (placed at the next update).
  void MoveDeltaXLocal(float xDelta);
  /// Sets `TSpeedFactor`.
  void SetTSpeedFactor(float t);

  /// Engine frame: ends the run at fraction 1, else advances by the mode and places the target.
  void Update() override;

 private:
  // Hands the target the place and heading at `TCurrent`.
  void Place();
  // Upper end of the travelled distance: the track length, or the table's last length when that is
  // longer, so that the end of the table is always reached.
  float DistanceLimit() const;
};

ENGINE_ENUM_NAME(CurveAlignedMovementController::UpdateModeType,
                 "CurveAlignedMovementController.UpdateModeType")
