// Per-end colour changes of a line.
#include "levels/lines/LineRendererColorTween.h"

#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Blends the start or end colour of a line towards a target over several frames. ChangeColor()
// stops the routine held for that end, then either sets the colour at once or starts
// ChangeColorCRT() and keeps its handle. The routine writes through SetLineRendererColor(), which
// does nothing without a line.
void LineRendererColorTween::Reset() {
  MyLineRenderer = engine::Ref<engine::LineRenderer>(GetComponent<engine::LineRenderer>());
}

void LineRendererColorTween::SetLineRendererColor(engine::Color c, bool isStart) {
  if (!MyLineRenderer) return;
  if (isStart)
    MyLineRenderer->set_startColor(c);
  else
    MyLineRenderer->set_endColor(c);
}

void LineRendererColorTween::ChangeColor(engine::Color newColor, bool isStartColor, float time) {
  engine::RoutineHandle& slot = isStartColor ? _startRoutine : _endRoutine;
  // Two routines on one end would overwrite each other every frame. The new one starts from the
  // colour the stopped one had reached.
  if (slot) StopRoutine(slot);
  slot = {};
  if (time <= 0.0f) {
    SetLineRendererColor(newColor, isStartColor);
    return;
  }
  slot = StartRoutine(ChangeColorCRT(newColor, isStartColor, time));
}

void LineRendererColorTween::ChangeBothColors(engine::Color newStartColor, engine::Color newEndColor,
                                              float time) {
  ChangeColor(newStartColor, true, time);
  ChangeColor(newEndColor, false, time);
}

engine::Routine LineRendererColorTween::ChangeColorCRT(engine::Color newColor, bool isStartColor,
                                                       float time) {
  if (!MyLineRenderer) co_return;
  const engine::Color old = isStartColor ? MyLineRenderer->startColor() : MyLineRenderer->endColor();
  float t = 0.0f;
  // With time 1 and frames of 0.4 s, the blend is set at 0, 0.4 and 0.8; at 1.2 the loop ends.
  while (t < time) {
    const float x = t / time;
    // A curve that leaves 0 to 1 is cut off, so the blend never overshoots either colour.
    const float f = engine::Mathf::Clamp01(ColorChangeCurve ? ColorChangeCurve->Evaluate(x) : x);
    SetLineRendererColor(engine::Color::Lerp(old, newColor, f), isStartColor);
    co_await engine::NextFrame();
    t += engine::Time::deltaTime();
  }
  // Ends on the exact target, even if the curve does not finish at 1 or the last frame skipped
  // past the end.
  SetLineRendererColor(newColor, isStartColor);
}

void LineRendererColorTween::TestCacheColorsFromLR() {
  if (!MyLineRenderer) return;
  TestStartColor = MyLineRenderer->startColor();
  TestEndColor = MyLineRenderer->endColor();
}

void LineRendererColorTween::TestChangeColors() { ChangeBothColors(TestStartColor, TestEndColor, TestTime); }

ENGINE_REGISTER_TYPE(LineRendererColorTween) {
  using C = LineRendererColorTween;
  type.Base<engine::Behaviour>();
  type.Field("MyLineRenderer", &C::MyLineRenderer);
  type.Field("ColorChangeCurve", &C::ColorChangeCurve);
  type.Field("TestStartColor", &C::TestStartColor);
  type.Field("TestEndColor", &C::TestEndColor);
  type.Field("TestTime", &C::TestTime);
  type.Method("TestCacheColorsFromLR", &C::TestCacheColorsFromLR);
  type.Method("TestChangeColors", &C::TestChangeColors);
  type.Reset(&C::Reset);
}
