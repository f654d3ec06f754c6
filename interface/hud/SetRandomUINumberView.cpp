// The random number label.
#include "interface/hud/SetRandomUINumberView.h"

#include <string>

#include "engine/math/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RichText.h"

// Draws a number at each set-up and writes it to the label; the default range gives 12 to 99. The
// draw happens even when no label is set.
void SetRandomUINumberView::Setup() {
  const int number = engine::Random::Range(NumberRange.x, NumberRange.y);
  if (NumberText) NumberText->set_text(std::to_string(number));
}

ENGINE_REGISTER_TYPE(SetRandomUINumberView) {
  type.Base<GameplayBehaviourBase>();
  type.Field("NumberText", &SetRandomUINumberView::NumberText);
  type.Field("NumberRange", &SetRandomUINumberView::NumberRange);
}
