// The string store over the preferences.
#include "interface/localization/SaveLoadManager.h"

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"

bool SaveLoadManager::Load(const std::string& key, std::string& value) {
  // A key stored as a number holds no text: it reads as absent, and the caller's first choice stands.
  static const std::string kAbsent = std::string(1, '\0');
  const std::string stored = engine::Prefs::HasKey(key) ? engine::Prefs::GetString(key, kAbsent) : kAbsent;
  if (stored == kAbsent) {
    value.clear();
    engine::Log::Error("SaveLoadManager - no value for key \"" + key + "\"");
    return false;
  }
  value = stored;
  engine::Log::Warning("SaveLoadManager - loaded key-value pair [" + key + "]->[" + value + "]");
  return true;
}

void SaveLoadManager::Save(const std::string& key, const std::string& value) {
  engine::Prefs::SetString(key, value);
}
