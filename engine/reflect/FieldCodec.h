// The shape of each serialized field type, described without any file format: the data layer
// reads and writes fields (data files, saving, the JSON of records) through these accessors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/object/Object.h"

namespace engine {

class WiredEventBase;

/// Base of polymorphic plain records (lists of an abstract record type name each entry's type).
class Record {
 public:
  virtual ~Record() = default;
};

/// Names an enumeration for by-name access; specialised by `ENGINE_ENUM_NAME`.
template <class E>
struct EnumName {
  static const char* Get() { return ""; }
};

/// Type-erased description of a field's C++ type: its kind and the accessors the data
/// layer needs. Accessors a kind does not use are null.
struct FieldCodec {
  /// What the data layer can do with the field.
  enum class Kind {
    Unsupported,
    Bool,
    Int,
    Float,
    String,
    Enum,
    LayerMask,
    Vector2,
    Vector2Int,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Rect,
    Curve,
    Gradient,
    Ref,
    List,
    Map,
    Record,
    PolyRecord,
    Event,
  };
  /// The member's C++ type.
  std::type_index type = typeid(void);
  /// The kind, which says which accessors below are set.
  Kind kind = Kind::Unsupported;

  /// Bool, Int, Enum, LayerMask: the value as a wide integer.
  std::int64_t (*getInt)(const void*) = nullptr;
  /// Bool, Int, Enum, LayerMask: stores a wide integer (already range-checked).
  void (*setInt)(void*, std::int64_t) = nullptr;
  /// Int and Enum: the lowest value the C++ type can hold.
  std::int64_t minInt = 0;
  /// Int and Enum: the highest value the C++ type can hold (capped at the int64 maximum).
  std::int64_t maxInt = 0;
  /// Float: the value as a double; `isDouble` when the member is a double (no float range check).
  double (*getFloat)(const void*) = nullptr;
  /// Float: stores a double (already range-checked for floats).
  void (*setFloat)(void*, double) = nullptr;
  /// Float: true for double members.
  bool isDouble = false;
  /// Enum: the registered enumeration name ("" when the enumeration has no names).
  const char* (*enumName)() = nullptr;

  /// Ref: the held object (null when empty or dead), and assignment (false when `o` is not a T).
  Object* (*getRef)(const void*) = nullptr;
  /// Ref: assigns `o` (null empties the handle); false when `o` is not a T.
  bool (*setRef)(void*, Object* o) = nullptr;
  /// Ref: true when `o` is of the handle's type.
  bool (*accepts)(const Object* o) = nullptr;
  /// Ref: the handle's target C++ type.
  std::type_index target = typeid(void);

  /// List and Map: the element's codec.
  const FieldCodec& (*element)() = nullptr;
  /// List: element count, resize (new elements default-constructed) and element address.
  std::size_t (*size)(const void*) = nullptr;
  /// List: empties the list, then makes `n` default elements.
  void (*resize)(void*, std::size_t) = nullptr;
  /// List: the address of element `i`.
  void* (*at)(void*, std::size_t) = nullptr;
  /// Map (text keys): removes every entry.
  void (*clear)(void*) = nullptr;
  /// Map: inserts a default element under `key` (or finds it) and returns it.
  void* (*insert)(void*, const std::string& key) = nullptr;
  /// Map: visits the entries in key order.
  void (*forEach)(const void*, void* user,
                  void (*visit)(void* user, const std::string& key, const void* value)) = nullptr;

  /// Record held by value that derives from `Record` (null for plain structs).
  Record* (*asRecord)(void*) = nullptr;
  /// PolyRecord (`std::shared_ptr<R>`): the declared record type R.
  std::type_index base = typeid(void);
  /// PolyRecord: the held record (or null), and assignment taking ownership (false, and `r` deleted, when `r`
  /// is not an R).
  Record* (*getRecord)(const void*) = nullptr;
  /// PolyRecord: takes ownership of `r` (null empties the field).
  bool (*setRecord)(void*, Record* r) = nullptr;

