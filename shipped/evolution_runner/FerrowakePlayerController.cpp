// The evolution runner's player: pose on the curve, length table, running, run-out, win and loss.
#include "shipped/evolution_runner/FerrowakePlayerController.h"

#include <algorithm>

#include "core/gameplay/GameplayManager.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "levels/builders/GenericCurveLevelController.h"
#include "shipped/evolution_runner/Orvask2LevelController.h"
#include "shipped/release/SDKManager.h"

// Moves the player by distance: each frame adds to the arc length run, turns it into a curve
// parameter through a presampled table, and poses body and transform from the curve's frame there.
// At parameter 1 the run becomes a slowing straight run-out, and the win is reported when its time
// is up; `Stop` reports the loss instead. `CanUpdate` gates the whole frame step, `CanMove` only
// the run along the curve. `Setup` has to come first, as it supplies the track and builds the
// table.
void FerrowakePlayerController::Setup(Orvask2LevelController* levelController) {
  LevelController = engine::Ref<Orvask2LevelController>(levelController);
  XCurrent = 0.0f;
  TCurrent = 0.0f;
  YCurrent = 0.0f;
  UpdatePosition();
  CanUpdate = true;
  const float length =
      levelController && levelController->MeshGenerator ? levelController->MeshGenerator->TotalLength : 0.0f;
  if (length > 0.0f) TSpeed = UnitSpeed / length;
  CanMove = !AllowMovementOnFirstInput;
  DistanceCurrent = 0.0f;
  PresampleDistances();
}

void FerrowakePlayerController::MoveDeltaXLocal(float xDelta) {
  if (!CanMove) CanMove = true;
  // Only the offset changes here; `UpdatePosition` applies it on the next running step, so drags
  // during the run-out do not show. Example with the defaults: 2.4 plus 2 * 0.1 is 2.6, clamped to
  // 2.5.
  XCurrent = engine::Mathf::Clamp(XCurrent + XDeltaFactor * xDelta, XLimits.x, XLimits.y);
}

void FerrowakePlayerController::UpdatePosition() {
  if (!LevelController) return;
  engine::Vector3 normal, forward;
  const engine::Vector3 p = LevelController->GetPositionForwardNormalForT(TCurrent, normal, forward);
  // Normal (0, 1, 0) and forward (0, 0, 1) give (1, 0, 0), so on a flat track heading along z a
  // positive `XCurrent` lies towards +x.
  const engine::Vector3 side = engine::Vector3::Cross(normal, forward);
  const engine::Vector3 position = p + normal * YCurrent + side * XCurrent;
  const engine::Quaternion rotation = engine::Quaternion::FromToRotation(engine::Vector3::forward(), forward);
  if (_myRigidbody) {
    _myRigidbody->set_position(position);
    _myRigidbody->set_rotation(rotation);
  }
  // The body's setters move it in the world; the transform follows at once so the frame below reads it.
  engine::Transform* self = _myTransform ? _myTransform.get() : transform();
  self->set_position(position);
  self->set_rotation(rotation);
  // The player's own rotation follows only the curve's direction. This child also takes the normal
  // as its up direction, so the camera rig below it tilts with the track.
  if (CurveAlignedTransform)
    CurveAlignedTransform->set_rotation(engine::Quaternion::LookRotation(self->forward(), normal));
}

void FerrowakePlayerController::PresampleDistances() {
  // `GetTForDistance` reads only this stored table, so it has to be rebuilt when the track or
  // `SampleCount` changes.
  _tLengthList = GenericCurveLevelController::SampleTLengthTable(
      LevelController ? LevelController->MeshGenerator.get() : nullptr, SampleCount);
}

float FerrowakePlayerController::GetTForDistance(float distance) const {
  return GenericCurveLevelController::TForDistance(_tLengthList, distance);
}

float FerrowakePlayerController::RunLength() const {
  const float track =
      LevelController && LevelController->MeshGenerator ? LevelController->MeshGenerator->TotalLength : 0.0f;
  const float table = _tLengthList.empty() ? 0.0f : _tLengthList.back().y;
  // Chords can add up to a little less or more than the track's stated length. With a track of 100
  // and a table ending at 100.1, a limit of 100 would hold the run just before parameter 1 and the
  // finish would never be reached.
  return std::max(track, table);
}

