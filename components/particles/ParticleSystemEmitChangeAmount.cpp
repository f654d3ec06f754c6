// The emit-count command.
#include "components/particles/ParticleSystemEmitChangeAmount.h"

#include "components/particles/ParticleSystemEmit.h"
#include "engine/reflect/TypeRegistry.h"

// Finds the emitter with the silent `Find` and overwrites its default count, which later emits
// without a count use; 0 or less makes those emit nothing.
void ParticleSystemEmitChangeAmount::Apply(int newEmitCount) {
  if (ParticleSystemEmit* emitter = ParticleSystemEmit::Find(ID)) emitter->DefaultEmitCount = newEmitCount;
}

ENGINE_REGISTER_TYPE(ParticleSystemEmitChangeAmount) {
  type.Base<engine::Behaviour>();
  type.Field("ID", &ParticleSystemEmitChangeAmount::ID);
  type.Method("Apply", &ParticleSystemEmitChangeAmount::Apply);
}
