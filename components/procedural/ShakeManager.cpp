// The shake routine, the manager registry and the class-wide shake forms.
#include "components/procedural/ShakeManager.h"

#include <map>

#include "components/procedural/ShakeRuntimeManager.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Templates.h"

namespace {

// Per-runtime, weakly held: a registry that outlived its runtime or its managers would hand out
// destroyed objects.
struct ShakeRegistry : engine::RuntimeService {
  // Entries are checked on reading: Registered erases one whose manager is gone, which frees the
  // ID for another manager.
  std::map<std::string, engine::Ref<ShakeManager>> managers;
  // Set by ShakeWith when an enabled manager accepts a shake, whether or not that manager is
  // registered under an ID.
  engine::Ref<ShakeManager> lastUsed;
};

ShakeRegistry& Registry() { return engine::Runtime::Current().Service<ShakeRegistry>(); }

const char* const kRoutineName = "ShakeCRT";

}  // namespace

ShakeManager* ShakeManager::Registered(const std::string& managerID) {
  auto& managers = Registry().managers;
  auto it = managers.find(managerID);
  if (it == managers.end()) return nullptr;
  if (!it->second) {
    managers.erase(it);
    return nullptr;
  }
  return it->second.get();
}

ShakeManager* ShakeManager::LastUsed() { return Registry().lastUsed.get(); }

void ShakeManager::Reset() { TransformToShake = engine::Ref<engine::Transform>(transform()); }

void ShakeManager::OnEnable() {
  // OnDisable puts the object back first, so enabling again doesn't take a shaken position as the
  // rest. While a shake runs, outside moves of the object are overwritten from this value.
  if (TransformToShake) InitialLocalPosition = TransformToShake->localPosition();
  // The first live manager keeps an ID. A second one enabled under the same ID stays unregistered,
  // and does not take over when the first leaves unless it is enabled again.
  if (RegisterToPool && !Registered(ID)) Registry().managers[ID] = engine::Ref<ShakeManager>(this);
}

void ShakeManager::OnDisable() {
  // A disabled manager's routine is gone; leaving the list and the offset behind would freeze the
  // object off its rest position and make later shakes silent.
  Stop();
  if (!RegisterToPool) return;
  auto& managers = Registry().managers;
  auto it = managers.find(ID);
  // Removes only its own entry or a dead one; a duplicate that never got the ID must not
  // unregister the manager holding it.
  if (it != managers.end() && (!it->second || it->second.get() == this)) managers.erase(it);
}

void ShakeManager::Shake() {
  if (UseID) {
    if (ShakePresetDataSO* preset = ShakeRuntimeManager::FindPreset(ShakePresetDataID, "ShakeManager"))
      ShakeWith(preset->ShakeData);
    // No fallback to ShakeDataSO: with UseID on, a preset that isn't found means no shake, and
    // FindPreset has already logged why.
    return;
  }
  if (!ShakeDataSO) {
    engine::Log::Error("ShakeManager - no shake preset asset set on \"" + name() + "\"; no shake", this);
    return;
  }
  ShakeWith(ShakeDataSO->ShakeData);
}

void ShakeManager::ShakeWith(const ShakePresetData& shakeData) {
  // A disabled manager has no routine to drain its list: requests would pile up unseen.
  if (!isActiveAndEnabled()) return;
  Registry().lastUsed = engine::Ref<ShakeManager>(this);
  // Must come before StartRoutine, whose first pass runs at once and would end on an empty list.
  ShakeRuntimeDataList.push_back(ShakeRuntimeData{shakeData, 0, shakeData.GetVectorValue()});
  // One routine serves every shake; a running one picks up the new entry on its next pass.
  if (IsShaking) return;
  // Set before the start because a shake no longer than one frame finishes inside StartRoutine and
  // clears the flag; setting it afterwards would leave it stuck on true and block later starts.
  IsShaking = true;
  StartRoutine(kRoutineName, ShakeCRT());
}

void ShakeManager::Stop() {
  // Stopping skips the routine's own ending, so the flag, the list and the position are reset here
  // instead.
  StopRoutine(kRoutineName);
  IsShaking = false;
  ShakeRuntimeDataList.clear();
  Rest();
}

