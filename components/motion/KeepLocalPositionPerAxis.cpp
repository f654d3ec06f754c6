// The per-axis world-position keeper.
#include "components/motion/KeepLocalPositionPerAxis.h"

#include "engine/reflect/TypeRegistry.h"

// Samples and restores world coordinates, with separate per-axis flags for the two directions.
// Sampling happens on waking or through a call to `CachePosition`; without it, the values already
// in `CachedPosition` are held. Each update rewrites the held axes and leaves the others as just
// read.
void KeepLocalPositionPerAxis::Reset() { Transform = engine::Ref<engine::Transform>(transform()); }

void KeepLocalPositionPerAxis::CachePosition() {
  if (!Transform) return;
  const engine::Vector3 p = Transform->position();
  // An axis not cached keeps its stored value: with `CacheY` false and a stored y of 2, a held y
  // goes to 2, wherever the object was.
  if (CacheX) CachedPosition.x = p.x;
  if (CacheY) CachedPosition.y = p.y;
  if (CacheZ) CachedPosition.z = p.z;
}

void KeepLocalPositionPerAxis::ApplyPosition() {
  if (!Transform) return;
  engine::Vector3 p = Transform->position();
  if (FixedX) p.x = CachedPosition.x;
  if (FixedY) p.y = CachedPosition.y;
  if (FixedZ) p.z = CachedPosition.z;
  Transform->set_position(p);
}

void KeepLocalPositionPerAxis::Awake() {
  if (!CachePositionInAwake) return;
  CachePosition();
  ApplyPosition();
}

void KeepLocalPositionPerAxis::Update() { ApplyPosition(); }

ENGINE_REGISTER_TYPE(KeepLocalPositionPerAxis) {
  using C = KeepLocalPositionPerAxis;
  type.Base<engine::Behaviour>();
  type.Field("Transform", &C::Transform);
  type.Field("CachedPosition", &C::CachedPosition);
  type.Field("CachePositionInAwake", &C::CachePositionInAwake);
  type.Field("CacheX", &C::CacheX);
  type.Field("CacheY", &C::CacheY);
  type.Field("CacheZ", &C::CacheZ);
  type.Field("FixedX", &C::FixedX);
  type.Field("FixedY", &C::FixedY);
  type.Field("FixedZ", &C::FixedZ);
  type.Method("CachePosition", &C::CachePosition);
  type.Reset(&C::Reset);
}
