// The rich-text font size scaler.
#include "interface/widgets/ScaleGlyphonTextFontSize.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RichText.h"

// Scales a text's font size relative to the size it had when this component was enabled. OnEnable
// records that size and Scale multiplies it, so OnEnable must have run first.
void ScaleGlyphonTextFontSize::OnEnable() {
  if (!Text) {
    engine::Log::Error("ScaleGlyphonTextFontSize - Text is not set on " + name(), this);
    return;
  }
  InitialFontSize = Text->fontSize();
}

void ScaleGlyphonTextFontSize::Scale(float s) {
  if (!Text) {
    engine::Log::Error("ScaleGlyphonTextFontSize - Text is not set on " + name(), this);
    return;
  }
  // Computed from the recorded size, so repeated calls do not compound: 40 with factor 1 and `s`
  // 1.5 gives 60 each time.
  Text->set_fontSize(FontSizeFactor * InitialFontSize * s);
}

ENGINE_REGISTER_TYPE(ScaleGlyphonTextFontSize) {
  using C = ScaleGlyphonTextFontSize;
  type.Base<engine::Behaviour>();
  type.Field("Text", &C::Text);
  type.Field("FontSizeFactor", &C::FontSizeFactor);
  type.Field("InitialFontSize", &C::InitialFontSize);
  type.Method("Scale", &C::Scale);
}
