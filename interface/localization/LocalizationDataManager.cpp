// The localization data asset: run-time tables, the text-file parser, and the language, font
// and sprite lookups with their fallbacks.
#include "interface/localization/LocalizationDataManager.h"

#include <algorithm>
#include <cctype>

#include "engine/data/Resources.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

// Turns language records and text files into lookups of texts, fonts and sprites. ReloadData
// indexes the language ids and sprite keys and must run before the lookups that use those indexes
// or LanguageCount. LoadLanguage checks tokens and folder, loads a language's files and has
// ParseLanguageText gather them in one table, where the first entry for a key stays. Lookups given
// a bad id or index log an error and return a fallback, so callers get a valid reference; the
// sprite lookup returns a pointer, which may be null.
constexpr std::string_view kBlanks = " \t\n\r\v\f";

// Returns a view into the caller's text, valid as long as that text is; a text of blanks alone
// gives an empty view.
std::string_view Trim(std::string_view s) {
  const auto b = s.find_first_not_of(kBlanks);
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(kBlanks);
  return s.substr(b, e - b + 1);
}

// Lower-cased, without "-" and "_": "pt_BR" and "pt-br" both become "ptbr".
std::string Normalised(std::string_view id) {
  std::string out;
  out.reserve(id.size());
  for (char c : id) {
    if (c == '-' || c == '_') continue;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes above 127 can be where char is signed.
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

// The token must not be empty: it would be found at the same place again and again and the loop
// would not end. Inserted text is not searched again, so a replacement containing the token does
// no harm.
std::string ReplaceAll(std::string_view text, std::string_view token, std::string_view with) {
  std::size_t at = text.find(token);
  if (at == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (; at != std::string_view::npos; at = text.find(token, from)) {
    out.append(text.substr(from, at - from));
    out.append(with);
    from = at + token.size();
  }
  out.append(text.substr(from));
  return out;
}

const LanguageData& EmptyLanguage() {
  // Static, so that the reference handed out outlives the call.
  static const LanguageData empty;
  return empty;
}

}  // namespace

void LocalizationDataManager::Initialize() { ReloadData(); }

void LocalizationDataManager::ReloadData() {
  // Cleared first, so a second reload does not report its own earlier entries as duplicates.
  _languageIDToDataIndex.clear();
  LanguageCount = static_cast<int>(LanguageDataList.size());
  for (int i = 0; i < LanguageCount; ++i) {
    const std::string& id = LanguageDataList[static_cast<std::size_t>(i)].LanguageID;
    // emplace leaves an existing entry alone, so of two languages with the same id the one listed
    // first keeps it.
    auto [it, added] = _languageIDToDataIndex.emplace(id, i);
    if (!added)
      engine::Log::Error("LocalizationDataManager - language id \"" + id + "\" is given again at index " +
                             std::to_string(i) + "; the language at index " + std::to_string(it->second) +
                             " keeps it",
                         this);
  }
  _languageSpriteDataKeyToIndex.clear();
  for (int i = 0; i < static_cast<int>(LanguageSpriteData.size()); ++i) {
    const LocalizationSpriteData* sprite = LanguageSpriteData[static_cast<std::size_t>(i)].get();
    // An empty slot is skipped but still takes up an index, so the stored numbers remain positions
    // in LanguageSpriteData.
    if (!sprite) continue;
    auto [it, added] = _languageSpriteDataKeyToIndex.emplace(sprite->Key, i);
    if (!added)
      engine::Log::Error("LocalizationDataManager - sprite key \"" + sprite->Key +
                             "\" is given again at index " + std::to_string(i) +
                             "; the sprite asset at index " + std::to_string(it->second) + " keeps it",
                         this);
  }
}

// Fills why only when it returns false. Both the line splitter and the newline replacement need
// tokens of at least one character.
bool LocalizationDataManager::TokensAreUsable(std::string& why) const {
  if (ContentDelimiter.empty()) {
    why = "ContentDelimiter holds no delimiter";
    return false;
  }
  for (const std::string& d : ContentDelimiter) {
    if (d.empty()) {
      why = "ContentDelimiter holds an empty delimiter";
      return false;
    }
  }
  if (NewlineToken.empty()) {
    why = "NewlineToken is empty";
    return false;
  }
  return true;
}

// Judges the text of the path alone, without touching the disk. The folder is cut at both kinds of
// slash and refused if a whole part is "..": "a/../b" fails, while "a..b" passes. An empty folder
// passes.
bool LocalizationDataManager::StaysInsideResources(const std::string& folder) {
  if (folder.empty()) return true;
  if (folder.front() == '/' || folder.front() == '\\') return false;
  if (folder.size() >= 2 && folder[1] == ':') return false;  // a drive letter
  std::size_t start = 0;
  // Uses <= so that a folder ending in a slash still gets its empty last part examined and the
  // loop ends at the break.
  while (start <= folder.size()) {
    const std::size_t end = folder.find_first_of("/\\", start);
    const std::string_view part =
        std::string_view(folder).substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (part == "..") return false;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return true;
}

// Returns an empty table on every failure. An index out of range does not stop it:
// GetLanguageDataForIndex logs that and supplies the first language, whose texts are then loaded.
LocalizationTable LocalizationDataManager::LoadLanguage(int languageIndex) const {
  const LanguageData& language = GetLanguageDataForIndex(languageIndex);
  const std::string path = ResourcesFolderPrefix + language.RootFolderLocation;
  LocalizationTable table;
  std::string why;
  if (!TokensAreUsable(why)) {
    engine::Log::Error("LocalizationDataManager - " + why + "; language index " +
                           std::to_string(languageIndex) + " loads no texts",
                       this);
    return table;
  }
  // The two parts are checked one by one, so a root folder starting with a slash is refused even
  // when a prefix stands in front of it.
  if (!StaysInsideResources(ResourcesFolderPrefix) || !StaysInsideResources(language.RootFolderLocation)) {
    engine::Log::Error("LocalizationDataManager - the text folder \"" + path + "\" of language index " +
                           std::to_string(languageIndex) + " leaves the resources folder; no texts loaded",
                       this);
    return table;
  }
  std::vector<engine::Ref<engine::TextAsset>> files = engine::Resources::LoadAll<engine::TextAsset>(path);
  if (files.empty()) {
    if (DoLogToConsole)
      engine::Log::Error("No text files found for language index=" + std::to_string(languageIndex) +
                             " at location=\"" + path + "\"",
                         this);
    return table;
  }
  // The files share one table, so a key found in two of them keeps the value from the file parsed
  // first.
  for (const engine::Ref<engine::TextAsset>& file : files)
    ParseLanguageText(file->name(), file->text(), table);
  // Unloading waits until the parsing is done, because the parser works on views into the files'
  // text; the table holds its own copies.
  for (const engine::Ref<engine::TextAsset>& file : files)
    if (file) engine::Resources::UnloadAsset(file.get());
  return table;
}

// Adds the text's entries to the table and leaves keys already there unchanged. A usable line
// gives exactly two non-empty pieces. With "=" as the delimiter, "a=b" and "a==b" both give a and
// b, while "a=b=c" gives three pieces and "=b" one, so those two lines are skipped.
void LocalizationDataManager::ParseLanguageText(std::string_view fileName, std::string_view text,
                                                LocalizationTable& table) const {
  std::string why;
  if (!TokensAreUsable(why)) return;  // a split on them would never end; `LoadLanguage` reports it
  const std::string& first = ContentDelimiter.front();
  const bool logDuplicates = DoLogToConsole && LogDuplicateKeys;
  const bool logWrongCount = DoLogToConsole && LogInvalidDelimiterLine;
  const bool logNoDelimiter = DoLogToConsole && LogInvalidNoDelimiterLine;
  auto where = [&](int number, std::string_view line) {
    return std::string(fileName) + "\" line " + std::to_string(number) + " \"" + std::string(line) + "\"\n";
  };
  // The first bytes of the delimiters: only there can a cut begin.
  std::string starts;
  for (const std::string& d : ContentDelimiter)
    if (!d.empty() && starts.find(d.front()) == std::string::npos) starts += d.front();
  // One start byte (the usual case) is a plain byte search.
  auto nextStart = [&starts](std::string_view line, std::size_t from) {
    return starts.size() == 1 ? line.find(starts.front(), from) : line.find_first_of(starts, from);
  };
  // Reserves one entry per line feed plus one, to spare the table from growing step by step while
  // it is filled.
  table.reserve(table.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  // Kept outside the loop so that its memory is reused from line to line.
  std::vector<std::string_view> pieces;
  int number = 0;
  std::size_t start = 0;
  // Line ends may be mixed. In "a\r\nb", of four characters, the first line ends at 1 and the next
  // starts at 3; the second reaches the end of the text and sets start to 5, which stops the loop.
  while (start <= text.size()) {
    // One line: up to CR LF, a lone CR or a lone LF.
    std::size_t end = start;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    const std::string_view line = text.substr(start, end - start);
    ++number;
    if (end >= text.size())
      start = text.size() + 1;
    else
      start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);

    if (line.empty()) continue;
    // The comment mark counts only at the very start of a line; after a leading blank, the line is
    // treated like any other.
    if (!CommentCharacter.empty() && line.substr(0, CommentCharacter.size()) == CommentCharacter) continue;
    // The first delimiter is required: a line holding only one of the others is skipped here,
    // although the cutting below knows them all.
    if (line.find(first) == std::string_view::npos) {
      if (logNoDelimiter)
        engine::Log::Error("Invalid line in file " + where(number, line) + "not a comment (" +
                               CommentCharacter + ") nor a delimited line (" + first + ")",
                           this);
      continue;
    }
    // Cut at every delimiter (the first one listed wins at a position); empty pieces are dropped.
    pieces.clear();
    std::size_t pieceStart = 0;
    std::size_t at = nextStart(line, 0);
    while (at < line.size()) {
      const std::string* hit = nullptr;
      // The order of the list decides between delimiters that begin alike: with "=" listed before
      // "==", a double sign is cut as two single ones.
      for (const std::string& d : ContentDelimiter)
        if (line.compare(at, d.size(), d) == 0) {
          hit = &d;
          break;
        }
      if (!hit) {
        // Only the first byte matched, so the byte stays in the current piece and the search moves
        // one further.
        at = nextStart(line, at + 1);
        continue;
      }
      // Two delimiters in a row, or one at the start of the line, leave nothing between them and
      // add no piece.
      if (at > pieceStart) pieces.push_back(line.substr(pieceStart, at - pieceStart));
      at += hit->size();
      pieceStart = at;
      at = nextStart(line, at);
    }
    if (line.size() > pieceStart) pieces.push_back(line.substr(pieceStart));
    if (pieces.size() != 2) {
      if (logWrongCount)
        engine::Log::Error("Invalid line in file " + where(number, line) +
                               "wrong amount of delimited (by \"" + first +
                               "\"content = " + std::to_string(pieces.size()),
                           this);
      continue;
    }
    // Trimmed after the pieces are counted, so a value of blanks alone still counts as a piece and
    // gives an entry with empty text.
    const std::string_view trimmed = Trim(pieces[1]);
    // One lookup both tests for the key and inserts it. A new entry starts with an empty value,
    // filled below; an existing one is left as it was.
    auto [entry, added] = table.try_emplace(std::string(Trim(pieces[0])));
    if (!added) {
      if (logDuplicates)
        engine::Log::Error("Warning line in file " + where(number, line) + "Key = \"" + entry->first +
                               "\" already present with value = \"" + entry->second + "\" new value = \"" +
                               std::string(trimmed) + "\"",
                           this);
      continue;
    }
    std::string& value = entry->second;
    // Done after trimming, so a newline token at the end of a value survives as a real line break.
    value = ReplaceAll(trimmed, NewlineToken, "\n");
    // A value that is just the key token stands for the key's own text, which saves writing it
    // twice.
    if (value == KeyToken) value = entry->first;
  }
}

// The first language listed for the device's system language wins. Without a match the default
// index is returned as it is, without a range check.
int LocalizationDataManager::GetLanguageIndexBySystemLanguage() const {
  const engine::SystemLanguage device = engine::Device::systemLanguage();
  for (int i = 0; i < static_cast<int>(LanguageDataList.size()); ++i)
    if (LanguageDataList[static_cast<std::size_t>(i)].SystemLanguage == device) return i;
  return DefaultLanguageIndex;
}

// An entry matches when the device's locale begins with it, both normalised: "pt" matches "pt-BR",
// compared as "ptbr". The first match in list order wins, so an earlier language with "pt" takes
// the device from a later one with "pt-BR". An empty entry would match every locale.
int LocalizationDataManager::GetLanguageIndexByLanguageID() const {
  const std::string device = Normalised(engine::Device::localeIdentifier());
  for (int i = 0; i < static_cast<int>(LanguageDataList.size()); ++i)
    for (const std::string& entry : LanguageDataList[static_cast<std::size_t>(i)].LanguageIDsList)
      if (device.rfind(Normalised(entry), 0) == 0) return i;
  return DefaultLanguageIndex;
}

int LocalizationDataManager::GetIndexForLanguageID(const std::string& languageID) const {
  auto it = _languageIDToDataIndex.find(languageID);
  if (it != _languageIDToDataIndex.end()) return it->second;
  engine::Log::Error("Error - LocalizationDataManager - unknown language id \"" + languageID + "\"", this);
  // An unknown id gives index 0, the first language, and not DefaultLanguageIndex.
  return 0;
}

const LanguageData& LocalizationDataManager::GetLanguageDataForID(const std::string& languageID) const {
  auto it = _languageIDToDataIndex.find(languageID);
  // The stored index is checked against the list again, since the list may have become shorter
  // since the last ReloadData.
  if (it != _languageIDToDataIndex.end() && it->second >= 0 &&
      it->second < static_cast<int>(LanguageDataList.size()))
    return LanguageDataList[static_cast<std::size_t>(it->second)];
  engine::Log::Error("Error - LocalizationDataManager - unknown language id \"" + languageID + "\"", this);
  return LanguageDataList.empty() ? EmptyLanguage() : LanguageDataList.front();
}

// Until ReloadData has set LanguageCount, an index beyond that count is refused even when the list
// holds such a language. The fallback is the first language, or an empty record when the list is
// empty.
const LanguageData& LocalizationDataManager::GetLanguageDataForIndex(int index) const {
  // The stored count bounds the lookup; the list's own length guards a count the list no longer has.
  if (index >= 0 && index < LanguageCount && index < static_cast<int>(LanguageDataList.size()))
    return LanguageDataList[static_cast<std::size_t>(index)];
  engine::Log::Error("Error - LocalizationDataManager - Invalid index " + std::to_string(index) +
                         " language count = " + std::to_string(LanguageCount),
                     this);
  return LanguageDataList.empty() ? EmptyLanguage() : LanguageDataList.front();
}

const LanguageFontData& LocalizationDataManager::GetFontAsset(int languageIndex, int fontIndex) const {
  const std::vector<LanguageFontData>& fonts = GetLanguageDataForIndex(languageIndex).FontDataAssetList;
  // A negative index asks for the language's first font and is not logged as an error. An index
  // past the end is logged and gives DefaultFontAsset, not the first font.
  if (fontIndex < 0) return fonts.empty() ? DefaultFontAsset : fonts.front();
  if (fontIndex < static_cast<int>(fonts.size())) return fonts[static_cast<std::size_t>(fontIndex)];
  engine::Log::Error("Invalid font index " + std::to_string(fontIndex) + " for language index " +
                         std::to_string(languageIndex) + ", returning default",
                     this);
  return DefaultFontAsset;
}

const LanguageFontData& LocalizationDataManager::GetNativeFontAsset(int languageIndex) const {
  // Both lookups fall back to the same language when the index is bad, so the font index still
  // belongs to the list it is used on.
  return GetFontAsset(languageIndex, GetLanguageDataForIndex(languageIndex).NativeFontIndex);
}

engine::Sprite* LocalizationDataManager::GetSpriteForIndex(const std::string& key, int languageIndex) const {
  const std::string& languageID = GetLanguageDataForIndex(languageIndex).LanguageID;
  // The key leads to a position in LanguageSpriteData. That slot may have been emptied since the
  // last reload, so an unknown key and an empty slot take the same path to the default sprite.
  auto it = _languageSpriteDataKeyToIndex.find(key);
  const LocalizationSpriteData* asset = it == _languageSpriteDataKeyToIndex.end()
                                            ? nullptr
                                            : LanguageSpriteData[static_cast<std::size_t>(it->second)].get();
  if (!asset) {
    engine::Log::Error("No sprite found for key \"" + key + "\" and language id \"" + languageID +
                           "\", returning default sprite",
                       this);
    return DefaultLocalizationSprite.get();
  }
  engine::Sprite* sprite = asset->GetSprite(languageID);
  // An asset without any entries gives the default sprite. Otherwise the asset's own answer is
  // passed on as it is, even when it is null.
  return asset->LanguageSpriteDataList.empty() ? DefaultLocalizationSprite.get() : sprite;
}

ENGINE_ENUM_VALUES(LanguageDetectionMode, ChosenAndSave, SystemLanguage, LanguageID)

ENGINE_REGISTER_TYPE(LanguageFontData) {
  type.Field("FontAsset", &LanguageFontData::FontAsset);
  type.Field("Material", &LanguageFontData::Material);
}

ENGINE_REGISTER_TYPE(LanguageData) {
  using C = LanguageData;
  type.Field("LanguageID", &C::LanguageID);
  type.Field("RootFolderLocation", &C::RootFolderLocation);
  type.Field("NativeLanguageName", &C::NativeLanguageName);
  type.Field("NativeFontIndex", &C::NativeFontIndex);
  type.Field("FontDataAssetList", &C::FontDataAssetList);
  type.Field("SystemLanguage", &C::SystemLanguage);
  type.Field("LanguageIDsList", &C::LanguageIDsList);
}

// The two lookup maps are not registered, as ReloadData rebuilds them from the lists; anything
// that changes the ids or sprite keys has to call it again.
ENGINE_REGISTER_TYPE(LocalizationDataManager) {
  using C = LocalizationDataManager;
  type.Base<engine::Asset>();
  type.Field("LanguageDetectionMode", &C::LanguageDetectionMode);
  type.Field("DefaultLanguageIndex", &C::DefaultLanguageIndex);
  type.Field("ResourcesFolderPrefix", &C::ResourcesFolderPrefix);
  type.Field("LanguageDataList", &C::LanguageDataList);
  type.Field("LanguageSpriteData", &C::LanguageSpriteData);
  type.Field("DefaultLocalizationSprite", &C::DefaultLocalizationSprite);
  type.Field("DefaultFontAsset", &C::DefaultFontAsset);
  type.Field("ContentDelimiter", &C::ContentDelimiter);
  type.Field("CommentCharacter", &C::CommentCharacter);
  type.Field("NewlineToken", &C::NewlineToken);
  type.Field("KeyToken", &C::KeyToken);
  type.Field("LogDuplicateKeys", &C::LogDuplicateKeys);
  type.Field("LogInvalidDelimiterLine", &C::LogInvalidDelimiterLine);
  type.Field("LogInvalidNoDelimiterLine", &C::LogInvalidNoDelimiterLine);
  type.Field("DoLogToConsole", &C::DoLogToConsole);
  type.Field("LanguageCount", &C::LanguageCount);
  type.AfterLoad(&C::OnAfterLoad);
  type.Method("Initialize", &C::Initialize);
  type.Method("ReloadData", &C::ReloadData);
}
