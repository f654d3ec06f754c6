// A one-shot fade of a volume-following source's local factor over time along a curve.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

class AudioSourceScaleVolumeBySettings;

/// Fades `_audioSourceScale`'s local factor from a start to an end in scaled time. A new
/// `Execute` replaces a running fade.
class AudioSourceScaleVolumeEffect : public engine::Behaviour {
 public:
  /// Fade when enabled.
  bool _executeOnEnable = false;
  /// The source whose local factor fades.
  engine::Ref<AudioSourceScaleVolumeBySettings> _audioSourceScale;
  /// The start factor when `_useCurrentAsStart` is clear.
  float _startVolumeScale = 0.0f;
  /// Start from the target's factor at the fade's start.
  bool _useCurrentAsStart = true;
  /// The end factor when `_useCurrentAsEnd` is clear.
  float _endVolumeScale = 0.0f;
  /// End on the target's factor at the fade's start.
  bool _useCurrentAsEnd = false;
  /// Length of the fade, seconds of scaled time; 0 or less sets the end at once.
  float _volumeScaleDuration = 1.0f;
  /// Blend from start (0) to end (1) over the fade's time fraction; rises smoothly from 0 to 1.
  engine::AnimationCurvePtr _scaleVolumeCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

  /// Fades when `_executeOnEnable`.
  void OnEnable() override;
  /// Stops the running fade ("CRT") and starts it again.
  void Execute();

 private:
  // lerp(start, end, curve(fraction)), the lerp clamped; a missing curve counts as linear.
  float Blend(float start, float end, float fraction) const;
  engine::Routine Fade();
};
