// The grouped sprite recolouring.
#include "components/tweens/MultipleSpriteColorTween.h"

#include "components/tweens/TimedTweenSampling.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Recolours a list of sprites as one group, using the first live sprite as the reference.
// ChangeColor replaces the blend held in _colorRoutine with a new ColorCRT, which reads its
// starting colour from that sprite and writes each step through SetSpritesColor. ColorCRT uses the
// sprite without a null test, so it must be started only after ChangeColor has found one.
engine::SpriteRenderer* MultipleSpriteColorTween::FirstSprite() const {
  for (const auto& sprite : SpriteRendererList)
    if (sprite) return sprite.get();
  return nullptr;
}

void MultipleSpriteColorTween::ChangeColor(engine::Color newColor, float time) {
  // Stopped before the list is checked, so a call that finds no sprite still ends the running
  // blend, and colours stay where it had brought them.
  if (_colorRoutine) StopRoutine(_colorRoutine);
  _colorRoutine = engine::RoutineHandle();
  if (!FirstSprite()) {
    engine::Log::Warning(
        "MultipleSpriteColorTween - SpriteRendererList holds no sprite; nothing is recoloured", this);
    return;
  }
  _colorRoutine = StartRoutine("CRT", ColorCRT(newColor, time));
}

void MultipleSpriteColorTween::SetSpritesColor(engine::Color newColor) {
  for (const auto& sprite : SpriteRendererList)
    if (sprite) sprite->set_color(newColor);
}

void MultipleSpriteColorTween::TestCacheColorsFromSprites() {
  if (engine::SpriteRenderer* first = FirstSprite()) TestColor = first->color();
}

void MultipleSpriteColorTween::TestChangeColors() { ChangeColor(TestColor, TestTime); }

engine::Routine MultipleSpriteColorTween::ColorCRT(engine::Color newColor, float time) {
  // One starting colour serves the whole group: with a red first sprite and a blue second one,
  // both are blended from red.
  const engine::Color old = FirstSprite()->color();
  // A time of 0 or less skips the loop, which also avoids dividing by zero. With a time of 1 and
  // frames of 0.4, the steps fall at 0, 0.4 and 0.8.
  for (float t = 0.0f; t < time;) {
    SetSpritesColor(
        engine::Color::Lerp(old, newColor, TimedTweenSampling::Evaluate(ColorChangeCurve, t / time)));
    t += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  // Writes the exact target, whatever value the curve ends on.
  SetSpritesColor(newColor);
}

ENGINE_REGISTER_TYPE(MultipleSpriteColorTween) {
  using C = MultipleSpriteColorTween;
  type.Base<engine::Behaviour>();
  type.Field("SpriteRendererList", &C::SpriteRendererList);
  type.Field("ColorChangeCurve", &C::ColorChangeCurve);
  type.Field("TestColor", &C::TestColor);
  type.Field("TestTime", &C::TestTime);
  type.Method("SetSpritesColor", &C::SetSpritesColor);
  type.Method("TestCacheColorsFromSprites", &C::TestCacheColorsFromSprites);
  type.Method("TestChangeColors", &C::TestChangeColors);
}
