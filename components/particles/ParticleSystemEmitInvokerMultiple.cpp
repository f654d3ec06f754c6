// The many-ID emit command.
#include "components/particles/ParticleSystemEmitInvokerMultiple.h"

#include "components/particles/ParticleSystemEmit.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"

// Each loop works on a copy of the list: an emit may run designer code that edits it.

void ParticleSystemEmitInvokerMultiple::Emit() {
  // With the copy, an entry added or removed during an emit takes effect from the next call;
  // looping over IDList itself could leave the iterator dangling.
  const std::vector<std::string> ids = IDList;
  // An ID listed twice fires twice.
  for (const std::string& id : ids) ParticleSystemEmit::Emit(id);
}

void ParticleSystemEmitInvokerMultiple::Emit(const engine::Vector3& position) {
  const std::vector<std::string> ids = IDList;
  for (const std::string& id : ids) ParticleSystemEmit::Emit(id, position);
}

void ParticleSystemEmitInvokerMultiple::EmitWithMyPosition() {
  // Taken before the loop, so every entry gets the same point even if an emit moves this object.
  const engine::Vector3 position = transform()->position();
  const std::vector<std::string> ids = IDList;
  for (const std::string& id : ids) ParticleSystemEmit::Emit(id, position);
}

void ParticleSystemEmitInvokerMultiple::EmitWithMyPositionAndRotation() {
  const engine::Vector3 position = transform()->position();
  // Position and rotation are both read up front, so all entries share one pose.
  const engine::Quaternion rotation = transform()->rotation();
  const std::vector<std::string> ids = IDList;
  for (const std::string& id : ids) ParticleSystemEmit::Emit(id, position, rotation);
}

ENGINE_REGISTER_TYPE(ParticleSystemEmitInvokerMultiple) {
  type.Base<engine::Behaviour>();
  type.Field("IDList", &ParticleSystemEmitInvokerMultiple::IDList);
  // The cast picks the overload without arguments, since the bare name is ambiguous. The overload
  // taking a position is not registered here.
  type.Method("Emit", static_cast<void (ParticleSystemEmitInvokerMultiple::*)()>(
                          &ParticleSystemEmitInvokerMultiple::Emit));
  type.Method("EmitWithMyPosition", &ParticleSystemEmitInvokerMultiple::EmitWithMyPosition);
  type.Method("EmitWithMyPositionAndRotation",
              &ParticleSystemEmitInvokerMultiple::EmitWithMyPositionAndRotation);
}
