// Capsule and box sampling, and their editor drawing.
#include "levels/spawning/AreaSamplers.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Gizmos.h"

// Picks random points in a capsule or in a box, and draws both shapes for the editor. The capsule
// sampler refreshes its weights through Cache(), uses them to choose between the round ends and
// the cylinder, and returns an offset from the centre. The box sampler returns a world position
// instead, so callers cannot treat the two alike. DebugCacheSamples() stores a batch of capsule
// offsets that OnDrawGizmos() later draws around the current centre.
void CapsulePositionController::Cache() {
  if (_radius == _cachedRadius && _height == _cachedHeight) return;
  _cachedRadius = _radius;
  _cachedHeight = _height;
  // Both volumes are divided by π × radius², which leaves their ratio intact. Radius 1 and height
  // 2 give 1.33 to 2, so 40% of the points fall in the round ends.
  _sphereVolume = _radius * 4.0f / 3.0f;
  _cylinderVolume = _height;
}

engine::Vector3 CapsulePositionController::GetRandomPosition() {
  Cache();
  const float u = engine::Random::value();
  // The comparison is strict, so a radius of 0 goes to the cylinder branch and gives points on the
  // axis.
  if (_sphereVolume > u * (_sphereVolume + _cylinderVolume)) {
    const engine::Vector3 p = engine::Random::insideUnitSphere();
    const float along = engine::Vector3::Dot(p, _heightAxis);
    // The ball is split by the sign of `along` and each half moves to its own end. With height 2,
    // a point with `along` 0.3 moves up by 1. The axis must have length 1 for this to match the
    // height.
    const float half = along > 0.0f ? _height * 0.5f : -_height * 0.5f;
    return _heightAxis * half + p * _radius;
  }
  const float q1 = engine::Random::value();
  const float q2 = engine::Random::value();
  const float q3 = engine::Random::value();
  // The angle turns around the height axis from `_axis1` towards `_axis2`; the cross-section is
  // round only if these are perpendicular and of length 1.
  const float angle = q1 * 2.0f * engine::Mathf::PI;
  // The radial distance is q3 × radius on purpose (denser near the axis), as designers tuned it.
  return _heightAxis * ((q2 - 0.5f) * _height) + _axis1 * (q3 * _radius * std::cos(angle)) +
         _axis2 * (q3 * _radius * std::sin(angle));
}

void CapsulePositionController::DebugCacheSamples() {
  _debugSampleList.clear();
  // A negative count gives no samples, and the upper bound keeps a mistyped number from filling
  // memory.
  const int count = std::clamp(_debugSampleCount, 0, 100000);
  for (int i = 0; i < count; ++i) _debugSampleList.push_back(GetRandomPosition());
}

void CapsulePositionController::Reset() { _transform = engine::Ref<engine::Transform>(transform()); }

void CapsulePositionController::OnDrawGizmos() {
  // Falls back to the component's own transform when none is assigned.
  const engine::Vector3 c = _transform ? _transform->position() : transform()->position();
  if (_debugDrawCapsule) {
    const engine::Vector3 half = engine::Vector3::forward() * (_height * 0.5f);
    engine::Gizmos::DrawWireSphere(c + half, _radius);
    engine::Gizmos::DrawWireSphere(c - half, _radius);
    // Four side lines, a quarter turn apart.
    for (int i = 0; i < 4; ++i) {
      const float a = static_cast<float>(i) * engine::Mathf::PI * 0.5f;
      const engine::Vector3 side = _axis1 * (std::cos(a) * _radius) + _axis2 * (std::sin(a) * _radius);
      engine::Gizmos::DrawLine(c + side - _heightAxis * (_height * 0.5f),
                               c + side + _heightAxis * (_height * 0.5f));
    }
  }
  // Samples are offsets, so they follow the transform, and they are drawn even when the capsule
  // itself is not.
  for (const engine::Vector3& s : _debugSampleList)
    engine::Gizmos::DrawWireCube(c + s, engine::Vector3::one() * _debugRadius);
}

engine::Vector3 AreaSamplerCube::GetRandomPosition() {
  const engine::Vector3 c = Transform ? Transform->position() : transform()->position();
  // The ranges lie along the world axes, as the transform gives only its position: a size of 4
  // spans -2 to 2 around it.
  const float x = engine::Random::Range(-Size.x * 0.5f, Size.x * 0.5f);
  const float y = engine::Random::Range(-Size.y * 0.5f, Size.y * 0.5f);
  const float z = engine::Random::Range(-Size.z * 0.5f, Size.z * 0.5f);
  return c + engine::Vector3(x, y, z);
}

void AreaSamplerCube::Reset() { Transform = engine::Ref<engine::Transform>(transform()); }

void AreaSamplerCube::OnDrawGizmosSelected() {
  const engine::Vector3 c = Transform ? Transform->position() : transform()->position();
  engine::Gizmos::set_color(FullColor);
  engine::Gizmos::DrawCube(c, Size);
  // The colour is shared drawing state, so it is set before each of the two shapes.
  engine::Gizmos::set_color(WireColor);
  engine::Gizmos::DrawWireCube(c, Size);
}

ENGINE_REGISTER_TYPE(CapsulePositionController) {
  using C = CapsulePositionController;
  type.Base<engine::Behaviour>();
  type.Field("_transform", &C::_transform);
  type.Field("_radius", &C::_radius);
  type.Field("_height", &C::_height);
  type.Field("_axis1", &C::_axis1);
  type.Field("_axis2", &C::_axis2);
  type.Field("_heightAxis", &C::_heightAxis);
  type.Field("_debugDrawCapsule", &C::_debugDrawCapsule);
  type.Field("_debugSampleCount", &C::_debugSampleCount);
  type.Field("_debugSampleList", &C::_debugSampleList);
  type.Field("_debugRadius", &C::_debugRadius);
  // The cached inputs and the two weights belong together: if the inputs were restored alone,
  // Cache() would return early and leave the weights unset.
  type.Field("_cachedRadius", &C::_cachedRadius);
  type.Field("_cachedHeight", &C::_cachedHeight);
  type.Field("_sphereVolume", &C::_sphereVolume);
  type.Field("_cylinderVolume", &C::_cylinderVolume);
  type.Method("Cache", &C::Cache);
  type.Method("DebugCacheSamples", &C::DebugCacheSamples);
  type.Reset(&C::Reset);
}

ENGINE_REGISTER_TYPE(AreaSamplerCube) {
  using C = AreaSamplerCube;
  type.Base<engine::Behaviour>();
  type.Field("Transform", &C::Transform);
  type.Field("Size", &C::Size);
  type.Field("WireColor", &C::WireColor);
  type.Field("FullColor", &C::FullColor);
  type.Reset(&C::Reset);
}