  /// Event: the wired event's bound calls.
  WiredEventBase* (*event)(void*) = nullptr;
};

/// Builds the codec of a field type; specialised for each kind (the event and layer-mask
/// headers add theirs).
template <class M, class = void>
struct CodecTraits;

/// The one codec of a C++ field type.
template <class M>
const FieldCodec& FieldCodecOf() {
  static const FieldCodec codec = CodecTraits<M>::Make();
  return codec;
}

namespace detail {
template <class M>
FieldCodec BaseCodec(FieldCodec::Kind kind) {
  FieldCodec c;
  c.type = std::type_index(typeid(M));
  c.kind = kind;
  return c;
}
}  // namespace detail

/// Default: class types are registered records (checked when loading); anything else is unsupported.
template <class M, class>
struct CodecTraits {
  /// The codec of M.
  static FieldCodec Make() {
    if constexpr (std::is_class_v<M> && std::is_default_constructible_v<M>) {
      FieldCodec c = detail::BaseCodec<M>(FieldCodec::Kind::Record);
      if constexpr (std::is_base_of_v<Record, M>)
        c.asRecord = [](void* p) -> Record* { return static_cast<M*>(p); };
      return c;
    } else {
      return detail::BaseCodec<M>(FieldCodec::Kind::Unsupported);
    }
  }
};

template <>
struct CodecTraits<bool> {
  static FieldCodec Make() {
    FieldCodec c = detail::BaseCodec<bool>(FieldCodec::Kind::Bool);
    c.getInt = [](const void* p) -> std::int64_t { return *static_cast<const bool*>(p) ? 1 : 0; };
    c.setInt = [](void* p, std::int64_t v) { *static_cast<bool*>(p) = v != 0; };
    return c;
  }
};

template <class M>
struct CodecTraits<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
  static FieldCodec Make() {
    FieldCodec c = detail::BaseCodec<M>(FieldCodec::Kind::Int);
    c.getInt = [](const void* p) -> std::int64_t {
      return static_cast<std::int64_t>(*static_cast<const M*>(p));
    };
    c.setInt = [](void* p, std::int64_t v) { *static_cast<M*>(p) = static_cast<M>(v); };
    c.minInt = static_cast<std::int64_t>(std::numeric_limits<M>::min());
    if constexpr (sizeof(M) >= sizeof(std::int64_t) && std::is_unsigned_v<M>)
      c.maxInt = std::numeric_limits<std::int64_t>::max();
    else
      c.maxInt = static_cast<std::int64_t>(std::numeric_limits<M>::max());
    return c;
  }
};

template <class M>
struct CodecTraits<M, std::enable_if_t<std::is_floating_point_v<M>>> {
  static FieldCodec Make() {
    FieldCodec c = detail::BaseCodec<M>(FieldCodec::Kind::Float);
    c.getFloat = [](const void* p) -> double { return static_cast<double>(*static_cast<const M*>(p)); };
    c.setFloat = [](void* p, double v) { *static_cast<M*>(p) = static_cast<M>(v); };
    c.isDouble = !std::is_same_v<M, float>;
    return c;
  }
};

template <class M>
struct CodecTraits<M, std::enable_if_t<std::is_enum_v<M>>> {
  static FieldCodec Make() {
    using U = std::underlying_type_t<M>;
    FieldCodec c = detail::BaseCodec<M>(FieldCodec::Kind::Enum);
    c.getInt = [](const void* p) -> std::int64_t {
      return static_cast<std::int64_t>(*static_cast<const M*>(p));
    };
    c.setInt = [](void* p, std::int64_t v) { *static_cast<M*>(p) = static_cast<M>(static_cast<U>(v)); };
    c.minInt = static_cast<std::int64_t>(std::numeric_limits<U>::min());
    if constexpr (sizeof(U) >= sizeof(std::int64_t) && std::is_unsigned_v<U>)
      c.maxInt = std::numeric_limits<std::int64_t>::max();
    else
      c.maxInt = static_cast<std::int64_t>(std::numeric_limits<U>::max());
    c.enumName = [] { return EnumName<M>::Get(); };
    return c;
  }
};

#define ENGINE_PLAIN_CODEC(Type, KindName)                                                   \
  template <>                                                                                \
  struct CodecTraits<Type> {                                                                 \
    static FieldCodec Make() { return detail::BaseCodec<Type>(FieldCodec::Kind::KindName); } \
  };
