// Registration of the data asset base and the text resource.
#include "engine/data/Asset.h"

#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(engine::Asset) { type.Base<engine::Object>(); }

ENGINE_REGISTER_TYPE(engine::TextAsset) {
  type.Base<engine::Asset>();
  type.Property("text", &engine::TextAsset::text, &engine::TextAsset::set_text);
}
