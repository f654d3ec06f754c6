// The ball and ring position sources.
#include "levels/spawning/PositionController.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Gizmos.h"

namespace {
// Turns an index into a world position, either at random inside a ball or on growing rings. Both
// sources take their centre from the assigned transform and fall back to the component's own when
// none is set. For rings, `RingOf` first splits the index into ring and slot, and
// `GetPositionForIndex` then turns these into an angle and a distance. The editor drawing uses the
// same centre and position code as the callers.
engine::Vector3 CentreOf(const engine::Ref<engine::Transform>& t, engine::Transform* own) {
  return t ? t->position() : own->position();
}
}  // namespace

engine::Vector3 SpherePositionController::GetPositionForIndex(int) {
  return CentreOf(_transform, transform()) + engine::Random::insideUnitSphere() * _radius;
}

void SpherePositionController::OnDrawGizmosSelected() {
  engine::Gizmos::DrawWireSphere(CentreOf(_transform, transform()), _radius);
}

void CirclePositionController::RingOf(int index, int& ring, int& slot, int& ringCount) const {
  ring = 0;
  slot = 0;
  ringCount = 1;
  if (index <= 0) return;
  // A ring count below one would never leave the walk; one position per ring is the least that ends.
  const long long perRadius = std::max(1, _countPerRadius);
  // Index 0 is the centre, so the rings share out index - 1. Whole rings are taken off until the
  // rest fits: with 6 per radius, index 8 starts at 7, loses 6 and ends on ring 2, slot 1 of 12.
  // The wide type keeps the product from overflowing during the walk.
  long long k = index - 1;
  long long r = 1;
  while (k >= r * perRadius) {
    k -= r * perRadius;
    ++r;
  }
  ring = static_cast<int>(r);
  slot = static_cast<int>(k);
  ringCount = static_cast<int>(r * perRadius);
}

engine::Vector3 CirclePositionController::GetPositionForIndex(int index) {
  const engine::Vector3 base =
      _addTransformPosition ? CentreOf(_transform, transform()) : engine::Vector3::zero();
  int ring = 0, slot = 0, count = 1;
  RingOf(index, ring, slot, count);
  // The centre position gets no scatter.
  if (ring == 0) return base;
  // Slots divide the full circle evenly, so slot 1 of 12 is at 30 degrees. On ring 2 with a
  // spacing of 0.2 this gives about 0.35 along `_axis1` and 0.2 along `_axis2`.
  const float a = static_cast<float>(slot) * 2.0f * engine::Mathf::PI / static_cast<float>(count);
  const float r = static_cast<float>(ring);
  const float second = _useRadius2 ? _radiusIncrease2 : _radiusIncrease;
  const float scatter = engine::Random::Range(_randomOffsetAxisRange.x, _randomOffsetAxisRange.y);
  return base + _axis1 * (std::cos(a) * r * _radiusIncrease) + _axis2 * (std::sin(a) * r * second) +
         _randomOffsetAxis * scatter;
}

void CirclePositionController::OnDrawGizmosSelected() {
  if (!_canDrawGizmos) return;
  // The limit bounds the work of one redraw, and a negative count draws nothing. The scatter is
  // drawn afresh each time, so boxes shift between redraws unless its range is a single value.
  const int count = std::clamp(_debugCount, 0, 10000);
  for (int i = 0; i < count; ++i) engine::Gizmos::DrawWireCube(GetPositionForIndex(i), _gizmoBoxSize);
}

ENGINE_REGISTER_TYPE(PositionController) { type.Base<engine::Behaviour>(); }

ENGINE_REGISTER_TYPE(SpherePositionController) {
  type.Base<PositionController>();
  type.Field("_transform", &SpherePositionController::_transform);
  type.Field("_radius", &SpherePositionController::_radius);
}

ENGINE_REGISTER_TYPE(CirclePositionController) {
  using C = CirclePositionController;
  type.Base<PositionController>();
  type.Field("_transform", &C::_transform);
  type.Field("_countPerRadius", &C::_countPerRadius);
  type.Field("_axis1", &C::_axis1);
  type.Field("_axis2", &C::_axis2);
  type.Field("_randomOffsetAxis", &C::_randomOffsetAxis);
  type.Field("_randomOffsetAxisRange", &C::_randomOffsetAxisRange);
  type.Field("_radiusIncrease", &C::_radiusIncrease);
  type.Field("_radiusIncrease2", &C::_radiusIncrease2);
  type.Field("_useRadius2", &C::_useRadius2);
  type.Field("_addTransformPosition", &C::_addTransformPosition);
  type.Field("_canDrawGizmos", &C::_canDrawGizmos);
  type.Field("_debugCount", &C::_debugCount);
  type.Field("_gizmoBoxSize", &C::_gizmoBoxSize);
}
