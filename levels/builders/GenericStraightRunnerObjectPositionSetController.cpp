// Members of one-of-a-row groups.
#include "levels/builders/GenericStraightRunnerObjectPositionSetController.h"

#include "engine/reflect/TypeRegistry.h"

// Lets a row member report its z and pass on two signals: Activate hands the member itself to code
// listeners, and Deactivate fires the designer-wired event. Neither changes any state here, so the
// visible effect lies with the listeners.
float GenericStraightRunnerObjectPositionSetController::Z() const {
  const engine::Transform* t = _transform ? _transform.get() : transform();
  return t->position().z;
}

void GenericStraightRunnerObjectPositionSetController::Activate() {
  OnActivate.Invoke(engine::Ref<GenericStraightRunnerObjectPositionSetController>(this));
}

void GenericStraightRunnerObjectPositionSetController::Deactivate() { OnDeactivate.Invoke(); }

void GenericStraightRunnerObjectPositionSetController::Reset() {
  // Makes the own transform explicit; Z falls back to the same one when the field is empty.
  _transform = engine::Ref<engine::Transform>(transform());
}

ENGINE_REGISTER_TYPE(GenericStraightRunnerObjectPositionSetController) {
  using C = GenericStraightRunnerObjectPositionSetController;
  type.Base<engine::Behaviour>();
  type.Field("_transform", &C::_transform);
  type.Field("OnDeactivate", &C::OnDeactivate);
  type.Method("Activate", &C::Activate);
  type.Method("Deactivate", &C::Deactivate);
  type.Reset(&C::Reset);
}
