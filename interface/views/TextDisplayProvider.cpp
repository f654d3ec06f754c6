// Registration of the label-setting contract.
#include "interface/views/TextDisplayProvider.h"

#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(TextDisplayProvider) {
  type.Base<engine::Behaviour>();
  type.Method("SetText", &TextDisplayProvider::SetText);
}
