// The scheme asset's designer buttons, which go through the scene's colour runtime.
#include "components/colour/ColorDataBaseSO.h"

#include "components/colour/ColorRuntimeManager.h"
#include "engine/reflect/TypeRegistry.h"

// Forwards both scheme operations to the colour runtime, passing this asset along. Caching reads
// from the scene into the asset; setting goes the other way.
void ColorDataBaseSO::CacheColorsFromScene() {
  if (engine::Ref<ColorRuntimeManager> runtime = ColorRuntimeManager::Instance())
    runtime->CacheColorsToColorDataSO(this);
}

void ColorDataBaseSO::SetColorsToColorManagerCurrentColorData() {
  // The reference is tested in the condition and held for the call; without a runtime the button
  // has no effect.
  if (engine::Ref<ColorRuntimeManager> runtime = ColorRuntimeManager::Instance())
    runtime->SetColorDataInstant(this, true);
}

ENGINE_REGISTER_TYPE(ColorDataBaseSO) {
  type.Base<engine::Asset>();
  type.Method("CacheColorsFromScene", &ColorDataBaseSO::CacheColorsFromScene);
  type.Method("SetColorsToColorManagerCurrentColorData",
              &ColorDataBaseSO::SetColorsToColorManagerCurrentColorData);
}
