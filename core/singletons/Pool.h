// The scene's object pool keyed by template name: parks despawned instances and hands them out
// again, telling them "OnSpawned", "OnDespawned" or "OnDespawnedSilent".
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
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

/// Template name → record, over an unordered map: a record stays at its address until it is erased, and
/// every erasure moves `generation()`, so a cached record address is checked with one comparison.
class PoolRecords {
 public:
  using Map = std::unordered_map<std::string, Pool2ObjectData>;
  using iterator = Map::iterator;
  using const_iterator = Map::const_iterator;

  /// The record of `name` (made when missing).
  Pool2ObjectData& operator[](const std::string& name) { return map_[name]; }
  iterator find(const std::string& name) { return map_.find(name); }
  const_iterator find(const std::string& name) const { return map_.find(name); }
  std::size_t count(const std::string& name) const { return map_.count(name); }
  std::size_t size() const { return map_.size(); }
  bool empty() const { return map_.empty(); }
  iterator begin() { return map_.begin(); }
  iterator end() { return map_.end(); }
  const_iterator begin() const { return map_.begin(); }
  const_iterator end() const { return map_.end(); }
  void clear() {
    ++generation_;
    map_.clear();
  }
  std::size_t erase(const std::string& name) {
    ++generation_;
    return map_.erase(name);
  }
  iterator erase(const_iterator at) {
    ++generation_;
    return map_.erase(at);
  }
  /// Moves on every erasure (never on insertion, which moves no record).
  std::uint64_t generation() const { return generation_; }

 private:
  Map map_;
  std::uint64_t generation_ = 0;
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
  Pool2ObjectData& Record(const std::string& name);

  /// Template name → record.
  PoolRecords _dataDictionary;

 private:
  // The record `Record` gave last, with its name and the erasure generation it was found at: a spawn and the
  // despawn of the same template name it, so a pair hashes no name.
  std::string _lastName;
  Pool2ObjectData* _lastRecord = nullptr;
  std::uint64_t _lastGeneration = 0;

  void Finish(engine::Transform* instance, const std::string& name);
  bool MessagesAllowed() const;
  engine::Ref<engine::Transform> _myTransform;
};
