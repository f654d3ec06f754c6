// The localization runtime manager: waking and the first choice, switching languages, and the
// text, sprite and font lookups of the current language.
#include "interface/localization/LocalizationRuntimeManager.h"

#include <algorithm>

#include "core/base/SceneSingleton.h"
#include "engine/device/Format.h"
#include "engine/log/Log.h"
#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "interface/localization/SaveLoadManager.h"

namespace {

// Holds the run's current language and answers text, sprite and font lookups for it. `Awake`
// settles which manager stays, and `Initialize` then sizes the per-language slots and makes the
// first choice. The switching methods all end in `SetLanguage(int)`, which loads the texts if
// needed, saves the choice and raises the event. `IsDataLoadedList` and `Data` get `LanguageCount`
// entries together, so one `IsLanguage` check covers indexing both. Font getters return
// references, so without a data asset they refer to the static empty record here.
const LanguageFontData& EmptyFont() {
  static const LanguageFontData empty;
  return empty;
}

// Arguments keep the order of `parameters`, so {0} takes the first: "{0}/{1}" with "3" and "5"
// gives "3/5".
std::string Formatted(const std::string& pattern, const std::vector<std::string>& parameters) {
  std::vector<engine::FormatArg> args;
  args.reserve(parameters.size());
  for (const std::string& p : parameters) args.emplace_back(p);
  return engine::FormatComposite(pattern, args);
}

}  // namespace

// May create an object as a side effect. A manager made this way has no data asset, so
// `LanguageCount` stays 0 and text lookups answer the key.
engine::Ref<LocalizationRuntimeManager> LocalizationRuntimeManager::Instance() {
  using Cache = SceneSingleton<LocalizationRuntimeManager>;
  if (engine::Ref<LocalizationRuntimeManager> cached = Cache::Registered()) return cached;
  if (engine::Ref<LocalizationRuntimeManager> found = Cache::Find()) return found;
  // Adding the component wakes it on the new (active) object, and it registers itself there.
  engine::GameObject::Create(kForcedName)->AddComponent<LocalizationRuntimeManager>();
  return Cache::Registered();
}

bool LocalizationRuntimeManager::HasRawInstance() {
  return static_cast<bool>(SceneSingleton<LocalizationRuntimeManager>::Registered());
}

