// The rotated by-ID emit command.
#include "components/particles/ParticleSystemEmitInvokerAdvanced.h"

#include "components/particles/ParticleSystemEmit.h"
#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"

// Fires an emitter by ID and supplies a rotation every time, taken from fixed angles or from a
// reference transform. The position comes from the reference, the caller or the own object,
// depending on the method called. Both then go to the static emit that moves and turns the emitter
// before its burst.
void ParticleSystemEmitInvokerAdvanced::Reset() {
  ReferenceTransform = engine::Ref<engine::Transform>(transform());
  _myTransform = engine::Ref<engine::Transform>(transform());
}

engine::Transform* ParticleSystemEmitInvokerAdvanced::Reference() {
  if (engine::Transform* t = ReferenceTransform.get()) return t;
  engine::Log::Warning(
      "ParticleSystemEmitInvokerAdvanced - ReferenceTransform is not set; the own object is used", this);
  // The fallback is not stored, so each use of an empty reference warns again.
  return transform();
}

engine::Quaternion ParticleSystemEmitInvokerAdvanced::Rotation() {
  // With `UseCustomRotation` set the reference is not read here, so an empty one causes no warning
  // from this method.
  return UseCustomRotation ? engine::Quaternion::Euler(CustomRotation) : Reference()->rotation();
}

void ParticleSystemEmitInvokerAdvanced::Emit() {
  // The reference is read here for the position and, without a custom rotation, again in
  // `Rotation()` for the facing.
  const engine::Vector3 position = Reference()->position();
  ParticleSystemEmit::Emit(ID, position, Rotation());
}

void ParticleSystemEmitInvokerAdvanced::Emit(const engine::Vector3& position) {
  ParticleSystemEmit::Emit(ID, position, Rotation());
}

void ParticleSystemEmitInvokerAdvanced::EmitWithMyPosition() {
  if (!_myTransform) _myTransform = engine::Ref<engine::Transform>(transform());
  // Just the position is the own object's; the rotation still follows the custom angles or the
  // reference, which may be another object.
  ParticleSystemEmit::Emit(ID, _myTransform->position(), Rotation());
}

ENGINE_REGISTER_TYPE(ParticleSystemEmitInvokerAdvanced) {
  type.Base<engine::Behaviour>();
  type.Field("ID", &ParticleSystemEmitInvokerAdvanced::ID);
  type.Field("ReferenceTransform", &ParticleSystemEmitInvokerAdvanced::ReferenceTransform);
  type.Field("UseCustomRotation", &ParticleSystemEmitInvokerAdvanced::UseCustomRotation);
  type.Field("CustomRotation", &ParticleSystemEmitInvokerAdvanced::CustomRotation);
  type.Field("_myTransform", &ParticleSystemEmitInvokerAdvanced::_myTransform);
  type.Method("Emit", static_cast<void (ParticleSystemEmitInvokerAdvanced::*)()>(
                          &ParticleSystemEmitInvokerAdvanced::Emit));
  type.Method("EmitWithMyPosition", &ParticleSystemEmitInvokerAdvanced::EmitWithMyPosition);
  type.Reset(&ParticleSystemEmitInvokerAdvanced::Reset);
}
