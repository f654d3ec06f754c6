// A value decided by the highest of several prioritised claims, with change notification.
#pragma once

#include <functional>
#include <map>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/events/ListenerKey.h"
#include "core/events/ListenerList.h"

/// One value per integer priority; the highest priority's value is current, the default
/// when no claim exists. Subscribers hear the new current value when an added claim becomes
/// the top and after every successful removal (also of a claim below the top); `SetDefault`
/// and `ClearValues` tell nobody. Subscribers run synchronously and may change the property.
/// Only subclasses are instantiated (`PriorityPropertyBool`).
template <class T>
class AbstractPriorityProperty {
 public:
  /// The subscriber callback: receives the new current value.
  using ValueChanged = std::function<void(T)>;

  virtual ~AbstractPriorityProperty() = default;
  AbstractPriorityProperty(const AbstractPriorityProperty&) = delete;
  AbstractPriorityProperty& operator=(const AbstractPriorityProperty&) = delete;

  /// Subscribes `method` on `target`; false when already subscribed.
  template <class O, class R, class C, class P>
  requires std::is_base_of_v<C, O>
  bool Subscribe(O* target, R (C::*method)(P)) {
    return OnPriorityValueChangedEvent.Add(ListenerKey::Method(static_cast<const O*>(target), method),
                                           [target, method](const T& v) { (target->*method)(v); });
  }
  /// Subscribes a free function; false when already subscribed.
  bool Subscribe(void (*function)(T)) {
    return OnPriorityValueChangedEvent.Add(ListenerKey::Function(function), function);
  }
  /// Subscribes any callable under an explicit identity; false when that identity is subscribed.
  bool Subscribe(ValueChanged callback, ListenerKey key) {
    return OnPriorityValueChangedEvent.Add(std::move(key), std::move(callback));
  }
  /// Unsubscribes; false when not subscribed.
  template <class O, class R, class C, class P>
  bool Unsubscribe(O* target, R (C::*method)(P)) {
    return OnPriorityValueChangedEvent.Remove(ListenerKey::Method(static_cast<const O*>(target), method));
  }
  bool Unsubscribe(void (*function)(T)) {
    return OnPriorityValueChangedEvent.Remove(ListenerKey::Function(function));
  }
  bool Unsubscribe(const ListenerKey& key) { return OnPriorityValueChangedEvent.Remove(key); }

  /// Calls the subscribers with `value` (when there is at least one).
  void InvokeValueChanged(T value) { OnPriorityValueChangedEvent.Invoke(std::move(value)); }
  /// Sets the value used while no claim exists; notifies nobody, even when the current value changes.
  void SetDefault(T newDefault) { _defaultValue = std::move(newDefault); }
  /// Adds a claim; false when `priority` already has one (it stays). Notifies when the claim is the new top.
  bool AddValue(int priority, T value) {
    if (_sorted.count(priority)) return false;
    const bool wasEmpty = _sorted.empty();
    const int previousTop = wasEmpty ? 0 : _sorted.rbegin()->first;
    _sorted.emplace(priority, value);
    if (wasEmpty || priority > previousTop) InvokeValueChanged(std::move(value));
    return true;
  }
  /// Removes a claim; false when `priority` has none. Always notifies the new current value.
  bool RemoveValue(int priority) {
    if (_sorted.erase(priority) == 0) return false;
    InvokeValueChanged(GetCurrentValue());
    return true;
  }
  /// Removes every claim; notifies nobody.
  void ClearValues() { _sorted.clear(); }
  /// The highest priority's value, or the default when no claim exists.
  T GetCurrentValue() const { return _sorted.empty() ? _defaultValue : _sorted.rbegin()->second; }
  /// Number of claims.
  int GetPriorityCount() const { return static_cast<int>(_sorted.size()); }
  /// A new list of the priorities, ascending.
  std::vector<int> GetPriorities() const {
    std::vector<int> out;
    out.reserve(_sorted.size());
    for (const auto& [p, v] : _sorted) out.push_back(p);
    return out;
  }
  /// A new list of the values in ascending order of their priorities.
  std::vector<T> GetValues() const {
    std::vector<T> out;
    out.reserve(_sorted.size());
    for (const auto& [p, v] : _sorted) out.push_back(v);
    return out;
  }
  /// A new ordered map holding the same claims.
  std::map<int, T> GetCopy() const { return _sorted; }

 protected:
  AbstractPriorityProperty() = default;

 private:
  std::map<int, T> _sorted;
  T _defaultValue{};
  /// The subscribers, told of each new current value in subscription order.
  ListenerList<T> OnPriorityValueChangedEvent;
};
