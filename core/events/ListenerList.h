// The listener store shared by every event type: the registered set and the ordered call
// list, invoked without copying and with the call list as it was when each invoke began.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/events/ListenerKey.h"

/// `_listeners` (the registered keys) plus `_onEvent` (the callbacks in call order).
/// `Invoke` calls the callbacks present when it began: one added meanwhile waits for the
/// next invoke, one removed meanwhile is still called if it comes later. A callback whose
/// target object was destroyed stays registered but is skipped. Nothing is allocated per
/// invoke: entries removed during an invoke are only marked, and dropped when the
/// outermost invoke ends. The list may be destroyed by one of its own callbacks.
template <class... Args>
class ListenerList {
 public:
  /// The stored form of callables too large to keep in place.
  using Callback = std::function<void(Args...)>;

  ListenerList() = default;
  ListenerList(const ListenerList&) = delete;
  ListenerList& operator=(const ListenerList&) = delete;
  ~ListenerList() {
    if (destroyedFlag_) *destroyedFlag_ = true;
  }

  /// Appends `callback` under `key`; false (nothing changes) when `key` is already registered.
  /// Small trivially copyable callables (a member-function binding, a function pointer, a
  /// lambda capturing a few pointers) are kept in place; anything else in a `Callback`.
  template <class F>
  bool Add(ListenerKey key, F&& callback) {
    if (listeners_.count(key)) return false;
    auto entry = std::make_unique<Entry>();
    using Fn = std::decay_t<F>;
    if constexpr (sizeof(Fn) <= sizeof(Entry::inlineCallable) && alignof(Fn) <= alignof(void*) &&
                  std::is_trivially_copyable_v<Fn> && std::is_trivially_destructible_v<Fn>) {
      new (entry->inlineCallable) Fn(std::forward<F>(callback));
      entry->call = [](Entry& e, const Args&... a) {
        (*std::launder(reinterpret_cast<Fn*>(e.inlineCallable)))(a...);
      };
      entry->direct = [](void* f, const Args&... a) { (*std::launder(static_cast<Fn*>(f)))(a...); };
      entry->inlined = true;
    } else {
      entry->callback = Callback(std::forward<F>(callback));
      entry->call = [](Entry& e, const Args&... a) { e.callback(a...); };
      entry->direct = [](void* f, const Args&... a) { (*static_cast<Callback*>(f))(a...); };
    }
    entry->target = key.block();
    entry->key = key;
    ++version_;
    entries_.push_back(std::move(entry));
    ++liveEntries_;
    listeners_.insert(std::move(key));
    RefreshSole();
    return true;
  }
  /// Takes `key` out of the call list and the registered set; false when it was not registered.
  bool Remove(const ListenerKey& key) {
    auto it = listeners_.find(key);
    if (it == listeners_.end()) return false;
    for (std::size_t i = entries_.size(); i-- > 0;) {
      if (entries_[i]->removedAt == kLive && entries_[i]->key == key) {
        Drop(i);
        break;
      }
    }
    listeners_.erase(it);
    return true;
  }
  /// True when `key` is registered.
  bool Contains(const ListenerKey& key) const { return listeners_.count(key) != 0; }
  /// Number of registered keys (destroyed targets included).
  int Count() const { return static_cast<int>(listeners_.size()); }
  /// True when the call list holds a callback.
  bool HasCallbacks() const { return liveEntries_ != 0; }
  /// Empties the call list; the registered set stays.
  void ClearCallbacks() {
    for (std::size_t i = entries_.size(); i-- > 0;)
      if (entries_[i]->removedAt == kLive) Drop(i);
  }

  /// Calls every callback of the call list as it was now, in order, skipping dead targets.
  /// A throwing callback ends this invoke and the throw reaches the caller.
  void Invoke(const Args&... args) {
    if (sole_.call && !destroyedFlag_) return InvokeSole(args...);
    if (liveEntries_ == 0) return;
    // Entries are only appended while invokes run, so the size now bounds this invoke's list;
    // an entry removed meanwhile is only stamped, and skipped by invokes begun after that.
    const std::size_t n = entries_.size();
    const std::uint64_t at = version_;
    bool destroyed = false;
    const bool outermost = destroyedFlag_ == nullptr;
    if (outermost) destroyedFlag_ = &destroyed;
    bool* const gone = destroyedFlag_;
    Exit exit{this, gone, outermost};
    for (std::size_t i = 0; i < n; ++i) {
      Entry& e = *entries_[i];  // stable: the pointer array may grow during the call, entries do not move
      if (e.removedAt <= at || (e.target && !e.target->object)) continue;
      e.call(e, args...);
      if (*gone) return;
    }
  }

