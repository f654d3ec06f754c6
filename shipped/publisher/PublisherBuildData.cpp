// Publisher build data: secret accessors, the resource lookup and the record lookups.
#include "shipped/publisher/PublisherBuildData.h"

#include "engine/data/Resources.h"
#include "engine/device/Secrets.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Runtime.h"

namespace {
// Answers lookups on publisher build data and registers its asset types for reflection. The key
// accessors pass their own names through one helper, which asks the secret store on every call and
// turns an unset secret into an empty string, so a caller cannot tell unset from empty. Publisher
// records are reached in two steps: the manager asset is loaded by its resource name and held by
// the current runtime, then its list is searched by ID. The registrations at the end name the
// fields of the settings, the records and the list.
std::string Secret(const char* name) { return engine::Secrets::Get(name).value_or(""); }

// Keeps the loaded manager as a service of the current runtime instead of in a static variable, so
// the reference belongs to that runtime. It starts empty, which is what triggers the first load.
struct ManagerCache : engine::RuntimeService {
  engine::Ref<PublisherSceneDataManagerSO> instance;
};
}  // namespace

// The literal is the lookup key, and SecretNames repeats it by hand. Nothing ties the two at
// compile time, so an accessor that is added or renamed needs the same change there.
std::string ProjectDataSO::AndroidKeystorePass() { return Secret("AndroidKeystorePass"); }
std::string ProjectDataSO::AndroidKeyAliasName() { return Secret("AndroidKeyAliasName"); }
std::string ProjectDataSO::AndroidKeyAliasPass() { return Secret("AndroidKeyAliasPass"); }
std::string ProjectDataSO::GameAnalyticsIosGameKey() { return Secret("GameAnalyticsIosGameKey"); }
std::string ProjectDataSO::GameAnalyticsIosSecretKey() { return Secret("GameAnalyticsIosSecretKey"); }
std::string ProjectDataSO::GameAnalyticsAndroidGameKey() { return Secret("GameAnalyticsAndroidGameKey"); }
std::string ProjectDataSO::GameAnalyticsAndroidSecretKey() { return Secret("GameAnalyticsAndroidSecretKey"); }
std::string ProjectDataSO::FacebookAppID() { return Secret("FacebookAppID"); }
std::string ProjectDataSO::TenjinApiKey() { return Secret("TenjinApiKey"); }
std::string ProjectDataSO::AppsFlyerDevKey() { return Secret("AppsFlyerDevKey"); }
std::string ProjectDataSO::AppsFlyerAppID() { return Secret("AppsFlyerAppID"); }
std::string ProjectDataSO::FlurryApiKey() { return Secret("FlurryApiKey"); }

const std::vector<std::string>& ProjectDataSO::SecretNames() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for callers that hold on to it.
  static const std::vector<std::string> names = {"AndroidKeystorePass",
                                                 "AndroidKeyAliasName",
                                                 "AndroidKeyAliasPass",
                                                 "GameAnalyticsIosGameKey",
                                                 "GameAnalyticsIosSecretKey",
                                                 "GameAnalyticsAndroidGameKey",
                                                 "GameAnalyticsAndroidSecretKey",
                                                 "FacebookAppID",
                                                 "TenjinApiKey",
                                                 "AppsFlyerDevKey",
                                                 "AppsFlyerAppID",
                                                 "FlurryApiKey"};
  return names;
}

engine::Ref<PublisherSceneDataManagerSO> PublisherSceneDataManagerSO::Instance() {
  auto& cache = engine::Runtime::Current().Service<ManagerCache>();
  // A failed load leaves the cache empty, so the next call tries again; after a success the
  // resources are not asked again while the reference holds.
  if (!cache.instance) cache.instance = engine::Resources::Load<PublisherSceneDataManagerSO>(ResourceName);
  return cache.instance;
}

