// The 2D trigger destroyer.
#include "components/relays/OnTrigger2DCustomDestroy.h"

#include "components/relays/ICustomDestroy.h"
#include "engine/object/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/reflect/TypeRegistry.h"

// Looks upward from each collider entering this 2D trigger for an ICustomDestroy and leaves the
// destruction to it, so the trigger itself destroys nothing; a null collider is ignored.
void OnTrigger2DCustomDestroy::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other) return;
  if (ICustomDestroy* target = other->GetComponentInParent<ICustomDestroy>()) target->CustomDestroy(false);
}

ENGINE_REGISTER_TYPE(OnTrigger2DCustomDestroy) { type.Base<engine::Behaviour>(); }
