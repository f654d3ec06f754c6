// The small string store the localization manager saves the chosen language through.
#pragma once

#include <string>

/// Strings in the preferences store. `Load` logs the value it found, so nothing secret is ever
/// kept through it; `Save` does not flush (the engine saves the store at pause and quit).
class SaveLoadManager {
 public:
  /// True with `value` set when the store holds `key` as a text, after the warning "SaveLoadManager -
  /// loaded key-value pair [key]->[value]"; otherwise `value` is empty, the error "SaveLoadManager -
  /// no value for key "key"" is logged and the answer is false.
  static bool Load(const std::string& key, std::string& value);
  /// Stores `value` under `key`; no flush.
  static void Save(const std::string& key, const std::string& value);
};
