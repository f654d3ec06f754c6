// Registers the value names of the system language and the key codes from their own name
// tables, so data and code never name a value differently.
#include "engine/data/DeviceEnums.h"

#include <string>

#include "engine/reflect/ValueTraits.h"

namespace {

[[maybe_unused]] const bool kSystemLanguageNames = [] {
  for (int i = 0; i <= static_cast<int>(engine::SystemLanguage::Unknown); ++i) {
    const std::string_view name = engine::Device::LanguageName(static_cast<engine::SystemLanguage>(i));
    if (!name.empty()) engine::EnumRegistry::Add("SystemLanguage", std::string(name), i);
  }
  return true;
}();

[[maybe_unused]] const bool kKeyCodeNames = [] {
  for (int i = 0; i < engine::kKeyCodeCount; ++i) {
    const std::string_view name = engine::KeyCodeName(static_cast<engine::KeyCode>(i));
    if (!name.empty()) engine::EnumRegistry::Add("KeyCode", std::string(name), i);
  }
  return true;
}();

}  // namespace
