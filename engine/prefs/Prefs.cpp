// The static preferences facade.
#include "engine/prefs/Prefs.h"

namespace engine {

// Passes each call straight to the store that PrefsStore::Current() returns and keeps no state of
// its own. The store is looked up anew on every call, so installing another one takes effect from
// the next call. Until one is installed, values go to the in-memory fallback, and they are not
// carried over to a store installed later.
int Prefs::GetInt(const std::string& key, int defaultValue) {
  return PrefsStore::Current().GetInt(key, defaultValue);
}
float Prefs::GetFloat(const std::string& key, float defaultValue) {
  return PrefsStore::Current().GetFloat(key, defaultValue);
}
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
  return PrefsStore::Current().GetString(key, defaultValue);
}
void Prefs::SetInt(const std::string& key, int value) { PrefsStore::Current().SetInt(key, value); }
void Prefs::SetFloat(const std::string& key, float value) { PrefsStore::Current().SetFloat(key, value); }
void Prefs::SetString(const std::string& key, const std::string& value) {
  PrefsStore::Current().SetString(key, value);
}
bool Prefs::HasKey(const std::string& key) { return PrefsStore::Current().HasKey(key); }
void Prefs::DeleteKey(const std::string& key) { PrefsStore::Current().DeleteKey(key); }
void Prefs::DeleteAll() { PrefsStore::Current().DeleteAll(); }
bool Prefs::Save() { return PrefsStore::Current().Save(); }

}  // namespace engine
