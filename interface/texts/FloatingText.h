// The self-animating pop-up text: over its duration it follows a path, scales and recolours by
// curves, may wobble sideways, then reports completion.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/events/SafeEvent.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/WiredEvent.h"
#include "engine/runtime/Routine.h"

namespace engine {
class Canvas;
class Graphic;
class RectTransform;
class RichText;
class Shadow;
class Text;
}  // namespace engine

/// One run per enable; its first step runs inside the enabling call. Deactivating the object ends
/// a run without completion events. Spawners configure the component while it is disabled, then
/// enable it.
class FloatingText : public engine::Behaviour {
 public:
  /// Seconds of the run; 0 or less applies the final step inside the enabling call.
  float Duration = 1.0f;
  /// Advance by the real frame time (runs on at time scale 0) instead of the scaled one.
  bool UseUnscaledTime = false;
  /// What is moved and scaled; the object's own when empty at the start of a run.
  engine::Ref<engine::RectTransform> RectTransform;
  /// End of the path relative to its start, local units.
  engine::Vector3 PositionOffset{0.0f, 1.0f, 0.0f};
  /// Time fraction to path factor; the factor is clamped to [0, 1].
  engine::AnimationCurvePtr PositionCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  /// Uniform scale multiplier.
  float ScaleAmplitude = 1.0f;
  /// Time fraction to scale factor.
  engine::AnimationCurvePtr ScaleCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
  /// Colours of the run.
  engine::GradientPtr Gradient = engine::Gradient::Create();
  /// Time fraction to gradient position.
  engine::AnimationCurvePtr ColorCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  /// Each takes the whole colour.
  std::vector<engine::Ref<engine::Graphic>> GraphicsToColor;
  /// Shadows and outlines: each keeps its own red, green and blue and takes the colour's alpha.
  std::vector<engine::Ref<engine::Shadow>> BaseMeshEffectToColorAlpha;
  /// Add a sideways wobble.
  bool UseNormalJitter = false;
  /// One is drawn at random for each run; an empty list drops the wobble with a warning.
  std::vector<engine::AnimationCurvePtr> NormalJitterCurvesList;
  /// (minimum, maximum) of the wobble amplitude, both ends possible.
  engine::Vector2 JitterAmplitudeRange{0.5f, 1.5f};
  /// Multiply the drawn amplitude by the screen width in pixels.
  bool UseJitterAmplitudeAsScreenPercentage = true;
  /// Plain label, preferred.
  engine::Ref<engine::Text> Text;
  /// Rich label, used when `Text` is not set.
  engine::Ref<engine::RichText> GlyphonText;
  /// Enabled when a run begins; required (its absence is logged and the run goes on).
  engine::Ref<engine::Canvas> MyCanvas;
  /// Move along the path every frame (the final step places it either way).
  bool ShouldTweenPosition = true;
  /// Run the path in world positions towards `OverrideEndPosition`.
  bool ShouldOverrideEndPosition = false;
  /// World end of the path when overriding.
  engine::Vector3 OverrideEndPosition{};
  /// Raised when a run begins.
  engine::WiredEvent<> OnStart;
  /// Raised at the end of a run, after `OnCompletedSafe`; a template's wiring usually ends the pop-up here.
  engine::WiredEvent<> OnCompleted;
  /// Raised at the end of a run with the pop-up, first; listeners may destroy or deactivate it.
  SafeEvent<engine::Ref<FloatingText>> OnCompletedSafe;
  /// Payload a spawner sets and a completion listener reads.
  std::int32_t Amount = 0;

  /// Local x and y of `RectTransform` (zero without one).
  engine::Vector2 Position() const;
  /// Sets the local position to (x, y, 0).
  void set_Position(engine::Vector2 value);

  /// The plain label when set, else the rich one, else nothing.
  void SetText(const std::string& text);
  /// Every graphic gets `c`; every shadow keeps its colour and takes the alpha of `c`.
  void SetColor(const engine::Color& c);
  /// Every colour key of `Gradient` takes `c` (times kept), then `SetColor(c)`.
  void SetStartingColors(const engine::Color& c);

  /// Begins a run.
  void OnEnable() override;

 private:
  engine::Routine RunCRT(std::uint64_t run);
  engine::Color GradientAt(float position) const;
  float ScaleAt(float u) const;
  float PathFactorAt(float u) const;
  void Place(const engine::Vector3& p);

  engine::RoutineHandle _run;
  // Counts runs, so a run replaced inside its own start event does not go on.
  std::uint64_t _runCount = 0;
};
