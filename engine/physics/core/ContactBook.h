// The contact bookkeeping both physics worlds share: the colliders' ids, the pairs touching
// after the last step, and from the pairs a backend finds touching in this step, the enter,
// stay and exit events in collider creation order, then their delivery to the components.
// Backend-neutral, engine-internal; a world supplies its types and callbacks through `Traits`.
#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/log/Guard.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace engine::physics_core {

/// Where a touching pair stands.
enum class Phase { Enter, Stay, Exit };

/// One contact callback to deliver after a step.
template <class Traits>
struct ContactEvent {
  bool trigger = false;
  Phase phase = Phase::Enter;
  Ref<typename Traits::Collider> self, other;
  /// The collider's object, and its body's object when that is another one.
  Ref<GameObject> selfObject, bodyObject;
  std::uint64_t selfSeq = 0, otherSeq = 0;
  /// Solid contacts only.
  typename Traits::Collision collision;
};

/// `Traits` names `Collider`, its world-side `State` (with `id`, `seq`, `collider` and `body`), the
/// contact `Point` and the `Collision` built from self, other, relative velocity and points; it gives
/// `VelocityOf(state)`, `Flip(point)` (the normal turned round) and `Deliver(component, event, other)`.
template <class Traits>
class ContactBook {
 public:
  using State = typename Traits::State;
  using Point = typename Traits::Point;
  using Event = ContactEvent<Traits>;

  /// Two colliders touching in the step being collected, the one with the lower id as `a`.
  struct Touch {
    State* a = nullptr;
    State* b = nullptr;
    bool trigger = false;
    /// Normals towards `a`.
    std::vector<Point> points;
  };

  /// A new per-world id for a collider (never reused; contacts carry it).
  int Register(State* s) {
    int id = ++nextId_;
    byId_[id] = s;
    return id;
  }
  /// Forgets a collider and its pairs (no exit events).
  void Unregister(int id) {
    DropPairs(id);
    byId_.erase(id);
  }
  /// The collider of an id, or null once it left.
  State* StateById(int id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
  }
  /// Forgets every pair (the world is emptied).
  void ClearPairs() { pairs_.clear(); }

  /// Records that `x` and `y` touch in this step; `swapped` tells whether `x` became `b`.
  Touch& Touching(State* x, State* y, bool* swapped = nullptr) {
    bool swap = x->id > y->id;
    if (swapped) *swapped = swap;
    State* a = swap ? y : x;
    State* b = swap ? x : y;
    Touch& t = now_[Key(a->id, b->id)];
    t.a = a;
    t.b = b;
    return t;
  }
  /// True when `x` and `y` were already recorded as trigger-touching in this step.
  bool TriggerTouching(const State* x, const State* y) const {
    auto it = now_.find(x->id < y->id ? Key(x->id, y->id) : Key(y->id, x->id));
    return it != now_.end() && it->second.trigger;
  }