void ShakeManager::Rest() {
  if (TransformToShake) TransformToShake->set_localPosition(InitialLocalPosition);
}

engine::Routine ShakeManager::ShakeCRT() {
  while (true) {
    engine::Vector3 offset;
    const float dt = engine::Time::deltaTime();
    // Runs backwards so that erasing an entry shifts only those already handled. The
    // test-then-decrement form also keeps the unsigned index from wrapping: size 3 visits 2, 1, 0,
    // and size 0 visits nothing.
    for (std::size_t i = ShakeRuntimeDataList.size(); i-- > 0;) {
      ShakeRuntimeData& shake = ShakeRuntimeDataList[i];
      const engine::Vector3 direction =
          shake.Data.UseRandomSphereEachFrame ? shake.Data.GetVectorValue() : shake.Vector;
      offset += direction * shake.Data.GetValueForTime(shake.CurrentDuration);
      // Advanced after sampling, so a shake begins at time 0. With Duration 0.1 and frames of 0.04
      // s it is sampled at 0, 0.04 and 0.08, then erased at 0.12. The erase comes last because it
      // invalidates the reference to the entry.
      shake.CurrentDuration += dt;
      if (shake.CurrentDuration >= shake.Data.Duration)
        ShakeRuntimeDataList.erase(ShakeRuntimeDataList.begin() + i);
    }
    if (TransformToShake) TransformToShake->set_localPosition(InitialLocalPosition + offset);
    // When the last shake ends in this pass, Rest below replaces the offset just written without
    // waiting a frame.
    if (ShakeRuntimeDataList.empty()) break;
    co_await engine::NextFrame();
  }
  Rest();
  IsShaking = false;
}

void ShakeManager::Shake(const std::string& managerID) {
  if (ShakeManager* m = Registered(managerID)) m->Shake();
}

void ShakeManager::Shake(const std::string& managerID, const ShakePresetData& shakeData) {
  if (ShakeManager* m = Registered(managerID)) m->ShakeWith(shakeData);
}

void ShakeManager::Shake(const std::string& managerID, const ShakePresetDataSO* shakeDataSO) {
  if (!shakeDataSO) {
    engine::Log::Error("ShakeManager - no shake preset asset given for manager \"" + managerID +
                       "\"; no shake");
    return;
  }
  Shake(managerID, shakeDataSO->ShakeData);
}

void ShakeManager::ShakeByPresetID(const std::string& managerID, const std::string& shakePresetDataID) {
  if (ShakePresetDataSO* preset = ShakeRuntimeManager::FindPreset(shakePresetDataID, "ShakeManager"))
    Shake(managerID, preset);
}

void ShakeManager::ShakeLastManager(const ShakePresetDataSO* shakeDataSO) {
  ShakeRegistry& registry = Registry();
  // Covers both no shake so far and a last manager since destroyed. The one found is remembered
  // even if the shake is then refused.
  if (!registry.lastUsed)
    registry.lastUsed = engine::Ref<ShakeManager>(engine::FindObjectOfType<ShakeManager>());
  if (!registry.lastUsed) return;
  if (!shakeDataSO) {
    engine::Log::Error("ShakeManager - no shake preset asset given to the last used manager; no shake");
    return;
  }
  registry.lastUsed->ShakeWith(shakeDataSO->ShakeData);
}

ENGINE_REGISTER_TYPE(ShakeManager) {
  using T = ShakeManager;
  type.Base<engine::Behaviour>();
  type.Field("TransformToShake", &T::TransformToShake);
  type.Field("RegisterToPool", &T::RegisterToPool);
  type.Field("ID", &T::ID);
  type.Field("UseID", &T::UseID);
  type.Field("ShakePresetDataID", &T::ShakePresetDataID);
  type.Field("ShakeDataSO", &T::ShakeDataSO);
  // The cast picks the overload without arguments; the name alone is ambiguous among the Shake
  // forms.
  type.Method("Shake", static_cast<void (T::*)()>(&T::Shake));
  type.Method("Stop", &T::Stop);
  type.Reset(&T::Reset);
}
