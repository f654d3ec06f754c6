// Registration of the level record and level asset bases.
#include "core/levels/LevelDataBaseSO.h"

#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(LevelDataBaseSerializable) {}
ENGINE_REGISTER_TYPE(LevelDataBaseSO) { type.Base<engine::Asset>(); }
