// The shared shape of every ID tag and its scene registry: the tag base, the registry template
// (cached instance, duplicate refusal, own-entry removal, lookups) and the tag side that registers while
// enabled.
#pragma once

#include <string>
#include <unordered_map>

#include "core/base/SceneSingleton.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

/// Base of every ID tag: the designer's ID and the quit flag that skips unregistering at teardown.
class IDTagBase : public engine::Behaviour {
 public:
  /// The tag's ID.
  const std::string& ID() const { return _id; }
  /// Sets the ID (designers set it in the editor; changing it while enabled leaves the old entry).
  void set_ID(const std::string& id) { _id = id; }
  /// Marks the quit, so teardown does not unregister.
  void OnApplicationQuit() override { _isQuitting = true; }

  /// The ID as stored (registered field).
  std::string _id;

 protected:
  bool _isQuitting = false;
};

namespace idregistry {
/// Logs the refusal of `tag`'s ID, which `holder` already holds, naming both objects, with `tag` as context.
void ReportDuplicate(const char* registry, const char* tagType, const IDTagBase* tag,
                     const IDTagBase* holder);
/// Logs "<what> "<id>" not found!".
void ReportMissing(const char* what, const std::string& id);

/// The entry under `id` (empty when none, silent).
template <class V>
engine::Ref<V> Find(const std::unordered_map<std::string, engine::Ref<V>>& map, const std::string& id) {
  auto it = map.find(id);
  return it == map.end() ? engine::Ref<V>() : it->second;
}
}  // namespace idregistry

/// A scene registry mapping IDs to the enabled `Tag`s. `Registry` (the derived class) keeps its map under
/// its own public name and names it, privately, as `kEntries` (a member pointer), with `kName` and
/// `kTagName` for the duplicate error; it declares `friend IDRegistry;`.
template <class Registry, class Tag>
class IDRegistry : public engine::Behaviour {
 public:
  /// ID → tag.
  using Map = std::unordered_map<std::string, engine::Ref<Tag>>;

  /// The live registry of the loaded scenes (cached; empty when none).
  static engine::Ref<Registry> Instance() { return SceneSingleton<Registry>::Find(); }

  /// Enters the tag under its ID; a taken ID keeps the first tag and logs an error naming both objects.
  void Register(Tag* tag) {
    Map& map = Entries();
    auto it = map.find(tag->ID());
    if (it != map.end() && it->second && it->second.get() != tag) {
      idregistry::ReportDuplicate(Registry::kName, Registry::kTagName, tag, it->second.get());
      return;
    }
    map[tag->ID()] = engine::Ref<Tag>(tag);
  }

  /// Removes the tag's ID, but only when the entry holds this tag (or a destroyed one), so a refused
  /// duplicate going away leaves the first tag reachable.
  void Unregister(Tag* tag) {
    Map& map = Entries();
    auto it = map.find(tag->ID());
    if (it != map.end() && (!it->second || it->second.get() == tag)) map.erase(it);
  }

 protected:
  /// The tag under the ID (empty when none, silent).
  engine::Ref<Tag> Find(const std::string& id) const { return idregistry::Find(Entries(), id); }
  /// The tag under the ID; empty with the error "<what> "<id>" not found!" when none.
  engine::Ref<Tag> FindReported(const std::string& id, const char* what) const {
    engine::Ref<Tag> found = Find(id);
    if (!found) idregistry::ReportMissing(what, id);
    return found;
  }

 private:
  Map& Entries() { return static_cast<Registry*>(this)->*Registry::kEntries; }
  const Map& Entries() const { return static_cast<const Registry*>(this)->*Registry::kEntries; }
};

/// The tag side: registers with `Registry` when enabled and unregisters when disabled (not while
/// quitting); both do nothing when no registry exists.
template <class Tag, class Registry>
class RegisteredIDTag : public IDTagBase {
 public:
  /// Registers with the registry when one exists.
  void OnEnable() override {
    if (engine::Ref<Registry> registry = Registry::Instance()) registry->Register(static_cast<Tag*>(this));
  }
  /// Unregisters (not while quitting, and only when a registry exists).
  void OnDisable() override {
    if (_isQuitting) return;
    if (engine::Ref<Registry> registry = Registry::Instance()) registry->Unregister(static_cast<Tag*>(this));
  }
};
