// The unregistered emit command.
#include "components/particles/ParticleSystemEmitStandalone.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/TypeRegistry.h"

// Emits a fixed number of particles on a directly referenced system, which Reset takes from the
// same object and Emit checks on each call.
void ParticleSystemEmitStandalone::Reset() {
  PS = engine::Ref<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>());
}

void ParticleSystemEmitStandalone::Emit() {
  engine::ParticleSystem* ps = PS.get();
  if (!ps) {
    engine::Log::Error("ParticleSystemEmitStandalone - PS is not set; nothing is emitted", this);
    return;
  }
  // A count of zero or less emits nothing and logs nothing; only a missing PS is reported as an
  // error.
  if (EmitCount > 0) ps->Emit(EmitCount);
}

ENGINE_REGISTER_TYPE(ParticleSystemEmitStandalone) {
  type.Base<engine::Behaviour>();
  type.Field("PS", &ParticleSystemEmitStandalone::PS);
  type.Field("EmitCount", &ParticleSystemEmitStandalone::EmitCount);
  type.Method("Emit", &ParticleSystemEmitStandalone::Emit);
  type.Reset(&ParticleSystemEmitStandalone::Reset);
}
