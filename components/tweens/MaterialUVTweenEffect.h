// A sequence effect that drives the last two components of a material vector property (the texture
// offset of "_MainTex_ST") straight from two curves over a duration.
#pragma once

#include <string>

#include "components/effects/SequenceEffectBase.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector4.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Routine.h"

namespace engine {
class Material;
}

/// Writes z = `_curveX`(t / `_duration`) and w = `_curveY`(t / `_duration`) into the vector property
/// `_uvID` of the shared material `_material` every frame, keeping the first two components read at the
/// run's start; the end step writes the curves at 1. Every `Execute` starts its own run (a zero duration
/// writes the end at once, inside `Execute`). Completion: inside `Execute` with `_executeImmediately`;
/// otherwise at the end step with `_useDurationToExecute`; otherwise `_customExecuteDelay` seconds of
/// scaled time after `Execute`. The shared material is an asset other objects draw with, so the
/// vector found at the first run is written back when the effect is disabled or destroyed.
class MaterialUVTweenEffect : public SequenceEffectBase {
 public:
  /// The material changed: the shared asset itself, not a copy.
  engine::Ref<engine::Material> _material;
  /// Run length, seconds of scaled time; 0 or less (or not a number) writes the end at once.
  float _duration = 0.5f;
  /// The fourth component (offset y) over the time fraction; 0 everywhere by default.
  engine::AnimationCurvePtr _curveY = engine::AnimationCurve::Linear(0.0f, 0.0f, 0.0f, 0.0f);
  /// Name of the vector property (for "_MainTex_ST": tiling x, tiling y, offset x, offset y).
  std::string _uvID = "_MainTex_ST";
  /// Complete inside `Execute`, whatever `_useDurationToExecute` says.
  bool _executeImmediately = false;
  /// Complete at the end step (when `_executeImmediately` is clear).
  bool _useDurationToExecute = true;
  /// Seconds of scaled time from `Execute` to completion when both flags are clear (0 or less: the next
  /// frame).
  float _customExecuteDelay = 0.25f;

  /// Writes back the vector the first run found, then unregisters (see the base).
  void OnDisable() override;
  /// Writes back the vector the first run found.
  void OnDestroy() override;

 protected:
  /// Starts the run ("TweenCRT", first step now), then completes now or starts the delay
  /// ("ExecuteDelayCRT") as the flags say.
  void CustomExecute() override;

 private:
  ENGINE_REGISTRY_ACCESS;
  /// The third component (offset x for a "_ST" property) over the time fraction, written as it is.
  engine::AnimationCurvePtr _curveX = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  // The curve at `x`; an empty curve gives 0.
  static float Sample(const engine::AnimationCurvePtr& curve, float x);
  engine::Routine TweenCRT(float duration, bool reportAtEnd);
  // Writes the remembered vector back into the remembered material, once.
  void Restore();
  // The material and property changed since the last restore, and the vector they held then.
  engine::Ref<engine::Material> _changedMaterial;
  int _changedID = 0;
  engine::Vector4 _foundVector;
  // Counts restores; a run started before the latest one writes nothing more.
  int _restoreCount = 0;
  engine::Routine ExecuteDelayCRT(float delay);
};
