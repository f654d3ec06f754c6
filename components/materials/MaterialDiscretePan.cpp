// The stepped offset routine.
#include "components/materials/MaterialDiscretePan.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Moves a texture offset in jumps on a timer. OnEnable saves the material's offset before the
// routine can write, and OnDisable stops the routine before restoring it.
void MaterialDiscretePan::OnEnable() {
  if (!Material) {
    engine::Log::Warning("MaterialDiscretePan - Material is not set; nothing steps", this);
    return;
  }
  _initialOffset = Material->mainTextureOffset();
  _remembered = true;
  StartRoutine("CRT", Steps());
}

void MaterialDiscretePan::OnDisable() {
  StopRoutine("CRT");
  if (_remembered && Material) Material->set_mainTextureOffset(_initialOffset);
  // Clearing the flag keeps a later enable without a material from leading to a restore of an old
  // offset.
  _remembered = false;
}

engine::Routine MaterialDiscretePan::Steps() {
  for (;;) {
    // The wait comes first, so the material keeps its own offset for the first Delay seconds.
    co_await engine::WaitForSeconds(Delay);
    if (!Material) co_return;
    _currentOffset += Offset;
    Material->set_mainTextureOffset(_currentOffset);
  }
}

ENGINE_REGISTER_TYPE(MaterialDiscretePan) {
  using C = MaterialDiscretePan;
  type.Base<engine::Behaviour>();
  type.Field("Material", &C::Material);
  type.Field("Offset", &C::Offset);
  type.Field("Delay", &C::Delay);
}
