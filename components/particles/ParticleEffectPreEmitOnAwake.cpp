// The wake-time pre-emission.
#include "components/particles/ParticleEffectPreEmitOnAwake.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/TypeRegistry.h"

// Emits one burst while the effect is moved behind the camera, then stops the system and puts the
// object back, all within a single `Awake`. The world position is read before the move and
// restored last, and the emission has to fall between the two moves. A missing system or camera
// ends the call before anything is moved.
void ParticleEffectPreEmitOnAwake::Awake() {
  engine::ParticleSystem* ps = PS.get();
  engine::Transform* cameraTransform = CameraTransform.get();
  if (!ps || !cameraTransform) {
    engine::Log::Error(std::string("ParticleEffectPreEmitOnAwake - ") + (!ps ? "PS" : "CameraTransform") +
                           " is not set; nothing is pre-emitted",
                       this);
    return;
  }
  engine::Transform* moved = PSTransform ? PSTransform.get() : ps->transform();
  const engine::Vector3 home = moved->position();
  // Subtracting the view direction goes backwards: a camera at z 5 looking along +z, with a
  // distance of 1000, gives z -995.
  moved->set_position(cameraTransform->position() - cameraTransform->forward() * BackDistance);
  if (EmitCount > 0) ps->Emit(EmitCount);
  ps->Stop(true);
  moved->set_position(home);
}

ENGINE_REGISTER_TYPE(ParticleEffectPreEmitOnAwake) {
  type.Base<engine::Behaviour>();
  type.Field("PS", &ParticleEffectPreEmitOnAwake::PS);
  type.Field("PSTransform", &ParticleEffectPreEmitOnAwake::PSTransform);
  type.Field("CameraTransform", &ParticleEffectPreEmitOnAwake::CameraTransform);
  type.Field("EmitCount", &ParticleEffectPreEmitOnAwake::EmitCount);
  type.Field("BackDistance", &ParticleEffectPreEmitOnAwake::BackDistance);
}
