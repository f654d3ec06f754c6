// Recolours a group of sprites together, at once or blended over time.
#pragma once

#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Routine.h"

/// Blends every sprite of `SpriteRendererList` from the first one's colour to a new colour.
class MultipleSpriteColorTween : public engine::Behaviour {
 public:
  /// The recoloured sprites; the first live one gives the colour a blend starts from.
  std::vector<engine::Ref<engine::SpriteRenderer>> SpriteRendererList;
  /// Shape of a blend (factor clamped to [0, 1]); left unset it reads 0, so the colour changes at the end.
  engine::AnimationCurvePtr ColorChangeCurve = engine::AnimationCurve::Create();
  /// Colour of the editor's test blend.
  engine::Color TestColor = engine::Color::white();
  /// Seconds of the editor's test blend.
  float TestTime = 3.0f;

  /// Stops the running blend and blends to `newColor` over `time` seconds of scaled time (0 or less: at
  /// once).
  void ChangeColor(engine::Color newColor, float time);
  /// Sets every listed sprite's colour now (missing sprites are skipped).
  void SetSpritesColor(engine::Color newColor);
  /// Editor action: copies the first sprite's colour into `TestColor`.
  void TestCacheColorsFromSprites();
  /// Editor action: `ChangeColor(TestColor, TestTime)`.
  void TestChangeColors();

 private:
  engine::SpriteRenderer* FirstSprite() const;
  engine::Routine ColorCRT(engine::Color newColor, float time);
  engine::RoutineHandle _colorRoutine;
};
