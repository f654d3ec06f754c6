// Registration, removal and lookup of sequence effects by ID.
#include "components/effects/ProxyIDEffectController.h"

#include <vector>

#include "components/effects/SequenceEffectBase.h"
#include "core/base/SceneSingleton.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Templates.h"

namespace {

// Maps IDs to effects and fills the map on demand. Entries arrive through Register, called either
// from outside or by the scan that GetEffect makes on a miss. An entry can outlast its effect;
// such an entry counts as absent, so Register overwrites it and GetEffect erases it.
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

engine::Ref<ProxyIDEffectController> ProxyIDEffectController::Instance() {
  return SceneSingleton<ProxyIDEffectController>::Find();
}

void ProxyIDEffectController::Register(SequenceEffectBase* e) {
  if (!e || e->ID().empty()) return;
  auto it = _idToEffectDict.find(e->ID());
  // An entry whose effect is gone is free again.
  if (it == _idToEffectDict.end() || !it->second) {
    _idToEffectDict[e->ID()] = engine::Ref<SequenceEffectBase>(e);
    return;
  }
  // Repeated registration has to be silent, because the scan in GetEffect offers effects that are
  // already in the map.
  if (it->second.get() == e) return;
  engine::Log::Error("ProxyIDEffectController - duplicate SequenceEffectBase ID " + Quoted(e->ID()) +
                         " on game object " + Quoted(e->gameObject()->name()) + " and " +
                         Quoted(it->second->gameObject()->name()),
                     e);
}

void ProxyIDEffectController::Unregister(SequenceEffectBase* e) {
  if (!e || e->ID().empty()) return;
  _idToEffectDict.erase(e->ID());
}

engine::Ref<SequenceEffectBase> ProxyIDEffectController::GetEffect(const std::string& id) {
  // Used before and after the scan. Dropping a dead entry turns its ID into a miss, which lets the
  // scan find a live replacement.
  auto find = [this, &id]() -> engine::Ref<SequenceEffectBase> {
    auto it = _idToEffectDict.find(id);
    if (it == _idToEffectDict.end()) return {};
    if (!it->second) {
      _idToEffectDict.erase(it);
      return {};
    }
    return it->second;
  };
  if (engine::Ref<SequenceEffectBase> found = find()) return found;
  // Handles, so that a registration whose error log reaches code that destroys effects stays safe.
  std::vector<engine::Ref<SequenceEffectBase>> all;
  for (SequenceEffectBase* e : engine::FindObjectsOfType<SequenceEffectBase>()) all.emplace_back(e);
  // Offers every effect found, not just the one asked for, and ignores _register. If two
  // unregistered effects share the ID "door", the first one scanned is entered, the second is
  // refused with an error, and the lookup returns the first.
  for (const engine::Ref<SequenceEffectBase>& e : all)
    if (e) Register(e.get());
  if (engine::Ref<SequenceEffectBase> found = find()) return found;
  engine::Log::Error("ProxyIDEffectController - Cannot find effect with ID = " + Quoted(id));
  return {};
}

ENGINE_REGISTER_TYPE(ProxyIDEffectController) { type.Base<engine::Behaviour>(); }
