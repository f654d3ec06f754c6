// Setting and reading a trail renderer's colour gradient.
#include "components/colour/ColorDataAssignGradientToTrailRenderer.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

// Ties one trail renderer to a gradient entry. The lookup by `ID` and the storing of new entries
// are inherited; this code supplies the target and the access to its gradient.
void ColorDataAssignGradientToTrailRenderer::Reset() {
  TrailRenderer = engine::Ref<engine::TrailRenderer>(GetComponent<engine::TrailRenderer>());
}

void ColorDataAssignGradientToTrailRenderer::SetGradient(const engine::GradientPtr& g) {
  // With `TrailRenderer` unset, the scheme's gradient is dropped and the scheme itself stays
  // unchanged.
  if (auto* t = TrailRenderer.get()) {
    t->set_colorGradient(g);
  } else {
    ReportMissingTarget();
  }
}

engine::GradientPtr ColorDataAssignGradientToTrailRenderer::GetGradient() {
  // Direct callers must be ready for null; the inherited `Cache` checks the target first.
  if (!TrailRenderer) return nullptr;
  return TrailRenderer->colorGradient();
}

ENGINE_REGISTER_TYPE(ColorDataAssignGradientToTrailRenderer) {
  type.Base<ColorDataAssignGradientBase>().Namespace("Quillfen.ZyrFramework.ColorData");
  type.Field("TrailRenderer", &ColorDataAssignGradientToTrailRenderer::TrailRenderer);
  type.Reset(&ColorDataAssignGradientToTrailRenderer::Reset);
}
