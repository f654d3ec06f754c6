// Key, parameters and composite formatting for the localized texts.
#include "interface/localization/LocalizedText.h"

#include <algorithm>

#include "engine/device/Format.h"
#include "interface/localization/LocalizationRuntimeManager.h"

// Turns a key and its parameters into the text to show, without keeping any state. Compose looks
// the key up, gets its arguments from Parameters and hands both to the engine's composite
// formatter.
std::vector<std::string> LocalizedText::Parameters(const std::vector<std::string>& params, int count,
                                                   bool localize, const engine::Object* source) {
  // A negative count is raised to 0 before the cast, since -1 as a size_t would be huge and let
  // all parameters through. A count of 5 with two parameters gives 2.
  const std::size_t n = std::min(params.size(), static_cast<std::size_t>(std::max(count, 0)));
  std::vector<std::string> out(params.begin(), params.begin() + static_cast<std::ptrdiff_t>(n));
  if (localize) {
    engine::Ref<LocalizationRuntimeManager> manager = LocalizationRuntimeManager::Instance();
    for (std::string& p : out) p = manager->GetCurrentLanguageValueForKey(p, source);
  }
  return out;
}

std::string LocalizedText::Compose(const std::string& key, const std::vector<std::string>& params, int count,
                                   bool localize, const engine::Object* source) {
  const std::string text = LocalizationRuntimeManager::Instance()->GetCurrentLanguageValueForKey(key, source);
  // Without parameters the formatter is skipped, so braces in the text stay as written. A negative
  // count goes on and is formatted with no arguments.
  if (count == 0) return text;
  const std::vector<std::string> used = Parameters(params, count, localize, source);
  std::vector<engine::FormatArg> args(used.begin(), used.end());
  return engine::FormatComposite(text, args);
}
