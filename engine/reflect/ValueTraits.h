// Conversions between C++ field, argument and property types and `engine::Value`.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/Value.h"

namespace engine {

/// Registered enumerations: name ↔ number tables used by data files and by-name access.
class EnumRegistry {
 public:
  /// Name of `number` in the enumeration `typeName`, "" when unknown.
  static std::string NameOf(const std::string& typeName, std::int64_t number);
  /// Number of `name` in `typeName`; false when unknown.
  static bool NumberOf(const std::string& typeName, const std::string& name, std::int64_t& number);
  /// Adds one named value to an enumeration.
  static void Add(const std::string& typeName, const std::string& name, std::int64_t number);
};

// Fallback for types without a specialisation below. `supported` lets callers branch at compile
// time: a one-argument WiredEvent whose type is unsupported passes no argument to its bound calls.
// The unnamed second parameter exists so that the specialisations can select whole families of
// types with enable_if.
template <class T, class = void>
struct ValueTraits {
  static constexpr bool supported = false;
  static Value To(const T&) { return Value(); }
  static bool From(const Value&, T&) { return false; }
};

// In these traits `From` returns false on a kind it does not take, and the caller must then treat
// the conversion as failed. The comma expressions assign `out` first and then return true.
template <>
struct ValueTraits<bool> {
  static constexpr bool supported = true;
  static Value To(bool v) { return Value(v); }
  static bool From(const Value& v, bool& out) {
    if (v.kind() == Value::Kind::Bool) return out = v.AsBool(), true;
    // Any non-zero number counts as true, so 2 and -1 both give true.
    if (v.kind() == Value::Kind::Int) return out = v.AsInt() != 0, true;
    return false;
  }
};

// Covers the integer types other than bool, which has its own rules above. Float values are
// refused, so 2.5 is a mismatch here and is not cut to 2.
template <class T>
struct ValueTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr bool supported = true;
  // The cast selects one constructor; an unsigned `v` passed directly would be ambiguous among
  // Value's numeric overloads.
  static Value To(T v) { return Value(static_cast<std::int64_t>(v)); }
  static bool From(const Value& v, T& out) {
    if (v.kind() == Value::Kind::Int) return out = static_cast<T>(v.AsInt()), true;
    if (v.kind() == Value::Kind::Enum) return out = static_cast<T>(v.AsEnum().number), true;
    if (v.kind() == Value::Kind::Bool) return out = static_cast<T>(v.AsBool()), true;
    return false;
  }
};

// Whole numbers are accepted too, so data may write 4 for a float field and it is stored as 4.0.
// Bool and text are mismatches.
template <class T>
struct ValueTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static constexpr bool supported = true;
  static Value To(T v) { return Value(static_cast<double>(v)); }
  static bool From(const Value& v, T& out) {
    if (v.kind() == Value::Kind::Float) return out = static_cast<T>(v.AsFloat()), true;
    if (v.kind() == Value::Kind::Int) return out = static_cast<T>(v.AsInt()), true;
    return false;
  }
};

// Enumerations travel as a number together with their type name, and may be set from an enum
// value, a plain number or a registered name. The number paths do not compare type names or look
// the number up in the registry.
template <class T>
struct ValueTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
  static constexpr bool supported = true;
  static Value To(T v) { return Value(EnumValue{static_cast<std::int64_t>(v), EnumName<T>::Get()}); }
  static bool From(const Value& v, T& out) {
    if (v.kind() == Value::Kind::Enum) return out = static_cast<T>(v.AsEnum().number), true;
    if (v.kind() == Value::Kind::Int) return out = static_cast<T>(v.AsInt()), true;
    if (v.kind() == Value::Kind::String) {
      // The lookup writes to a local, so an unknown name fails with `out` unchanged.
      std::int64_t n = 0;
      if (!EnumRegistry::NumberOf(EnumName<T>::Get(), v.AsString(), n)) return false;
      return out = static_cast<T>(n), true;
    }
    return false;
  }
};

// Only text converts to text: a number is refused and is not formatted through ToString.
template <>
struct ValueTraits<std::string> {
  static constexpr bool supported = true;
  static Value To(const std::string& v) { return Value(v); }
  static bool From(const Value& v, std::string& out) {
    if (v.kind() != Value::Kind::String) return false;
    out = v.AsString();
    return true;
  }
};

// For types that accept nothing but their own kind. The second argument is the enumerator of
// Value::Kind and the third the matching accessor; they must agree, because the accessor throws
// std::bad_variant_access when another alternative is held.
#define ENGINE_VALUE_TRAITS_PLAIN(Type, KindName, Getter)  \
  template <>                                              \
  struct ValueTraits<Type> {                               \
    static constexpr bool supported = true;                \
    static Value To(const Type& v) { return Value(v); }    \
    static bool From(const Value& v, Type& out) {          \
      if (v.kind() != Value::Kind::KindName) return false; \
      out = v.Getter();                                    \
      return true;                                         \
    }                                                      \
  };
// The conversion with Color runs one way: a colour accepts a Vector4, but a Vector4 refuses a
// colour.
ENGINE_VALUE_TRAITS_PLAIN(Vector4, Vector4, AsVector4)
ENGINE_VALUE_TRAITS_PLAIN(Quaternion, Quaternion, AsQuaternion)
#undef ENGINE_VALUE_TRAITS_PLAIN

