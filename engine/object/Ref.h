// Weak, generation-checked handles to engine objects, and the containers that key on
// a handle's identity so they keep working while their members are destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/log/Guard.h"
#include "engine/object/KernelAssert.h"

namespace engine {

class Object;
class Component;

/// Component callbacks that engine passes call only on the types that override them.
enum CallbackBits : std::uint32_t {
  kCallbackOnGUI = 1u << 0,
  kCallbackOnDrawGizmos = 1u << 1,
  kCallbackOnDrawGizmosSelected = 1u << 2,
  kCallbackAwake = 1u << 3,
  kCallbackOnEnable = 1u << 4,
  kCallbackOnDisable = 1u << 5,
  kCallbackAll = 0xffffffffu,
};

/// What the engine remembers of an object's concrete type, even after it is gone.
struct ObjectKind {
  /// Throws a null pointer of the concrete type; lets kind tests answer on dead handles.
  void (*throwAsConcrete)();
  /// Creates a fresh default instance of the concrete type (null for abstract kinds).
  Object* (*create)();
  /// The concrete type's name as the compiler sees it (diagnostics only).
  const char* typeName;
  /// `CallbackBits` of the callbacks the type (or a base below `Component`) overrides.
  std::uint32_t overrides = kCallbackAll;
  /// Which engine passes take components of this type, asked once per type (see PassMembers).
  mutable std::uint32_t passMask = 0;
  /// Number of passes defined when `passMask` was worked out (0: not yet).
  mutable std::uint32_t passMaskDefined = 0;
};

/// Shared between an object and all its handles; outlives the object while handles exist.
struct ControlBlock {
  /// The object while it lives; null once destroyed.
  Object* object = nullptr;
  /// Concrete type of the object this block was made for.
  const ObjectKind* kind = nullptr;
  /// Handles plus one for the living object.
  std::uint32_t refs = 0;
  /// Creation serial: a handle's identity for hashing and ordering, stable and deterministic.
  std::uint64_t serial = 0;

  void AddRef() {
    // A block with no count left is already freed; a full count would wrap to zero.
    HC_KERNEL_ASSERT(refs > 0 && refs < UINT32_MAX);
    ++refs;
  }
  void Release() {
    HC_KERNEL_ASSERT(refs > 0);
    if (--refs == 0) delete this;
  }
};

namespace detail {
template <class T>
[[noreturn]] void ThrowAs() {
  throw static_cast<T*>(nullptr);
}
template <class T>
Object* CreateAs() {
  if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>) {
    return nullptr;
  } else {
    return new T();
  }
}
/// The class that declares the no-argument member `f` (deduced among overloads).
template <class C>
C* DeclaringClass(void (C::*)());

/// True when `T` (or a class between it and `Component`) declares `M`; also when that cannot be told
/// (an inaccessible or ambiguous member), so a pass never skips a type that might have it.
#define HC_DETAIL_OVERRIDES(T, M)                                          \
  [] {                                                                     \
    if constexpr (requires { DeclaringClass(&T::M); })                     \
      return !std::is_same_v<decltype(DeclaringClass(&T::M)), Component*>; \
    else                                                                   \
      return true;                                                         \
  }()

/// The callbacks of `CallbackBits` that `T` overrides (all bits for types that are not components).
template <class T>
constexpr std::uint32_t OverriddenCallbacks() {
  std::uint32_t bits = 0;
  if (HC_DETAIL_OVERRIDES(T, OnGUI)) bits |= kCallbackOnGUI;
  if (HC_DETAIL_OVERRIDES(T, OnDrawGizmos)) bits |= kCallbackOnDrawGizmos;
  if (HC_DETAIL_OVERRIDES(T, OnDrawGizmosSelected)) bits |= kCallbackOnDrawGizmosSelected;
  if (HC_DETAIL_OVERRIDES(T, Awake)) bits |= kCallbackAwake;
  if (HC_DETAIL_OVERRIDES(T, OnEnable)) bits |= kCallbackOnEnable;
  if (HC_DETAIL_OVERRIDES(T, OnDisable)) bits |= kCallbackOnDisable;
  return bits;
}
#undef HC_DETAIL_OVERRIDES

/// The one kind record per concrete type.
template <class T>
const ObjectKind* KindOf() {
  static const ObjectKind kind{&ThrowAs<T>, &CreateAs<T>, typeid(T).name(), OverriddenCallbacks<T>()};
  return &kind;
}
ControlBlock* BlockOf(const Object* object);
/// Any pointer into an object (its own type, a base or an implemented interface) as `Object*`.
template <class T>
const Object* ToObject(const T* p) {
  if constexpr (std::is_convertible_v<const T*, const Object*>) {
    return static_cast<const Object*>(p);
  } else {
    return dynamic_cast<const Object*>(p);
  }
}
}  // namespace detail

