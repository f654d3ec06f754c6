// The looping blend-shape weight.
#include "components/tweens/RepetableTweenSkinnedMeshRendererBlendShapeEffect.h"

#include "components/tweens/TimedTweenSampling.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Sweeps one blend-shape weight from x to y of _startEndValue on scaled time, then wraps the time
// and sweeps again in the same direction. OnEnable and StartTween both end in BeginLoop, which
// checks the settings, picks the starting time and launches the routine; StartTween stops the old
// loop first. The weight is written through WriteWeight alone, which skips a renderer that is
// unset or gone.
void RepetableTweenSkinnedMeshRendererBlendShapeEffect::OnEnable() {
  if (_startOnEnable) BeginLoop();
}

void RepetableTweenSkinnedMeshRendererBlendShapeEffect::OnDisable() { StopTween(); }

void RepetableTweenSkinnedMeshRendererBlendShapeEffect::StartTween() {
  StopTween();
  BeginLoop();
}

void RepetableTweenSkinnedMeshRendererBlendShapeEffect::StopTween() {
  StopRoutine("CRT");
  // This write does not depend on a loop having run, so disabling an idle component also sets the
  // start weight. It follows the stop so that no later step replaces it.
  WriteWeight(_startEndValue.x);
}

void RepetableTweenSkinnedMeshRendererBlendShapeEffect::BeginLoop() {
  if (!_skinnedMeshRenderer) {
    engine::Log::Error(
        "RepetableTweenSkinnedMeshRendererBlendShapeEffect - _skinnedMeshRenderer is not set; nothing is "
        "tweened",
        this);
    return;
  }
  if (!(_duration > 0.0f)) {
    // The wrap step could never bring the time below a period of 0 or less.
    engine::Log::Warning(
        "RepetableTweenSkinnedMeshRendererBlendShapeEffect - _duration must be positive; the weight holds "
        "its start "
        "value",
        this);
    WriteWeight(_startEndValue.x);
    return;
  }
  // Drawn once per start. The phase shift lasts for the whole loop, because wrapping only
  // subtracts full periods.
  const float t = _randomTimeStart ? engine::Random::Range(0.0f, _duration) : 0.0f;
  StartRoutine("CRT", TweenCRT(t));
}

void RepetableTweenSkinnedMeshRendererBlendShapeEffect::WriteWeight(float value) {
  if (_skinnedMeshRenderer) _skinnedMeshRenderer->SetBlendShapeWeight(_blendShapeIndex, value);
}

engine::Routine RepetableTweenSkinnedMeshRendererBlendShapeEffect::TweenCRT(float t) {
  // The period is copied because BeginLoop has just checked it. If _duration were read live and
  // dropped to 0, the wrap loop below would never end; as it is, an edit takes effect at the next
  // start.
  const float duration = _duration;
  while (_skinnedMeshRenderer) {
    while (t >= duration) {
      WriteWeight(engine::Mathf::Lerp(_startEndValue.x, _startEndValue.y,
                                      TimedTweenSampling::Evaluate(_curve, 1.0f)));
      // Subtracting the period instead of zeroing t keeps the overshoot, so the rhythm does not
      // drift with the frame rate. With a period of 0.5 and t = 1.2, two passes leave 0.2, and the
      // curve is then read at 0.4.
      t -= duration;
    }
    WriteWeight(engine::Mathf::Lerp(_startEndValue.x, _startEndValue.y,
                                    TimedTweenSampling::Evaluate(_curve, t / duration)));
    t += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
}

ENGINE_REGISTER_TYPE(RepetableTweenSkinnedMeshRendererBlendShapeEffect) {
  using C = RepetableTweenSkinnedMeshRendererBlendShapeEffect;
  type.Base<engine::Behaviour>();
  type.Field("_skinnedMeshRenderer", &C::_skinnedMeshRenderer);
  type.Field("_blendShapeIndex", &C::_blendShapeIndex);
  type.Field("_startEndValue", &C::_startEndValue);
  type.Field("_duration", &C::_duration);
  type.Field("_curve", &C::_curve);
  type.Field("_randomTimeStart", &C::_randomTimeStart);
  type.Field("_startOnEnable", &C::_startOnEnable);
  type.Property("RandomTimeStart", &C::RandomTimeStart, &C::set_RandomTimeStart);
  type.Method("StartTween", &C::StartTween);
  type.Method("StopTween", &C::StopTween);
}
