// The registration of the scene tag.
#include "core/registries/CustomTagSource.h"

#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(CustomTagSource) {
  type.Base<engine::Behaviour>();
  type.Field("_customTag", &CustomTagSource::_customTag);
}