/// A weak handle: empty after destruction; `==` follows "destroyed equals empty".
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  /// From a live object (or null).
  Ref(T* object) {
    if (object) Attach(object, detail::BlockOf(detail::ToObject(object)));
  }
  Ref(const Ref& other) : ptr_(other.ptr_), block_(other.block_) {
    if (block_) block_->AddRef();
  }
  Ref(Ref&& other) noexcept : ptr_(other.ptr_), block_(other.block_) {
    other.ptr_ = nullptr;
    other.block_ = nullptr;
  }
  /// Upcast from a handle of a derived type.
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
  Ref(const Ref<U>& other) {
    if (other.block()) {
      ptr_ = static_cast<T*>(other.RawUnchecked());
      block_ = other.block();
      block_->AddRef();
    }
  }
  ~Ref() {
    if (block_) block_->Release();
  }
  Ref& operator=(const Ref& other) {
    if (this != &other) {
      Ref tmp(other);
      Swap(tmp);
    }
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    if (this != &other) {
      Ref tmp(std::move(other));
      Swap(tmp);
    }
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    Ref tmp;
    Swap(tmp);
    return *this;
  }

  /// The object, or null when empty or destroyed.
  T* get() const { return (block_ && block_->object) ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  /// Throws `NullReferenceError` when empty or destroyed.
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }

  /// Kind test: answers by the concrete type even when the object is already destroyed.
  template <class U>
  bool Is() const {
    if (!block_) return false;
    if (block_->object) return dynamic_cast<const U*>(ptr_) != nullptr;
    try {
      block_->kind->throwAsConcrete();
    } catch (const U*) {
      return true;
    } catch (...) {
      return false;
    }
    return false;
  }
  /// Checked downcast (or cross-cast); empty when the object is dead or not a `U`.
  template <class U>
  Ref<U> As() const {
    if (auto* p = dynamic_cast<U*>(get())) return Ref<U>(p);
    return Ref<U>();
  }
  /// True when the handle was bound to an object at some point (alive or not).
  bool HasIdentity() const { return block_ != nullptr; }
  /// True when bound to an object that has since been destroyed.
  bool IsDead() const { return block_ && !block_->object; }

  ControlBlock* block() const { return block_; }
  T* RawUnchecked() const { return ptr_; }
  void Swap(Ref& other) noexcept {
    std::swap(ptr_, other.ptr_);
    std::swap(block_, other.block_);
  }

 private:
  void Attach(T* object, ControlBlock* block) {
    ptr_ = object;
    block_ = block;
    if (block_) block_->AddRef();
  }
  T* Checked() const;

  T* ptr_ = nullptr;
  ControlBlock* block_ = nullptr;
};

[[noreturn]] void ThrowNullReference(const char* typeName);

template <class T>
T* Ref<T>::Checked() const {
  T* p = get();
  if (!p) ThrowNullReference(block_ && block_->kind ? block_->kind->typeName : typeid(T).name());
  return p;
}

template <class A, class B>
bool operator==(const Ref<A>& a, const Ref<B>& b) {
  const Object* pa = a.get() ? detail::ToObject(a.get()) : nullptr;
  const Object* pb = b.get() ? detail::ToObject(b.get()) : nullptr;
  return pa == pb;
}
template <class A, class B>
bool operator!=(const Ref<A>& a, const Ref<B>& b) {
  return !(a == b);
}
template <class A>
bool operator==(const Ref<A>& a, std::nullptr_t) {
  return a.get() == nullptr;
}
template <class A>
bool operator!=(const Ref<A>& a, std::nullptr_t) {
  return a.get() != nullptr;
}
template <class A, class U>
bool operator==(const Ref<A>& a, const U* b) {
  return a == Ref<const Object>(b ? const_cast<U*>(b) : nullptr);
}

/// Hash of a handle's identity (its control block's serial); never changes, dead or alive.
struct RefHash {
  template <class T>
  std::size_t operator()(const Ref<T>& r) const {
    return r.block() ? std::hash<std::uint64_t>{}(r.block()->serial) : 0;
  }
};
/// Identity equality: the same control block (an empty handle equals only empty handles).
struct RefIdentityEqual {
  template <class A, class B>
  bool operator()(const Ref<A>& a, const Ref<B>& b) const {
    return a.block() == b.block();
  }
};
/// Identity order: by creation serial, deterministic between runs.
struct RefIdentityLess {
  template <class A, class B>
  bool operator()(const Ref<A>& a, const Ref<B>& b) const {
    auto sa = a.block() ? a.block()->serial : 0;
    auto sb = b.block() ? b.block()->serial : 0;
    return sa < sb;
  }
};

