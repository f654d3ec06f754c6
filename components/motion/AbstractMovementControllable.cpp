// Registration of the abstract path-mover target.
#include "components/motion/AbstractMovementControllable.h"

#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(AbstractMovementControllable) { type.Base<engine::Behaviour>(); }
