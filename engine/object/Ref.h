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

/// What the engine remembers of an object's concrete type, even after it is gone.
struct ObjectKind {
  /// Throws a null pointer of the concrete type; lets kind tests answer on dead handles.
  void (*throwAsConcrete)();
  /// Creates a fresh default instance of the concrete type (null for abstract kinds).
  Object* (*create)();
  /// The concrete type's name as the compiler sees it (diagnostics only).
  const char* typeName;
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
/// The one kind record per concrete type.
template <class T>
const ObjectKind* KindOf() {
  static const ObjectKind kind{&ThrowAs<T>, &CreateAs<T>, typeid(T).name()};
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
    if (!r.HasIdentity() || index_.count(r)) return false;
    index_.emplace(r, items_.size());
    items_.push_back(r);
    return true;
  }
  /// Removes `r` by identity; false when it was not a member.
  bool Remove(const Ref<T>& r) {
    auto it = index_.find(r);
    if (it == index_.end()) return false;
    std::size_t i = it->second;
    index_.erase(it);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
    for (auto& [k, v] : index_)
      if (v > i) --v;
    return true;
  }
  bool Contains(const Ref<T>& r) const { return index_.count(r) != 0; }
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
    index_.clear();
  }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  /// A copy of the members, safe to iterate while the set changes.
  std::vector<Ref<T>> Snapshot() const { return items_; }

 private:
  std::vector<Ref<T>> items_;
  std::unordered_map<Ref<T>, std::size_t, RefHash, RefIdentityEqual> index_;
};

/// A map keyed by handle identity; entries of destroyed keys stay until erased.
template <class K, class V>
using RefMap = std::unordered_map<Ref<K>, V, RefHash, RefIdentityEqual>;

/// An ordered map keyed by handle identity (creation order of the keys).
template <class K, class V>
using RefOrderedMap = std::map<Ref<K>, V, RefIdentityLess>;

}  // namespace engine