std::vector<std::string> PublisherSceneDataManagerSO::GetPublisherIDList() const {
  std::vector<std::string> ids;
  // A missing record still takes a slot, which keeps the indices equal to those of
  // PublisherSceneDataSOList: A, missing, B gives three entries with B at index 2.
  for (const auto& r : PublisherSceneDataSOList) ids.push_back(r ? r->PublisherID : std::string());
  return ids;
}

engine::Ref<PublisherSceneDataSO> PublisherSceneDataManagerSO::GetPublisherSceneDataSOForID(
    const std::string& id) const {
  // Missing records are passed over before their ID is read. The comparison is case-sensitive, and
  // with duplicate IDs the position in the list decides.
  for (const auto& r : PublisherSceneDataSOList)
    if (r && r->PublisherID == id) return r;
  engine::Log::Error("PublisherSceneDataSO with id \"" + id + "\" not found", this);
  return {};
}

ENGINE_REGISTER_TYPE(ProjectDataSO) {
  using C = ProjectDataSO;
  type.Base<engine::Asset>();
  // The registered name is a string separate from the member pointer, so renaming the C++ member
  // alone does not change the name seen through reflection.
  type.Field("PublisherID", &C::PublisherID);
  type.Field("Icon", &C::Icon);
  type.Field("ProductName", &C::ProductName);
  type.Field("SharedVersionAndroidIos", &C::SharedVersionAndroidIos);
  type.Field("iOSIdentifier", &C::iOSIdentifier);
  type.Field("AndroidIdentifier", &C::AndroidIdentifier);
  type.Field("iOSBuildNumber", &C::iOSBuildNumber);
  type.Field("AndroidBundleVersionCode", &C::AndroidBundleVersionCode);
  type.Field("KelpraSettingsAssetPath", &C::KelpraSettingsAssetPath);
  type.Field("FacebookSettingsAssetResourcesPath", &C::FacebookSettingsAssetResourcesPath);
}

ENGINE_REGISTER_TYPE(PublisherSceneDataSO) {
  using C = PublisherSceneDataSO;
  type.Base<engine::Asset>();
  type.Field("PublisherID", &C::PublisherID);
  type.Field("RequiredSceneCount", &C::RequiredSceneCount);
  type.Field("RequiresFB", &C::RequiresFB);
  type.Field("RequiresGA", &C::RequiresGA);
  type.Field("RequiresGABridge", &C::RequiresGABridge);
  type.Field("RequiresAppsFlyer", &C::RequiresAppsFlyer);
  type.Field("RequiresFlurry", &C::RequiresFlurry);
  type.Field("RequiresAdjust", &C::RequiresAdjust);
  type.Field("RequiredSceneNameBeforeGameplayList", &C::RequiredSceneNameBeforeGameplayList);
  type.Field("RequiredScriptingDefineSymbolList", &C::RequiredScriptingDefineSymbolList);
}

// These four kinds add no fields of their own. Their base is PublisherSceneDataSO rather than the
// plain asset, which links them to the fields registered above.
ENGINE_REGISTER_TYPE(PublisherSceneDataSO_Ulmet) { type.Base<PublisherSceneDataSO>(); }
ENGINE_REGISTER_TYPE(PublisherSceneDataSO_Quillfen) { type.Base<PublisherSceneDataSO>(); }
ENGINE_REGISTER_TYPE(PublisherSceneDataSO_Tirsa) { type.Base<PublisherSceneDataSO>(); }
ENGINE_REGISTER_TYPE(PublisherSceneDataSO_Vintrup) { type.Base<PublisherSceneDataSO>(); }

ENGINE_REGISTER_TYPE(PublisherSceneDataManagerSO) {
  type.Base<engine::Asset>();
  // The list holds references to the base record type, so records of the derived kinds can stand
  // in it side by side.
  type.Field("PublisherSceneDataSOList", &PublisherSceneDataManagerSO::PublisherSceneDataSOList);
}
