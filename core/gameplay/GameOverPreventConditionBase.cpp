// Registration of the game-over veto base.
#include "core/gameplay/GameOverPreventConditionBase.h"

#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(GameOverPreventConditionBase) { type.Base<engine::Behaviour>(); }
