// The transform sync's bookkeeping, shared by both physics worlds: each registered body or
// collider beside its object and the change stamp its transform had when last pushed into the
// world, the hierarchy chain that tells whether its body may have changed, and the follow-up of
// objects that moved to a scene of another world. Backend-neutral, engine-internal.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace engine {
class Scene;
}

namespace engine::physics_core {

/// Registered items of one kind, packed with their stamps so that the sync of a still scene is one scan.
template <class T>
class StampWatch {
 public:
  /// Watches `item` on `object` (the object, not its transform: a rect transform may take the transform's
  /// place); `stamp` is where the item keeps the stamp it last synced, set by whoever moves it.
  void Add(T* item, GameObject* object, std::uint64_t* stamp) {
    items_.push_back(item);
    entries_.push_back({object, stamp});
  }
  /// Stops watching `item`.
  void Remove(T* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return;
    entries_.erase(entries_.begin() + (it - items_.begin()));
    items_.erase(it);
  }
  /// True when the item's transform changed since its stamp was taken (always with `all`); takes the new
  /// stamp.
  bool Moved(std::size_t i, bool all = false) {
    const Entry& e = entries_[i];
    std::uint64_t stamp = e.object->transform()->changeStamp();
    if (stamp == *e.stamp && !all) return false;
    *e.stamp = stamp;
    return true;
  }
  /// The watched items in registration order.
  const std::vector<T*>& items() const { return items_; }
  T* operator[](std::size_t i) const { return items_[i]; }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  struct Entry {
    GameObject* object;
    std::uint64_t* stamp;
  };
  std::vector<T*> items_;
  std::vector<Entry> entries_;
};

/// The transforms from `t` up to its root: while this chain is unchanged, so is the body it belongs to.
inline void ChainOf(Transform* t, std::vector<Transform*>& out) {
  out.clear();
  for (; t; t = t->parent()) out.push_back(t);
}

/// True when `t`'s chain up to its root is still `chain`.
inline bool ChainUnchanged(Transform* t, const std::vector<Transform*>& chain) {
  std::size_t i = 0;
  for (; t; t = t->parent(), ++i)
    if (i >= chain.size() || chain[i] != t) return false;
  return i == chain.size();
}

/// Follows an item's scene during the sync: true when its object now lies in a scene of another world (the
/// caller moves it once the sync is over); otherwise `remembered` takes the new scene.
template <class Service, class World>
bool LeftWorld(Scene*& remembered, GameObject* object, Service& service, const World* self) {
  Scene* scene = object->scene();
  if (scene == remembered) return false;
  if (service.WorldOf(scene) != self) return true;
  remembered = scene;
  return false;
}

/// Moves bodies, then colliders, that the sync found in another world's scene over to that world.
template <class Service, class World, class Body, class Collider>
void MoveToTheirWorlds(Service& service, World& from, const std::vector<Body*>& bodies,
                       const std::vector<Collider*>& colliders) {
  for (Body* body : bodies) {
    World* target = service.WorldOf(body->gameObject()->scene());
    from.RemoveBody(body);
    if (target) target->AddBody(body);
  }
  for (Collider* c : colliders) {
    World* target = service.WorldOf(c->gameObject()->scene());
    from.RemoveCollider(c);
    if (target) target->AddCollider(c);
  }
}

}  // namespace engine::physics_core
