// Tweens the start or end colour of a line over time along a curve, one running change per end.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/LineRenderer.h"
#include "engine/runtime/Routine.h"

/// Starting a change for one end stops the previous change of that end only, so the two ends run
/// independently in time.
class LineRendererColorTween : public engine::Behaviour {
 public:
  /// The line whose colours change (its own when placed).
  engine::Ref<engine::LineRenderer> MyLineRenderer;
  /// Blend fraction over the normalised time (linear when unset).
  engine::AnimationCurvePtr ColorChangeCurve;
  /// Editor test values.
  engine::Color TestStartColor = engine::Color::white();
  /// Editor test end colour.
  engine::Color TestEndColor = engine::Color::white();
  /// Editor test duration, seconds.
  float TestTime = 3.0f;

  /// Moves one end to `newColor` over `time` seconds (at once when time ≤ 0).
  void ChangeColor(engine::Color newColor, bool isStartColor, float time);
  /// `ChangeColor` for the start, then for the end.
  void ChangeBothColors(engine::Color newStartColor, engine::Color newEndColor, float time);
  /// Sets one end's colour at once (a running change of that end goes on).
  void SetLineRendererColor(engine::Color c, bool isStart);
  /// Copies the line's current colours into the test colours.
  void TestCacheColorsFromLR();
  /// Tweens both ends to the test colours over `TestTime`.
  void TestChangeColors();

  /// Takes the line on its own object.
  void Reset();

 private:
  engine::Routine ChangeColorCRT(engine::Color newColor, bool isStartColor, float time);
  engine::RoutineHandle _startRoutine;
  engine::RoutineHandle _endRoutine;
};
