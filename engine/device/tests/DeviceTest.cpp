// Device facts: defaults, setters, the locale read from the environment and the
// languages locale texts name.
#include "engine/device/Device.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace engine {
namespace {

// Checks the process-wide device facts: their defaults, the setters, and how locale texts and
// environment variables lead to a locale and a language. Most cases pass texts straight to the
// static functions; only the last test changes the real environment, through a guard that restores
// it. The facts are shared static state, so the fixture resets them around each test.
class DeviceTest : public ::testing::Test {
 protected:
  DeviceTest() { Device::ResetForTest(); }
  ~DeviceTest() override { Device::ResetForTest(); }
};

TEST_F(DeviceTest, DefaultsToAnEnglishDesktop) {
  EXPECT_EQ(Device::localeIdentifier(), "en-US");
  EXPECT_EQ(Device::systemLanguage(), SystemLanguage::English);
  EXPECT_EQ(Device::platform(), RuntimePlatform::Desktop);
}

TEST_F(DeviceTest, SettersChangeTheFactsAndResetRestoresThem) {
  Device::SetLocaleForTest("zh-Hans-CN");
  EXPECT_EQ(Device::localeIdentifier(), "zh-Hans-CN");
  // Nothing set the language here: it follows from the locale just given.
  EXPECT_EQ(Device::systemLanguage(), SystemLanguage::ChineseSimplified);
  // A language set after the locale replaces the one derived from it.
  Device::SetSystemLanguageForTest(SystemLanguage::Korean);
  Device::SetPlatform(RuntimePlatform::IPhonePlayer);
  EXPECT_EQ(Device::systemLanguage(), SystemLanguage::Korean);
  EXPECT_EQ(Device::platform(), RuntimePlatform::IPhonePlayer);
  Device::ResetForTest();
  EXPECT_EQ(Device::localeIdentifier(), "en-US");
  EXPECT_EQ(Device::platform(), RuntimePlatform::Desktop);
}

TEST_F(DeviceTest, LanguagesKeepTheirStoredNumbers) {
  // The numbers are pinned one by one because inserting or reordering an enumerator would shift
  // the values after it without any compile error.
  const struct {
    SystemLanguage language;
    int number;
  } cases[] = {
      {SystemLanguage::Afrikaans, 0},
      {SystemLanguage::Chinese, 6},
      {SystemLanguage::English, 10},
      {SystemLanguage::Japanese, 22},
      {SystemLanguage::SerboCroatian, 31},
      {SystemLanguage::Vietnamese, 39},
      {SystemLanguage::ChineseSimplified, 40},
      {SystemLanguage::ChineseTraditional, 41},
      {SystemLanguage::Hindi, 42},
      {SystemLanguage::Unknown, 43},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<int>(c.language), c.number) << Device::LanguageName(c.language);
  }
  EXPECT_EQ(Device::LanguageName(SystemLanguage::ChineseTraditional), "ChineseTraditional");
}

// One environment: LC_ALL, LC_MESSAGES, LANG (null for unset), and what it gives.
struct EnvironmentCase {
  const char* lcAll;
  const char* lcMessages;
  const char* lang;
  std::string identifier;  // empty: nothing taken, the defaults stay
  // Compared only when an identifier is expected; in the other rows it is just a filler.
  SystemLanguage language;
};

