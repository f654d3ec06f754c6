// The scene's object pool keyed by template name: parks despawned instances and hands them out
// again, telling them "OnSpawned", "OnDespawned" or "OnDespawnedSilent".
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

/// A first-in, first-out list over one reused vector: taking from the front moves a head index and the
/// taken slots are reclaimed in place, so a list that cycles allocates nothing.
template <class T>
class FifoList {
 public:
  /// Number of queued entries.
  std::size_t size() const { return items_.size() - head_; }
  bool empty() const { return size() == 0; }
  /// The oldest entry (the list must not be empty).
  T& front() { return items_[head_]; }
  const T& front() const { return items_[head_]; }
  void push_back(const T& value) { items_.push_back(value); }
  /// Drops the oldest entry (the list must not be empty).
  void pop_front() {
    items_[head_] = T();
    if (++head_ == items_.size()) {
      items_.clear();
      head_ = 0;
    } else if (head_ * 2 >= items_.size()) {
      items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
      head_ = 0;
    }
  }
  /// Removes every entry equal to `value`; the number removed.
  std::size_t Remove(const T& value) {
    auto from = items_.begin() + static_cast<std::ptrdiff_t>(head_);
    auto kept = std::remove(from, items_.end(), value);
    const auto removed = static_cast<std::size_t>(items_.end() - kept);
    items_.erase(kept, items_.end());
    return removed;
  }
  auto begin() const { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
  auto end() const { return items_.end(); }

 private:
  std::vector<T> items_;
  std::size_t head_ = 0;
};

/// One template name's instances: handed out ones and parked ones (oldest first).
struct Pool2ObjectData {
  /// Instances handed out and not yet returned.
  engine::RefSet<engine::Transform> Spawned;
  /// Parked, inactive instances, reused first in, first out.
  FifoList<engine::Ref<engine::Transform>> Despawned;
  /// The members of `Despawned`, for the constant-time check against a second despawn.
  engine::RefSet<engine::Transform> DespawnedSet;

  /// A parked live instance (destroyed ones skipped with an error) or a new inactive copy of the
  /// template; entered in `Spawned`.
  engine::Transform* Spawn(engine::Transform* prefab);
};

/// Object pool of the scene, found or created on first use.
class Pool : public engine::Behaviour {
 public:
  /// The pool in use: the cached one, else the first live one in the loaded scenes, else a new
  /// object "Pool" with one; its transform is recorded.
  static engine::Ref<Pool> Instance();

  /// Send the messages also when the game is not running (editor tools).
  bool BroadcastMessagesOutOfPlayMode = false;
  /// The pool's transform, parent of parked instances.
  engine::Transform* MyTransform() const { return _myTransform.get(); }

  /// Becomes the instance when none is cached, and records its own transform.
  void Awake() override;
  /// Empties every record and clears the cache when this is the instance.
  void OnDestroy() override;
  /// Records the pool's own transform.
  void Initialize();

  /// A parked or new instance of the template, active, under the pool, named like the template.
  engine::Transform* Spawn(engine::Transform* prefab);
  /// The same placed at `position` and `rotation`; with `useTransform` put under `newParent` (or the
  /// pool) first.
  engine::Transform* Spawn(engine::Transform* prefab, const engine::Vector3& position,
                           const engine::Quaternion& rotation, engine::Transform* newParent = nullptr,
                           bool useTransform = true);
  /// Tells the instance, deactivates and parks it (under the pool when `reparentToPool`); an instance
  /// already parked is ignored with a warning.
  void Despawn(engine::Transform* instance, bool reparentToPool = true, bool isNormalDespawn = true);
  /// Makes `count` inactive copies under the pool and parks them.
  void SpawnToDespawned(engine::Transform* prefab, int count);
  /// An untracked copy under `parent` (or the pool), keeping its world placement.
  engine::GameObject* SpawnUnpooled(engine::GameObject* prefab, engine::Transform* parent = nullptr);
  /// An untracked copy under `parent` (or the pool) at `position`; inactive from the start unless `isActive`.
  engine::GameObject* SpawnUnpooled(engine::GameObject* prefab, const engine::Vector3& position,
                                    engine::Transform* parent, bool isActive);
  /// Forgets and destroys an instance (one the pool never made is destroyed with a warning).
  void DestroyInstance(engine::Transform* instance);

  /// The record of a template name (made when missing).
  Pool2ObjectData& Record(const std::string& name) { return _dataDictionary[name]; }

  /// Template name → record.
  std::unordered_map<std::string, Pool2ObjectData> _dataDictionary;

 private:
  void Finish(engine::Transform* instance, const std::string& name);
  bool MessagesAllowed() const;
  engine::Ref<engine::Transform> _myTransform;
};
