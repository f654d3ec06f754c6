// The generic scene colour info: taking a scheme's data and caching the scene into a scheme.
#include "components/colour/SceneColorInfoGenericMono.h"

#include "components/colour/ColorDataGenericSO.h"
#include "components/colour/IColorDataGenericCacheable.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {
// Connects colour schemes with the scene in both directions. SetCurrentColorDataToScene publishes
// a scheme's data for other components to read, while CacheColorsToColorDataSO lets the scene's
// components write their values into a scheme. Both accept only a ColorDataGenericSO that holds
// data, and both build its maps before anyone uses them.
ColorDataGenericSerializable* GenericDataOf(ColorDataBaseSO* scheme) {
  auto* generic = dynamic_cast<ColorDataGenericSO*>(scheme);
  return generic ? generic->ColorData.get() : nullptr;
}
}  // namespace

void SceneColorInfoGenericMono::SetCurrentColorDataToScene(ColorDataBaseSO* currentColorData,
                                                           bool isFromDestroy) {
  auto* generic = dynamic_cast<ColorDataGenericSO*>(currentColorData);
  // The cast gives null for a null scheme as well as for another kind, so one test covers both;
  // the message tells them apart.
  if (!generic || !generic->ColorData) {
    engine::Log::Warning(
        std::string("SceneColorInfoGenericMono - ") +
            (currentColorData ? "the scheme '" + currentColorData->name() + "' holds no generic colour data"
                              : "no scheme was given (empty scheme list or no bonus scheme)") +
            "; the scene keeps its colours",
        this);
    return;
  }
  // The pointer is shared with the scheme, so the maps are built in the scheme's own data and not
  // in a copy.
  ColorDataGenericSerializable = generic->ColorData;
  ColorDataGenericSerializable->CacheDicts();
  // Set last, so whoever sees IsReady as true finds the maps built.
  _isReady = true;
}

void SceneColorInfoGenericMono::CacheColorsToColorDataSO(ColorDataBaseSO* cd) {
  ::ColorDataGenericSerializable* data = GenericDataOf(cd);
  if (!data) {
    engine::Log::Warning(
        std::string("SceneColorInfoGenericMono - ") +
            (cd ? "the scheme '" + cd->name() + "' holds no generic colour data" : "no scheme was given") +
            "; nothing is cached",
        this);
    return;
  }
  // Components update map and list together, so the maps must exist before the first Cache call.
  data->CacheDicts();
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  if (!scene) return;
  for (engine::GameObject* root : scene->GetRootGameObjects())
    for (IColorDataGenericCacheable* cacheable :
         root->GetComponentsInChildren<IColorDataGenericCacheable>(true))
      cacheable->Cache(*data);
}

ENGINE_REGISTER_TYPE(SceneColorInfoGenericMono) {
  type.Base<SceneColorInfoBaseMono>().Namespace("Quillfen.ZyrFramework.ColorData");
  type.Property("IsReady", &SceneColorInfoGenericMono::IsReady);
}
