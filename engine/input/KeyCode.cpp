// Names of the key codes.
#include "engine/input/KeyCode.h"

#include <array>

namespace engine {

namespace {

// Maps key codes to names and back through one table, generated from the same list as the
// enumeration so that a code is its own index.
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
#define HC_KEY_CODE_NAME(name) #name,
    HC_KEY_CODES(HC_KEY_CODE_NAME)
#undef HC_KEY_CODE_NAME
};

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
  const int index = static_cast<int>(key);
  if (index < 0 || index >= kKeyCodeCount) return {};
  return kNames[static_cast<std::size_t>(index)];
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  // Linear and case-sensitive; Count has no entry, so it is never returned.
  for (int i = 0; i < kKeyCodeCount; ++i) {
    if (kNames[static_cast<std::size_t>(i)] == name) return static_cast<KeyCode>(i);
  }
  return std::nullopt;
}

}  // namespace engine
