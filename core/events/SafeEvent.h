// The framework's observer type: `SafeEvent<>` (no argument) up to `SafeEvent<T1,T2,T3,T4>`,
// a multicast callback that registers each listener (target plus method) at most once.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "core/events/ListenerKey.h"
#include "core/events/ListenerList.h"
#include "engine/log/Log.h"

/// One event with its listeners. Listener identity is target plus method: two callbacks made
/// separately for one method of one object are one listener. A listener's target object is
/// held weakly: destroyed without removing itself, it stays registered and counted but is
/// no longer called. Per form: a duplicate add is refused silently without arguments and
/// with the warning "Prevented adding duplicate listener." otherwise; removing an
/// unregistered listener warns "Prevented removing non-existant listener." only in the
/// one-argument form. Listeners run synchronously inside `Invoke`; they may add and remove
/// listeners, raise events, change game state and destroy objects (the event's owner too).
template <class... Args>
class SafeEvent {
  static_assert(sizeof...(Args) <= 4, "SafeEvent takes at most four arguments");

 public:
  /// The callback form of the key-based overloads.
  using Callback = std::function<void(Args...)>;

  SafeEvent() = default;
  SafeEvent(const SafeEvent&) = delete;
  SafeEvent& operator=(const SafeEvent&) = delete;

  /// Registers `method` on `target` (identity: the target object and the method).
  template <class T, class R, class C, class... P>
  requires std::is_base_of_v<C, T> &&
      (sizeof...(P) == sizeof...(Args)) bool AddListener(T* target, R (C::*method)(P...)) {
    return Add(ListenerKey::Method(target, method),
               [target, method](const Args&... a) { (target->*method)(a...); });
  }
  /// Registers a const `method` on `target`.
  template <class T, class R, class C, class... P>
  requires std::is_base_of_v<C, T> &&
      (sizeof...(P) == sizeof...(Args)) bool AddListener(const T* target, R (C::*method)(P...) const) {
    return Add(ListenerKey::Method(target, method),
               [target, method](const Args&... a) { (target->*method)(a...); });
  }
  /// Registers a free function (identity: the function).
  bool AddListener(void (*function)(Args...)) { return Add(ListenerKey::Function(function), function); }
  /// Registers any callable under an explicit identity (`ListenerKey::Owned(this, tag)` for a component).
  template <class F>
  requires std::is_invocable_v < std::decay_t<F>
  &, const Args&... > bool AddListener(F&& callback, ListenerKey key) {
    return Add(std::move(key), std::forward<F>(callback));
  }

  /// Unregisters `method` on `target`.
  template <class T, class R, class C, class... P>
  bool RemoveListener(T* target, R (C::*method)(P...)) {
    return Remove(ListenerKey::Method(static_cast<const T*>(target), method));
  }
  /// Unregisters a const `method` on `target`.
  template <class T, class R, class C, class... P>
  bool RemoveListener(const T* target, R (C::*method)(P...) const) {
    return Remove(ListenerKey::Method(target, method));
  }
  /// Unregisters a free function.
  bool RemoveListener(void (*function)(Args...)) { return Remove(ListenerKey::Function(function)); }
  /// Unregisters whatever was registered under `key`.
  bool RemoveListener(const ListenerKey& key) { return Remove(key); }

  /// Calls the listeners in the order they were added (see `ListenerList` for changes during the call).
  void Invoke(Args... args) { list_.Invoke(args...); }
  /// Number of registered listeners, destroyed targets included.
  int GetListenerCount() const { return list_.Count(); }
  /// True when no listener is registered (the one-argument form only).
  bool IsEmpty() const requires(sizeof...(Args) == 1) { return GetListenerCount() == 0; }
  /// True when `key` is registered.
  bool HasListener(const ListenerKey& key) const { return list_.Contains(key); }
  /// Empties the call list and keeps the registrations: `Invoke` then calls nobody and a
  /// registered listener is still refused as a duplicate.
  void ClearDelegate() { list_.ClearCallbacks(); }

 private:
  template <class F>
  bool Add(ListenerKey key, F&& callback) {
    if (list_.Add(std::move(key), std::forward<F>(callback))) return true;
    if constexpr (sizeof...(Args) > 0) engine::Log::Warning("Prevented adding duplicate listener.");
    return false;
  }
  bool Remove(const ListenerKey& key) {
    if (list_.Remove(key)) return true;
    if constexpr (sizeof...(Args) == 1) engine::Log::Warning("Prevented removing non-existant listener.");
    return false;
  }

  ListenerList<Args...> list_;
};
