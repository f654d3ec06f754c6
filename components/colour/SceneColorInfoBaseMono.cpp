// Registration of the abstract scene colour-info component.
#include "components/colour/SceneColorInfoBaseMono.h"

#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(SceneColorInfoBaseMono) { type.Base<engine::Behaviour>(); }
