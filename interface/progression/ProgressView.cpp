// The progress bar: instant, eased and stepped drawing, and the percentage label.
#include "interface/progression/ProgressView.h"

#include <cmath>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "interface/progression/ProgressController.h"

// Draws the controller's progress by two routes. A value change is drawn at once or, with
// smoothing, only stored as `_targetValue`, and `Update` then moves the bar there frame by frame.
// Instant updates skip the smoothing. The slider's own value serves as the present position, and
// both routes end in `UpdateProgressUI`, which keeps bar and label together.
void ProgressView::Start() {
  engine::Ref<ProgressController> progress = ProgressController::Instance();
  if (!progress) {
    set_enabled(false);
    return;
  }
  progress->OnProgressValueChanged.AddListener(this, &ProgressView::OnProgressUpdateListener);
  progress->OnInstantlyUpdateProgress.AddListener(this, &ProgressView::OnInstantlyUpdateProgress);
}

void ProgressView::Update() {
  if (!UseSmoothedProgressDisplay || !ProgressSlider) return;
  const float current = ProgressSlider->value();
  // Once the bar is on the target, neither it nor the label is written again.
  if (_targetValue == current) return;
  const float dt = engine::Time::deltaTime();
  if (UseDeltaUpdatePerFrame) {
    // A fixed rate in bar units per second; the last step lands exactly on the target.
    const float step = LerpSpeed * dt;
    const float diff = _targetValue - current;
    // At speed 5 and a frame of 0.02 s the step is 0.1: from 0.3 to 0.75 the bar goes 0.4, 0.5,
    // 0.6, 0.7, then lands. Without the landing case it would swing around the target.
    UpdateProgressUI(std::fabs(diff) <= step ? _targetValue : current + (diff > 0.0f ? step : -step));
  } else {
    // The same numbers cover a tenth of the remaining distance per frame: 0.1, then 0.19 on the
    // way to 1. The clamp keeps a long frame from overshooting.
    UpdateProgressUI(engine::Mathf::Lerp(current, _targetValue, engine::Mathf::Clamp01(dt * LerpSpeed)));
  }
}

void ProgressView::UpdateProgressUI(float t) {
  if (ProgressSlider) ProgressSlider->set_value(t);
  // Rounded down, so 0.999 still reads 99% and 100% appears only when `t` reaches 1.
  const std::string label = std::to_string(static_cast<long long>(std::floor(t * 100.0f))) + "%";
  if (ProgressText && ProgressText->gameObject()->activeSelf())
    ProgressText->set_text(label);
  else if (ProgressText_Glyphon && ProgressText_Glyphon->gameObject()->activeSelf())
    ProgressText_Glyphon->set_text(label);
}

void ProgressView::OnProgressUpdateListener(float currentValue) {
  if (!ProgressSlider) return;
  // A level start arrives here as 0, so the range is restored before the new level's first value
  // is drawn.
  if (currentValue <= 0.0f) {
    ProgressSlider->set_minValue(0.0f);
    ProgressSlider->set_maxValue(1.0f);
  }
  if (UseSmoothedProgressDisplay)
    _targetValue = currentValue;
  else
    UpdateProgressUI(currentValue);
}

// Leaves `_targetValue` alone; the controller sends the same value through the change event
// beforehand, so `Update` has nothing to undo.
void ProgressView::OnInstantlyUpdateProgress(float value) { UpdateProgressUI(value); }

void ProgressView::SetProgressSliderActive(bool value) {
  if (ProgressSlider) ProgressSlider->gameObject()->SetActive(value);
}

ENGINE_REGISTER_TYPE(ProgressView) {
  using C = ProgressView;
  type.Base<engine::Behaviour>();
  type.Field("ProgressSlider", &C::ProgressSlider);
  type.Field("ProgressText", &C::ProgressText);
  type.Field("ProgressText_Glyphon", &C::ProgressText_Glyphon);
  type.Field("UseSmoothedProgressDisplay", &C::UseSmoothedProgressDisplay);
  type.Field("UseDeltaUpdatePerFrame", &C::UseDeltaUpdatePerFrame);
  type.Field("LerpSpeed", &C::LerpSpeed);
  type.Method("SetProgressSliderActive", &C::SetProgressSliderActive);
}
