// The progress bar with its percentage label, drawn at once or eased towards new values.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class RichText;
class Slider;
class Text;
}  // namespace engine

/// Draws `ProgressController`'s value; disables itself when the scene has no controller.
class ProgressView : public engine::Behaviour {
 public:
  /// The bar.
  engine::Ref<engine::Slider> ProgressSlider;
  /// Percentage label, preferred while set and its own object is active (a scene keeps one of the
  /// pair and deactivates the other).
  engine::Ref<engine::Text> ProgressText;
  /// Percentage label used when the plain one is not set or not active.
  engine::Ref<engine::RichText> ProgressText_Glyphon;
  /// Move the bar towards new values over several frames (the level start, win and loss still jump).
  bool UseSmoothedProgressDisplay = false;
  /// With smoothing, step towards the value at `LerpSpeed` units per second instead of easing.
  bool UseDeltaUpdatePerFrame = false;
  /// Easing factor per second of scaled time (easing), or bar units per second (stepping).
  float LerpSpeed = 5.0f;
  /// Run time: the value the smoothed bar moves to.
  float _targetValue = 0.0f;

  /// Finds the controller (or disables itself) and follows its value and instant updates.
  void Start() override;
  /// Moves the smoothed bar one frame of scaled time towards `_targetValue`.
  void Update() override;

  /// Bar value `t`; the first active label set shows ⌊t × 100⌋ followed by "%".
  void UpdateProgressUI(float t);
  /// A new value: a value ≤ 0 resets the bar's range to [0, 1]; drawn at once, or made the target
  /// when smoothed. Nothing without a bar.
  void OnProgressUpdateListener(float currentValue);
  /// Draws `value` at once, in smoothed mode too.
  void OnInstantlyUpdateProgress(float value);
  /// Shows or hides the bar's object.
  void SetProgressSliderActive(bool value);
};
