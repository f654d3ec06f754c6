// A dynamically typed value passed to fields, properties, methods and bound calls
// by name: the small set of kinds designers and data files can express.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/object/Object.h"

namespace engine {

class TypeInfo;

/// An enumeration value: its number and, when registered, its enumeration type.
struct EnumValue {
  /// The stored number.
  std::int64_t number = 0;
  /// Registered enumeration name ("" when unknown).
  std::string typeName;
  bool operator==(const EnumValue& o) const { return number == o.number && typeName == o.typeName; }
};

/// A value of one of the kinds the registry moves by name; `None` when empty.
class Value {
 public:
  enum class Kind { None, Bool, Int, Float, String, Color, Vector2, Vector2Int, Vector3, Vector4, Quaternion, Enum, Object };

  Value() = default;
  Value(bool v) : data_(v) {}
  Value(int v) : data_(static_cast<std::int64_t>(v)) {}
  Value(std::int64_t v) : data_(v) {}
  Value(float v) : data_(static_cast<double>(v)) {}
  Value(double v) : data_(v) {}
  Value(const char* v) : data_(std::string(v)) {}
  Value(std::string v) : data_(std::move(v)) {}
  Value(const Color& v) : data_(v) {}
  Value(const Vector2& v) : data_(v) {}
  Value(const Vector2Int& v) : data_(v) {}
  Value(const Vector3& v) : data_(v) {}
  Value(const Vector4& v) : data_(v) {}
  Value(const Quaternion& v) : data_(v) {}
  Value(const EnumValue& v) : data_(v) {}
  Value(const Ref<Object>& v) : data_(v) {}
  template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T> && !std::is_same_v<T, Object>>>
  Value(const Ref<T>& v) : data_(Ref<Object>(v)) {}
  Value(Object* v) : data_(Ref<Object>(v)) {}

  /// Which kind this value holds.
  Kind kind() const { return static_cast<Kind>(data_.index()); }
  bool IsNone() const { return kind() == Kind::None; }
  /// Name of the kind, for error texts ("bool", "int", "float", ...).
  static const char* KindName(Kind k);

  bool AsBool() const { return std::get<bool>(data_); }
  std::int64_t AsInt() const { return std::get<std::int64_t>(data_); }
  double AsFloat() const { return std::get<double>(data_); }
  const std::string& AsString() const { return std::get<std::string>(data_); }
  const Color& AsColor() const { return std::get<Color>(data_); }
  const Vector2& AsVector2() const { return std::get<Vector2>(data_); }
  const Vector2Int& AsVector2Int() const { return std::get<Vector2Int>(data_); }
  const Vector3& AsVector3() const { return std::get<Vector3>(data_); }
  const Vector4& AsVector4() const { return std::get<Vector4>(data_); }
  const Quaternion& AsQuaternion() const { return std::get<Quaternion>(data_); }
  const EnumValue& AsEnum() const { return std::get<EnumValue>(data_); }
  const Ref<Object>& AsObject() const { return std::get<Ref<Object>>(data_); }

  /// Readable form for logs and traces.
  std::string ToString() const;

 private:
  std::variant<std::monostate, bool, std::int64_t, double, std::string, Color, Vector2, Vector2Int, Vector3, Vector4, Quaternion,
               EnumValue, Ref<Object>>
      data_;
};

/// The result of a by-name registry operation: success, or an error text (never thrown).
struct ReflectResult {
  /// True when the operation took place.
  bool ok = true;
  /// What went wrong, for the log.
  std::string error;
  static ReflectResult Ok() { return {}; }
  static ReflectResult Fail(std::string text) { return {false, std::move(text)}; }
  explicit operator bool() const { return ok; }
};

}  // namespace engine
