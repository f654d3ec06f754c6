// The local-rotation keeper.
#include "components/motion/KeepLocalRotation.h"

#include "engine/reflect/TypeRegistry.h"

// Samples the local rotation into `_localRotation` and restores it from one of two frame
// callbacks. Until a sample is taken, the stored value, identity by default, is what gets applied.
void KeepLocalRotation::Reset() { MyTransform = engine::Ref<engine::Transform>(transform()); }

void KeepLocalRotation::Cache() {
  if (MyTransform) _localRotation = MyTransform->localRotation();
}

void KeepLocalRotation::Apply() {
  // The comparison is approximate, so a very small deviation stays until it grows past the
  // tolerance.
  if (MyTransform && MyTransform->localRotation() != _localRotation)
    MyTransform->set_localRotation(_localRotation);
}

void KeepLocalRotation::Start() {
  if (CacheInStart) Cache();
}

void KeepLocalRotation::OnEnable() {
  // With the flag off, a rotation set while disabled becomes the one to keep.
  if (!CacheInStart) Cache();
}

void KeepLocalRotation::Update() {
  if (UseUpdate) Apply();
}

void KeepLocalRotation::LateUpdate() {
  if (!UseUpdate) Apply();
}

ENGINE_REGISTER_TYPE(KeepLocalRotation) {
  type.Base<engine::Behaviour>();
  type.Field("MyTransform", &KeepLocalRotation::MyTransform);
  type.Field("_localRotation", &KeepLocalRotation::_localRotation);
  type.Field("UseUpdate", &KeepLocalRotation::UseUpdate);
  type.Field("CacheInStart", &KeepLocalRotation::CacheInStart);
  type.Reset(&KeepLocalRotation::Reset);
}
