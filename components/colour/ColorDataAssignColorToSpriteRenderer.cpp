// Setting and reading a sprite renderer's tint colour.
#include "components/colour/ColorDataAssignColorToSpriteRenderer.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

// Ties one sprite renderer's tint to a colour entry: `Reset` picks the renderer, and the inherited
// refresh and cache steps then reach it through `SetColor` and `GetColor`.
void ColorDataAssignColorToSpriteRenderer::Reset() {
  SpriteRenderer = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
}

void ColorDataAssignColorToSpriteRenderer::SetColor(engine::Color c) {
  // An unset reference takes the reporting branch, so a scheme change passes over this component
  // without a null access.
  if (auto* t = SpriteRenderer.get()) {
    t->set_color(c);
  } else {
    ReportMissingTarget();
  }
}

engine::Color ColorDataAssignColorToSpriteRenderer::GetColor() {
  // A caller can't tell this fallback from a tint that really is transparent black; `HasTarget`
  // makes the difference clear.
  if (!SpriteRenderer) return engine::Color();
  return SpriteRenderer->color();
}

ENGINE_REGISTER_TYPE(ColorDataAssignColorToSpriteRenderer) {
  type.Base<ColorDataAssignColorBase>().Namespace("Quillfen.ZyrFramework.ColorData");
  type.Field("SpriteRenderer", &ColorDataAssignColorToSpriteRenderer::SpriteRenderer);
  type.Reset(&ColorDataAssignColorToSpriteRenderer::Reset);
}
