// The developer-options properties: typed, resettable tuning values with a title, a description,
// optional limits and an optional reflection binding (a scene type and one of its fields).
#pragma once

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/Value.h"
#include "engine/reflect/ValueTraits.h"

/// One property of a feature. Values live only in the loaded assets; nothing is saved.
class DeveloperOptionsDataSerializableBase : public engine::Record {
 public:
  /// Identifier within its feature (compared exactly).
  std::string ID;
  /// Label in the menu.
  std::string TitleText;
  /// Help text; no help line is shown when empty.
  std::string DescriptionText;
  /// Changes are also announced to the reflection controller, which writes the value into
  /// `ReflectionNamesList`[1] of the first active component of type `ReflectionNamesList`[0].
  bool UseReflection = false;
  /// Entry 0: full type name of the target scene component; entry 1: name of its field.
  std::vector<std::string> ReflectionNamesList;

  /// `CurrentValue` back to `DefaultValue` (never limited).
  virtual void ResetToDefault() = 0;
  /// The current value as a boxed value.
  virtual engine::Value GetCurrentValueAsObject() const = 0;
  /// Stores `value` unlimited when it holds the property's value type; otherwise logs an error
  /// naming the property and both types and keeps the current value.
  virtual void SetCurrentValueFromObject(const engine::Value& value) = 0;
};

/// A property holding one value of type T.
template <class T>
class DeveloperOptionsDataSerializableValue : public DeveloperOptionsDataSerializableBase {
 public:
  /// The value the menu and the bridges read and change.
  T CurrentValue{};
  /// The value `ResetToDefault` restores.
  T DefaultValue{};

  /// Stores `value` (limited types clamp it first).
  virtual void SetValue(T value) { CurrentValue = value; }
  void ResetToDefault() override { CurrentValue = DefaultValue; }
  engine::Value GetCurrentValueAsObject() const override { return engine::ValueTraits<T>::To(CurrentValue); }
  void SetCurrentValueFromObject(const engine::Value& value) override {
    // The boxed value must be of exactly the property's kind: an unboxing, not a conversion.
    if constexpr (std::is_same_v<T, std::string>) {
      if (value.IsNone()) {
        CurrentValue.clear();
        return;
      }
    }
    const engine::Value::Kind expected = engine::ValueTraits<T>::To(T{}).kind();
    T converted{};
    if (value.kind() != expected || !engine::ValueTraits<T>::From(value, converted)) {
      engine::Log::Error("Developer options - property \"" + ID + "\" holds a " +
                         engine::Value::KindName(expected) + " and cannot take a " +
                         engine::Value::KindName(value.kind()) + "; its value is kept");
      return;
    }
    CurrentValue = converted;
  }
};

/// A property whose `SetValue` clamps to [`MinimumValue`, `MaximumValue`] (each component on
/// its own for vectors): below the minimum gives the minimum, else above the maximum gives the
/// maximum, so with a minimum above the maximum a low value gives the minimum, a high one the maximum.
template <class T>
class DeveloperOptionsDataSerializableValueLimited : public DeveloperOptionsDataSerializableValue<T> {
 public:
  /// Lower bound of `SetValue`.
  T MinimumValue{};
  /// Upper bound of `SetValue`.
  T MaximumValue{};

  void SetValue(T value) override { this->CurrentValue = LimitValue(value); }
  /// `value` clamped to the limits.
  virtual T LimitValue(T value) const = 0;
};

namespace devops_detail {
/// The clamp of one number as the limited properties apply it.
template <class N>
N Clamp(N v, N min, N max) {
  return v < min ? min : (v > max ? max : v);
}
}  // namespace devops_detail

class DevOpsBool : public DeveloperOptionsDataSerializableValue<bool> {};
class DevOpsInt : public DeveloperOptionsDataSerializableValue<int> {};
class DevOpsFloat : public DeveloperOptionsDataSerializableValue<float> {};
class DevOpsString : public DeveloperOptionsDataSerializableValue<std::string> {};
class DevOpsColor : public DeveloperOptionsDataSerializableValue<engine::Color> {};
class DevOpsVector2 : public DeveloperOptionsDataSerializableValue<engine::Vector2> {};
class DevOpsVector2Int : public DeveloperOptionsDataSerializableValue<engine::Vector2Int> {};
class DevOpsVector3 : public DeveloperOptionsDataSerializableValue<engine::Vector3> {};

class DevOpsLimitedInt : public DeveloperOptionsDataSerializableValueLimited<int> {
 public:
  int LimitValue(int value) const override { return devops_detail::Clamp(value, MinimumValue, MaximumValue); }
};
class DevOpsLimitedFloat : public DeveloperOptionsDataSerializableValueLimited<float> {
 public:
  float LimitValue(float value) const override {
    return devops_detail::Clamp(value, MinimumValue, MaximumValue);
  }
};
class DevOpsLimitedVector2 : public DeveloperOptionsDataSerializableValueLimited<engine::Vector2> {
 public:
  engine::Vector2 LimitValue(engine::Vector2 v) const override {
    return {devops_detail::Clamp(v.x, MinimumValue.x, MaximumValue.x),
            devops_detail::Clamp(v.y, MinimumValue.y, MaximumValue.y)};
  }
};
class DevOpsLimitedVector2Int : public DeveloperOptionsDataSerializableValueLimited<engine::Vector2Int> {
 public:
  engine::Vector2Int LimitValue(engine::Vector2Int v) const override {
    return {devops_detail::Clamp(v.x, MinimumValue.x, MaximumValue.x),
            devops_detail::Clamp(v.y, MinimumValue.y, MaximumValue.y)};
  }
};
class DevOpsLimitedVector3 : public DeveloperOptionsDataSerializableValueLimited<engine::Vector3> {
 public:
  engine::Vector3 LimitValue(engine::Vector3 v) const override {
    return {devops_detail::Clamp(v.x, MinimumValue.x, MaximumValue.x),
            devops_detail::Clamp(v.y, MinimumValue.y, MaximumValue.y),
            devops_detail::Clamp(v.z, MinimumValue.z, MaximumValue.z)};
  }
};
