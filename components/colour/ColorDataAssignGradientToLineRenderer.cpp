// Setting and reading a line renderer's colour gradient.
#include "components/colour/ColorDataAssignGradientToLineRenderer.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

// Ties one line renderer to a gradient entry: `Reset` picks the renderer, the inherited refresh
// hands the scheme's gradient to `SetGradient`, and the inherited `Cache` clones what
// `GetGradient` returns.
void ColorDataAssignGradientToLineRenderer::Reset() {
  LineRenderer = engine::Ref<engine::LineRenderer>(GetComponent<engine::LineRenderer>());
}

void ColorDataAssignGradientToLineRenderer::SetGradient(const engine::GradientPtr& g) {
  // The inherited refresh calls this without checking the target, so the check belongs here.
  if (auto* t = LineRenderer.get()) {
    t->set_colorGradient(g);
  } else {
    ReportMissingTarget();
  }
}

engine::GradientPtr ColorDataAssignGradientToLineRenderer::GetGradient() {
  // Null means no target here; the inherited `Cache` rules that case out before it calls.
  if (!LineRenderer) return nullptr;
  return LineRenderer->colorGradient();
}

ENGINE_REGISTER_TYPE(ColorDataAssignGradientToLineRenderer) {
  type.Base<ColorDataAssignGradientBase>().Namespace("Quillfen.ZyrFramework.ColorData");
  type.Field("LineRenderer", &ColorDataAssignGradientToLineRenderer::LineRenderer);
  type.Reset(&ColorDataAssignGradientToLineRenderer::Reset);
}
