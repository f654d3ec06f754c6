// The evolution runner's win camera move and loss desaturation.
#include "shipped/evolution_runner/FerrowakeCameraController.h"

#include "components/camera_fx/PostProcessGrayscale.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Templates.h"
#include "shipped/evolution_runner/FerrowakePlayerController.h"

namespace {
// Takes `listener` off `player`'s event when both still exist.
void Unhook(engine::Ref<FerrowakePlayerController>& player, engine::ListenerId& listener, bool won) {
  // `won` must name the same event the listener was added to: the camera passes true and the
  // saturation controller false, in both `Setup` and `Unsetup`. An id of 0 means nothing is
  // hooked, and both fields are cleared below, so a repeated call does nothing.
  if (player && listener != 0) (won ? player->OnGameWon : player->OnGameOver).RemoveListener(listener);
  listener = 0;
  player = {};
}
}  // namespace

void FerrowakeCameraController::Setup() {
  // Drops an earlier hook first, so that two calls without an `Unsetup` between them leave a
  // single listener.
  Unhook(_player, _listener, true);
  _player = engine::Ref<FerrowakePlayerController>(engine::FindObjectOfType<FerrowakePlayerController>());
  if (_player)
    _listener = _player->OnGameWon.AddListener([self = engine::Ref<FerrowakeCameraController>(this)] {
      // The event may outlive this behaviour, so the reference is tested before use. `Unsetup`
      // stops the routine by the same "CRT" name.
      if (self) self->StartRoutine("CRT", self->MoveRoutine());
    });
  // `MoveRoutine` blends from this pose and `Unsetup` writes it back, so it has to be read before
  // any move starts.
  if (_positionSource) _pos = _positionSource->localPosition();
  if (_rotationSource) _rot = _rotationSource->localRotation();
}

engine::Routine FerrowakeCameraController::MoveRoutine() {
  // A missing target falls back to the start pose, which keeps that part still. Both end values
  // are read once, so a target that moves later is not followed.
  const engine::Quaternion endRotation = _rotationTarget ? _rotationTarget->localRotation() : _rot;
  const engine::Vector3 endPosition = _positionTarget ? _positionTarget->localPosition() : _pos;
  float t = 0.0f;
  // With `_time` at 1 and frames of 0.25 s, the fractions are 0, 0.25, 0.5 and 0.75. A `_time` of
  // 0 skips the loop, and with it the division.
  while (t < _time) {
    const float a = _curve ? _curve->Evaluate(t / _time) : t / _time;
    if (_rotationSource) _rotationSource->set_localRotation(engine::Quaternion::Slerp(_rot, endRotation, a));
    if (_positionSource) _positionSource->set_localPosition(engine::Vector3::Lerp(_pos, endPosition, a));
    co_await engine::NextFrame();
    t += engine::Time::deltaTime();
  }
  // The loop ends before it evaluates fraction 1, so the exact end pose is set here, whatever the
  // curve's last value is.
  if (_rotationSource) _rotationSource->set_localRotation(endRotation);
  if (_positionSource) _positionSource->set_localPosition(endPosition);
}

void FerrowakeCameraController::Unsetup(bool isQuittingGameplay) {
  // Stopped before the pose is restored, since a running move would overwrite it on its next step.
  StopRoutine("CRT");
  Unhook(_player, _listener, true);
  if (_rotationSource) _rotationSource->set_localRotation(_rot);
  if (_positionSource) _positionSource->set_localPosition(_pos);
}

void FerrowakeSaturationController::OnEnable() {
  if (!_grayscale)
    _grayscale = engine::Ref<PostProcessGrayscale>(engine::FindObjectOfType<PostProcessGrayscale>());
}

void FerrowakeSaturationController::Setup() {
  Unhook(_player, _listener, false);
  _player = engine::Ref<FerrowakePlayerController>(engine::FindObjectOfType<FerrowakePlayerController>());
  if (_player)
    _listener = _player->OnGameOver.AddListener([self = engine::Ref<FerrowakeSaturationController>(this)] {
      if (self) self->StartRoutine("CRT", self->FadeRoutine());
    });
}

void FerrowakeSaturationController::SetSaturation(float value) {
  if (_grayscale) _grayscale->SetSaturation(value);
}

engine::Routine FerrowakeSaturationController::FadeRoutine() {
  float t = 0.0f;
  while (t < _gameOverSaturationDuration) {
    // Without a curve the saturation falls in a straight line: fraction 0.25 gives 0.75.
    SetSaturation(_gameOverSaturationCurve
                      ? _gameOverSaturationCurve->Evaluate(t / _gameOverSaturationDuration)
                      : 1.0f - t / _gameOverSaturationDuration);
    co_await engine::NextFrame();
    t += engine::Time::deltaTime();
  }
  // Ends at full grey whatever the curve returned last; with a duration of 0 this is the only
  // step.
  SetSaturation(0.0f);
}

void FerrowakeSaturationController::Unsetup(bool isQuittingGameplay) {
  // The fade must end first, or its next step would replace the 1 set below.
  StopRoutine("CRT");
  Unhook(_player, _listener, false);
  SetSaturation(1.0f);
}

ENGINE_REGISTER_TYPE(FerrowakeCameraController) {
  using C = FerrowakeCameraController;
  type.Base<GameplayBehaviourBase>();
  type.Field("_rotationSource", &C::_rotationSource);
  type.Field("_rotationTarget", &C::_rotationTarget);
  type.Field("_positionSource", &C::_positionSource);
  type.Field("_positionTarget", &C::_positionTarget);
  type.Field("_time", &C::_time);
  type.Field("_curve", &C::_curve);
}
ENGINE_REGISTER_TYPE(FerrowakeSaturationController) {
  using C = FerrowakeSaturationController;
  type.Base<GameplayBehaviourBase>();
  type.Field("_grayscale", &C::_grayscale);
  type.Field("_gameOverSaturationCurve", &C::_gameOverSaturationCurve);
  type.Field("_gameOverSaturationDuration", &C::_gameOverSaturationDuration);
}
