// A volume fade that can be turned round midway: up to 1 or down to 0 from wherever the local
// factor stands.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

class AudioSourceScaleVolumeBySettings;

/// Fades `_audioSourceScale`'s local factor between `_start` and `_end` (both read at every step).
class AudioSourceScaleVolumeStoppableController : public engine::Behaviour {
 public:
  /// The source whose local factor fades.
  engine::Ref<AudioSourceScaleVolumeBySettings> _audioSourceScale;
  /// Length of a fade, seconds of scaled time; 0 or less sets the end at once.
  float _volumeScaleDuration = 1.0f;
  /// Blend from start (0) to end (1) over the fade's time fraction; rises smoothly from 0 to 1.
  engine::AnimationCurvePtr _scaleVolumeCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  /// Factor at the fade's start.
  float _start = 0.0f;
  /// Factor at the fade's end.
  float _end = 0.0f;

  /// Restarts the fade ("CRT") with the current `_start` and `_end`.
  void Execute();
  /// Stops the fade and fades from the target's current factor up to 1.
  void ScaleUp();
  /// Stops the fade and fades from the target's current factor down to 0.
  void ScaleDown();

 private:
  void ScaleTo(float end);
  // lerp(_start, _end, curve(fraction)), the lerp clamped; a missing curve counts as linear.
  float Blend(float fraction) const;
  engine::Routine Fade();
};