TEST_F(DeviceTest, LocaleComesFromTheFirstVariableSetWithoutTheEncoding) {
  // An empty variable counts as unset and the search moves on, while "C" or "POSIX" ends it with
  // nothing taken. So "" before "ko_KR" gives Korean, but "C" before "de_DE.UTF-8" gives no
  // locale. The identifier is cut at the '.', which also removes a modifier such as "@euro".
  const EnvironmentCase cases[] = {
      {nullptr, nullptr, "pt_BR.UTF-8", "pt_BR", SystemLanguage::Portuguese},
      {"", "", "de_DE.UTF-8@euro", "de_DE", SystemLanguage::German},
      {"fr_FR.UTF-8", "ja_JP.UTF-8", "de_DE", "fr_FR", SystemLanguage::French},
      {nullptr, "ja_JP.eucJP", "en_US.UTF-8", "ja_JP", SystemLanguage::Japanese},
      {"", nullptr, "ko_KR", "ko_KR", SystemLanguage::Korean},
      {"C", nullptr, "de_DE.UTF-8", "", SystemLanguage::Unknown},  // LC_ALL=C overrides LANG
      {nullptr, "POSIX", nullptr, "", SystemLanguage::Unknown},
      {nullptr, nullptr, "C.UTF-8", "", SystemLanguage::Unknown},
      {nullptr, nullptr, nullptr, "", SystemLanguage::Unknown},
      {"", "", "", "", SystemLanguage::Unknown},
  };
  for (const EnvironmentCase& c : cases) {
    // Null is shown as "-" because building a string from a null pointer is undefined; it also
    // keeps unset apart from empty in the trace.
    SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + "/" + (c.lcMessages ? c.lcMessages : "-") + "/" +
                 (c.lang ? c.lang : "-"));
    const LocaleInfo info = Device::LocaleFromEnvironment(c.lcAll, c.lcMessages, c.lang);
    EXPECT_EQ(info.identifier, c.identifier);
    if (!c.identifier.empty()) {
      EXPECT_EQ(info.language, c.language);
    }
  }
}

TEST_F(DeviceTest, LocaleTextsNameTheirLanguages) {
  // Both '_' and '-' separate the parts, and letter case does not matter. For Chinese the script
  // or the region picks the variant, and a bare "zh" stays the general language. The older code
  // "iw" and the newer "he" both mean Hebrew.
  const struct {
    const char* locale;
    SystemLanguage language;
  } cases[] = {
      {"en_GB", SystemLanguage::English},
      {"zh_CN", SystemLanguage::ChineseSimplified},
      {"zh-Hans", SystemLanguage::ChineseSimplified},
      {"zh-Hans-HK", SystemLanguage::ChineseSimplified},  // the script decides over the region
      {"zh_SG", SystemLanguage::ChineseSimplified},
      {"zh_TW", SystemLanguage::ChineseTraditional},
      {"zh-Hant", SystemLanguage::ChineseTraditional},
      {"zh_HK", SystemLanguage::ChineseTraditional},
      {"zh", SystemLanguage::Chinese},
      {"ZH", SystemLanguage::Chinese},
      {"nb_NO", SystemLanguage::Norwegian},
      {"sr_RS", SystemLanguage::SerboCroatian},
      {"iw_IL", SystemLanguage::Hebrew},
      {"he", SystemLanguage::Hebrew},
      {"pt-PT", SystemLanguage::Portuguese},
      {"hi_IN", SystemLanguage::Hindi},
      {"xx_YY", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Device::LanguageOfLocale(c.locale), c.language) << c.locale;
  }
}

// Sets or unsets one variable for the test's life and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before the change, since setenv or unsetenv may invalidate the
    // pointer getenv returned.
    if (const char* old = getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Not copied: the text must outlive the guard, as the string literals used below do.
  const char* name_;
  // Empty optional means the variable was unset, which the destructor restores with unsetenv; a
  // variable set to "" is put back as "".
  std::optional<std::string> old_;
};

TEST_F(DeviceTest, DetectFromEnvironmentTakesTheLocaleOrKeepsTheDefaults) {
  {
    // Cleared because a value from the machine running the test would win over the two set below.
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv messages("LC_MESSAGES", "zh_TW.UTF-8");
    ScopedEnv lang("LANG", "en_US.UTF-8");
    EXPECT_TRUE(Device::DetectFromEnvironment());
    EXPECT_EQ(Device::localeIdentifier(), "zh_TW");
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::ChineseTraditional);
  }
  // Without this reset the zh_TW taken above would remain, and the next block could not show that
  // the defaults are kept.
  Device::ResetForTest();
  {
    // LC_MESSAGES needs no guard in this block: LC_ALL is looked at first and "C" already ends the
    // search, whatever the other two hold.
    ScopedEnv all("LC_ALL", "C");
    ScopedEnv lang("LANG", "fr_FR.UTF-8");
    EXPECT_FALSE(Device::DetectFromEnvironment());
    EXPECT_EQ(Device::localeIdentifier(), "en-US");
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::English);
  }
}

}  // namespace
}  // namespace engine
