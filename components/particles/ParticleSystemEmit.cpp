// The burst emitter and its program-wide registry.
#include "components/particles/ParticleSystemEmit.h"

#include "core/utilities/RenderUtilityZyr.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/TypeRegistry.h"

// Fires particle bursts on request and keeps a shared map from ID to emitter, so that static calls
// can reach an instance. Enabling enters an emitter in the map and disabling takes it out; in
// between, a call by ID goes through `Lookup` to an instance overload. The emitting overloads all
// end in `Emit(int)`, where the system and the count are checked.
std::unordered_map<std::string, engine::Ref<ParticleSystemEmit>> ParticleSystemEmit::IDToEmitDict;

void ParticleSystemEmit::Reset() {
  PS = engine::Ref<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>());
  PSTransform = engine::Ref<engine::Transform>(transform());
}

void ParticleSystemEmit::OnEnable() {
  if (!AddToDictionary) return;
  auto it = IDToEmitDict.find(ID);
  // An entry whose emitter is gone (destroyed without being disabled) is free again.
  if (it != IDToEmitDict.end() && it->second && it->second.get() != this) {
    engine::Log::Error("ParticleSystemEmit - ID \"" + ID + "\" is already registered by '" +
                           it->second->gameObject()->name() + "'; this emitter is not registered",
                       this);
    // `_isRegistered` stays false, so disabling this emitter later leaves the first owner's entry
    // alone.
    return;
  }
  // Reached when the key is new, its entry is dead or it is already this emitter's own, so no
  // other live emitter is overwritten.
  IDToEmitDict[ID] = engine::Ref<ParticleSystemEmit>(this);
  _registeredID = ID;
  _isRegistered = true;
}

void ParticleSystemEmit::OnDisable() {
  if (!_isRegistered) return;
  _isRegistered = false;
  auto it = IDToEmitDict.find(_registeredID);
  // A dead entry under the key is erased along with an own one; just another live emitter's entry
  // is kept.
  if (it != IDToEmitDict.end() && (!it->second || it->second.get() == this)) IDToEmitDict.erase(it);
  _registeredID.clear();
}

engine::Transform* ParticleSystemEmit::MovedTransform() {
  if (engine::Transform* t = PSTransform.get()) return t;
  engine::Log::Warning("ParticleSystemEmit - PSTransform is not set; the emitter's own object is moved",
                       this);
  // The fallback is not stored in `PSTransform`, so each positioned emit without one warns again.
  return transform();
}

void ParticleSystemEmit::Emit() { Emit(DefaultEmitCount); }

void ParticleSystemEmit::Emit(int count) {
  engine::ParticleSystem* ps = PS.get();
  if (!ps) {
    engine::Log::Error("ParticleSystemEmit - PS is not set; nothing is emitted", this);
    return;
  }
  // A `DefaultEmitCount` of 0 or less is dropped here too, since the overloads without a count
  // pass it on unchanged.
  if (count > 0) ps->Emit(count);
}

void ParticleSystemEmit::Emit(const engine::Vector3& position) { Emit(DefaultEmitCount, position); }

void ParticleSystemEmit::Emit(const engine::Vector3& position, const engine::Quaternion& rotation) {
  Emit(DefaultEmitCount, position, rotation);
}

void ParticleSystemEmit::Emit(int count, const engine::Vector3& position) {
  // The move comes first so that the burst starts at the new place. It happens even when the count
  // is 0 or `PS` is missing, because those are checked afterwards.
  MovedTransform()->set_position(position);
  Emit(count);
}

void ParticleSystemEmit::Emit(int count, const engine::Vector3& position,
                              const engine::Quaternion& rotation) {
  // Fetched once for both changes, so a missing `PSTransform` gives one warning per emit and not
  // two.
  engine::Transform* t = MovedTransform();
  t->set_position(position);
  t->set_rotation(rotation);
  Emit(count);
}

ParticleSystemEmit* ParticleSystemEmit::Find(const std::string& id) {
  auto it = IDToEmitDict.find(id);
  if (it == IDToEmitDict.end()) return nullptr;
  if (!it->second) {
    // An emitter that is gone counts as unknown, and its leftover entry is dropped when somebody
    // asks for it.
    IDToEmitDict.erase(it);
    return nullptr;
  }
  return it->second.get();
}

ParticleSystemEmit* ParticleSystemEmit::Lookup(const std::string& id) {
  ParticleSystemEmit* emitter = Find(id);
  // `Find` stays silent for callers that accept an unknown ID; the static emits and the colour
  // change come through here to have it logged.
  if (!emitter) engine::Log::Error("No ParticleSystemEmit with ID \"" + id + "\"");
  return emitter;
}

void ParticleSystemEmit::Emit(const std::string& id) {
  if (ParticleSystemEmit* e = Lookup(id)) e->Emit();
}

void ParticleSystemEmit::Emit(const std::string& id, const engine::Vector3& position) {
  if (ParticleSystemEmit* e = Lookup(id)) e->Emit(e->DefaultEmitCount, position);
}

void ParticleSystemEmit::Emit(const std::string& id, const engine::Vector3& position,
                              const engine::Quaternion& rotation) {
  if (ParticleSystemEmit* e = Lookup(id)) e->Emit(e->DefaultEmitCount, position, rotation);
}

void ParticleSystemEmit::ChangeStartColor(const std::string& id, engine::Color c) {
  ParticleSystemEmit* e = Lookup(id);
  if (!e) return;
  engine::ParticleSystem* ps = e->PS.get();
  if (!ps) {
    engine::Log::Error("ParticleSystemEmit - PS is not set; the start colour is not changed", e);
    return;
  }
  ParticleSystemUtilityZyr::SetStartColor(ps, c);
}

ENGINE_REGISTER_TYPE(ParticleSystemEmit) {
  type.Base<engine::Behaviour>();
  type.Field("PS", &ParticleSystemEmit::PS);
  type.Field("PSTransform", &ParticleSystemEmit::PSTransform);
  type.Field("DefaultEmitCount", &ParticleSystemEmit::DefaultEmitCount);
  type.Field("ID", &ParticleSystemEmit::ID);
  type.Field("AddToDictionary", &ParticleSystemEmit::AddToDictionary);
  // `Emit` is overloaded, so the cast is needed to pick the one without arguments.
  type.Method("Emit", static_cast<void (ParticleSystemEmit::*)()>(&ParticleSystemEmit::Emit));
  type.Reset(&ParticleSystemEmit::Reset);
}
