// Applying a flash gradient to a material.
#include "components/colour/ExtraBlinkSet.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Evaluates the gradient at t and writes the colour to the material, or warns once if either is
// missing; the flag is not reset, so later gaps in the same record stay silent.
void ExtraBlinkSet::Apply(float t) {
  if (!Material || !Gradient) {
    if (!_reportedMissing) {
      _reportedMissing = true;
      // If both are missing, only the material is named.
      engine::Log::Warning(std::string("ExtraBlinkSet - ") + (Material ? "no gradient" : "no material") +
                           " is set; the flash leaves it out");
    }
    return;
  }
  Material->set_color(Gradient->Evaluate(t));
}

ENGINE_REGISTER_TYPE(ExtraBlinkSet) {
  type.Field("Gradient", &ExtraBlinkSet::Gradient);
  type.Field("Material", &ExtraBlinkSet::Material);
}
