// The interaction flags and their change rules.
#include "components/input/InteractiveObjectBase.h"

#include "engine/reflect/TypeRegistry.h"

void InteractiveObjectBase::SetCanBeInteracted(bool value) {
  _canBeInteracted = value;
  OnCanBeInteractedChanged.Invoke(value);
}

void InteractiveObjectBase::SetIsInteracting(bool value) {
  // Starting is refused while interaction is not allowed; stopping is always accepted.
  if (value && !_canBeInteracted) return;
  _isInteracting = value;
  CustomIsInteractingChanged(value);
}

ENGINE_REGISTER_TYPE(InteractiveObjectBase) {
  using C = InteractiveObjectBase;
  type.Base<engine::Behaviour>();
  type.Field("_canBeInteracted", &C::_canBeInteracted);
  type.Field("_isInteracting", &C::_isInteracting);
  type.Property("CanBeInteracted", &C::CanBeInteracted, &C::SetCanBeInteracted);
  type.Property("IsInteracting", &C::IsInteracting, &C::SetIsInteracting);
  type.Method("SetCanBeInteracted", &C::SetCanBeInteracted);
}
