// Registration of the abstract field-of-view speed source.
#include "components/motion/FovSpeedEntityMono.h"

#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(FovSpeedEntityMono) { type.Base<engine::Behaviour>(); }
