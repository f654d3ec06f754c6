// The identity of an event listener: its target (held weakly when it is an engine object)
// plus the method, free function or tag it is registered under.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>

#include "engine/object/Object.h"

/// Two keys are equal when they name the same target and the same method; the duplicate
/// test and removal of every event type compare keys. Copying a key keeps the target's
/// handle block alive, so a destroyed target is still recognised (and reported dead).
class ListenerKey {
 public:
  ListenerKey() = default;
  ListenerKey(const ListenerKey& other) { CopyFrom(other); }
  ListenerKey(ListenerKey&& other) noexcept { Steal(other); }
  ListenerKey& operator=(const ListenerKey& other) {
    if (this != &other) {
      ListenerKey tmp(other);
      Swap(tmp);
    }
    return *this;
  }
  ListenerKey& operator=(ListenerKey&& other) noexcept {
    if (this != &other) {
      ListenerKey tmp(std::move(other));
      Swap(tmp);
    }
    return *this;
  }
  ~ListenerKey() {
    if (block_) block_->Release();
  }

  /// Method `method` on `target`: an engine object is held weakly, any other object by address.
  template <class T, class M>
  static ListenerKey Method(const T* target, M method) {
    static_assert(std::is_member_function_pointer_v<M>, "Method needs a member function pointer");
    static_assert(sizeof(M) <= kMaxBytes, "member function pointer larger than a key holds");
    ListenerKey key;
    key.SetTarget(target);
    key.SetBytes(&method, sizeof(M), typeid(M));
    return key;
  }
  /// A free function (or a static member function).
  template <class R, class... P>
  static ListenerKey Function(R (*function)(P...)) {
    ListenerKey key;
    key.SetBytes(&function, sizeof(function), typeid(function));
    return key;
  }
  /// A callback owned by an engine object: skipped once `owner` is destroyed. `tag` tells apart
  /// several callbacks of one owner.
  static ListenerKey Owned(const engine::Object* owner, std::uintptr_t tag = 0) {
    ListenerKey key;
    key.Attach(owner ? owner->controlBlock() : nullptr);
    key.SetBytes(&tag, sizeof(tag), typeid(Tag));
    return key;
  }
  /// A callback known only by an address (and tag); nothing tests whether it still lives.
  static ListenerKey Address(const void* address, std::uintptr_t tag = 0) {
    ListenerKey key;
    key.address_ = address;
    key.SetBytes(&tag, sizeof(tag), typeid(Tag));
    return key;
  }

  /// The handle block of an engine-object target (null for other targets).
  const engine::ControlBlock* block() const { return block_; }
  /// True when the target was an engine object that has since been destroyed.
  bool IsTargetDead() const { return block_ && !block_->object; }
  /// Same target and same method.
  bool operator==(const ListenerKey& o) const {
    if (block_ != o.block_ || address_ != o.address_ || size_ != o.size_) return false;
    if ((methodType_ == nullptr) != (o.methodType_ == nullptr)) return false;
    if (methodType_ && *methodType_ != *o.methodType_) return false;
    return std::memcmp(bytes_.data(), o.bytes_.data(), size_) == 0;
  }
  bool operator!=(const ListenerKey& o) const { return !(*this == o); }
  /// Hash consistent with `==`.
  std::size_t Hash() const {
    std::size_t h = std::hash<const void*>{}(block_) ^ (std::hash<const void*>{}(address_)*31u);
    for (std::size_t i = 0; i < size_; ++i) h = h * 131u + bytes_[i];
    return h;
  }
  /// Hasher for unordered containers.
  struct Hasher {
    std::size_t operator()(const ListenerKey& k) const { return k.Hash(); }
  };

 private:
  struct Tag {};
  static constexpr std::size_t kMaxBytes = 4 * sizeof(void*);

  template <class T>
  void SetTarget(const T* target) {
    if constexpr (std::is_convertible_v<const T*, const engine::Object*>) {
      Attach(target ? static_cast<const engine::Object*>(target)->controlBlock() : nullptr);
    } else if constexpr (std::is_polymorphic_v<T>) {
      if (auto* object = dynamic_cast<const engine::Object*>(target)) {
        Attach(object->controlBlock());
      } else {
        address_ = dynamic_cast<const void*>(target);
      }
    } else {
      address_ = target;
    }
  }
  void SetBytes(const void* bytes, std::size_t size, const std::type_info& type) {
    std::memcpy(bytes_.data(), bytes, size);
    size_ = size;
    methodType_ = &type;
  }
  void Attach(engine::ControlBlock* block) {
    block_ = block;
    if (block_) block_->AddRef();
  }
  void CopyFrom(const ListenerKey& o) {
    Attach(o.block_);
    address_ = o.address_;
    methodType_ = o.methodType_;
    bytes_ = o.bytes_;
    size_ = o.size_;
  }
  void Steal(ListenerKey& o) {
    block_ = o.block_;
    o.block_ = nullptr;
    address_ = o.address_;
    methodType_ = o.methodType_;
    bytes_ = o.bytes_;
    size_ = o.size_;
  }
  void Swap(ListenerKey& o) noexcept {
    std::swap(block_, o.block_);
    std::swap(address_, o.address_);
    std::swap(methodType_, o.methodType_);
    std::swap(bytes_, o.bytes_);
    std::swap(size_, o.size_);
  }

  engine::ControlBlock* block_ = nullptr;
  const void* address_ = nullptr;
  const std::type_info* methodType_ = nullptr;
  std::array<unsigned char, kMaxBytes> bytes_{};
  std::size_t size_ = 0;
};
