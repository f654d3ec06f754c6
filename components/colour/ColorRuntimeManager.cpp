// The colour runtime: choosing the current scheme and putting it onto the scene.
#include "components/colour/ColorRuntimeManager.h"

#include "core/base/SceneSingleton.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Keeps the current scheme and passes work on the scene to the colour-info component. A change
// goes through `SetColorDataInstant`, which stores the scheme and then has it put onto the scene;
// the change event follows. Reading colours back takes the opposite way through the same component
// and leaves the current scheme alone.
engine::Ref<ColorRuntimeManager> ColorRuntimeManager::Instance() {
  return SceneSingleton<ColorRuntimeManager>::Find();
}

void ColorRuntimeManager::SetColorDataInstant(ColorDataBaseSO* colorData, bool forceOverrideNewData) {
  if (!forceOverrideNewData && engine::Ref<ColorDataBaseSO>(colorData) == CurrentColorData) return;
  // Stored first, because the next call takes the scheme from this field and not from an argument.
  CurrentColorData = engine::Ref<ColorDataBaseSO>(colorData);
  SetCurrentColorDataToScene(false);
}

void ColorRuntimeManager::SetCurrentColorDataToScene(bool isFromDestroy) {
  if (!SceneColorInfoBaseMono) {
    engine::Log::Error(
        "ColorRuntimeManager - SceneColorInfoBaseMono is not set; the scheme is not put onto the scene",
        this);
    return;
  }
  SceneColorInfoBaseMono->SetCurrentColorDataToScene(CurrentColorData.get(), isFromDestroy);
  // Raised last, so listeners find the component already updated; a call made during destruction
  // stays silent.
  if (!isFromDestroy) OnColorDataChanged.Invoke();
}

void ColorRuntimeManager::CacheColorsToColorDataSO(ColorDataBaseSO* cd) {
  if (!SceneColorInfoBaseMono) {
    engine::Log::Error(
        "ColorRuntimeManager - SceneColorInfoBaseMono is not set; no colours are read from the scene", this);
    return;
  }
  SceneColorInfoBaseMono->CacheColorsToColorDataSO(cd);
}

ENGINE_REGISTER_TYPE(ColorRuntimeManager) {
  type.Base<engine::Behaviour>();
  type.Field("ColorDataManager", &ColorRuntimeManager::ColorDataManager);
  type.Field("SceneColorInfoBaseMono", &ColorRuntimeManager::SceneColorInfoBaseMono);
  type.Field("CurrentColorData", &ColorRuntimeManager::CurrentColorData);
}
