// The normalised rich-text font size.
#include "interface/widgets/GlyphonTextSizeNormalizedController.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RichText.h"

// Turns a factor into a font size: the curve converts it to a share, and the share picks a point
// in the size range. OnEnable can apply a preset factor through the same method, while other
// callers pass their own. Reset only fills in the text reference.
void GlyphonTextSizeNormalizedController::UpdateValueByNormalizedFactor(float t) {
  if (!Text) {
    engine::Log::Error("GlyphonTextSizeNormalizedController - Text is not set on " + name(), this);
    return;
  }
  const float share = Curve ? Curve->Evaluate(t) : 0.0f;
  // The share is not clamped here: with a range of 50 to 75, 0.5 gives 62.5 and 1.2 gives 80.
  // Without a curve the share is 0, which gives 50.
  Text->set_fontSize(TextSizeRange.x + (TextSizeRange.y - TextSizeRange.x) * share);
}

void GlyphonTextSizeNormalizedController::OnEnable() {
  if (SetValueOnEnable) UpdateValueByNormalizedFactor(ValueOnEnable);
}

void GlyphonTextSizeNormalizedController::Reset() {
  Text = engine::Ref<engine::RichText>(GetComponentInChildren<engine::RichText>(false));
}

ENGINE_REGISTER_TYPE(GlyphonTextSizeNormalizedController) {
  using C = GlyphonTextSizeNormalizedController;
  type.Base<engine::Behaviour>();
  type.Field("Text", &C::Text);
  type.Field("Curve", &C::Curve);
  type.Field("TextSizeRange", &C::TextSizeRange);
  type.Field("SetValueOnEnable", &C::SetValueOnEnable);
  type.Field("ValueOnEnable", &C::ValueOnEnable);
  type.Method("UpdateValueByNormalizedFactor", &C::UpdateValueByNormalizedFactor);
  type.Reset(&C::Reset);
}
