// The by-ID emit command.
#include "components/particles/ParticleSystemEmitInvoker.h"

#include "components/particles/ParticleSystemEmit.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"

// Turns calls on a scene object into static emits by ID. The registry is searched anew on each
// call, so the target has to be registered at that moment and may change between calls. Where the
// invoker's own place is used, its pose is read at the time of the call through a cached transform
// handle.
void ParticleSystemEmitInvoker::Reset() { _myTransform = engine::Ref<engine::Transform>(transform()); }

engine::Transform* ParticleSystemEmitInvoker::MyTransform() {
  // Refilled whenever the handle is empty, so the emits also work on an object whose `Reset` never
  // ran.
  if (!_myTransform) _myTransform = engine::Ref<engine::Transform>(transform());
  return _myTransform.get();
}

void ParticleSystemEmitInvoker::Emit() { ParticleSystemEmit::Emit(ID); }

void ParticleSystemEmitInvoker::Emit(const engine::Vector3& position) {
  ParticleSystemEmit::Emit(ID, position);
}

void ParticleSystemEmitInvoker::EmitWithMyPosition() {
  ParticleSystemEmit::Emit(ID, MyTransform()->position());
}

void ParticleSystemEmitInvoker::EmitWithMyPositionAndRotation() {
  engine::Transform* t = MyTransform();
  ParticleSystemEmit::Emit(ID, t->position(), t->rotation());
}

ENGINE_REGISTER_TYPE(ParticleSystemEmitInvoker) {
  type.Base<engine::Behaviour>();
  type.Field("ID", &ParticleSystemEmitInvoker::ID);
  type.Field("_myTransform", &ParticleSystemEmitInvoker::_myTransform);
  // The cast selects the overload without arguments; the one that takes a position is not
  // registered here.
  type.Method("Emit", static_cast<void (ParticleSystemEmitInvoker::*)()>(&ParticleSystemEmitInvoker::Emit));
  type.Method("EmitWithMyPosition", &ParticleSystemEmitInvoker::EmitWithMyPosition);
  type.Method("EmitWithMyPositionAndRotation", &ParticleSystemEmitInvoker::EmitWithMyPositionAndRotation);
  type.Reset(&ParticleSystemEmitInvoker::Reset);
}
