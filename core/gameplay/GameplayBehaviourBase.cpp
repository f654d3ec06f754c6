// Registration of the gameplay behaviour base.
#include "core/gameplay/GameplayBehaviourBase.h"

#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(GameplayBehaviourBase) { type.Base<engine::Behaviour>(); }
