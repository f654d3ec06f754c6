// Scrolling a named texture's offset.
#include "components/materials/MaterialPanCustomTexture.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Shader.h"

// Turns the texture name into the id used by the offset reads and writes; MaterialPan::Start calls
// this before its first read.
void MaterialPanCustomTexture::ResolveIDs() { _id = engine::Shader::PropertyToID(TextureIDToPan); }

ENGINE_REGISTER_TYPE(MaterialPanCustomTexture) {
  type.Base<MaterialPan>();
  type.Field("TextureIDToPan", &MaterialPanCustomTexture::TextureIDToPan);
}
