// Following the colour scheme while enabled, and finding the generic scene colour info.
#include "components/colour/ColorDataAssignBaseMono.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Keeps a component coloured while it is enabled. OnEnable finds the runtime manager, keeps a
// scene colour info that is already set or takes the manager's, and subscribes RefreshColors; if
// the info is not ready yet, the first colouring waits for the change event. OnDisable undoes the
// subscription through _followed, which is set only once the listener has been added. CurrentData
// and TargetReady give a refresh its data and its check for a target.
void ColorDataAssignBaseMono::OnEnable() {
  engine::Ref<ColorRuntimeManager> runtime = ColorRuntimeManager::Instance();
  if (!runtime) {
    engine::Log::Warning(
        "ColorDataAssignBaseMono - no ColorRuntimeManager in the scene; \"" + ID + "\" is not coloured",
        this);
    return;
  }
  if (!sceneColorInfo) {
    auto* generic = dynamic_cast<SceneColorInfoGenericMono*>(runtime->SceneColorInfoBaseMono.get());
    if (!generic) {
      engine::Log::Warning(
          "ColorDataAssignBaseMono - the scene colour info is not a SceneColorInfoGenericMono; \"" + ID +
              "\" is not coloured",
          this);
      return;
    }
    sceneColorInfo = engine::Ref<SceneColorInfoGenericMono>(generic);
  }
  runtime->OnColorDataChanged.AddListener(this, &ColorDataAssignBaseMono::RefreshColors);
  _followed = runtime;
  if (sceneColorInfo->IsReady()) RefreshColors();
}

void ColorDataAssignBaseMono::OnDisable() {
  // After an OnEnable that returned early there is no listener to remove, and _followed is still
  // null.
  if (_isQuitting || !_followed) return;
  _followed->OnColorDataChanged.RemoveListener(this, &ColorDataAssignBaseMono::RefreshColors);
  _followed = nullptr;
}

ColorDataGenericSerializable* ColorDataAssignBaseMono::CurrentData() const {
  SceneColorInfoGenericMono* info = sceneColorInfo.get();
  // Null when no scene info is held or it has no data, so callers must check the result.
  return info ? info->ColorDataGenericSerializable.get() : nullptr;
}

bool ColorDataAssignBaseMono::TargetReady() {
  if (HasTarget()) return true;
  ReportMissingTarget();
  return false;
}

void ColorDataAssignBaseMono::ReportMissingTarget() {
  // Refreshes repeat with each scheme change; the flag keeps a missing target to one warning per
  // component.
  if (_reportedMissingTarget) return;
  _reportedMissingTarget = true;
  const engine::TypeInfo* type = engine::TypeRegistry::OfObject(this);
  engine::Log::Warning((type ? type->name : std::string("ColorDataAssignBaseMono")) + " - " +
                           TargetFieldName() + " is not set; \"" + ID + "\" is not applied",
                       this);
}

ENGINE_REGISTER_TYPE(ColorDataAssignBaseMono) {
  type.Base<engine::Behaviour>().Namespace("Quillfen.ZyrFramework.ColorData");
  type.Field("ID", &ColorDataAssignBaseMono::ID);
  type.Field("sceneColorInfo", &ColorDataAssignBaseMono::sceneColorInfo);
  type.Method("RefreshColors", &ColorDataAssignBaseMono::RefreshColors);
}