 private:
  static constexpr std::uint64_t kLive = std::numeric_limits<std::uint64_t>::max();

  // One listener; hot fields first (an invoke reads the stamp, the target's block and the callable).
  struct Entry {
    std::uint64_t removedAt = kLive;
    const engine::ControlBlock* target = nullptr;  // kept alive by `key`
    void (*call)(Entry&, const Args&...) = nullptr;
    alignas(void*) unsigned char inlineCallable[4 * sizeof(void*)];
    // The same call given the callable itself (`inlineCallable` or `callback`), for `Sole`.
    void (*direct)(void* callable, const Args&...) = nullptr;
    bool inlined = false;
    ListenerKey key;
    Callback callback;
  };
  // What an invoke of the sole listener needs, kept in the list itself so that the call reaches no entry
  // first: the target's block, the call and the callable (an in-place one copied here, which is
  // sound since only trivially copyable callables are kept in place). Set exactly while the list holds one
  // entry, live; an invoke takes this road only while no other invoke of the list runs.
  struct Sole {
    void (*call)(void* callable, const Args&...) = nullptr;
    const engine::ControlBlock* target = nullptr;
    void* callable = nullptr;
    alignas(void*) unsigned char inlineCallable[4 * sizeof(void*)];
  };
  // Settles the list when an invoke ends, normally or by a throw; a destroyed list is left alone.
  struct Exit {
    ListenerList* list;
    bool* gone;
    bool outermost;
    ~Exit() {
      if (*gone || !outermost) return;
      list->destroyedFlag_ = nullptr;
      if (list->marked_ != 0) list->Compact();
    }
  };

  // The common case, one listener and no invoke running: no walk and no stamps to compare, since entries are
  // only stamped removed while an invoke runs. Changes the callback makes settle as in the general case: the
  // flag marks this invoke as running (so removals are only stamped) and tells it the list was destroyed.
  void InvokeSole(const Args&... args) {
    if (sole_.target && !sole_.target->object) return;
    bool destroyed = false;
    destroyedFlag_ = &destroyed;
    try {
      sole_.call(sole_.callable, args...);
    } catch (...) {
      if (!destroyed) EndInvoke();
      throw;
    }
    if (!destroyed) EndInvoke();
  }
  void EndInvoke() {
    destroyedFlag_ = nullptr;
    if (marked_ != 0) Compact();
  }

  // Keeps `sole_` true to the entries; called after every change of `entries_`.
  void RefreshSole() {
    if (entries_.size() == 1 && entries_.front()->removedAt == kLive) {
      Entry& e = *entries_.front();
      sole_.call = e.direct;
      sole_.target = e.target;
      if (e.inlined) {
        std::memcpy(sole_.inlineCallable, e.inlineCallable, sizeof e.inlineCallable);
        sole_.callable = sole_.inlineCallable;
      } else {
        sole_.callable = &e.callback;
      }
    } else {
      sole_ = Sole{};
    }
  }
  void Drop(std::size_t i) {
    --liveEntries_;
    if (!destroyedFlag_) {
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      entries_[i]->removedAt = ++version_;
      ++marked_;
    }
    RefreshSole();
  }
  void Compact() {
    std::size_t out = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i]->removedAt == kLive) entries_[out++] = std::move(entries_[i]);
    entries_.resize(out);
    marked_ = 0;
    RefreshSole();
  }

  Sole sole_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_set<ListenerKey, ListenerKey::Hasher> listeners_;
  std::uint64_t version_ = 0;
  std::size_t liveEntries_ = 0;
  std::size_t marked_ = 0;
  // While invokes run (and only then): the outermost one's flag, set when the list is destroyed under them.
  bool* destroyedFlag_ = nullptr;
};