void FerrowakePlayerController::Update() {
  if (!CanUpdate) return;
  const float dt = engine::Time::deltaTime();
  engine::Transform* self = _myTransform ? _myTransform.get() : transform();
  if (IsMovingForwardAfterFinishLine) {
    // Written as a negation so that a NaN time also ends the run-out instead of keeping it going
    // forever.
    if (!(CurrentMovementTimeAfterFinishLine > 0.0f)) {
      // Cleared before the win is raised, so it is reported once.
      CanUpdate = false;
      OnGameWon.Invoke();
      if (engine::Ref<GameplayManager> manager = GameplayManager::Instance()) manager->GameWon();
      return;
    }
    if (!_runOutHalted) {
      const float share =
          MovementTimeAfterFinishLine > 0.0f
              ? engine::Mathf::Clamp01(CurrentMovementTimeAfterFinishLine / MovementTimeAfterFinishLine)
              : 0.0f;
      // The share falls from 1 to 0, so the speed fades evenly: with the defaults, 1.5 of 3
      // seconds left gives 5 units per second, and the whole run-out covers about 15 units.
      const engine::Vector3 step = self->forward() * (MovementSpeedAfterFinishLine * share * dt);
      const engine::Vector3 position = (_myRigidbody ? _myRigidbody->position() : self->position()) + step;
      if (_myRigidbody) _myRigidbody->set_position(position);
      self->set_position(position);
    }
    // Counts down even while halted; otherwise a `Stop` in the run-out would hold back the win.
    CurrentMovementTimeAfterFinishLine -= dt;
    return;
  }
  if (!CanMove) return;
  // Advancing by length and not by curve parameter keeps the speed even where the parameter is
  // unevenly spread. The lower bound holds the player at the start if `TSpeedFactor` is negative.
  DistanceCurrent = engine::Mathf::Clamp(DistanceCurrent + dt * TSpeedFactor * UnitSpeed, 0.0f, RunLength());
  TCurrent = GetTForDistance(DistanceCurrent);
  UpdatePosition();
  if (TCurrent >= 1.0f) {
    IsMovingForwardAfterFinishLine = true;
    // The run-out begins on the next frame, from the pose just set at the curve's end.
    CurrentMovementTimeAfterFinishLine = MovementTimeAfterFinishLine;
  }
}

void FerrowakePlayerController::Stop() {
  engine::Ref<GameplayManager> manager = GameplayManager::Instance();
  const bool inGameplay = manager && manager->IsInGameplay();
  // `CanUpdate` is part of the test because it is cleared once the win has been raised; after that
  // there is no run-out left to halt.
  if (inGameplay && IsMovingForwardAfterFinishLine && CanUpdate) {
    // The finish was passed: the run-out stands still and the win still follows.
    _runOutHalted = true;
    CanMove = false;
    return;
  }
  if (inGameplay && (manager->OverridePreventLose || !manager->CanLose())) {
    // Refused: the manager logs its own error and the run goes on.
    manager->GameOver();
    return;
  }
  CanMove = false;
  CanUpdate = false;
  if (!inGameplay) return;
  // The player is already halted here, so handlers find it at rest.
  OnGameOver.Invoke();
  manager->GameOver();
  if (engine::GameObject* ui = engine::GameObject::Find("Level UI"))
    ui->SetActive(false);
  else
    engine::Log::Warning("FerrowakePlayerController - no active object named \"Level UI\" to hide", this);
  // Reached only by an accepted loss; the refused, run-out and outside-Gameplay cases have
  // returned above.
  engine::Ref<SDKManager> sdk = SDKManager::Instance();
  sdk->HidenBanner();
  sdk->ShowInters();
  sdk->ShowBigNative();
}

ENGINE_REGISTER_TYPE(FerrowakePlayerController) {
  using C = FerrowakePlayerController;
  type.Base<engine::Behaviour>();
  type.Field("_myRigidbody", &C::_myRigidbody);
  type.Field("_myTransform", &C::_myTransform);
  type.Field("CurveAlignedTransform", &C::CurveAlignedTransform);
  type.Field("XDeltaFactor", &C::XDeltaFactor);
  type.Field("XLimits", &C::XLimits);
  type.Field("UnitSpeed", &C::UnitSpeed);
  type.Field("CanUpdate", &C::CanUpdate);
  type.Field("LevelController", &C::LevelController);
  type.Field("TSpeed", &C::TSpeed);
  type.Field("XCurrent", &C::XCurrent);
  type.Field("TCurrent", &C::TCurrent);
  type.Field("YCurrent", &C::YCurrent);
  type.Field("IsMovingForwardAfterFinishLine", &C::IsMovingForwardAfterFinishLine);
  type.Field("MovementSpeedAfterFinishLine", &C::MovementSpeedAfterFinishLine);
  type.Field("MovementTimeAfterFinishLine", &C::MovementTimeAfterFinishLine);
  type.Field("CurrentMovementTimeAfterFinishLine", &C::CurrentMovementTimeAfterFinishLine);
  type.Field("AllowMovementOnFirstInput", &C::AllowMovementOnFirstInput);
  type.Field("CanMove", &C::CanMove);
  type.Field("TSpeedFactor", &C::TSpeedFactor);
  type.Field("DistanceCurrent", &C::DistanceCurrent);
  type.Field("SampleCount", &C::SampleCount);
  type.Field("OnGameWon", &C::OnGameWon);
  type.Field("OnGameOver", &C::OnGameOver);
  // Registered by name so that obstacle reactions can be bound to it.
  type.Method("Stop", &C::Stop);
  type.Method("UpdatePosition", &C::UpdatePosition);
  type.Method("PresampleDistances", &C::PresampleDistances);
}
