// Setting and reading a particle system's start colour, as one constant colour.
#include "components/colour/ColorDataAssignColorToParticleSystemStartColor.h"

#include "core/utilities/RenderUtilityZyr.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

// Ties one particle system to a colour entry. `Reset` finds the system on the own object; after
// that the inherited refresh calls `SetColor` and the inherited `Cache` calls `GetColor`, both
// going through `ParticleSystemUtilityZyr`.
void ColorDataAssignColorToParticleSystemStartColor::Reset() {
  ParticleSystem = engine::Ref<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>());
}

void ColorDataAssignColorToParticleSystemStartColor::SetColor(engine::Color c) {
  // The inherited refresh does not check the target before calling, so a missing one is caught
  // here.
  if (auto* t = ParticleSystem.get()) {
    ParticleSystemUtilityZyr::SetStartColor(t, c);
  } else {
    ReportMissingTarget();
  }
}

engine::Color ColorDataAssignColorToParticleSystemStartColor::GetColor() {
  // Serves direct callers; the inherited `Cache` has already stopped at `TargetReady` when the
  // target is unset.
  if (!ParticleSystem) return engine::Color();
  return ParticleSystemUtilityZyr::GetStartColor(ParticleSystem.get());
}

ENGINE_REGISTER_TYPE(ColorDataAssignColorToParticleSystemStartColor) {
  type.Base<ColorDataAssignColorBase>().Namespace("Quillfen.ZyrFramework.ColorData");
  type.Field("ParticleSystem", &ColorDataAssignColorToParticleSystemStartColor::ParticleSystem);
  type.Reset(&ColorDataAssignColorToParticleSystemStartColor::Reset);
}
