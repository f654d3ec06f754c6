// The pop-up's run: colour, scale, path and wobble per frame, then the final step and completion.
#include "interface/texts/FloatingText.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

// Without a `RectTransform` this gives zero, so a run without one still computes its path but
// moves nothing.
engine::Vector2 FloatingText::Position() const {
  if (!RectTransform) return {};
  const engine::Vector3& p = RectTransform->localPosition();
  return {p.x, p.y};
}

// z is always reset to 0, so any local depth set earlier is lost.
void FloatingText::set_Position(engine::Vector2 value) {
  if (RectTransform) RectTransform->set_localPosition({value.x, value.y, 0.0f});
}

void FloatingText::SetText(const std::string& text) {
  if (Text)
    Text->set_text(text);
  else if (GlyphonText)
    GlyphonText->set_text(text);
}

// Empty entries in either list are skipped. A black shadow given a colour with alpha 0.25 stays
// black and takes alpha 0.25, so it fades along with the text.
void FloatingText::SetColor(const engine::Color& c) {
  for (const auto& graphic : GraphicsToColor)
    if (graphic) graphic->set_color(c);
  for (const auto& effect : BaseMeshEffectToColorAlpha) {
    if (!effect) continue;
    engine::Color own = effect->effectColor();
    own.a = c.a;
    effect->set_effectColor(own);
  }
}

void FloatingText::SetStartingColors(const engine::Color& c) {
  // A copy is written back, so a gradient shared with the template or other pop-ups keeps its keys.
  engine::GradientPtr written = Gradient ? Gradient->Clone() : engine::Gradient::Create();
  // Only the colour keys are replaced. Alpha keys stay as they were, so a fade set up in the
  // gradient still plays in the new colour.
  std::vector<engine::GradientColorKey> keys = written->colorKeys();
  for (auto& key : keys) key.color = c;
  written->set_colorKeys(std::move(keys));
  Gradient = written;
  // Shown at once, before any run. During a run `GradientAt` takes over, so the alpha of `c` lasts
  // only until the next frame is drawn.
  SetColor(c);
}

engine::Color FloatingText::GradientAt(float position) const {
  return Gradient ? Gradient->Evaluate(position) : engine::Color::white();
}

// A missing curve counts as 0 and shrinks the pop-up to nothing, whatever the amplitude. With
// amplitude 2 and a curve value of 0.5 the scale is 1.
float FloatingText::ScaleAt(float u) const {
  return ScaleAmplitude * (ScaleCurve ? ScaleCurve->Evaluate(u) : 0.0f);
}

// The finite check comes before the clamp because NaN passes through `std::clamp` unchanged and
// would end up in the position. A curve that overshoots to 1.3 is held at 1, so the path does not
// run past its end.
float FloatingText::PathFactorAt(float u) const {
  const float f = PositionCurve ? PositionCurve->Evaluate(u) : 0.0f;
  return std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : 0.0f;
}

// Overridden paths are in world space and keep z; the others are in local space and drop it.
// `RunCRT` picks its start and end by the same flag, so it must not change during a run.
void FloatingText::Place(const engine::Vector3& p) {
  if (!RectTransform) return;
  if (ShouldOverrideEndPosition)
    RectTransform->set_position(p);
  else
    set_Position({p.x, p.y});
}

// The starting colour is applied before the canvas is enabled, so the text does not appear in the
// colour of its last use. The run starts last, since its first step already moves and scales.
void FloatingText::OnEnable() {
  if (!RectTransform)
    RectTransform = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(transform()));
  if (!RectTransform)
    engine::Log::Error(
        "FloatingText - " + name() + " has no RectTransform; the pop-up does not move or scale", this);
  SetColor(GradientAt(0.0f));
  if (MyCanvas)
    MyCanvas->set_enabled(true);
  else
    engine::Log::Error("FloatingText - MyCanvas is not set on " + name() + "; the run goes on without it",
                       this);
  // Stops the run in progress and gives the new one a higher number. An older run that still gets
  // control sees that its number no longer matches and ends.
  StopRoutine(_run);
  _run = StartRoutine("Run", RunCRT(++_runCount));
}

