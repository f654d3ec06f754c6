// A scene component that tweens one blend-shape weight of a skinned mesh renderer once per
// `StartBlend` call (bound to editor-wired events; not a sequence step).
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

namespace engine {
class SkinnedMeshRenderer;
}

/// Each `StartBlend()` starts a routine of its own ("CRT"; a running one is not stopped) that writes the
/// weight Lerp(`_startEndValue`.x, `_startEndValue`.y, `_curve`(t / `_duration`)) every frame in scaled
/// time and the weight at `_curve`(1) at the end. The routines end with the component's object; a renderer
/// that goes away stops its routines' writes.
class TweenSkinnedMeshRendererBlendShapeEffect : public engine::Behaviour {
 public:
  /// The renderer whose weight is written.
  engine::Ref<engine::SkinnedMeshRenderer> _skinnedMeshRenderer;
  /// Index of the blend shape in the renderer's mesh.
  int _blendShapeIndex = 0;
  /// Start (x) and end (y) weight, in the engine's 0 to 100 range; the factor is clamped to [0, 1].
  engine::Vector2 _startEndValue{0.0f, 100.0f};
  /// Tween length, seconds of scaled time; 0 or less (or not a number) writes the end weight at once.
  float _duration = 0.5f;
  /// Interpolation factor over the time fraction; empty counts as the straight line.
  engine::AnimationCurvePtr _curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

  /// Starts a tween beside any running one. Refused with a warning, writing nothing, when the renderer
  /// is not set or its mesh has no blend shape `_blendShapeIndex`.
  void StartBlend();

 private:
  float WeightAt(float fraction) const;
  engine::Routine BlendCRT(float duration);
};
