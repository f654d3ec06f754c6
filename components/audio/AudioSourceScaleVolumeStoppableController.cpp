// The turnable volume fade.
#include "components/audio/AudioSourceScaleVolumeStoppableController.h"

#include "components/audio/AudioSourceScaleVolumeBySettings.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Fades a target's local factor between `_start` and `_end`, and can be turned round midway.
// `ScaleUp` and `ScaleDown` set both values and then run `Execute`, while `Execute` alone runs the
// fade with the values as they stand. One routine name, "CRT", serves all of them, so a new
// request replaces the running fade.
void AudioSourceScaleVolumeStoppableController::Execute() {
  StopRoutine("CRT");
  if (!_audioSourceScale) {
    engine::Log::Warning(
        "AudioSourceScaleVolumeStoppableController - _audioSourceScale is not set; nothing fades", this);
    return;
  }
  StartRoutine("CRT", Fade());
}

void AudioSourceScaleVolumeStoppableController::ScaleUp() { ScaleTo(1.0f); }

void AudioSourceScaleVolumeStoppableController::ScaleDown() { ScaleTo(0.0f); }

void AudioSourceScaleVolumeStoppableController::ScaleTo(float end) {
  StopRoutine("CRT");
  // Starting from the present factor avoids a jump: a rise turned at 0.6 fades from 0.6 to 0. That
  // shorter way still takes the full `_volumeScaleDuration`.
  if (_audioSourceScale) _start = _audioSourceScale->LocalVolumeScale();
  _end = end;
  Execute();
}

float AudioSourceScaleVolumeStoppableController::Blend(float fraction) const {
  const float k = _scaleVolumeCurve ? _scaleVolumeCurve->Evaluate(fraction) : fraction;
  // `_start` and `_end` are read anew at each step, so writing either of them during a fade
  // changes its course.
  return engine::Mathf::Lerp(_start, _end, k);
}

engine::Routine AudioSourceScaleVolumeStoppableController::Fade() {
  float t = 0.0f;
  while (t < _volumeScaleDuration) {
    if (!_audioSourceScale) co_return;  // the target went away mid-fade
    _audioSourceScale->SetLocalVolumeScale(Blend(t / _volumeScaleDuration));
    t += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  // Writes the curve's value at fraction 1, which the loop never reaches; a curve that ends below
  // 1 leaves the factor short of `_end`. A duration of 0 or less skips the loop and lands here at
  // once.
  if (_audioSourceScale) _audioSourceScale->SetLocalVolumeScale(Blend(1.0f));
}

ENGINE_REGISTER_TYPE(AudioSourceScaleVolumeStoppableController) {
  type.Base<engine::Behaviour>();
  type.Field("_audioSourceScale", &AudioSourceScaleVolumeStoppableController::_audioSourceScale);
  type.Field("_volumeScaleDuration", &AudioSourceScaleVolumeStoppableController::_volumeScaleDuration);
  type.Field("_scaleVolumeCurve", &AudioSourceScaleVolumeStoppableController::_scaleVolumeCurve);
  type.Field("_start", &AudioSourceScaleVolumeStoppableController::_start);
  type.Field("_end", &AudioSourceScaleVolumeStoppableController::_end);
  type.Method("Execute", &AudioSourceScaleVolumeStoppableController::Execute);
  type.Method("ScaleUp", &AudioSourceScaleVolumeStoppableController::ScaleUp);
  type.Method("ScaleDown", &AudioSourceScaleVolumeStoppableController::ScaleDown);
}
