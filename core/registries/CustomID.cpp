// The registration of the collision tag filter's ID and tags.
#include "core/registries/CustomID.h"

#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(CustomID) {
  type.Base<engine::Behaviour>();
  type.Field("ID", &CustomID::ID);
  type.Field("TagList", &CustomID::TagList);
}
