// Data assets describing how a build is prepared for a publisher: the project's build and
// publishing settings, and per-publisher requirements on scenes, SDKs and define symbols. They
// serve build tooling; nothing in the running game reads them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/object/Ref.h"
#include "engine/render/Texture.h"

/// The project's build and publishing settings. Signing settings and the SDK keys are secrets:
/// they are no fields of the asset and are read through `engine::Secrets` under their own names.
class ProjectDataSO : public engine::Asset {
 public:
  /// Separator of scripting define symbol lists.
  static constexpr char ScriptingDefineSymbolSeparator = ';';
  static constexpr const char* ScriptingDefineSymbolSeparatorString = ";";

  std::string PublisherID = "Quillfen";
  engine::Ref<engine::Texture> Icon;
  std::string ProductName;
  std::string SharedVersionAndroidIos = "1.0";
  std::string iOSIdentifier;
  std::string AndroidIdentifier;
  std::string iOSBuildNumber = "0";
  int AndroidBundleVersionCode = 1;
  std::string KelpraSettingsAssetPath = "Assets/Resources/Corbleam/Settings.asset";
  std::string FacebookSettingsAssetResourcesPath = "FacebookSettings";

  /// Secrets of the same names (empty when not set); for build tooling only.
  static std::string AndroidKeystorePass();
  static std::string AndroidKeyAliasName();
  static std::string AndroidKeyAliasPass();
  static std::string GameAnalyticsIosGameKey();
  static std::string GameAnalyticsIosSecretKey();
  static std::string GameAnalyticsAndroidGameKey();
  static std::string GameAnalyticsAndroidSecretKey();
  static std::string FacebookAppID();
  static std::string TenjinApiKey();
  static std::string AppsFlyerDevKey();
  static std::string AppsFlyerAppID();
  static std::string FlurryApiKey();
  /// The names of those secrets, in table order.
  static const std::vector<std::string>& SecretNames();
};

/// One publisher's requirements on a build.
class PublisherSceneDataSO : public engine::Asset {
 public:
  std::string PublisherID;
  int RequiredSceneCount = 1;
  bool RequiresFB = true;
  bool RequiresGA = true;
  bool RequiresGABridge = false;
  bool RequiresAppsFlyer = false;
  bool RequiresFlurry = false;
  bool RequiresAdjust = false;
  std::vector<std::string> RequiredSceneNameBeforeGameplayList;
  std::vector<std::string> RequiredScriptingDefineSymbolList;

  /// The build tool's check of the open scene; nothing at run time.
  void CheckScene() {}
};

class PublisherSceneDataSO_Ulmet : public PublisherSceneDataSO {};
class PublisherSceneDataSO_Quillfen : public PublisherSceneDataSO {};
class PublisherSceneDataSO_Tirsa : public PublisherSceneDataSO {};
class PublisherSceneDataSO_Vintrup : public PublisherSceneDataSO {};

/// The list of publisher records, loaded from the resources by its name.
class PublisherSceneDataManagerSO : public engine::Asset {
 public:
  /// Resource name of the asset.
  static constexpr const char* ResourceName = "PublisherSceneDataManagerSO";

  std::vector<engine::Ref<PublisherSceneDataSO>> PublisherSceneDataSOList;

  /// The cached asset, else the one loaded from the resources (empty when absent).
  static engine::Ref<PublisherSceneDataManagerSO> Instance();
  /// The records' IDs in list order (a missing record gives "").
  std::vector<std::string> GetPublisherIDList() const;
  /// The first record with exactly this ID; otherwise an error naming the ID and empty.
  engine::Ref<PublisherSceneDataSO> GetPublisherSceneDataSOForID(const std::string& id) const;
};
