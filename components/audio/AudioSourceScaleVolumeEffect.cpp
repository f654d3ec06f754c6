// The one-shot volume fade.
#include "components/audio/AudioSourceScaleVolumeEffect.h"

#include "components/audio/AudioSourceScaleVolumeBySettings.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Fades a target's local factor from one value to another, one step per frame, as the routine
// "CRT". `Execute` is the single way in, whether called from here or by name, and replaces a
// running fade. Each step goes through the target's setter, so the global volume and mute still
// apply during the fade.
void AudioSourceScaleVolumeEffect::OnEnable() {
  if (_executeOnEnable) Execute();
}

void AudioSourceScaleVolumeEffect::Execute() {
  // Stopped before the target is tested, so a call without a target still ends the old fade.
  StopRoutine("CRT");
  if (!_audioSourceScale) {
    engine::Log::Warning("AudioSourceScaleVolumeEffect - _audioSourceScale is not set; nothing fades", this);
    return;
  }
  StartRoutine("CRT", Fade());
}

float AudioSourceScaleVolumeEffect::Blend(float start, float end, float fraction) const {
  const float k = _scaleVolumeCurve ? _scaleVolumeCurve->Evaluate(fraction) : fraction;
  // With a start of 0.8, an end of 0.2 and a blend of 0.5, the factor is 0.5. The clamp keeps a
  // curve that overshoots from leaving the range between start and end.
  return engine::Mathf::Lerp(start, end, k);
}

engine::Routine AudioSourceScaleVolumeEffect::Fade() {
  AudioSourceScaleVolumeBySettings* target = _audioSourceScale.get();
  // Both ends are read once, before the first write, because the loop changes the very factor they
  // may come from.
  const float start = _useCurrentAsStart ? target->LocalVolumeScale() : _startVolumeScale;
  const float end = _useCurrentAsEnd ? target->LocalVolumeScale() : _endVolumeScale;
  float t = 0.0f;
  while (t < _volumeScaleDuration) {
    if (!_audioSourceScale) co_return;  // the target went away mid-fade
    _audioSourceScale->SetLocalVolumeScale(Blend(start, end, t / _volumeScaleDuration));
    t += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  // The loop stops short of the end. With a duration of 1 and frames of 0.4 it writes at 0, 0.4
  // and 0.8, and this line writes the last value. A duration of 0 comes straight here, so nothing
  // is divided by it.
  if (_audioSourceScale) _audioSourceScale->SetLocalVolumeScale(Blend(start, end, 1.0f));
}

ENGINE_REGISTER_TYPE(AudioSourceScaleVolumeEffect) {
  type.Base<engine::Behaviour>();
  type.Field("_executeOnEnable", &AudioSourceScaleVolumeEffect::_executeOnEnable);
  type.Field("_audioSourceScale", &AudioSourceScaleVolumeEffect::_audioSourceScale);
  type.Field("_startVolumeScale", &AudioSourceScaleVolumeEffect::_startVolumeScale);
  type.Field("_useCurrentAsStart", &AudioSourceScaleVolumeEffect::_useCurrentAsStart);
  type.Field("_endVolumeScale", &AudioSourceScaleVolumeEffect::_endVolumeScale);
  type.Field("_useCurrentAsEnd", &AudioSourceScaleVolumeEffect::_useCurrentAsEnd);
  type.Field("_volumeScaleDuration", &AudioSourceScaleVolumeEffect::_volumeScaleDuration);
  type.Field("_scaleVolumeCurve", &AudioSourceScaleVolumeEffect::_scaleVolumeCurve);
  type.Method("Execute", &AudioSourceScaleVolumeEffect::Execute);
}
