// Registration of the marker states.
#include "core/states/GameStates.h"

#include "engine/reflect/TypeRegistry.h"

// Registers each marker state with `State` as its base and no members of its own, so its fields
// and its designer command come from `State` alone.
ENGINE_REGISTER_TYPE(GameStateMenu) { type.Base<State>(); }
ENGINE_REGISTER_TYPE(GameStateSetup) { type.Base<State>(); }
ENGINE_REGISTER_TYPE(GameStateGameplay) { type.Base<State>(); }
ENGINE_REGISTER_TYPE(GameStatePaused) { type.Base<State>(); }
ENGINE_REGISTER_TYPE(GameStateLevelWon) { type.Base<State>(); }
ENGINE_REGISTER_TYPE(GameStateGameOver) { type.Base<State>(); }
ENGINE_REGISTER_TYPE(GameStatePostOver) { type.Base<State>(); }
