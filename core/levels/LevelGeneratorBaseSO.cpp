// Registration of the level generator base.
#include "core/levels/LevelGeneratorBaseSO.h"

#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(LevelGeneratorBaseSO) { type.Base<engine::Asset>(); }
