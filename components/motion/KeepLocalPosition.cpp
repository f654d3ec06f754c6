// The local-position keeper.
#include "components/motion/KeepLocalPosition.h"

#include "engine/reflect/TypeRegistry.h"

// Samples one local position and restores it whenever it has drifted. Two flags each choose
// between a pair of callbacks, one for sampling and one for restoring, and the pair tests opposite
// values, so only one of each acts.
void KeepLocalPosition::Reset() { MyTransform = engine::Ref<engine::Transform>(transform()); }

void KeepLocalPosition::Cache() {
  if (MyTransform) LocalPosition = MyTransform->localPosition();
}

void KeepLocalPosition::Apply() {
  // The squared length is enough to detect a difference, and equal positions are not written
  // again.
  if (MyTransform && (MyTransform->localPosition() - LocalPosition).sqrMagnitude() > 0.0f)
    MyTransform->set_localPosition(LocalPosition);
}

void KeepLocalPosition::Start() {
  if (CacheInStart) Cache();
}

void KeepLocalPosition::OnEnable() {
  if (!CacheInStart) Cache();
}

void KeepLocalPosition::Update() {
  if (UseUpdate) Apply();
}

void KeepLocalPosition::LateUpdate() {
  if (!UseUpdate) Apply();
}

ENGINE_REGISTER_TYPE(KeepLocalPosition) {
  type.Base<engine::Behaviour>();
  type.Field("MyTransform", &KeepLocalPosition::MyTransform);
  type.Field("LocalPosition", &KeepLocalPosition::LocalPosition);
  type.Field("UseUpdate", &KeepLocalPosition::UseUpdate);
  type.Field("CacheInStart", &KeepLocalPosition::CacheInStart);
  type.Reset(&KeepLocalPosition::Reset);
}
