// How each kind of serialized field is copied for `Instantiate`: values deeply,
// references into the copied hierarchy remapped, curves and records cloned.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/object/Object.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

/// Original → copy table of one `Instantiate`.
class CopyContext {
 public:
  /// The copy of `original`, or `original` itself when it lies outside the copied hierarchy.
  Object* Map(Object* original) const {
    auto it = remap.find(original);
    return it == remap.end() ? original : it->second;
  }
  std::unordered_map<const Object*, Object*> remap;
};

namespace detail {
/// Deep copy of a polymorphic record through the registry; defined with the registry.
Record* CloneRecord(const Record* src, const CopyContext& ctx);
/// Field-wise copy of a registered non-polymorphic record's fields (after plain assignment).
void CopyRecordFields(std::type_index t, const void* src, void* dst, const CopyContext& ctx);
bool IsRegisteredRecord(std::type_index t);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
}  // namespace detail

/// Default: plain assignment, then (for registered records) field-wise remapping.
template <class M, class = void>
struct FieldTraits {
  static void Copy(const M& src, M& dst, const CopyContext& ctx) {
    dst = src;
    if constexpr (std::is_class_v<M>) {
      if (detail::IsRegisteredRecord(typeid(M))) detail::CopyRecordFields(typeid(M), &src, &dst, ctx);
    }
  }
};

template <class T>
struct FieldTraits<Ref<T>> {
  static void Copy(const Ref<T>& src, Ref<T>& dst, const CopyContext& ctx) {
    T* p = src.get();
    if (!p) {
      dst = src;  // keeps a dead identity dead
      return;
    }
    Object* mapped = ctx.Map(const_cast<Object*>(detail::ToObject(p)));
    dst = Ref<T>(dynamic_cast<T*>(mapped));
  }
};

template <>
struct FieldTraits<std::shared_ptr<AnimationCurve>> {
  static void Copy(const std::shared_ptr<AnimationCurve>& src, std::shared_ptr<AnimationCurve>& dst,
                   const CopyContext&) {
    dst = src ? src->Clone() : nullptr;
  }
};

template <>
struct FieldTraits<std::shared_ptr<Gradient>> {
  static void Copy(const std::shared_ptr<Gradient>& src, std::shared_ptr<Gradient>& dst, const CopyContext&) {
    dst = src ? src->Clone() : nullptr;
  }
};

template <class R>
struct FieldTraits<std::shared_ptr<R>, std::enable_if_t<std::is_base_of_v<Record, R>>> {
  static void Copy(const std::shared_ptr<R>& src, std::shared_ptr<R>& dst, const CopyContext& ctx) {
    if (!src) {
      dst = nullptr;
      return;
    }
    dst = std::shared_ptr<R>(dynamic_cast<R*>(detail::CloneRecord(src.get(), ctx)));
  }
};

template <class E, class A>
struct FieldTraits<std::vector<E, A>> {
  static void Copy(const std::vector<E, A>& src, std::vector<E, A>& dst, const CopyContext& ctx) {
    if constexpr (std::is_same_v<E, bool>) {
      dst = src;
    } else {
      dst.clear();
      dst.resize(src.size());
      for (std::size_t i = 0; i < src.size(); ++i) FieldTraits<E>::Copy(src[i], dst[i], ctx);
    }
  }
};

template <class K, class E, class C, class A>
struct FieldTraits<std::map<K, E, C, A>> {
  static void Copy(const std::map<K, E, C, A>& src, std::map<K, E, C, A>& dst, const CopyContext& ctx) {
    dst.clear();
    for (const auto& [k, v] : src) FieldTraits<E>::Copy(v, dst[k], ctx);
  }
};

}  // namespace engine
