// Designer saw-tooth loop of one blend-shape weight of a skinned mesh.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/Routine.h"

/// Loops blend shape `_blendShapeIndex` from `_startEndValue`.x to .y over `_duration`, restarting each
/// period.
class RepetableTweenSkinnedMeshRendererBlendShapeEffect : public engine::Behaviour {
 public:
  /// The animated renderer (an error is logged on start when it is not set).
  engine::Ref<engine::SkinnedMeshRenderer> _skinnedMeshRenderer;
  /// Index of the animated blend shape.
  int _blendShapeIndex = 0;
  /// Weight at the start (x) and end (y) of each period, in the renderer's weight units (0..100).
  engine::Vector2 _startEndValue{0.0f, 100.0f};
  /// Seconds of scaled time per period; must be positive (0 or less holds x, with a warning).
  float _duration = 0.5f;
  /// Shape of one period; an unset curve reads 0.
  engine::AnimationCurvePtr _curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  /// Starts each loop at a random point of the period, so that copies do not move in step.
  bool _randomTimeStart = true;
  /// Starts the loop whenever the component is enabled.
  bool _startOnEnable = true;

  /// Random phase switch, as designers and bound calls see it.
  bool RandomTimeStart() const { return _randomTimeStart; }
  /// Sets the random phase switch (read at the next start).
  void set_RandomTimeStart(bool value) { _randomTimeStart = value; }

  /// Runs on enable: with `_startOnEnable`, starts a loop (a running one is not stopped first).
  void OnEnable() override;
  /// Runs on disable: `StopTween()`.
  void OnDisable() override;
  /// Stops the loop, then starts a new one.
  void StartTween();
  /// Stops the loop and sets the weight to `_startEndValue`.x.
  void StopTween();

 private:
  void BeginLoop();
  void WriteWeight(float value);
  engine::Routine TweenCRT(float t);
};