void LocalizationRuntimeManager::Awake() {
  using Cache = SceneSingleton<LocalizationRuntimeManager>;
  if (!Cache::Registered()) Cache::Register(this);
  // A surplus manager stops here, before `Initialize`, so it neither overwrites the saved language
  // nor raises a change event.
  if (Cache::Registered().get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  engine::DontDestroyOnLoad(gameObject());
  Initialize();
}

void LocalizationRuntimeManager::Initialize() {
  if (_didInitialize) return;
  // Set before the work below, so listeners of the first change event already see
  // `DidInitialize()` as true.
  _didInitialize = true;
  ::LocalizationDataManager* data = LocalizationDataManager.get();
  if (!data) {
    LanguageCount = 0;
    return;
  }
  // The asset's tables are built here too, so detection and the saved ID never meet empty tables.
  data->Initialize();
  LanguageCount = static_cast<int>(data->LanguageDataList.size());
  // The slots must exist before the first choice, because `SetLanguage` indexes both lists.
  IsDataLoadedList.assign(static_cast<std::size_t>(LanguageCount), false);
  Data.assign(static_cast<std::size_t>(LanguageCount), LocalizationTable{});
  if (LanguageCount == 0) return;
  switch (data->LanguageDetectionMode) {
    case LanguageDetectionMode::ChosenAndSave:
      SetSavedLanguage();
      break;
    case LanguageDetectionMode::SystemLanguage:
      SetLanguage(data->GetLanguageIndexBySystemLanguage());
      break;
    // Shares its branch with `default`, so a stored number outside the enum also falls back to
    // locale detection.
    case LanguageDetectionMode::LanguageID:
    default:
      SetLanguage(data->GetLanguageIndexByLanguageID());
      break;
  }
}

// With nothing saved, the first language is chosen and `_loadedLanguageIndex` stays −1.
// `Initialize` has already returned when there are no languages, so index 0 is valid here.
void LocalizationRuntimeManager::SetSavedLanguage() {
  int index = 0;
  std::string saved;
  if (SaveLoadManager::Load(kLanguageKey, saved)) {
    _loadedLanguageIndex = LocalizationDataManager->GetIndexForLanguageID(saved);
    index = _loadedLanguageIndex;
    engine::Log::Info("Localization: Loaded language id \"" + saved + "\"");
    if (!IsLanguage(index)) {
      engine::Log::Error("Loaded invalid language index = " + std::to_string(index) + ", resetting to 0",
                         this);
      _loadedLanguageIndex = 0;
      index = 0;
    }
  }
  SetLanguage(index);
}

void LocalizationRuntimeManager::SetLanguage(int index) {
  // Also ends nesting: a listener that sets the language already current returns here without
  // raising the event again.
  if (index == CurrentLanugageIndex) return;
  if (!IsLanguage(index)) {
    engine::Log::Error("LocalizationRuntimeManager - language index " + std::to_string(index) +
                           " refused: there are " + std::to_string(LanguageCount) + " languages",
                       this);
    return;
  }
  const int previous = CurrentLanugageIndex;
  // Must come before the save, since `GetCurrentLanguageID` reads this index. The texts are loaded
  // before the event, so listeners can look up the new language at once.
  CurrentLanugageIndex = index;
  if (!IsDataLoadedList[static_cast<std::size_t>(index)]) LoadLanguageData(index);
  SaveLoadManager::Save(kLanguageKey, GetCurrentLanguageID());
  // Kept last because a listener may switch again, after which `CurrentLanugageIndex` no longer
  // equals `index`. The locals still describe this change: going from 0 to 2 reports (0, 2), and
  // the first choice reports −1 as previous.
  OnLanguageChanged.Invoke(previous, index);
}

void LocalizationRuntimeManager::SetLanguage(const std::string& languageID) {
  if (!LocalizationDataManager) {
    SetLanguage(-1);  // refused with its error: no languages
    return;
  }
  SetLanguage(LocalizationDataManager->GetIndexForLanguageID(languageID));
}

void LocalizationRuntimeManager::SetNextLanguage() {
  if (LanguageCount <= 0) return;
  // With three languages, 2 leads to (2 + 1) % 3 = 0; from −1 the result is 0.
  SetLanguage((CurrentLanugageIndex + 1) % LanguageCount);
}

void LocalizationRuntimeManager::SetPrevLanguage() {
  if (LanguageCount <= 0) return;
  // `LanguageCount` is added first because % keeps a negative sign in C++: with three languages, 0
  // leads to (3 + 0 − 1) % 3 = 2. With a single language the result is the current index, and
  // `SetLanguage` does nothing.
  SetLanguage((LanguageCount + CurrentLanugageIndex - 1) % LanguageCount);
}

void LocalizationRuntimeManager::LoadLanguageData(int index) {
  if (IsDataLoadedList[static_cast<std::size_t>(index)]) {
    engine::Log::Error("Language at index " + std::to_string(index) + " already loaded, returning", this);
    return;
  }
  Data[static_cast<std::size_t>(index)] = LocalizationDataManager->LoadLanguage(index);
  // Set whatever table came back, so a language that gave an empty one is not read again on later
  // switches; its lookups log an error and answer the key.
  IsDataLoadedList[static_cast<std::size_t>(index)] = true;
}

std::string LocalizationRuntimeManager::GetCurrentLanguageValueForKey(const std::string& key,
                                                                      const engine::Object* source) const {
  const int i = CurrentLanugageIndex;
  if (!IsLanguage(i)) {
    engine::Log::Error("Invalid current language index = " + std::to_string(i) + " Data.Count = " +
                           std::to_string(LanguageCount) + ", returning key, click for source",
                       source);
    return key;
  }
  if (!IsDataLoadedList[static_cast<std::size_t>(i)]) {
    engine::Log::Error(
        "Language at current index " + std::to_string(i) + " is not loaded, returning key, click for source",
        source);
    return key;
  }
  const LocalizationTable& table = Data[static_cast<std::size_t>(i)];
  // `find` is used because this method is const and a missing key must not add an entry to the
  // table.
  auto it = table.find(key);
  if (it != table.end()) return it->second;
  engine::Log::Error("Value not found for language index " + std::to_string(i) + " and key \"" + key +
                         "\", returning key, click for source",
                     source);
  return key;
}

std::string LocalizationRuntimeManager::GetCurrentLanguageValueForKey(
    const std::string& key, const engine::Object* source, const std::vector<std::string>& parameters) const {
  const int i = CurrentLanugageIndex;
  // Decided before the lookup because the returned string alone cannot tell a found text from a
  // key handed back. A missing key such as "cost{0}" is thus answered unformatted, and the call
  // below logs the reason.
  const bool found = IsLanguage(i) && IsDataLoadedList[static_cast<std::size_t>(i)] &&
                     Data[static_cast<std::size_t>(i)].count(key) > 0;
  std::string text = GetCurrentLanguageValueForKey(key, source);
  return found ? Formatted(text, parameters) : text;
}

engine::Sprite* LocalizationRuntimeManager::GetCurrentLanguageSpriteForKey(const std::string& key) const {
  // Without a data asset `Initialize` leaves `LanguageCount` at 0, so passing this check means the
  // asset was there to supply the count.
  if (IsLanguage(CurrentLanugageIndex))
    return LocalizationDataManager->GetSpriteForIndex(key, CurrentLanugageIndex);
  engine::Log::Error("Invalid current language index = " + std::to_string(CurrentLanugageIndex) +
                         " Data.Count = " + std::to_string(LanguageCount),
                     this);
  return LocalizationDataManager ? LocalizationDataManager->DefaultLocalizationSprite.get() : nullptr;
}

const LanguageFontData& LocalizationRuntimeManager::GetCurrentLanguageFontAsset(int fontIndex) const {
  if (!LocalizationDataManager) {
    engine::Log::Error("Invalid current language index = " + std::to_string(CurrentLanugageIndex) +
                           " Data.Count = " + std::to_string(LanguageCount) + ", returning the default font",
                       this);
    return EmptyFont();
  }
  // Both indexes are passed on as they are; the data asset applies its own bounds and fallbacks.
  return LocalizationDataManager->GetFontAsset(CurrentLanugageIndex, fontIndex);
}

// Gives the empty record without logging, unlike `GetCurrentLanguageFontAsset`. Otherwise the
// reference points into the data asset and lives no longer than the asset does.
const LanguageFontData& LocalizationRuntimeManager::GetDefaultFontAsset() const {
  return LocalizationDataManager ? LocalizationDataManager->DefaultFontAsset : EmptyFont();
}

const LanguageFontData& LocalizationRuntimeManager::GetNativeLanguageFontAssetForIndex(
    int languageIndex) const {
  return LocalizationDataManager ? LocalizationDataManager->GetNativeFontAsset(languageIndex) : EmptyFont();
}

std::string LocalizationRuntimeManager::GetNativeLanguageNameForIndex(int index) const {
  return LocalizationDataManager ? LocalizationDataManager->GetLanguageDataForIndex(index).NativeLanguageName
                                 : "";
}

std::string LocalizationRuntimeManager::GetCurrentLanguageID() const {
  if (!LocalizationDataManager || !IsLanguage(CurrentLanugageIndex)) return "";
  return LocalizationDataManager->GetLanguageDataForIndex(CurrentLanugageIndex).LanguageID;
}

ENGINE_REGISTER_TYPE(LocalizationRuntimeManager) {
  using C = LocalizationRuntimeManager;
  type.Base<engine::Behaviour>();
  // Wakes before the interface components of its scene, so their first refresh finds a language.
  type.ExecutionOrder(-800);
  // The only registered field; the current index, the counts and the loaded tables are rebuilt in
  // each run.
  type.Field("LocalizationDataManager", &C::LocalizationDataManager);
  // The cast picks the index overload; `SetLanguage` also takes a language ID, so its bare address
  // would be ambiguous.
  type.Method("SetLanguage", static_cast<void (C::*)(int)>(&C::SetLanguage));
  type.Method("SetNextLanguage", &C::SetNextLanguage);
  type.Method("SetPrevLanguage", &C::SetPrevLanguage);
}
