// The designer's localization data: the languages with their text folders, detection
// identifiers, fonts and native names, the localized sprites, the defaults, and the tokens of
// the per-language text files, which it parses into key-to-text tables on request.
//
// Text file format (one table per language, fed by every text resource under
// `ResourcesFolderPrefix` + `RootFolderLocation`, files in sorted order): lines split at CR LF, a
// lone CR or a lone LF, numbered from 1; an empty line is skipped; a line whose first character
// is `CommentCharacter` is a comment; a line holding the first delimiter is cut at every
// delimiter, empty pieces dropped, and must leave exactly "key" and "value" (both trimmed; in the
// value `NewlineToken` becomes a line feed, and a value equal to `KeyToken` is the key itself);
// any other line is invalid. The first definition of a key wins.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/data/DeviceEnums.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/FontAsset.h"
#include "interface/localization/LocalizationSpriteData.h"

/// How the runtime manager chooses the first language of a run (stored numbers).
enum class LanguageDetectionMode { ChosenAndSave = 0, SystemLanguage = 1, LanguageID = 2 };
ENGINE_ENUM_NAME(LanguageDetectionMode, "LanguageDetectionMode")

/// A font of a language, with the material to draw it with.
struct LanguageFontData {
  /// The rich-text font asset; empty means the renderer's default asset.
  engine::Ref<engine::FontAsset> FontAsset;
  /// Applied together with a change to `FontAsset`; optional.
  engine::Ref<engine::Material> Material;
};

/// One language.
struct LanguageData {
  /// Saved as the chosen language; picks the localized sprites.
  std::string LanguageID;
  /// The language's folder under `ResourcesFolderPrefix`.
  std::string RootFolderLocation;
  /// The language's name in that language, for language menus.
  std::string NativeLanguageName;
  /// Index in `FontDataAssetList` of the font that draws `NativeLanguageName`.
  int NativeFontIndex = 0;
  /// The language's fonts; localized texts pick one by index.
  std::vector<LanguageFontData> FontDataAssetList;
  /// Matched against the device's system language.
  engine::SystemLanguage SystemLanguage = engine::SystemLanguage::English;
  /// Locale identifiers matched against the device's precise locale identifier.
  std::vector<std::string> LanguageIDsList;
};

/// A language's texts: key → text.
using LocalizationTable = std::unordered_map<std::string, std::string>;

/// The localization data asset. Its two run-time tables and `LanguageCount` are built when the
/// asset is loaded and again by `ReloadData`; only the runtime manager calls `LoadLanguage`.
class LocalizationDataManager : public engine::Asset {
 public:
  /// How the first language is chosen.
  ::LanguageDetectionMode LanguageDetectionMode = ::LanguageDetectionMode::LanguageID;
  /// Answer of both detections when nothing matches.
  int DefaultLanguageIndex = 0;
  /// Folder of the text resources under content/resources/, with a trailing slash.
  std::string ResourcesFolderPrefix = "Localization_GameName/";
  /// The languages; a language's index is its place here.
  std::vector<LanguageData> LanguageDataList;
  /// The localized sprites, one asset per sprite key.
  std::vector<engine::Ref<LocalizationSpriteData>> LanguageSpriteData;
  /// Answer of a failed sprite lookup.
  engine::Ref<engine::Sprite> DefaultLocalizationSprite;
  /// Answer of a failed font lookup; also the font of raw texts.
  LanguageFontData DefaultFontAsset;
  /// Separators between key and value; none may be empty.
  std::vector<std::string> ContentDelimiter{";;"};
  /// First character of a comment line (one character, as UTF-8).
  std::string CommentCharacter = "#";
  /// Stands for a line break inside a value; may not be empty.
  std::string NewlineToken = "_newline_";
  /// A value equal to it means the key itself.
  std::string KeyToken = "$";
  /// Log a key defined twice.
  bool LogDuplicateKeys = true;
  /// Log a delimited line that does not give exactly two pieces.
  bool LogInvalidDelimiterLine = true;
  /// Log a line that is neither a comment nor delimited.
  bool LogInvalidNoDelimiterLine = true;
  /// Master switch of the three loading logs above.
  bool DoLogToConsole = true;
  /// Number of languages; set by `ReloadData` to the length of `LanguageDataList`; bounds every
  /// lookup by language index.
  int LanguageCount = 0;

  /// Run-time table: sprite key → index in `LanguageSpriteData`.
  std::unordered_map<std::string, int> _languageSpriteDataKeyToIndex;
  /// Run-time table: `LanguageID` → index in `LanguageDataList`.
  std::unordered_map<std::string, int> _languageIDToDataIndex;

  /// `ReloadData()`.
  void Initialize();
  /// Rebuilds both run-time tables and sets `LanguageCount`. A language ID or sprite key given twice
  /// keeps its first index, with an error naming it.
  void ReloadData();

  /// A new table of the language's texts (see the format above); an empty table, with an error, when
  /// the tokens cannot split lines or the language's folder would leave the resources folder.
  LocalizationTable LoadLanguage(int languageIndex) const;
  /// Adds the lines of one file (`fileName` is shown in logs) to `table` by the format; nothing when
  /// the tokens fail `TokensAreUsable`. Used by `LoadLanguage`, the fuzz target and the benchmark.
  void ParseLanguageText(std::string_view fileName, std::string_view text, LocalizationTable& table) const;
  /// False, with `why` set, when a delimiter list or token would make a split never end.
  bool TokensAreUsable(std::string& why) const;

  /// The first language whose `SystemLanguage` is the device's; `DefaultLanguageIndex` when none.
  int GetLanguageIndexBySystemLanguage() const;
  /// The first language with an entry of `LanguageIDsList` that the device's locale identifier equals
  /// or begins with, both lower-cased and without "-" and "_"; `DefaultLanguageIndex` when none.
  int GetLanguageIndexByLanguageID() const;
  /// The index of `languageID`; 0 with the error "Error - LocalizationDataManager - unknown language
  /// id "<id>"" when the table lacks it.
  int GetIndexForLanguageID(const std::string& languageID) const;
  /// The record of `languageID`; the first record, with the same error, when the table lacks it.
  const LanguageData& GetLanguageDataForID(const std::string& languageID) const;
  /// The record at `index` in [0, `LanguageCount`); otherwise an error and the first record (an
  /// empty record when there is none).
  const LanguageData& GetLanguageDataForIndex(int index) const;
  /// The language's font `fontIndex`: the default font, with an error, at or beyond the list's end;
  /// for a negative index the first font, or the default without a log when the list is empty.
  const LanguageFontData& GetFontAsset(int languageIndex, int fontIndex) const;
  /// The language's font at `NativeFontIndex`.
  const LanguageFontData& GetNativeFontAsset(int languageIndex) const;
  /// The sprite of `key` for the language at `languageIndex`; `DefaultLocalizationSprite`, with an
  /// error, for an unknown key or a sprite asset without entries.
  engine::Sprite* GetSpriteForIndex(const std::string& key, int languageIndex) const;

  /// Builds the run-time tables once the asset's values are loaded.
  void OnAfterLoad() { ReloadData(); }

 private:
  // True when `folder` stays inside the resources folder (no "..", not absolute).
  static bool StaysInsideResources(const std::string& folder);
};