/// Colours also come from HTML texts ("#RRGGBBAA", "#RGB", colour names), as data writes them.
template <>
struct ValueTraits<Color> {
  static constexpr bool supported = true;
  static Value To(const Color& v) { return Value(v); }
  static bool From(const Value& v, Color& out) {
    if (v.kind() == Value::Kind::Color) return out = v.AsColor(), true;
    if (v.kind() == Value::Kind::Vector4)
      return out = Color(v.AsVector4().x, v.AsVector4().y, v.AsVector4().z, v.AsVector4().w), true;
    // The parser's result is returned as it is, so text it rejects is reported as a mismatch.
    if (v.kind() == Value::Kind::String) return ColorUtility::TryParseHtmlString(v.AsString(), out);
    return false;
  }
};

template <>
struct ValueTraits<Vector3> {
  static constexpr bool supported = true;
  static Value To(const Vector3& v) { return Value(v); }
  static bool From(const Value& v, Vector3& out) {
    if (v.kind() == Value::Kind::Vector3) return out = v.AsVector3(), true;
    // A two-component value is placed at z = 0: (1, 2) becomes (1, 2, 0).
    if (v.kind() == Value::Kind::Vector2) return out = Vector3(v.AsVector2().x, v.AsVector2().y, 0.0f), true;
    return false;
  }
};
template <>
struct ValueTraits<Vector2> {
  static constexpr bool supported = true;
  static Value To(const Vector2& v) { return Value(v); }
  static bool From(const Value& v, Vector2& out) {
    if (v.kind() == Value::Kind::Vector2) return out = v.AsVector2(), true;
    // The z component is dropped: (1, 2, 3) becomes (1, 2).
    if (v.kind() == Value::Kind::Vector3) return out = Vector2(v.AsVector3().x, v.AsVector3().y), true;
    if (v.kind() == Value::Kind::Vector2Int) return out = Vector2(v.AsVector2Int()), true;
    return false;
  }
};
/// Whole-number vectors also take a float vector whose components are whole numbers (data writes
/// constants as [x, y]); a fraction is a type mismatch, never a silent rounding.
template <>
struct ValueTraits<Vector2Int> {
  static constexpr bool supported = true;
  static Value To(const Vector2Int& v) { return Value(v); }
  static bool From(const Value& v, Vector2Int& out) {
    if (v.kind() == Value::Kind::Vector2Int) return out = v.AsVector2Int(), true;
    if (v.kind() != Value::Kind::Vector2) return false;
    const Vector2 f = v.AsVector2();
    auto whole = [](float c) {
      // The range first: converting a float beyond the int range is undefined.
      return c >= -2147483520.0f && c <= 2147483520.0f && c == static_cast<float>(static_cast<int>(c));
    };
    // Both components are checked before `out` is written, so (3, 2.5) fails without storing the
    // 3. For 2.5 the cast gives 2, which differs from 2.5. NaN fails the range comparisons and
    // never reaches the cast. The limit 2147483520 is the largest float below 2^31; the next one
    // up is 2^31 itself, which does not fit an int.
    if (!whole(f.x) || !whole(f.y)) return false;
    out = Vector2Int(static_cast<int>(f.x), static_cast<int>(f.y));
    return true;
  }
};

/// Handles convert from any object value of a matching kind; an empty value gives an empty handle.
template <class T>
struct ValueTraits<Ref<T>> {
  static constexpr bool supported = true;
  // An empty handle becomes a value of kind Object holding an empty handle, not a value of kind
  // None; `From` turns both back into an empty handle.
  static Value To(const Ref<T>& v) {
    return Value(Ref<Object>(v.get() ? const_cast<Object*>(detail::ToObject(v.get())) : nullptr));
  }
  static bool From(const Value& v, Ref<T>& out) {
    if (v.kind() == Value::Kind::None) return out = nullptr, true;
    if (v.kind() != Value::Kind::Object) return false;
    if (!v.AsObject()) return out = nullptr, true;
    // The match is on the object's runtime type, so a derived object converts to a handle of its
    // base. On a mismatch the function returns before touching `out`.
    T* p = dynamic_cast<T*>(v.AsObject().get());
    if (!p) return false;
    out = Ref<T>(p);
    return true;
  }
};

/// Raw object pointers as method arguments.
template <class T>
struct ValueTraits<T*, std::enable_if_t<std::is_polymorphic_v<T>>> {
  static constexpr bool supported = true;
  static Value To(T* v) { return Value(Ref<Object>(v ? const_cast<Object*>(detail::ToObject(v)) : nullptr)); }
  static bool From(const Value& v, T*& out) {
    if (v.kind() == Value::Kind::None) return out = nullptr, true;
    if (v.kind() != Value::Kind::Object) return false;
    if (!v.AsObject()) return out = nullptr, true;
    // Unlike the handle version, a mismatch overwrites `out` with null before returning false.
    // Null with a true result means that the value itself was empty.
    out = dynamic_cast<T*>(v.AsObject().get());
    return out != nullptr;
  }
};

}  // namespace engine
