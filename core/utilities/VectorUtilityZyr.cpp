// Range and vector helpers.
#include "core/utilities/VectorUtilityZyr.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Random.h"
#include "engine/reflect/TypeRegistry.h"

// Interpolates within and picks from ranges stored as (min, max) vectors, converts vectors, and
// registers the fields of Vector2Int by name. Lerp and InverseLerp undo each other inside a range:
// for (10, 20), 0.25 gives 12.5, and 12.5 gives back 0.25.
float VectorUtilityZyr::Lerp(engine::Vector2 v, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return v.x + (v.y - v.x) * t;
}

float VectorUtilityZyr::InverseLerp(engine::Vector2 v, float t) {
  // Equal ends would divide by zero. A descending range still works: (20, 10) at 15 is −5 / −10 =
  // 0.5.
  if (v.x == v.y) return 0.0f;
  return std::clamp((t - v.x) / (v.y - v.x), 0.0f, 1.0f);
}

int VectorUtilityZyr::Random(Vector2Int v, bool isEndRangeInclusive) {
  return engine::Random::Range(v.x, isEndRangeInclusive ? v.y + 1 : v.y);
}

float VectorUtilityZyr::Random(engine::Vector2 v) { return engine::Random::Range(v.x, v.y); }

engine::Vector2 VectorUtilityZyr::ToVector2(Vector2Int v) {
  return engine::Vector2(static_cast<float>(v.x), static_cast<float>(v.y));
}

engine::Vector3 VectorUtilityZyr::ToVector3XZ(engine::Vector2 v) { return engine::Vector3(v.x, 0.0f, v.y); }

engine::Vector3 VectorUtilityZyr::AngleTOXZVector(float angle) {
  const float a = angle * 0.017453292f;
  return engine::Vector3(std::cos(a), 0.0f, -std::sin(a));
}

// Designer records hold grid cells and offsets as integer vectors.
ENGINE_REGISTER_TYPE(Vector2Int) {
  type.Field("x", &::Vector2Int::x);
  type.Field("y", &::Vector2Int::y);
}