engine::Routine FloatingText::RunCRT(std::uint64_t run) {
  OnStart.Invoke();
  // A start listener may have deactivated the pop-up or begun a new run.
  if (run != _runCount || !gameObject()->activeInHierarchy()) co_return;

  engine::Vector3 start;
  engine::Vector3 end;
  // The end points are taken after `OnStart`, so a start listener can still move the pop-up or
  // change its target. They stay fixed for the rest of the run.
  if (ShouldOverrideEndPosition) {
    start = RectTransform ? RectTransform->position() : engine::Vector3{};
    end = OverrideEndPosition;
  } else {
    const engine::Vector2 p = Position();
    start = {p.x, p.y, 0.0f};
    end = start + PositionOffset;
  }

  engine::AnimationCurvePtr jitterCurve;
  float amplitude = 0.0f;
  engine::Vector3 direction{};
  if (UseNormalJitter) {
    if (NormalJitterCurvesList.empty()) {
      engine::Log::Warning("FloatingText - UseNormalJitter is set on " + name() +
                               " but NormalJitterCurvesList is empty; no wobble",
                           this);
    } else {
      jitterCurve = NormalJitterCurvesList[static_cast<std::size_t>(
          engine::Random::Range(0, static_cast<int>(NormalJitterCurvesList.size())))];
      amplitude = engine::Random::Range(JitterAmplitudeRange.x, JitterAmplitudeRange.y);
      // The drawn value then acts as a fraction of the width: 0.5 on a screen 1080 pixels wide
      // gives 540.
      if (UseJitterAmplitudeAsScreenPercentage) amplitude *= static_cast<float>(engine::Screen::width());
      const engine::Vector3 d = end - start;
      // The path turned a quarter in the xy plane; z plays no part. A path of (3, 4) gives (-4, 3)
      // with length 5, so the direction is (-0.8, 0.6).
      const engine::Vector3 normal{-d.y, d.x, 0.0f};
      // A path without length has no sideways direction: it gets no wobble rather than NaN.
      const float length = normal.magnitude();
      if (length > engine::Vector3::kEpsilon && std::isfinite(length)) direction = normal * (1.0f / length);
    }
  }

  float t = 0.0f;
  // A duration of 0 or less never enters the loop, which also keeps the division below from
  // dividing by zero.
  while (t < Duration) {
    const float u = t / Duration;
    SetColor(GradientAt(ColorCurve ? ColorCurve->Evaluate(u) : 0.0f));
    const float s = ScaleAt(u);
    if (RectTransform) RectTransform->set_localScale({s, s, s});
    if (ShouldTweenPosition) {
      const float wobble = jitterCurve ? amplitude * jitterCurve->Evaluate(u) : 0.0f;
      Place(direction * wobble + engine::Vector3::Lerp(start, end, PathFactorAt(u)));
    }
    // Added before the wait, so the next step is advanced by the time of the frame just drawn.
    t += UseUnscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    co_await engine::NextFrame();
    // The pop-up may have been enabled again during the wait. The newer run then owns the colour,
    // scale and position.
    if (run != _runCount) co_return;
  }

  // The loop ends once t reaches or passes the duration, so a fraction of exactly 1 is not drawn
  // there: with a duration of 1, t may go from 0.98 to 1.01. This step draws the exact end,
  // without wobble, and places the pop-up even when `ShouldTweenPosition` is off.
  SetColor(GradientAt(1.0f));
  const float s = ScaleAt(1.0f);
  if (RectTransform) RectTransform->set_localScale({s, s, s});
  Place(engine::Vector3::Lerp(start, end, PathFactorAt(1.0f)));
  OnCompletedSafe.Invoke(engine::Ref<FloatingText>(this));
  OnCompleted.Invoke();
}

// The names registered here are the text forms of the members. `OnCompletedSafe` is not among
// them, unlike the other two events.
ENGINE_REGISTER_TYPE(FloatingText) {
  using C = FloatingText;
  type.Base<engine::Behaviour>();
  type.Field("Duration", &C::Duration);
  type.Field("UseUnscaledTime", &C::UseUnscaledTime);
  type.Field("RectTransform", &C::RectTransform);
  type.Field("PositionOffset", &C::PositionOffset);
  type.Field("PositionCurve", &C::PositionCurve);
  type.Field("ScaleAmplitude", &C::ScaleAmplitude);
  type.Field("ScaleCurve", &C::ScaleCurve);
  type.Field("Gradient", &C::Gradient);
  type.Field("ColorCurve", &C::ColorCurve);
  type.Field("GraphicsToColor", &C::GraphicsToColor);
  type.Field("BaseMeshEffectToColorAlpha", &C::BaseMeshEffectToColorAlpha);
  type.Field("UseNormalJitter", &C::UseNormalJitter);
  type.Field("NormalJitterCurvesList", &C::NormalJitterCurvesList);
  type.Field("JitterAmplitudeRange", &C::JitterAmplitudeRange);
  type.Field("UseJitterAmplitudeAsScreenPercentage", &C::UseJitterAmplitudeAsScreenPercentage);
  type.Field("Text", &C::Text);
  type.Field("GlyphonText", &C::GlyphonText);
  type.Field("MyCanvas", &C::MyCanvas);
  type.Field("ShouldTweenPosition", &C::ShouldTweenPosition);
  type.Field("ShouldOverrideEndPosition", &C::ShouldOverrideEndPosition);
  type.Field("OverrideEndPosition", &C::OverrideEndPosition);
  type.Field("OnStart", &C::OnStart);
  type.Field("OnCompleted", &C::OnCompleted);
  type.Field("Amount", &C::Amount);
  type.Property("Position", &C::Position, &C::set_Position);
  type.Method("SetText", &C::SetText);
  type.Method("SetColor", &C::SetColor);
  type.Method("SetStartingColors", &C::SetStartingColors);
}
