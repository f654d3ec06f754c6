// The curve-aligned mover: set-up, the three speed modes and the placement of its target.
#include "levels/builders/CurveAlignedMovementController.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

namespace {

constexpr const char* kTag = "CurveAlignedMovementController - ";
// Tracks shorter than this (world units) are points: the float sums of a degenerate curve leave a
// little noise instead of an exact 0.
constexpr float kShortestTrack = 1e-4f;

}  // namespace

// A run can be restarted at any time by calling this again, because all progress is reset here.
// The speed factor, limits and mode are kept.
void CurveAlignedMovementController::Setup() {
  if (!MeshGenerator || !Controllable) {
    engine::Log::Error(std::string(kTag) + (MeshGenerator ? "no Controllable" : "no MeshGenerator") +
                           "; the mover stays stopped",
                       this);
    CanUpdate = false;
    return;
  }
  // Must come before `TotalLength` is read below, as both the speed and the distance modes rely on
  // the fresh length.
  MeshGenerator->CalculateLength();
  XCurrent = 0.0f;
  TCurrent = 0.0f;
  YCurrent = 0.0f;
  DistanceCurrent = 0.0f;
  // Puts the target on the track's start at once, so it does not wait at its old place until the
  // first update.
  Place();
  CanUpdate = true;
  const float length = MeshGenerator->TotalLength;
  // With `UnitSpeed` 10 and a track of 50 units this gives 0.2 of the track per second, a run of
  // five seconds at factor 1. A degenerate track gets 0 instead of a division by almost nothing.
  TSpeed = length > kShortestTrack ? UnitSpeed / length : 0.0f;
  // Written as a negated comparison so that a NaN length counts as too short as well.
  if (!(length > kShortestTrack))
    engine::Log::Warning(std::string(kTag) + "the track has length 0; the run ends at the first update",
                         this);
  if (UpdateMode == UpdateModeType::PresampledDistance) {
    if (SampleCount < 2)
      engine::Log::Warning(std::string(kTag) + "SampleCount is " + std::to_string(SampleCount) +
                               "; the arc-length table needs at least 2 entries, 2 are used",
                           this);
    // Rebuilt on every set-up in this mode, since the track or `SampleCount` may have changed
    // since the last run.
    _tLengthList = GenericCurveLevelController::SampleTLengthTable(MeshGenerator.get(), SampleCount);
  }
}

float CurveAlignedMovementController::DistanceLimit() const {
  const float length = MeshGenerator ? MeshGenerator->TotalLength : 0.0f;
  return _tLengthList.empty() ? length : std::max(length, _tLengthList.back().y);
}

void CurveAlignedMovementController::Update() {
  if (!CanUpdate) return;
  // The end is noticed one update after the fraction reaches 1, so the target has already been
  // placed on the track's end when the mover stops.
  if (TCurrent >= 1.0f) {
    CanUpdate = false;
    return;
  }
  // The track (or the target) may have gone with its level while the mover still ran.
  if (!MeshGenerator || !Controllable) {
    CanUpdate = false;
    return;
  }
  const float dt = engine::Time::deltaTime();
  const float length = MeshGenerator->TotalLength;
  if (!(length > kShortestTrack)) {
    // Finishes the run in one step and keeps the divisions by `length` below away from a zero
    // length.
    TCurrent = 1.0f;
  } else {
    switch (UpdateMode) {
      case UpdateModeType::TSpeed:
        TCurrent = engine::Mathf::Clamp01(TCurrent + TSpeedFactor * TSpeed * dt);
        break;
      case UpdateModeType::TDistance:
        // Distance is the state that accumulates here and the fraction is derived from it: 20 of
        // 50 units gives 0.4. The clamp also holds a negative speed factor at the track's start.
        DistanceCurrent = engine::Mathf::Clamp(DistanceCurrent + dt * TSpeedFactor * UnitSpeed, 0.0f, length);
        TCurrent = engine::Mathf::Clamp01(DistanceCurrent / length);
        break;
      case UpdateModeType::PresampledDistance:
        if (_tLengthList.empty())  // switched to this mode after `Setup`
          _tLengthList = GenericCurveLevelController::SampleTLengthTable(MeshGenerator.get(), SampleCount);
        DistanceCurrent =
            engine::Mathf::Clamp(DistanceCurrent + dt * TSpeedFactor * UnitSpeed, 0.0f, DistanceLimit());
        // Equal distances give roughly equal steps in space even where the curve's own parameter
        // runs unevenly, because the table translates length into fraction.
        TCurrent = GenericCurveLevelController::TForDistance(_tLengthList, DistanceCurrent);
        break;
    }
  }
  Place();
}

// Reads only the current offsets and fraction, so changes to `XCurrent` or `YCurrent` between
// frames show at the next call.
void CurveAlignedMovementController::Place() {
  if (!MeshGenerator || !Controllable) return;
  engine::Vector3 normal, forward;
  const engine::Vector3 position = MeshGenerator->GetPositionForwardNormalForT(TCurrent, normal, forward);
  // On a flat track along +z with its normal up, cross(normal, forward) is +x, so a positive
  // `XCurrent` moves the target towards +x.
  Controllable->SetPosition(position + normal * YCurrent +
                            engine::Vector3::Cross(normal, forward) * XCurrent);
  // Dropping y leaves only the heading: the target turns with the track but does not pitch on
  // slopes.
  Controllable->SetRotation(engine::Quaternion::FromToRotation(engine::Vector3::forward(),
                                                               engine::Vector3(forward.x, 0.0f, forward.z)));
}

void CurveAlignedMovementController::MoveDeltaXLocal(float xDelta) {
  // With the default factor 2 and limits ±2.5, a delta of 1.5 from the centre asks for 3 and stops
  // at 2.5.
  XCurrent = engine::Mathf::Clamp(XCurrent + XDeltaFactor * xDelta, XLimits.x, XLimits.y);
}

void CurveAlignedMovementController::SetTSpeedFactor(float t) { TSpeedFactor = t; }

ENGINE_ENUM_VALUES(CurveAlignedMovementController::UpdateModeType, TSpeed, TDistance, PresampledDistance)

ENGINE_REGISTER_TYPE(CurveAlignedMovementController) {
  using C = CurveAlignedMovementController;
  type.Base<engine::Behaviour>();
  type.Field("MeshGenerator", &C::MeshGenerator);
  type.Field("Controllable", &C::Controllable);
  type.Field("XDeltaFactor", &C::XDeltaFactor);
  type.Field("XLimits", &C::XLimits);
  type.Field("UnitSpeed", &C::UnitSpeed);
  type.Field("CanUpdate", &C::CanUpdate);
  type.Field("UpdateMode", &C::UpdateMode);
  type.Field("TSpeed", &C::TSpeed);
  type.Field("TSpeedFactor", &C::TSpeedFactor);
  type.Field("XCurrent", &C::XCurrent);
  type.Field("TCurrent", &C::TCurrent);
  type.Field("YCurrent", &C::YCurrent);
  type.Field("DistanceCurrent", &C::DistanceCurrent);
  type.Field("SampleCount", &C::SampleCount);
  type.Field("_tLengthList", &C::_tLengthList);
  type.Method("Setup", &C::Setup);
  type.Method("MoveDeltaXLocal", &C::MoveDeltaXLocal);
  type.Method("SetTSpeedFactor", &C::SetTSpeedFactor);
}
