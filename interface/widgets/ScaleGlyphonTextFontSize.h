// Multiplies a rich text's font size, taken when the component is enabled, by a factor.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class RichText;
}

/// `Scale(s)` sets the font size to `FontSizeFactor` × `InitialFontSize` × s.
class ScaleGlyphonTextFontSize : public engine::Behaviour {
 public:
  /// The scaled text.
  engine::Ref<engine::RichText> Text;
  /// Constant factor of every scale.
  float FontSizeFactor = 1.0f;
  /// The size scaled from, pixels per em; the text's size whenever the component is enabled.
  float InitialFontSize = 50.0f;

  void OnEnable() override;
  /// Sets the font size to `FontSizeFactor` × `InitialFontSize` × `s`.
  void Scale(float s);
};
