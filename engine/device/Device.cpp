// Device facts and the mapping from locale texts to languages.
#include "engine/device/Device.h"

#include <array>
#include <cstdlib>
#include <vector>

namespace engine {

namespace {

// Keeps one process-wide record of locale, language and platform, and turns locale texts into
// languages. A text goes through ParseLocale, which cuts off encoding and modifier, to
// LanguageOfLocale, which splits it into lower-case subtags and looks up the first one; Chinese is
// decided by script or region instead. DetectFromEnvironment sends the environment's values down
// that path and stores the result, while the setters write to the same record directly. The name
// table is indexed by the enumerator's number, so it has to keep the enumeration's order.
struct DeviceValues {
  std::string locale = "en-US";
  SystemLanguage language = SystemLanguage::English;
  RuntimePlatform platform = RuntimePlatform::Desktop;
};

// Built on the first call, so code running during static initialisation already finds the
// defaults. Getters and setters share this one object through the reference.
DeviceValues& Values() {
  static DeviceValues values;
  return values;
}

// Changes ASCII letters alone, whatever the C locale is; bytes of multi-byte characters pass
// through as they are.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

struct LanguageCode {
  const char* code;  // ISO 639 code, lower case
  SystemLanguage language;
};

// Several codes may lead to one language: "he" and "iw" both give Hebrew. "zh" is absent because
// LanguageOfLocale handles it before searching here. Codes are compared with lowered subtags, so
// an upper-case entry would never match.
constexpr LanguageCode kLanguageCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
    {"hi", SystemLanguage::Hindi},
};

// The position is the enumerator's number. A new language has to be inserted at the same place
// here and in the enumeration.
constexpr std::array<std::string_view, 44> kLanguageNames = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Hindi",
    "Unknown",
};
// Stops the build when a name is missing or extra. Two swapped names keep the size and go
// unnoticed.
static_assert(kLanguageNames.size() == static_cast<std::size_t>(SystemLanguage::Unknown) + 1);

// Splits at '_' and '-' alike, so "zh_Hans-CN" gives "zh", "hans", "cn".
std::vector<std::string> Subtags(std::string_view locale) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : locale) {
    if (c == '_' || c == '-') {
      parts.push_back(Lower(current));
      current.clear();
    } else {
      current += c;
    }
  }
  // The last piece has no separator after it. This also gives an empty text one empty subtag, so
  // callers can rely on front().
  parts.push_back(Lower(current));
  return parts;
}

SystemLanguage ChineseVariant(const std::vector<std::string>& subtags) {
  // A script subtag says it outright; otherwise the region implies the usual script.
  for (const std::string& s : subtags) {
    if (s == "hans") return SystemLanguage::ChineseSimplified;
    if (s == "hant") return SystemLanguage::ChineseTraditional;
  }
  // A second pass, so that a script wins wherever it stands: "zh-Hant-CN" is Traditional although
  // "cn" alone means Simplified.
  for (const std::string& s : subtags) {
    if (s == "cn" || s == "sg") return SystemLanguage::ChineseSimplified;
    if (s == "tw" || s == "hk" || s == "mo") return SystemLanguage::ChineseTraditional;
  }
  return SystemLanguage::Chinese;
}

}  // namespace

std::string Device::localeIdentifier() { return Values().locale; }
SystemLanguage Device::systemLanguage() { return Values().language; }
RuntimePlatform Device::platform() { return Values().platform; }

void Device::SetLocaleForTest(const std::string& locale) {
  Values().locale = locale;
  // The text is stored and searched as given, without the cut that ParseLocale makes.
  Values().language = LanguageOfLocale(locale);
}

// Leaves the locale text alone, so the two may disagree until the next call that sets both.
void Device::SetSystemLanguageForTest(SystemLanguage language) { Values().language = language; }
void Device::SetPlatform(RuntimePlatform platform) { Values().platform = platform; }
void Device::ResetForTest() { Values() = DeviceValues(); }

LocaleInfo Device::ParseLocale(std::string_view text) {
  // Without either character the result is npos, and substr then keeps the whole text.
  // "sr_RS.UTF-8@latin" is cut at the dot, to "sr_RS".
  const std::size_t cut = text.find_first_of(".@");
  std::string_view core = text.substr(0, cut);
  LocaleInfo info;
  // Tested after the cut, so "C.UTF-8" counts as "C" too. The empty identifier tells callers that
  // no locale was named.
  if (core.empty() || core == "C" || core == "POSIX") return info;
  info.identifier = std::string(core);
  info.language = LanguageOfLocale(core);
  return info;
}

SystemLanguage Device::LanguageOfLocale(std::string_view locale) {
  const std::vector<std::string> subtags = Subtags(locale);
  const std::string& language = subtags.front();
  if (language == "zh") return ChineseVariant(subtags);
  for (const LanguageCode& entry : kLanguageCodes) {
    if (language == entry.code) return entry.language;
  }
  return SystemLanguage::Unknown;
}

// A negative enumerator value turns into a huge index and ends at "Unknown", like one past the
// table.
std::string_view Device::LanguageName(SystemLanguage language) {
  const auto index = static_cast<std::size_t>(language);
  return index < kLanguageNames.size() ? kLanguageNames[index] : std::string_view("Unknown");
}

LocaleInfo Device::LocaleFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (value && *value) return ParseLocale(value);  // the first one set decides, even "C"
  }
  return {};
}

bool Device::DetectFromEnvironment() {
  const LocaleInfo info =
      LocaleFromEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
  // Tests the identifier and not the language: "cy_GB" is taken although its language is Unknown.
  if (info.identifier.empty()) return false;
  Values().locale = info.identifier;
  Values().language = info.language;
  return true;
}

}  // namespace engine
