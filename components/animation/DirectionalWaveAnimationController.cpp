// The wave routine: per-target delays, curve poses each frame and the final return to the start positions.
#include "components/animation/DirectionalWaveAnimationController.h"

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

namespace {

// Plays a wave over a list of transforms from a single routine. StartAnimation cancels a running
// wave, restores the positions held in _rest and starts AnimationCRT. After the pre-delay that
// routine records each target's position, turns it into a start delay and poses the targets once
// per frame until the latest one has finished. _rest has entries only between that recording and
// the end of the wave, which is what lets a restart begin from undisplaced positions.
float Eval(const engine::AnimationCurvePtr& curve, float t) { return curve ? curve->Evaluate(t) : 0.0f; }

}  // namespace

void DirectionalWaveAnimationController::StartAnimation() {
  // Written as a negation so that NaN is refused as well as 0 and negatives; the routine divides
  // by this value.
  if (!(AnimationDuration > 0.0f)) {
    engine::Log::Warning("DirectionalWaveAnimationController on '" + gameObject()->name() +
                             "' needs an AnimationDuration above 0; no wave is played.",
                         this);
    return;
  }
  StopRoutine("AnimationCRT");
  // Must come after the stop and before the new routine samples positions, or a target caught 0.5
  // up would take that height as its start.
  PutBack();
  StartRoutine("AnimationCRT", AnimationCRT());
}

void DirectionalWaveAnimationController::PutBack() {
  for (const auto& [transform, position] : _rest)
    if (transform) transform->set_position(position);
  _rest.clear();
}

// Forgets the remembered positions without applying them, so a later StartAnimation takes the
// objects as they were left.
void DirectionalWaveAnimationController::Unsetup(bool) {
  StopRoutine("AnimationCRT");
  _rest.clear();
}

engine::Routine DirectionalWaveAnimationController::AnimationCRT() {
  if (AnimationPreDelay > 0.0f) co_await engine::WaitForSeconds(AnimationPreDelay);

  struct Target {
    engine::Ref<engine::Transform> transform;
    engine::Vector3 start;
    float delay;
  };
  std::vector<Target> targets;
  for (const engine::Ref<engine::Transform>& t : TargetTransforms) {
    if (!t) continue;
    const engine::Vector3 p = t->position();
    // With the default offset (0.25, 0, 0.25), a target at (2, 5, 4) gets 0.5 + 1 = 1.5 seconds
    // before the origin is subtracted.
    targets.push_back({t, p, engine::Vector3::Dot(p, PositionBasedOffset)});
    _rest.emplace_back(t, p);
  }
  if (targets.empty()) {
    engine::Log::Warning(
        "DirectionalWaveAnimationController on '" + gameObject()->name() + "' has no targets.", this);
    co_return;
  }
  const float origin = targets.front().delay;
  float maxDelay = 0.0f;
  for (Target& t : targets) {
    // A target that projects behind the first gets a negative delay and enters its curve part-way:
    // at -0.25 with a duration of 1 it starts beyond k = 0.25. maxDelay stays at least 0, so such
    // targets never shorten the wave.
    t.delay -= origin;
    maxDelay = engine::Mathf::Max(maxDelay, t.delay);
  }
  // Read once, so changing the field during a wave leaves that wave's timing alone; curves and
  // offsets are read afresh every frame.
  const float duration = AnimationDuration;
  const float total = maxDelay + duration;
  float clock = 0.0f;
  while (clock < total) {
    // The clamp makes the last pass land on the end: with 0.3 second frames and a total of 1, the
    // clock reads 0.3, 0.6, 0.9, 1.
    clock = engine::Mathf::Min(clock + engine::Time::deltaTime(), total);
    for (const Target& t : targets) {
      const float u = clock - t.delay;
      // Targets not yet started, already finished or destroyed are left alone; a finished one
      // holds its last pose until the whole wave ends.
      if (!t.transform || !(u > 0.0f) || u > duration) continue;
      const float k = engine::Mathf::Clamp01(u / duration);
      t.transform->set_position(t.start + AnimationPositionOffset * Eval(AnimationCurvePosition, k));
      // The rotation is set outright, not added to the one the target had before the wave.
      if (UseAnimationCurveRotation)
        t.transform->set_rotation(
            engine::Quaternion::Euler(AnimationCurveRotationDirection *
                                      (AnimationCurveRotationAmplitude * Eval(AnimationCurveRotation, k))));
    }
    co_await engine::NextFrame();
  }
  for (const Target& t : targets)
    if (t.transform) t.transform->set_position(t.start);
  _rest.clear();
}

ENGINE_REGISTER_TYPE(DirectionalWaveAnimationController) {
  using C = DirectionalWaveAnimationController;
  type.Base<GameplayBehaviourBase>();
  type.Field("AnimationPreDelay", &C::AnimationPreDelay);
  type.Field("AnimationDuration", &C::AnimationDuration);
  type.Field("AnimationCurvePosition", &C::AnimationCurvePosition);
  type.Field("PositionBasedOffset", &C::PositionBasedOffset);
  type.Field("AnimationPositionOffset", &C::AnimationPositionOffset);
  type.Field("UseAnimationCurveRotation", &C::UseAnimationCurveRotation);
  type.Field("AnimationCurveRotation", &C::AnimationCurveRotation);
  type.Field("AnimationCurveRotationAmplitude", &C::AnimationCurveRotationAmplitude);
  type.Field("AnimationCurveRotationDirection", &C::AnimationCurveRotationDirection);
  type.Field("TargetTransforms", &C::TargetTransforms);
  type.Method("StartAnimation", &C::StartAnimation);
}
