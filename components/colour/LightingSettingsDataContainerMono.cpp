// Applying a lighting asset and restoring the scene's earlier lighting.
#include "components/colour/LightingSettingsDataContainerMono.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

void LightingSettingsDataContainerMono::Apply() {
  if (!Data) {
    engine::Log::Warning("LightingSettingsDataContainerMono - Data is not set; the lighting stays as it is",
                         this);
    return;
  }
  if (CacheBeforeApply && !_hasSnapshot) {
    // A second apply would otherwise remember the asset's own lighting and lose the scene's for good.
    _cached.Cache();
    _hasSnapshot = true;
  }
  Data->Apply();
}

void LightingSettingsDataContainerMono::OnEnable() {
  if (ApplyOnEnable) Apply();
}

void LightingSettingsDataContainerMono::OnDisable() {
  if (CacheBeforeApply && ApplyCachedOnDisable && _hasSnapshot) {
    _cached.Apply();
    _hasSnapshot = false;
  }
}

ENGINE_REGISTER_TYPE(LightingSettingsDataContainerMono) {
  using C = LightingSettingsDataContainerMono;
  type.Base<engine::Behaviour>();
  type.Field("ApplyOnEnable", &C::ApplyOnEnable);
  type.Field("CacheBeforeApply", &C::CacheBeforeApply);
  type.Field("ApplyCachedOnDisable", &C::ApplyCachedOnDisable);
  type.Field("Data", &C::Data);
  type.Method("Apply", &C::Apply);
}