ENGINE_PLAIN_CODEC(std::string, String)
ENGINE_PLAIN_CODEC(Vector2, Vector2)
ENGINE_PLAIN_CODEC(Vector2Int, Vector2Int)
ENGINE_PLAIN_CODEC(Vector3, Vector3)
ENGINE_PLAIN_CODEC(Vector4, Vector4)
ENGINE_PLAIN_CODEC(Quaternion, Quaternion)
ENGINE_PLAIN_CODEC(Color, Color)
ENGINE_PLAIN_CODEC(Rect, Rect)
ENGINE_PLAIN_CODEC(std::shared_ptr<AnimationCurve>, Curve)
ENGINE_PLAIN_CODEC(std::shared_ptr<Gradient>, Gradient)
#undef ENGINE_PLAIN_CODEC

template <class T>
struct CodecTraits<Ref<T>> {
  static FieldCodec Make() {
    FieldCodec c = detail::BaseCodec<Ref<T>>(FieldCodec::Kind::Ref);
    c.target = std::type_index(typeid(T));
    c.getRef = [](const void* p) -> Object* {
      T* o = static_cast<const Ref<T>*>(p)->get();
      return o ? const_cast<Object*>(detail::ToObject(o)) : nullptr;
    };
    c.accepts = [](const Object* o) { return o && dynamic_cast<const T*>(o) != nullptr; };
    c.setRef = [](void* p, Object* o) {
      if (!o) {
        *static_cast<Ref<T>*>(p) = nullptr;
        return true;
      }
      T* t = dynamic_cast<T*>(o);
      if (!t) return false;
      *static_cast<Ref<T>*>(p) = Ref<T>(t);
      return true;
    };
    return c;
  }
};

template <class E, class A>
struct CodecTraits<std::vector<E, A>, std::enable_if_t<!std::is_same_v<E, bool>>> {
  static FieldCodec Make() {
    using V = std::vector<E, A>;
    FieldCodec c = detail::BaseCodec<V>(FieldCodec::Kind::List);
    c.element = &FieldCodecOf<E>;
    c.size = [](const void* p) { return static_cast<const V*>(p)->size(); };
    c.resize = [](void* p, std::size_t n) {
      auto* v = static_cast<V*>(p);
      v->clear();
      v->resize(n);
    };
    c.at = [](void* p, std::size_t i) -> void* { return &(*static_cast<V*>(p))[i]; };
    return c;
  }
};

/// Lists of bools have no element address; they are not loadable.
template <class A>
struct CodecTraits<std::vector<bool, A>> {
  static FieldCodec Make() { return detail::BaseCodec<std::vector<bool, A>>(FieldCodec::Kind::Unsupported); }
};

template <class E, class C, class A>
struct CodecTraits<std::map<std::string, E, C, A>> {
  static FieldCodec Make() {
    using M = std::map<std::string, E, C, A>;
    FieldCodec c = detail::BaseCodec<M>(FieldCodec::Kind::Map);
    c.element = &FieldCodecOf<E>;
    c.clear = [](void* p) { static_cast<M*>(p)->clear(); };
    c.insert = [](void* p, const std::string& key) -> void* { return &(*static_cast<M*>(p))[key]; };
    c.forEach = [](const void* p, void* user, void (*visit)(void*, const std::string&, const void*)) {
      for (const auto& [k, v] : *static_cast<const M*>(p)) visit(user, k, &v);
    };
    return c;
  }
};

template <class R>
struct CodecTraits<std::shared_ptr<R>, std::enable_if_t<std::is_base_of_v<Record, R>>> {
  static FieldCodec Make() {
    FieldCodec c = detail::BaseCodec<std::shared_ptr<R>>(FieldCodec::Kind::PolyRecord);
    c.base = std::type_index(typeid(R));
    c.getRecord = [](const void* p) -> Record* { return static_cast<const std::shared_ptr<R>*>(p)->get(); };
    c.setRecord = [](void* p, Record* r) {
      auto& holder = *static_cast<std::shared_ptr<R>*>(p);
      if (!r) {
        holder = nullptr;
        return true;
      }
      R* typed = dynamic_cast<R*>(r);
      if (!typed) {
        delete r;
        return false;
      }
      holder = std::shared_ptr<R>(typed);
      return true;
    };
    return c;
  }
};

}  // namespace engine

/// Names an enumeration for by-name access; put it in the enumeration's header, at global scope.
#define ENGINE_ENUM_NAME(E, NameText)             \
  template <>                                     \
  struct engine::EnumName<E> {                    \
    static const char* Get() { return NameText; } \
  };
