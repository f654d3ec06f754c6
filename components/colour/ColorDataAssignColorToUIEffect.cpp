// Setting and reading an interface shadow or outline effect's colour.
#include "components/colour/ColorDataAssignColorToUIEffect.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

// Ties one `engine::Shadow` effect to a colour entry. The inherited code decides when to read or
// write, and the accessors here only touch the effect's colour.
void ColorDataAssignColorToUIEffect::Reset() {
  BaseMeshEffect = engine::Ref<engine::Shadow>(GetComponent<engine::Shadow>());
}

void ColorDataAssignColorToUIEffect::SetColor(engine::Color c) {
  // The pointer is fetched once and used for both the test and the write.
  if (auto* t = BaseMeshEffect.get()) {
    t->set_effectColor(c);
  } else {
    ReportMissingTarget();
  }
}

engine::Color ColorDataAssignColorToUIEffect::GetColor() {
  // Returning early avoids dereferencing an unset reference; `Cache` does not get this far without
  // a target.
  if (!BaseMeshEffect) return engine::Color();
  return BaseMeshEffect->effectColor();
}

ENGINE_REGISTER_TYPE(ColorDataAssignColorToUIEffect) {
  type.Base<ColorDataAssignColorBase>().Namespace("Quillfen.ZyrFramework.ColorData");
  type.Field("BaseMeshEffect", &ColorDataAssignColorToUIEffect::BaseMeshEffect);
  type.Reset(&ColorDataAssignColorToUIEffect::Reset);
}
