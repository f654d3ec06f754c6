// The transform ID registry's reported lookup, and the pair's registrations.
#include "core/registries/TransformID.h"

#include "engine/reflect/TypeRegistry.h"

engine::Ref<TransformID> TransformIDMainController::GetTransformID(const std::string& transformID) const {
  return FindReported(transformID, "TransformID");
}

ENGINE_REGISTER_TYPE(TransformID) {
  type.Base<IDTagBase>();
  type.Field("_transform", &TransformID::_transform);
}
ENGINE_REGISTER_TYPE(TransformIDMainController) { type.Base<engine::Behaviour>(); }
