// The lookup map of one kind of generic colour entry: ID to record, keeping the order in
// which IDs were added.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

/// Map from entry ID to the entry record itself (shared with the list it was built from, so
/// a change to an entry's value shows through both). Not stored with the asset.
template <class R>
class CDIDDict {
 public:
  /// An empty map.
  CDIDDict() = default;
  /// Copies start empty: a map belongs to the list it was built from, and a copied record
  /// builds its own on demand.
  CDIDDict(const CDIDDict&) {}
  CDIDDict& operator=(const CDIDDict&) {
    Clear();
    return *this;
  }
  /// Moving takes the map along.
  CDIDDict(CDIDDict&&) noexcept = default;
  CDIDDict& operator=(CDIDDict&&) noexcept = default;

  /// Number of IDs held.
  std::size_t Count() const { return _keys.size(); }
  /// True when `id` is held.
  bool ContainsKey(const std::string& id) const { return _map.count(id) != 0; }
  /// The record of `id`; null when the ID is not held.
  std::shared_ptr<R> Get(const std::string& id) const {
    auto it = _map.find(id);
    return it == _map.end() ? nullptr : it->second;
  }
  /// The record of `id` without sharing it (null when the ID is not held); for lookups repeated every
  /// scheme change, where taking a share would cost more than the lookup.
  R* Find(const std::string& id) const {
    auto it = _map.find(id);
    return it == _map.end() ? nullptr : it->second.get();
  }
  /// Sets `out` to the record of `id`; false (and `out` untouched) when the ID is not held.
  bool TryGetValue(const std::string& id, std::shared_ptr<R>& out) const {
    auto it = _map.find(id);
    if (it == _map.end()) return false;
    out = it->second;
    return true;
  }
  /// Adds `record` under `id`; false, and nothing changes, when the ID is already held.
  bool Add(const std::string& id, std::shared_ptr<R> record) {
    if (!_map.emplace(id, std::move(record)).second) return false;
    _keys.push_back(id);
    return true;
  }
  /// Replaces the record of a held `id`, or adds it when not held.
  void Set(const std::string& id, std::shared_ptr<R> record) {
    auto it = _map.find(id);
    if (it == _map.end()) {
      Add(id, std::move(record));
    } else {
      it->second = std::move(record);
    }
  }
  /// Removes every ID.
  void Clear() {
    _map.clear();
    _keys.clear();
  }
  /// The IDs in the order they were added.
  const std::vector<std::string>& Keys() const { return _keys; }

 private:
  std::unordered_map<std::string, std::shared_ptr<R>> _map;
  std::vector<std::string> _keys;
};
