// Preset values, directions and the preset list.
#include "components/procedural/ShakePresetData.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/Random.h"
#include "engine/reflect/TypeRegistry.h"

// Turns a preset into the two factors of a shake offset, a signed size over time and a direction,
// and indexes preset assets by ID. The size depends only on the preset and the time, while the
// direction is drawn afresh on each call for two or three axes, so a caller wanting a steady
// direction must keep the result.
float ShakePresetData::GetValueForTime(float time) const {
  // The 0.01 s floor prevents division by zero when Duration is 0; Duration 2 at time 0.5 gives n
  // = 0.25.
  const float n = time / std::max(std::fabs(Duration), 0.01f);
  const float amplitude = AmplitudeCurve ? AmplitudeCurve->Evaluate(n) : 0.0f;
  const float phase = FrequencyCurve ? FrequencyCurve->Evaluate(n) : 0.0f;
  // The phase counts cycles, so FrequencyBase 3 at phase 0.25 gives sin(2π × 0.75) = -1, a full
  // swing backwards. A missing curve of either kind makes the result 0.
  return AmplitudeScale * amplitude * std::sin(2.0f * std::numbers::pi_v<float> * FrequencyBase * phase);
}

engine::Vector3 ShakePresetData::GetVectorValue() const {
  const float s = Axes.x + Axes.y + Axes.z;
  if (s >= 3) return engine::Random::insideUnitSphere();
  if (s >= 2) {
    const engine::Vector2 c = engine::Random::insideUnitCircle();
    // Each two-axis choice shakes in the plane of its own two axes.
    if (Axes.x + Axes.z >= 2) return {c.x, 0, c.y};
    if (Axes.x + Axes.y >= 2) return {c.x, c.y, 0};
    return {0, c.x, c.y};
  }
  // A single axis such as (0, 1, 0) is returned as it stands; the sign of the size moves the
  // object both ways along it.
  return Axes;
}

void ShakePresetDataManagerSO::Initialize() {
  Dict.clear();
  for (const auto& asset : ShakePresetDataSOList)
    if (asset) Dict.emplace(asset->ShakeData.ID, asset);  // emplace keeps the first
}

ENGINE_REGISTER_TYPE(ShakePresetData) {
  using T = ShakePresetData;
  type.Field("ID", &T::ID);
  type.Field("Duration", &T::Duration);
  type.Field("AmplitudeScale", &T::AmplitudeScale);
  type.Field("AmplitudeCurve", &T::AmplitudeCurve);
  type.Field("Axes", &T::Axes);
  type.Field("FrequencyCurve", &T::FrequencyCurve);
  type.Field("FrequencyBase", &T::FrequencyBase);
  type.Field("UseRandomSphereEachFrame", &T::UseRandomSphereEachFrame);
}
ENGINE_REGISTER_TYPE(ShakePresetDataSO) {
  type.Base<engine::Asset>();
  type.Field("ShakeData", &ShakePresetDataSO::ShakeData);
}
ENGINE_REGISTER_TYPE(ShakePresetDataManagerSO) {
  type.Base<engine::Asset>();
  type.Field("ShakePresetDataSOList", &ShakePresetDataManagerSO::ShakePresetDataSOList);
}
