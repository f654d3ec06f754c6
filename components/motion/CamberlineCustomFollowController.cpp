// Registration of the camber-line follow placeholder.
#include "components/motion/CamberlineCustomFollowController.h"

#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(CamberlineCustomFollowController) { type.Base<GameplayBehaviourBase>(); }
