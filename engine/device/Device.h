// The device the game runs on: platform, locale text and system language, detected from
// the environment on a desktop and settable by tests.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The device language. Stored numbers: the order below, from 0.
enum class SystemLanguage {
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  ChineseSimplified,
  ChineseTraditional,
  Hindi,
  Unknown,
};

/// Where the game runs: a desktop (viewer and headless runs), an Android or an iOS device.
enum class RuntimePlatform { Desktop, Android, IPhonePlayer };

/// Locale and language found in a locale text.
struct LocaleInfo {
  /// The locale without encoding or modifier ("pt_BR", "zh-Hans-CN").
  std::string identifier;
  /// The language it names; `Unknown` for a language outside the enumeration.
  SystemLanguage language = SystemLanguage::Unknown;
};

/// Process-wide device facts. Defaults: desktop, English, "en-US"; headless runs keep them
/// unless a test sets them, the viewer calls `DetectFromEnvironment`.
class Device {
 public:
  /// The precise locale text ("en-US" by default).
  static std::string localeIdentifier();
  /// The device language (English by default).
  static SystemLanguage systemLanguage();
  /// The platform (Desktop by default).
  static RuntimePlatform platform();

  /// Sets the locale text and the language it names (a test, or the viewer's switch).
  static void SetLocaleForTest(const std::string& locale);
  /// Sets the language alone.
  static void SetSystemLanguageForTest(SystemLanguage language);
  /// Sets the platform.
  static void SetPlatform(RuntimePlatform platform);
  /// Back to desktop, English, "en-US".
  static void ResetForTest();

  /// Reads LC_ALL, then LC_MESSAGES, then LANG (the first one set and not empty); "C",
  /// "POSIX" or nothing keep the current values. Returns true when a locale was taken.
  static bool DetectFromEnvironment();
  /// The locale of the first non-empty value among the three (null counts as unset), as
  /// `DetectFromEnvironment` reads them; empty identifier for "C", "POSIX" or none.
  static LocaleInfo LocaleFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang);
  /// Locale and language of one locale text ("pt_BR.UTF-8" → "pt_BR", Portuguese).
  static LocaleInfo ParseLocale(std::string_view text);
  /// The language a locale names (zh-Hans or zh_CN → ChineseSimplified, zh-Hant or zh_TW →
  /// ChineseTraditional, zh → Chinese).
  static SystemLanguage LanguageOfLocale(std::string_view locale);
  /// The language's enumerator name ("English", "ChineseSimplified").
  static std::string_view LanguageName(SystemLanguage language);
};

}  // namespace engine
