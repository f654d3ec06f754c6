// The look-at command.
#include "components/procedural/ObjectLookAt.h"

#include "engine/reflect/TypeRegistry.h"

// Turns the object once per call; a target that moves afterwards is not followed until the next
// call.
void ObjectLookAt::LookAt() {
  if (LookAtObject) transform()->LookAt(LookAtObject.get());
}

ENGINE_REGISTER_TYPE(ObjectLookAt) {
  using C = ObjectLookAt;
  type.Base<engine::Behaviour>();
  type.Field("LookAtObject", &C::LookAtObject);
  type.Method("LookAt", &C::LookAt);
}
