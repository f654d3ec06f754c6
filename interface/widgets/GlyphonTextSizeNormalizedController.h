// Maps a normalised factor to a rich text's font size through a curve and a range.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class RichText;
}

/// Font size = `TextSizeRange`.x + (`TextSizeRange`.y − `TextSizeRange`.x) × `Curve(t)`.
class GlyphonTextSizeNormalizedController : public engine::Behaviour {
 public:
  /// The sized text; when added in code, the first on the object or its active children (a data
  /// file names it).
  engine::Ref<engine::RichText> Text;
  /// Factor to share of the range.
  engine::AnimationCurvePtr Curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  /// (size at share 0, size at share 1), pixels per em.
  engine::Vector2 TextSizeRange{50.0f, 75.0f};
  /// Apply `ValueOnEnable` whenever the component is enabled.
  bool SetValueOnEnable = true;
  /// Factor applied on enable.
  float ValueOnEnable = 0.0f;

  /// Sets the font size for factor `t`.
  void UpdateValueByNormalizedFactor(float t);
  void OnEnable() override;
  /// Takes the first rich text on the object or its active children.
  void Reset();
};
