// The current language of the whole run: the first choice when the manager wakes, the texts of
// each language loaded the first time it is used, lookups for the current language, the saved
// choice under "language", and the change event interface components follow.
#pragma once

#include <string>
#include <vector>

#include "core/events/SafeEvent.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "interface/localization/LocalizationDataManager.h"

/// One manager per run, kept across scene loads; a manager placed in a later scene destroys its
/// object when it wakes. Lookups never fail outward: a problem logs an error and answers the key
/// (texts) or the default (sprites, fonts).
class LocalizationRuntimeManager : public engine::Behaviour {
 public:
  /// Preferences key of the chosen language's `LanguageID`.
  static inline const std::string kLanguageKey = "language";
  /// Name of the object made when a lookup finds no manager.
  static inline const std::string kForcedName = "LocalizationRuntimeManager_FORCED";

  /// The data asset (set in the scene); empty on the forced manager, which then has no language.
  engine::Ref<::LocalizationDataManager> LocalizationDataManager;
  /// Whether each language's texts are loaded.
  std::vector<bool> IsDataLoadedList;
  /// Number of languages, taken from the data asset when the manager initialises.
  int LanguageCount = 0;
  /// Index of the current language; −1 before the first choice.
  int CurrentLanugageIndex = -1;
  /// Raised inside `SetLanguage`, after the save, with the previous and the new index. Listeners may
  /// change the language again (the change nests) and destroy objects.
  SafeEvent<int, int> OnLanguageChanged;
  /// Each language's texts (empty until loaded).
  std::vector<LocalizationTable> Data;

  /// The cached manager; else the scene's one; else a new object "LocalizationRuntimeManager_FORCED".
  static engine::Ref<LocalizationRuntimeManager> Instance();
  /// Whether a cached manager lives, without searching or creating one (for components going away).
  static bool HasRawInstance();

  /// Becomes the one manager (or destroys its object when another is), survives scene loads and
  /// initialises once: the data asset's tables, the per-language slots, then the first language.
  void Awake() override;

  /// Makes `index` current: loads its texts the first time, saves its ID under "language" and raises
  /// `OnLanguageChanged`; the current index does nothing, an index outside the languages is refused
  /// with an error.
  void SetLanguage(int index);
  /// `SetLanguage` of the data asset's index for `languageID`.
  void SetLanguage(const std::string& languageID);
  /// The next language, wrapping; nothing without languages.
  void SetNextLanguage();
  /// The previous language, wrapping; nothing without languages.
  void SetPrevLanguage();

  /// The current language's text for `key`; the key itself, with an error attached to `source`, when
  /// no language is current, it is not loaded, or it lacks the key.
  std::string GetCurrentLanguageValueForKey(const std::string& key, const engine::Object* source) const;
  /// The same; a found text is filled by composite formatting with `parameters`, a missing one is
  /// answered bare.
  std::string GetCurrentLanguageValueForKey(const std::string& key, const engine::Object* source,
                                            const std::vector<std::string>& parameters) const;
  /// The current language's sprite for `key`; the default sprite, with an error, without a current
  /// language (null without a data asset).
  engine::Sprite* GetCurrentLanguageSpriteForKey(const std::string& key) const;
  /// The current language's font `fontIndex` (−1: its first); the data asset's rules apply.
  const LanguageFontData& GetCurrentLanguageFontAsset(int fontIndex) const;
  /// The data asset's default font record (an empty record without a data asset).
  const LanguageFontData& GetDefaultFontAsset() const;
  /// The native-name font of language `languageIndex`, for language menus.
  const LanguageFontData& GetNativeLanguageFontAssetForIndex(int languageIndex) const;
  /// The native name of language `index`, for language menus.
  std::string GetNativeLanguageNameForIndex(int index) const;
  /// The current language's `LanguageID` ("" without a current language).
  std::string GetCurrentLanguageID() const;
  /// The index restored from the saved ID (−1 until one was).
  int LoadedLanguageIndex() const { return _loadedLanguageIndex; }
  /// Whether the manager has initialised.
  bool DidInitialize() const { return _didInitialize; }

 private:
  ENGINE_REGISTRY_ACCESS;
  void Initialize();
  // Mode ChosenAndSave: the saved language, else the first.
  void SetSavedLanguage();
  // Fills `Data[index]`; refused with an error for a language already loaded.
  void LoadLanguageData(int index);
  // True when `index` names a language.
  bool IsLanguage(int index) const { return index >= 0 && index < LanguageCount; }

  bool _didInitialize = false;
  int _loadedLanguageIndex = -1;
};