/// A set of handles keyed by identity, kept in insertion order; members may die while held.
template <class T>
class RefSet {
 public:
  /// Adds `r`; false when that identity is already a member (or `r` has no identity).
  bool Add(const Ref<T>& r) {
    if (!r.HasIdentity() || Find(r.block()) != kNone) return false;
    if ((items_.size() + 1) * 2 > slots_.size()) Grow();
    Place(r.block(), items_.size());
    items_.push_back(r);
    return true;
  }
  /// Removes `r` by identity; false when it was not a member.
  bool Remove(const Ref<T>& r) {
    const std::size_t slot = r.HasIdentity() ? Find(r.block()) : kNone;
    if (slot == kNone) return false;
    const std::size_t i = slots_[slot].index;
    Erase(slot);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
    for (auto& e : slots_)
      if (e.block && e.index > i) --e.index;
    return true;
  }
  /// Removes `r` by identity in constant time, the last member taking its place (the order of the
  /// others changes); false when it was not a member.
  bool RemoveUnordered(const Ref<T>& r) {
    const std::size_t slot = r.HasIdentity() ? Find(r.block()) : kNone;
    if (slot == kNone) return false;
    const std::size_t i = slots_[slot].index;
    Erase(slot);
    const std::size_t last = items_.size() - 1;
    if (i != last) {
      items_[i].Swap(items_[last]);
      slots_[Find(items_[i].block())].index = i;
    }
    items_.pop_back();
    return true;
  }
  bool Contains(const Ref<T>& r) const { return r.HasIdentity() && Find(r.block()) != kNone; }
  /// Members whose objects are destroyed stay until removed; this drops them all.
  std::size_t RemoveDead() {
    std::vector<Ref<T>> keep;
    for (auto& r : items_)
      if (!r.IsDead()) keep.push_back(r);
    std::size_t removed = items_.size() - keep.size();
    Clear();
    for (auto& r : keep) Add(r);
    return removed;
  }
  void Clear() {
    items_.clear();
    for (auto& e : slots_) e = Slot{};
  }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  /// A copy of the members, safe to iterate while the set changes.
  std::vector<Ref<T>> Snapshot() const { return items_; }

 private:
  // The identity index: open addressing on the control block, linear probing, and removal by shifting
  // back the entries after it, so adding and removing in a steady state allocate nothing.
  struct Slot {
    ControlBlock* block = nullptr;
    std::size_t index = 0;
  };
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t Home(const ControlBlock* b) const {
    return static_cast<std::size_t>(b->serial * 0x9E3779B97F4A7C15ull) & (slots_.size() - 1);
  }
  std::size_t Find(const ControlBlock* b) const {
    if (slots_.empty()) return kNone;
    for (std::size_t i = Home(b);; i = (i + 1) & (slots_.size() - 1)) {
      if (slots_[i].block == b) return i;
      if (!slots_[i].block) return kNone;
    }
  }
  void Place(ControlBlock* b, std::size_t index) {
    std::size_t i = Home(b);
    while (slots_[i].block) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = {b, index};
  }
  void Erase(std::size_t hole) {
    const std::size_t mask = slots_.size() - 1;
    slots_[hole] = Slot{};
    for (std::size_t i = (hole + 1) & mask; slots_[i].block; i = (i + 1) & mask) {
      const std::size_t home = Home(slots_[i].block);
      // The entry may fill the hole when its home does not lie cyclically in (hole, i].
      const bool stays = hole <= i ? (home > hole && home <= i) : (home > hole || home <= i);
      if (stays) continue;
      slots_[hole] = slots_[i];
      slots_[i] = Slot{};
      hole = i;
    }
  }
  void Grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(old.empty() ? 8 : old.size() * 2, Slot{});
    for (const Slot& e : old)
      if (e.block) Place(e.block, e.index);
  }

  std::vector<Ref<T>> items_;
  std::vector<Slot> slots_;
};

/// A map keyed by handle identity; entries of destroyed keys stay until erased.
template <class K, class V>
using RefMap = std::unordered_map<Ref<K>, V, RefHash, RefIdentityEqual>;

/// An ordered map keyed by handle identity (creation order of the keys).
template <class K, class V>
using RefOrderedMap = std::map<Ref<K>, V, RefIdentityLess>;

}  // namespace engine
