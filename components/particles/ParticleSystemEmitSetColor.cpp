// The start-colour command.
#include "components/particles/ParticleSystemEmitSetColor.h"

#include "components/particles/ParticleSystemEmit.h"
#include "core/utilities/RenderUtilityZyr.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/TypeRegistry.h"

// Recolours a registered emitter by looking it up by ID on each call, so nothing is cached here
// and an emitter registered later is still found. The stored colour passes through the overload
// that takes a colour.
void ParticleSystemEmitSetColor::SetColor() { SetColor(Color); }

void ParticleSystemEmitSetColor::SetColor(engine::Color c) {
  ParticleSystemEmit* emitter = ParticleSystemEmit::Find(ID);
  if (!emitter) return;
  // An emitter whose PS is empty is skipped without a message, like an unknown ID.
  if (engine::ParticleSystem* ps = emitter->PS.get()) ParticleSystemUtilityZyr::SetStartColor(ps, c);
}

ENGINE_REGISTER_TYPE(ParticleSystemEmitSetColor) {
  type.Base<engine::Behaviour>();
  type.Field("ID", &ParticleSystemEmitSetColor::ID);
  type.Field("Color", &ParticleSystemEmitSetColor::Color);
  type.Method("SetColor",
              static_cast<void (ParticleSystemEmitSetColor::*)()>(&ParticleSystemEmitSetColor::SetColor));
}
