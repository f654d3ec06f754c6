// The system language and the key codes in data: every value by its own name and by its stored
// number, written back by name, and the values data may not name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/DeviceEnums.h"
#include "engine/data/Json.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/testing/EngineTest.h"

namespace enumdatatest {

/// A record with one field of each enumeration and a list of keys.
struct DeviceChoice {
  // A member missing from the JSON leaves its field at the default, so these values show up in the
  // written text compared below.
  engine::SystemLanguage language = engine::SystemLanguage::English;
  engine::KeyCode key = engine::KeyCode::None;
  std::vector<engine::KeyCode> keys;
};

}  // namespace enumdatatest

// Fields are written in the order they are registered, and the exact strings expected below depend
// on it.
ENGINE_REGISTER_TYPE(enumdatatest::DeviceChoice) {
  type.Namespace("Test");
  type.Field("language", &enumdatatest::DeviceChoice::language);
  type.Field("key", &enumdatatest::DeviceChoice::key);
  type.Field("keys", &enumdatatest::DeviceChoice::keys);
}

namespace {

using engine::Json;
using engine::KeyCode;
using engine::SystemLanguage;
using enumdatatest::DeviceChoice;

// Walks the numbers from 0 to Unknown, so it relies on the enumeration having no gaps and on
// Unknown being its last value.
TEST(EnumDataTest, EverySystemLanguageReadsByItsNameAndNumberAndWritesItsName) {
  for (int i = 0; i <= static_cast<int>(SystemLanguage::Unknown); ++i) {
    const auto language = static_cast<SystemLanguage>(i);
    const std::string name(engine::Device::LanguageName(language));
    SCOPED_TRACE(name);
    DeviceChoice byName;
    ASSERT_TRUE(Json::FromJson("{\"language\": \"" + name + "\"}", byName));
    EXPECT_EQ(byName.language, language);
    // A fresh record is used, so the value already read by name can't hide a failed read by
    // number.
    DeviceChoice byNumber;
    ASSERT_TRUE(Json::FromJson("{\"language\": " + std::to_string(i) + "}", byNumber));
    EXPECT_EQ(byNumber.language, language);
    // The name held by reflection must equal the one Device gives, or data and device code would
    // disagree on spelling.
    EXPECT_EQ(engine::EnumValueName(language), name);
  }
  DeviceChoice french;
  french.language = SystemLanguage::French;
  // Fields left at their defaults are written too: None by name and the empty list as [].
  EXPECT_EQ(Json::ToJson(french), R"({"language":"French","key":"None","keys":[]})");
}

// The count is an exclusive bound here, unlike Unknown above, which is itself a value. Each number
// below it must have a name that reads back to the same key.
TEST(EnumDataTest, EveryKeyCodeReadsByItsNameAndNumberAndWritesItsName) {
  for (int i = 0; i < engine::kKeyCodeCount; ++i) {
    const auto key = static_cast<KeyCode>(i);
    const std::string name(engine::KeyCodeName(key));
    SCOPED_TRACE(name);
    DeviceChoice byName;
    ASSERT_TRUE(Json::FromJson("{\"key\": \"" + name + "\"}", byName));
    EXPECT_EQ(byName.key, key);
    DeviceChoice byNumber;
    ASSERT_TRUE(Json::FromJson("{\"key\": " + std::to_string(i) + "}", byNumber));
    EXPECT_EQ(byNumber.key, key);
  }
  DeviceChoice combo;
  ASSERT_TRUE(Json::FromJson(R"({"key": "LeftShift", "keys": ["X", "C", "Alpha1", "Mouse0"]})", combo));
  EXPECT_EQ(combo.key, KeyCode::LeftShift);
  // The list keeps the order of the data, and its entries are read by name just like the single
  // field.
  EXPECT_EQ(combo.keys, (std::vector<KeyCode>{KeyCode::X, KeyCode::C, KeyCode::Alpha1, KeyCode::Mouse0}));
  // The input gave no language, so English here comes from the record's default.
  EXPECT_EQ(Json::ToJson(combo),
            R"({"language":"English","key":"LeftShift","keys":["X","C","Alpha1","Mouse0"]})");
}

// Pairs one JSON text with the whole error message it must produce, including the field and the
// enumeration.
struct RefusedCase {
  const char* text;
  const char* error;
};

// Names are exact; the count marker is no key; the field keeps its value when refused.
const RefusedCase kRefused[] = {
    {R"({"language": "Klingon"})", "field 'language': 'Klingon' is not a value of SystemLanguage"},
    {R"({"language": "french"})", "field 'language': 'french' is not a value of SystemLanguage"},
    {R"({"key": "Count"})", "field 'key': 'Count' is not a value of KeyCode"},
    {R"({"key": "space"})", "field 'key': 'space' is not a value of KeyCode"},
    {R"({"key": ""})", "field 'key': '' is not a value of KeyCode"},
};

TEST(EnumDataTest, UnknownNamesAreRefusedWithTheEnumerationNamed) {
  for (const RefusedCase& c : kRefused) {
    SCOPED_TRACE(c.text);
    DeviceChoice choice;
    // German and Q differ from the defaults English and None, so a refused read that reset a field
    // would be caught as well as one that stored a wrong value.
    choice.language = SystemLanguage::German;
    choice.key = KeyCode::Q;
    engine::JsonResult r = Json::FromJson(c.text, choice);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, c.error);
    // Both fields are checked in each case, though the text names only one, so a refusal must
    // leave the other alone too.
    EXPECT_EQ(choice.language, SystemLanguage::German);
    EXPECT_EQ(choice.key, KeyCode::Q);
  }
}

}  // namespace