  /// Compares this step's touches with the last step's pairs and appends the events, sorted by the
  /// creation order of the collider they are for, then of the other. `asleep(a, b)`: a pair of sleepers
  /// keeps its state silently while touching; `keepGone(a, b)`: a pair that stopped touching keeps it too.
  template <class Asleep, class KeepGone>
  void Close(std::vector<Event>& events, Asleep asleep, KeepGone keepGone) {
    std::vector<std::uint64_t> keys;
    keys.reserve(now_.size());
    for (auto& [key, touch] : now_) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    std::unordered_map<std::uint64_t, Pair> next;
    for (std::uint64_t key : keys) {
      Touch& t = now_[key];
      auto it = pairs_.find(key);
      if (asleep(*t.a, *t.b)) {
        if (it != pairs_.end()) next[key] = it->second;
        continue;
      }
      next[key] = Pair{t.a->id, t.b->id, t.trigger};
      if (it == pairs_.end()) {
        Emit(events, t.a, t.b, t.trigger, Phase::Enter, &t.points);
      } else if (it->second.trigger != t.trigger) {
        Emit(events, t.a, t.b, it->second.trigger, Phase::Exit, nullptr);
        Emit(events, t.a, t.b, t.trigger, Phase::Enter, &t.points);
      } else {
        Emit(events, t.a, t.b, t.trigger, Phase::Stay, &t.points);
      }
    }
    std::vector<std::uint64_t> gone;
    for (auto& [key, pair] : pairs_)
      if (!now_.count(key)) gone.push_back(key);
    std::sort(gone.begin(), gone.end());
    for (std::uint64_t key : gone) {
      const Pair& pair = pairs_[key];
      State* a = StateById(pair.a);
      State* b = StateById(pair.b);
      if (!a || !b) continue;
      if (keepGone(*a, *b)) {
        next[key] = pair;
        continue;
      }
      Emit(events, a, b, pair.trigger, Phase::Exit, nullptr);
    }
    pairs_.swap(next);
    now_.clear();
    std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
      if (x.selfSeq != y.selfSeq) return x.selfSeq < y.selfSeq;
      return x.otherSeq < y.otherSeq;
    });
  }

  /// Delivers each event, in order, to every component of the collider's object and then of its body's
  /// object (disabled components included), each call guarded. Receivers are held by handle, so a callback
  /// that disables or destroys one is safe.
  static void Dispatch(const std::vector<Event>& events) {
    std::vector<Ref<Component>> receivers;
    auto deliver = [&](GameObject* go, const Event& e) {
      receivers.assign(go->components().begin(), go->components().end());
      for (auto& r : receivers) {
        Component* c = r.get();
        auto* other = e.other.get();
        if (!c || !other) continue;
        Guarded(c, [&] { Traits::Deliver(c, e, other); });
      }
    };
    for (const Event& e : events) {
      if (!e.self || !e.other) continue;
      if (GameObject* go = e.selfObject.get()) deliver(go, e);
      if (GameObject* go = e.bodyObject.get()) deliver(go, e);
    }
  }

 private:
  struct Pair {
    int a = 0, b = 0;  // ids, a < b
    bool trigger = false;
  };

  // The lower id in the high half.
  static std::uint64_t Key(int a, int b) {
    return (static_cast<std::uint64_t>(a) << 32) | static_cast<std::uint32_t>(b);
  }

  void DropPairs(int id) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
      if (it->second.a == id || it->second.b == id)
        it = pairs_.erase(it);
      else
        ++it;
    }
  }

  // The event of one pair for each side.
  static void Emit(std::vector<Event>& events, State* a, State* b, bool trigger, Phase phase,
                   const std::vector<Point>* points) {
    auto va = Traits::VelocityOf(*a), vb = Traits::VelocityOf(*b);
    for (int side = 0; side < 2; ++side) {
      State* self = side == 0 ? a : b;
      State* other = side == 0 ? b : a;
      Event e;
      e.trigger = trigger;
      e.phase = phase;
      e.self = Ref<typename Traits::Collider>(self->collider);
      e.other = Ref<typename Traits::Collider>(other->collider);
      GameObject* selfObject = self->collider->gameObject();
      e.selfObject = Ref<GameObject>(selfObject);
      if (self->body && self->body->gameObject() != selfObject)
        e.bodyObject = Ref<GameObject>(self->body->gameObject());
      e.selfSeq = self->seq;
      e.otherSeq = other->seq;
      if (!trigger) {
        std::vector<Point> pts;
        if (points) {
          pts = *points;
          if (side == 1)
            for (auto& cp : pts) Traits::Flip(cp);
        }
        auto rel = side == 0 ? vb - va : va - vb;
        e.collision = typename Traits::Collision(self->collider, other->collider, rel, std::move(pts));
      }
      events.push_back(std::move(e));
    }
  }

  std::unordered_map<int, State*> byId_;
  int nextId_ = 0;
  std::unordered_map<std::uint64_t, Touch> now_;
  std::unordered_map<std::uint64_t, Pair> pairs_;
};

}  // namespace engine::physics_core
