// The 3D trigger destroyer.
#include "components/relays/OnTrigger3DCustomDestroy.h"

#include "components/relays/ICustomDestroy.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"

// Looks upward from a collider entering this 3D trigger for an ICustomDestroy and leaves the
// destruction to that component; a null collider is ignored.
void OnTrigger3DCustomDestroy::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  if (ICustomDestroy* target = other->GetComponentInParent<ICustomDestroy>()) target->CustomDestroy(false);
}

ENGINE_REGISTER_TYPE(OnTrigger3DCustomDestroy) { type.Base<engine::Behaviour>(); }
