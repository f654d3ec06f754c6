// Setting and reading an interface graphic's colour.
#include "components/colour/ColorDataAssignColorToUIGraphic.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

// Ties one interface graphic to a colour entry: the inherited refresh pushes the scheme's colour
// in through `SetColor`, and the inherited `Cache` reads it back through `GetColor`.
void ColorDataAssignColorToUIGraphic::Reset() {
  Graphic = engine::Ref<engine::Graphic>(GetComponent<engine::Graphic>());
}

void ColorDataAssignColorToUIGraphic::SetColor(engine::Color c) {
  if (auto* t = Graphic.get()) {
    t->set_color(c);
  } else {
    // Reached on each refresh that finds the entry while `Graphic` is unset, hence a report that
    // limits itself to once.
    ReportMissingTarget();
  }
}

engine::Color ColorDataAssignColorToUIGraphic::GetColor() {
  if (!Graphic) return engine::Color();
  return Graphic->color();
}

ENGINE_REGISTER_TYPE(ColorDataAssignColorToUIGraphic) {
  type.Base<ColorDataAssignColorBase>().Namespace("Quillfen.ZyrFramework.ColorData");
  type.Field("Graphic", &ColorDataAssignColorToUIGraphic::Graphic);
  type.Reset(&ColorDataAssignColorToUIGraphic::Reset);
}
