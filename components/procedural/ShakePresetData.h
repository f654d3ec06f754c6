// Shake presets: the shape of one shake (duration, envelopes, axes) and the assets that hold
// one preset or a list of them by ID.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/reflect/FieldCodec.h"

/// The shape of one shake. A plain record.
class ShakePresetData : public engine::Record {
 public:
  /// The preset's name in a preset list.
  std::string ID;
  /// Seconds the shake lasts.
  float Duration = 1;
  /// Peak offset in local units.
  float AmplitudeScale = 1;
  /// Amplitude envelope over normalised time.
  engine::AnimationCurvePtr AmplitudeCurve = engine::AnimationCurve::EaseInOut(0, 1, 1, 0);
  /// Axis weights; their sum picks a sphere, a plane or this vector itself.
  engine::Vector3 Axes{1, 1, 1};
  /// Phase envelope over normalised time, in cycles.
  engine::AnimationCurvePtr FrequencyCurve = engine::AnimationCurve::EaseInOut(0, 1, 1, 0);
  /// Multiplier of the phase envelope.
  float FrequencyBase = 1;
  /// Draws a new direction every frame instead of once per shake.
  bool UseRandomSphereEachFrame = false;

  /// Signed offset length at `time` seconds into the shake.
  float GetValueForTime(float time) const;
  /// A direction by the axis rule (random for two or three axes).
  engine::Vector3 GetVectorValue() const;
  /// A fresh direction times the value at `time`.
  engine::Vector3 GetRandomVectorValueForTime(float time) const {
    return GetVectorValue() * GetValueForTime(time);
  }
  /// `v` times the value at `time`.
  engine::Vector3 GetCustomVectorValueForTime(float time, engine::Vector3 v) const {
    return v * GetValueForTime(time);
  }
};

/// An asset holding one preset.
class ShakePresetDataSO : public engine::Asset {
 public:
  /// The preset.
  ShakePresetData ShakeData;
};

/// An asset listing preset assets, looked up by preset ID.
class ShakePresetDataManagerSO : public engine::Asset {
 public:
  /// The preset assets.
  std::vector<engine::Ref<ShakePresetDataSO>> ShakePresetDataSOList;
  /// Preset ID to asset, rebuilt by `Initialize`.
  std::map<std::string, engine::Ref<ShakePresetDataSO>> Dict;

  /// Rebuilds `Dict` in list order; the first asset with an ID wins.
  void Initialize();
};
