// Static access to the current preferences store, for game code.
#pragma once

#include <string>

#include "engine/prefs/PrefsStore.h"

namespace engine {

/// Forwards to `PrefsStore::Current()`: the runtime's store, or a process-wide in-memory one.
class Prefs {
 public:
  /// The int under `key`, or `defaultValue` when absent or of another type.
  static int GetInt(const std::string& key, int defaultValue = 0);
  /// The float under `key`, or `defaultValue` when absent or of another type.
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  /// The text under `key`, or `defaultValue` when absent or of another type.
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  /// Stores an int; seen by reads at once, written to disk at the next `Save`.
  static void SetInt(const std::string& key, int value);
  /// Stores a float; seen by reads at once, written to disk at the next `Save`.
  static void SetFloat(const std::string& key, float value);
  /// Stores a text; seen by reads at once, written to disk at the next `Save`.
  static void SetString(const std::string& key, const std::string& value);
  /// True when any value is stored under `key`.
  static bool HasKey(const std::string& key);
  /// Removes `key`.
  static void DeleteKey(const std::string& key);
  /// Removes every key.
  static void DeleteAll();
  /// Writes the store to its file atomically; returns success.
  static bool Save();
};

}  // namespace engine
