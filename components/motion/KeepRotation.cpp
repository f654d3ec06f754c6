// The rotation keeper.
#include "components/motion/KeepRotation.h"

#include "engine/reflect/TypeRegistry.h"

// Start fixes the kept rotation once, and Apply writes it from Update or LateUpdate, whichever
// UseLateUpdate selects. UseLocalRotation governs both the read and the write, so changing it
// after Start puts a rotation cached in one space into the other. If Start finds neither a custom
// rotation nor a transform, _r stays as it was.
void KeepRotation::Start() {
  if (UseCustomRotation) {
    _r = engine::Quaternion::Euler(CustomRotation);
  } else if (Transform) {
    _r = UseLocalRotation ? Transform->localRotation() : Transform->rotation();
  }
}

void KeepRotation::Apply() {
  if (!Transform) return;
  if (UseLocalRotation) {
    Transform->set_localRotation(_r);
  } else {
    Transform->set_rotation(_r);
  }
}

void KeepRotation::Update() {
  if (!UseLateUpdate) Apply();
}

void KeepRotation::LateUpdate() {
  if (UseLateUpdate) Apply();
}

ENGINE_REGISTER_TYPE(KeepRotation) {
  type.Base<engine::Behaviour>();
  type.Field("Transform", &KeepRotation::Transform);
  type.Field("UseLocalRotation", &KeepRotation::UseLocalRotation);
  type.Field("UseLateUpdate", &KeepRotation::UseLateUpdate);
  type.Field("UseCustomRotation", &KeepRotation::UseCustomRotation);
  type.Field("CustomRotation", &KeepRotation::CustomRotation);
  type.Field("_r", &KeepRotation::_r);
}
