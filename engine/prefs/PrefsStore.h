// The preferences store: typed key/value pairs kept in memory and saved atomically to
// one JSON file in the user's data folder.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

/// One recorded store operation, for tests that assert what was written.
struct PrefsJournalEntry {
  /// What was done.
  enum Kind { Set, Delete, DeleteAll, Save } kind = Set;
  /// The key set or deleted; empty for DeleteAll and Save.
  std::string key;
  /// Set: the value as text (floats in shortest round-trip form); Save: "ok" or "failed"; else empty.
  std::string value;
};

/// Typed preferences backed by one file. Reads see writes at once; only `Save` touches the
/// disk. One thread only.
class PrefsStore {
 public:
  /// A store that lives in memory only: `Load` and `Save` succeed without touching any file.
  PrefsStore() = default;
  /// A store backed by `file`; call `Load` to read what is saved there.
  explicit PrefsStore(std::filesystem::path file);
  /// Uninstalls itself if it is the current store.
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  /// Replaces the values with the file's. A missing file gives an empty store; a corrupt one
  /// is logged, renamed to `<file>.corrupt` (replacing an older one) and gives an empty store.
  /// An entry of the wrong type is dropped with a warning naming its key, the others are kept
  /// and the file is copied to `<file>.corrupt`. Returns false when the file could not be
  /// used. Never throws.
  bool Load();
  /// Under an advisory lock on `<file>.lock`, writes every value to `<file>.<pid>.tmp`, syncs
  /// it and renames it over the file, creating the folder when needed; on failure the previous
  /// file is untouched. Several processes may save one file: the last whole save wins. Returns
  /// success.
  bool Save();

  /// The int stored under `key`, or `defaultValue` when absent or stored as another type.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  /// The float stored under `key`, or `defaultValue` when absent or stored as another type.
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  /// The text stored under `key`, or `defaultValue` when absent or stored as another type.
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  /// Stores an int under `key`, replacing any value of any type.
  void SetInt(const std::string& key, int value);
  /// Stores a float under `key`; it reads back bit-identical, also after a save and load.
  void SetFloat(const std::string& key, float value);
  /// Stores a text (UTF-8) under `key`.
  void SetString(const std::string& key, const std::string& value);
  /// True when any value is stored under `key`.
  bool HasKey(const std::string& key) const;
  /// Removes `key`; absent keys are ignored.
  void DeleteKey(const std::string& key);
  /// Removes every key.
  void DeleteAll();

  /// The backing file; empty for an in-memory store.
  const std::filesystem::path& file() const { return file_; }
  /// Number of stored keys.
  std::size_t size() const { return values_.size(); }
  /// Every stored key, sorted by byte value.
  std::vector<std::string> Keys() const;
  /// The value under `key` as text, whatever its type (ints in decimal, floats in shortest
  /// round-trip form, texts as stored); empty for an absent key.
  std::string ValueText(const std::string& key) const;

  /// Turns the operation journal on or off (off by default, so a long run does not grow it).
  void SetJournalEnabled(bool enabled) { journalEnabled_ = enabled; }
  /// Operations recorded while the journal was on, oldest first.
  const std::vector<PrefsJournalEntry>& journal() const { return journal_; }
  /// Empties the journal.
  void ClearJournal() { journal_.clear(); }
  /// Makes `Save` stop after writing the temporary file, as if the process died before the
  /// rename: `Save` returns false and the previous file stays as it was.
  void SetFailBeforeRenameForTest(bool fail) { failBeforeRename_ = fail; }

  /// Makes `store` the one `Prefs` uses (null: back to the process-wide in-memory store).
  /// Returns the previously installed store (null when none was).
  static PrefsStore* Install(PrefsStore* store);
  /// The installed store, or the process-wide in-memory store when none is installed.
  static PrefsStore& Current();

 private:
  using Value = std::variant<int, float, std::string>;

  void Record(PrefsJournalEntry::Kind kind, const std::string& key, std::string value);
  bool ParseFile(const std::string& text, std::map<std::string, Value>& out, std::string& why,
                 std::vector<std::string>& dropped) const;
  void QuarantineCorruptFile(const std::string& why);
  void KeepCopyOfDamagedFile(const std::vector<std::string>& dropped);

  std::filesystem::path file_;
  std::map<std::string, Value> values_;
  std::vector<PrefsJournalEntry> journal_;
  bool journalEnabled_ = false;
  bool failBeforeRename_ = false;
};

/// The folder for this application's user data: `$XDG_DATA_HOME/<app>`, else
/// `$HOME/.local/share/<app>`, else `<temp>/<app>`. `appName` is used as one folder name
/// (path separators become '_'; an empty name or "." or ".." becomes "app").
std::filesystem::path DefaultUserDataFolder(const std::string& appName);

}  // namespace engine
