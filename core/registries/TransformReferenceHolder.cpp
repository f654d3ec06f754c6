// The registration of the named transform group.
#include "core/registries/TransformReferenceHolder.h"

#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(TransformReferenceHolder) {
  type.Base<engine::Behaviour>();
  type.Field("ID", &TransformReferenceHolder::ID);
  type.Field("TransformList", &TransformReferenceHolder::TransformList);
}
