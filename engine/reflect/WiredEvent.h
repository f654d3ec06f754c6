// Editor-wired events: calls bound in data (a target, a registered method, and no argument,
// the event's own argument or a stored constant) followed by listeners added in code.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/reflect/FieldTraits.h"
#include "engine/reflect/Value.h"
#include "engine/reflect/ValueTraits.h"
#include "engine/log/Guard.h"

namespace engine {

/// Where a bound call's argument comes from.
enum class BoundArgument {
  /// The method is called without an argument.
  None,
  /// The event's own argument (events with one argument only).
  EventArgument,
  /// The call's stored constant.
  Constant,
};

/// One call bound in data: resolved by name through the registry each time the event fires.
struct BoundCall {
  /// A game object or component; a dead or empty target skips the call silently.
  Ref<Object> target;
  /// A registered method (or one-argument property setter) of the target's type.
  std::string method;
  /// Where the argument comes from.
  BoundArgument argument = BoundArgument::None;
  /// The argument when `argument` is `Constant`.
  Value constant;
};

/// Identifies one code listener for `RemoveListener`; 0 is never handed out.
using ListenerId = std::uint64_t;

/// The bound calls every wired event holds, whatever its argument; the data layer reads and
/// writes these, and copies for `Instantiate` remap their targets.
class WiredEventBase {
 public:
  /// Appends a call with no argument.
  void AddBoundCall(Ref<Object> target, std::string method);
  /// Appends a call with a stored constant argument.
  void AddBoundCall(Ref<Object> target, std::string method, Value constant);
  /// Appends a call as given.
  void AddBoundCall(BoundCall call) { calls_.push_back(std::move(call)); }
  /// The bound calls in invoke order.
  const std::vector<BoundCall>& boundCalls() const { return calls_; }
  /// Number of bound calls.
  int boundCallCount() const { return static_cast<int>(calls_.size()); }
  /// Removes every bound call (code listeners stay).
  void ClearBoundCalls() { calls_.clear(); }
  /// Replaces the bound calls with `src`'s, targets and object constants mapped through `ctx`.
  void CopyBoundCallsFrom(const WiredEventBase& src, const CopyContext& ctx);

 protected:
  /// Calls each bound call in order: dead targets skipped, failures and throws logged with the target as
  /// context.
  void InvokeBound(const Value* eventArgument) const;

 private:
  std::vector<BoundCall> calls_;
};

namespace detail {
/// Code listeners in add order. Removal takes effect at once, even during an invoke; listeners
/// added during an invoke first run at the next one.
template <class Fn>
class ListenerList {
 public:
  ListenerList() = default;
  ListenerList(const ListenerList& o) : next_(o.next_) { CopyFrom(o); }
  ListenerList& operator=(const ListenerList& o) {
    if (this != &o) {
      auto old = std::move(entries_);
      for (auto& e : old) e->removed = true;
      entries_.clear();
      next_ = o.next_;
      CopyFrom(o);
    }
    return *this;
  }
  ~ListenerList() {
    for (auto& e : entries_) e->removed = true;
  }

  ListenerId Add(Fn fn) {
    auto e = std::make_shared<Entry>();
    e->id = next_++;
    e->fn = std::move(fn);
    entries_.push_back(std::move(e));
    return entries_.back()->id;
  }
  bool Remove(ListenerId id) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i]->id == id) {
        entries_[i]->removed = true;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    return false;
  }
  void Clear() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }
  int size() const { return static_cast<int>(entries_.size()); }
  struct Entry {
    ListenerId id = 0;
    Fn fn;
    bool removed = false;
  };
  using Snapshot = std::vector<std::shared_ptr<Entry>>;
  /// The listeners present now; taken before an invoke so that the event may go away meanwhile.
  Snapshot Take() const { return entries_; }
  /// Calls every listener of `snapshot` not removed since, each guarded.
  template <class... A>
  static void Call(const Snapshot& snapshot, const A&... args) {
    for (auto& e : snapshot) {
      if (e->removed) continue;
      Guarded(nullptr, [&] { e->fn(args...); });
    }
  }

 private:
  void CopyFrom(const ListenerList& o) {
    for (auto& e : o.entries_) {
      auto c = std::make_shared<Entry>();
      c->id = e->id;
      c->fn = e->fn;
      entries_.push_back(std::move(c));
    }
  }
  std::vector<std::shared_ptr<Entry>> entries_;
  ListenerId next_ = 1;
};
}  // namespace detail

template <class... Args>
class WiredEvent;

/// An event without an argument (a button's click).
template <>
class WiredEvent<> : public WiredEventBase {
 public:
  /// A code listener.
  using Listener = std::function<void()>;
  /// Adds a code listener, called after the bound calls in add order; returns its id.
  ListenerId AddListener(Listener listener) { return listeners_.Add(std::move(listener)); }
  /// Removes one code listener; false when the id is unknown.
  bool RemoveListener(ListenerId id) { return listeners_.Remove(id); }
  /// Removes every code listener (bound calls stay).
  void RemoveAllListeners() { listeners_.Clear(); }
  /// Number of code listeners.
  int listenerCount() const { return listeners_.size(); }
  /// Runs the bound calls in order, then the code listeners. Listeners may change or replace
  /// the event and destroy objects; a throw is logged and the rest still run.
  void Invoke() const {
    auto snapshot = listeners_.Take();  // a call may replace or destroy this event
    InvokeBound(nullptr);
    detail::ListenerList<Listener>::Call(snapshot);
  }

 private:
  detail::ListenerList<Listener> listeners_;
};

/// An event with one argument (a toggle's value, a slider's value, a hit object).
template <class T>
class WiredEvent<T> : public WiredEventBase {
 public:
  /// A code listener.
  using Listener = std::function<void(T)>;
  /// Adds a code listener, called after the bound calls in add order; returns its id.
  ListenerId AddListener(Listener listener) { return listeners_.Add(std::move(listener)); }
  /// Removes one code listener; false when the id is unknown.
  bool RemoveListener(ListenerId id) { return listeners_.Remove(id); }
  /// Removes every code listener (bound calls stay).
  void RemoveAllListeners() { listeners_.Clear(); }
  /// Number of code listeners.
  int listenerCount() const { return listeners_.size(); }
  /// Runs the bound calls in order (those taking the event's argument receive `arg`), then
  /// the code listeners. Listeners may change or replace the event; a throw is logged and the rest still run.
  void Invoke(const T& arg) const {
    auto snapshot = listeners_.Take();  // a call may replace or destroy this event
    if constexpr (ValueTraits<T>::supported) {
      Value v = ValueTraits<T>::To(arg);
      InvokeBound(&v);
    } else {
      InvokeBound(nullptr);
    }
    detail::ListenerList<Listener>::Call(snapshot, arg);
  }

 private:
  detail::ListenerList<Listener> listeners_;
};

/// `Instantiate` copies the bound calls (targets inside the copy remapped), never the code listeners.
template <class... A>
struct FieldTraits<WiredEvent<A...>> {
  static void Copy(const WiredEvent<A...>& src, WiredEvent<A...>& dst, const CopyContext& ctx) {
    dst.CopyBoundCallsFrom(src, ctx);
  }
};

template <class... A>
struct CodecTraits<WiredEvent<A...>> {
  static FieldCodec Make() {
    FieldCodec c = detail::BaseCodec<WiredEvent<A...>>(FieldCodec::Kind::Event);
    c.event = [](void* p) -> WiredEventBase* { return static_cast<WiredEvent<A...>*>(p); };
    return c;
  }
};

}  // namespace engine
