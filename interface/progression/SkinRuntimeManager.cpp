// Skin looks: the asset lookup, applying, caching and the default put back at destruction.
#include "interface/progression/SkinRuntimeManager.h"

#include "core/base/SceneSingleton.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "interface/views/MissingService.h"

// Turns a skin ID into a look on the scene. SetSkinID searches the asset list and passes the match
// to SetSkinDataInstant, which leaves the actual dressing to the game's SkinInfo component. The
// designer actions on an asset skip the search and go straight to the scene's manager, and caching
// runs the same path in the opposite direction. Nothing here remembers which look is applied, so
// destruction simply applies the default again.
engine::Ref<SkinDataBaseSO> SkinDataManagerSO::GetSkinDataForID(const std::string& id) const {
  // Empty list slots are passed over, and of two assets sharing an ID the earlier one wins.
  for (const auto& skin : SkinDataList)
    if (skin && skin->ID == id) return skin;
  engine::Log::Error("SkinDataManagerSO - no skin found for ID = \"" + id + "\"");
  return {};
}

void SkinDataBaseSO::SetValuesToScene() {
  if (engine::Ref<SkinRuntimeManager> manager = SkinRuntimeManager::Instance())
    manager->SetSkinDataInstant(this);
}

void SkinDataBaseSO::CacheValuesFromScene() {
  if (engine::Ref<SkinRuntimeManager> manager = SkinRuntimeManager::Instance())
    manager->CacheSkinToSkinDataSO(this);
}

engine::Ref<SkinRuntimeManager> SkinRuntimeManager::Instance() {
  return SceneSingleton<SkinRuntimeManager>::Find();
}

void SkinRuntimeManager::SetSkinID(const std::string& id) {
  if (!SkinDataManager) {
    MissingService::Report(this, "SkinDataManager", "the skin change");
    return;
  }
  engine::Ref<SkinDataBaseSO> skin = SkinDataManager->GetSkinDataForID(id);
  // The lookup has already logged an unknown ID, so nothing more is reported here.
  if (skin) SetSkinDataInstant(skin.get());
}

void SkinRuntimeManager::SetSkinDataInstant(SkinDataBaseSO* skin) {
  if (!SkinInfo) {
    MissingService::Report(this, "SkinInfo", "the skin change");
    return;
  }
  // False marks an ordinary change; only OnDestroy passes true.
  SkinInfo->SetCurrentSkinDataToScene(skin, false);
}

void SkinRuntimeManager::CacheSkinToSkinDataSO(SkinDataBaseSO* skin) {
  if (!SkinInfo) {
    MissingService::Report(this, "SkinInfo", "the skin cache");
    return;
  }
  SkinInfo->CacheSkinToSkinDataSO(skin);
}

void SkinRuntimeManager::OnDestroy() {
  // In a scene teardown the dressing component may have gone first; there is nothing left to dress then.
  if (DefaultSkinData && SkinInfo) SkinInfo->SetCurrentSkinDataToScene(DefaultSkinData.get(), true);
}

ENGINE_REGISTER_TYPE(SkinDataBaseSO) {
  type.Base<engine::Asset>();
  type.Field("ID", &SkinDataBaseSO::ID);
  type.Method("SetValuesToScene", &SkinDataBaseSO::SetValuesToScene);
  type.Method("CacheValuesFromScene", &SkinDataBaseSO::CacheValuesFromScene);
}
ENGINE_REGISTER_TYPE(SkinDataManagerSO) {
  type.Base<engine::Asset>();
  type.Field("SkinDataList", &SkinDataManagerSO::SkinDataList);
}
// The class is abstract, so only its base is registered; a game's derived component supplies the
// behaviour.
ENGINE_REGISTER_TYPE(SkinInfoBaseMono) { type.Base<engine::Behaviour>(); }
ENGINE_REGISTER_TYPE(SkinRuntimeManager) {
  using C = SkinRuntimeManager;
  type.Base<engine::Behaviour>();
  type.Field("SkinInfo", &C::SkinInfo);
  type.Field("SkinDataManager", &C::SkinDataManager);
  type.Field("DefaultSkinData", &C::DefaultSkinData);
  type.Method("SetSkinID", &C::SetSkinID);
}
