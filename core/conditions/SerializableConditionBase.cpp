// Registration of the condition bases.
#include "core/conditions/SerializableConditionBase.h"

#include "engine/reflect/TypeRegistry.h"

// Registers the abstract gate with no fields; the ID gate names it as base and adds its sharing
// key.
ENGINE_REGISTER_TYPE(SerializableConditionBase) {}
ENGINE_REGISTER_TYPE(SerializableIDConditionBase) {
  type.Base<SerializableConditionBase>();
  type.Field("ID", &SerializableIDConditionBase::ID);
}
