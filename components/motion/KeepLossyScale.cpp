// The world-scale keeper.
#include "components/motion/KeepLossyScale.h"

#include "engine/reflect/TypeRegistry.h"

void KeepLossyScale::Reset() { Transform = engine::Ref<engine::Transform>(transform()); }

void KeepLossyScale::LateUpdate() {
  if (!Transform) return;
  engine::Transform* parent = Transform->parent();
  const engine::Vector3 s = parent ? parent->lossyScale() : engine::Vector3::one();
  if (s == _lastLossyScale) return;
  _lastLossyScale = s;
  engine::Vector3 local = Transform->localScale();
  // A parent flattened to 0 on an axis leaves no scale that could keep it; that axis is left alone.
  if (s.x != 0.0f) local.x = LossyScaleToKeep.x / s.x;
  if (s.y != 0.0f) local.y = LossyScaleToKeep.y / s.y;
  if (s.z != 0.0f) local.z = LossyScaleToKeep.z / s.z;
  Transform->set_localScale(local);
}

ENGINE_REGISTER_TYPE(KeepLossyScale) {
  type.Base<engine::Behaviour>();
  type.Field("Transform", &KeepLossyScale::Transform);
  type.Field("LossyScaleToKeep", &KeepLossyScale::LossyScaleToKeep);
  type.Field("_lastLossyScale", &KeepLossyScale::_lastLossyScale);
  type.Reset(&KeepLossyScale::Reset);
}
