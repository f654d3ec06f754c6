// `dynamic_cast` of a component, remembered per concrete type. The component lookups of the
// per-frame passes (the canvas of every rectangle, the layout controllers, the buttons under a
// panel) cast every component they meet; a plain cast walks the type's bases and compares type
// names at each step, which made the casts most of a frame's work.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

class Component;

namespace detail {

/// Offsets from a component's `Component` part to its `T` part, keyed by the vtable pointer of that
/// part. The vtable names the concrete type and, while a constructor or destructor runs, that stage
/// of it, so every component sharing one has its `T` part (or none) at the same offset.
class CastOffsets {
 public:
  /// The offset stored for "not a `T`".
  static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;

  /// True with `offset` set when `vtable` is known.
  bool Find(const void* vtable, std::ptrdiff_t& offset) const {
    if (!slots_) return false;
    for (std::size_t i = Home(vtable);; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (s.vtable == vtable) {
        offset = s.offset;
        return true;
      }
      if (!s.vtable) return false;
    }
  }
  void Add(const void* vtable, std::ptrdiff_t offset) {
    if ((count_ + 1) * 2 > mask_ + 1) Grow();
    std::size_t i = Home(vtable);
    while (slots_[i].vtable && slots_[i].vtable != vtable) i = (i + 1) & mask_;
    if (!slots_[i].vtable) ++count_;
    slots_[i] = {vtable, offset};
  }

 private:
  struct Slot {
    const void* vtable = nullptr;
    std::ptrdiff_t offset = 0;
  };
  std::size_t Home(const void* vtable) const {
    // Vtables are word-aligned; the multiply spreads the remaining bits over the top ones.
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(vtable) >> 3);
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
  }
  void Grow() {
    const std::size_t size = slots_ ? (mask_ + 1) * 2 : 16;
    std::unique_ptr<Slot[]> old = std::move(slots_);
    const std::size_t oldSize = old ? mask_ + 1 : 0;
    slots_ = std::make_unique<Slot[]>(size);
    mask_ = size - 1;
    count_ = 0;
    for (std::size_t i = 0; i < oldSize; ++i)
      if (old[i].vtable) Add(old[i].vtable, old[i].offset);
  }

  std::unique_ptr<Slot[]> slots_;
  std::size_t mask_ = 0;
  std::size_t count_ = 0;
};

template <class T>
CastOffsets& CastOffsetsOf() {
  static CastOffsets offsets;
  return offsets;
}

// The first cast from a vtable, out of line so that the lookups stay small where they are made.
template <class T>
#if defined(__GNUC__)
__attribute__((noinline))
#endif
T* CastAndRemember(Component* part, const void* vtable) {
  T* cast = dynamic_cast<T*>(part);
  CastOffsetsOf<T>().Add(vtable, cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(part)
                                      : CastOffsets::kNone);
  return cast;
}

}  // namespace detail

/// `dynamic_cast<T*>(c)` (null for null), the cast worked out once per concrete type of `c`.
/// `T` is a component type or an interface that components implement. Main thread only, as are
/// the objects.
template <class T, class C>
T* ComponentCast(C* c) {
  static_assert(std::is_base_of_v<Component, C>, "ComponentCast casts components");
  static_assert(std::is_polymorphic_v<C>);
  if constexpr (std::is_base_of_v<T, C>) {
    return c;
  } else {
    using Target = std::remove_cv_t<T>;
    if (!c) return nullptr;
    // A polymorphic class without virtual bases holds its vtable pointer at its start.
    auto* part = const_cast<Component*>(static_cast<const Component*>(c));
    const void* vtable = *reinterpret_cast<const void* const*>(part);
    std::ptrdiff_t offset;
    if (!detail::CastOffsetsOf<Target>().Find(vtable, offset)) return detail::CastAndRemember<Target>(part, vtable);
    if (offset == detail::CastOffsets::kNone) return nullptr;
    return reinterpret_cast<Target*>(reinterpret_cast<char*>(part) + offset);
  }
}

}  // namespace engine
