// Typed preference values, their JSON file format, atomic saving and recovery from a
// corrupt file.
#include "engine/prefs/PrefsStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/log/Log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Save writes this number and ParseFile accepts no other. Raising it makes Load set existing files
// aside as corrupt unless ParseFile also learns to read the old number.
constexpr int kFormatVersion = 1;
constexpr const char* kNanPrefix = "nan:";

// Not owned. Install only swaps the pointer, and the destructor clears it when the store it names
// goes away, so Current() does not return a destroyed store.
PrefsStore* gInstalled = nullptr;

// Shortest text that reads back as the same float; NaNs keep their exact bits as "nan:<hex>".
std::string FloatToText(float value) {
  // The plain text of a NaN would lose its sign and payload bits. The bits 0x7fc00000, for
  // example, become "nan:7fc00000".
  if (std::isnan(value)) {
    char hex[16];
    auto [end, ec] = std::to_chars(hex, hex + sizeof hex, std::bit_cast<std::uint32_t>(value), 16);
    (void)ec;
    return std::string(kNanPrefix) + std::string(hex, end);
  }
  char buffer[64];
  // Without a precision argument to_chars picks the shortest exact form, so 0.1f gives "0.1",
  // whatever the locale. Infinities become "inf", which from_chars reads back.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  (void)ec;
  return std::string(buffer, end);
}

// The inverse of FloatToText. The whole text must be used up, so "1.5x" fails; out may already
// hold 1.5 by then, so callers may use it only when the result is true.
bool TextToFloat(const std::string& text, float& out) {
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  if (text.rfind(kNanPrefix, 0) == 0) {
    std::uint32_t bits = 0;
    auto [stop, ec] = std::from_chars(begin + std::strlen(kNanPrefix), end, bits, 16);
    if (ec != std::errc() || stop != end) return false;
    out = std::bit_cast<float>(bits);
    // Bits that are an ordinary number are refused: "nan:3f800000" would be 1.0, which FloatToText
    // never writes in this form.
    return std::isnan(out);
  }
  auto [stop, ec] = std::from_chars(begin, end, out);
  return ec == std::errc() && stop == end && !text.empty();
}

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// Writes the whole text to `path`, truncating it, and syncs it to the disk.
bool WriteAndSync(const std::filesystem::path& path, const std::string& text, std::string& why) {
  // Mode 0600 lets only the owner read a newly created file. Since the temporary file replaces the
  // real one, the saved preferences end up with this mode too.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    why = "cannot open '" + path.string() + "': " + ErrnoText(errno);
    return false;
  }
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    // write may accept only part of the data, so the loop moves on by the count it returns. An
    // interrupted call wrote nothing and is simply repeated.
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      why = "cannot write '" + path.string() + "': " + ErrnoText(errno);
      ::close(fd);
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  // The data must reach the disk before the caller renames the file; otherwise a power loss could
  // leave the final name on incomplete contents.
  if (::fsync(fd) != 0) {
    why = "cannot sync '" + path.string() + "': " + ErrnoText(errno);
    ::close(fd);
    return false;
  }
  // Some file systems report a failed write only at close, so an error here also counts as a
  // failed save.
  if (::close(fd) != 0) {
    why = "cannot close '" + path.string() + "': " + ErrnoText(errno);
    return false;
  }
  return true;
}

// Makes a finished rename durable; best effort, since not every file system allows it.
void SyncFolder(const std::filesystem::path& folder) {
  // A bare file name has an empty parent path, which stands for the working directory.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
  std::filesystem::path result = file;
  // Appends to the full name, so "prefs.json" becomes "prefs.json.lock". The result stays in the
  // same folder, which lets rename replace the file without crossing file systems.
  result += suffix;
  return result;
}

// An advisory lock on a file beside the preferences, held for the life of the scope.
class FileLock {
 public:
  // Waits until any other holder is done. The lock file is left in place afterwards: deleting it
  // could let two processes lock different files under one name. The system drops the lock when
  // its holder dies, so a killed writer blocks nobody.
  explicit FileLock(const std::filesystem::path& path)
      : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    if (fd_ < 0) {
      error_ = "cannot open '" + path.string() + "': " + ErrnoText(errno);
      return;
    }
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno == EINTR) continue;
      error_ = "cannot lock '" + path.string() + "': " + ErrnoText(errno);
      ::close(fd_);
      // Makes ok() false and keeps the destructor from closing the descriptor a second time.
      fd_ = -1;
      return;
    }
  }
  ~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool ok() const { return fd_ >= 0; }
  const std::string& error() const { return error_; }

 private:
  int fd_;
  std::string error_;
};

}  // namespace

PrefsStore::PrefsStore(std::filesystem::path file) : file_(std::move(file)) {}

PrefsStore::~PrefsStore() {
  // A store that has already been replaced must not uninstall its successor.
  if (gInstalled == this) gInstalled = nullptr;
}

// The caller gets the previous store back and can reinstall it later; ownership does not change
// either way.
PrefsStore* PrefsStore::Install(PrefsStore* store) { return std::exchange(gInstalled, store); }

PrefsStore& PrefsStore::Current() {
  if (gInstalled != nullptr) return *gInstalled;
  // Never destroyed, so code running during process exit still finds a store.
  static PrefsStore* fallback = new PrefsStore();
  return *fallback;
}

void PrefsStore::Record(PrefsJournalEntry::Kind kind, const std::string& key, std::string value) {
  if (journalEnabled_) journal_.push_back(PrefsJournalEntry{kind, key, std::move(value)});
}

int PrefsStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // The type must match exactly. An int 3 read through GetFloat gives the default, not 3.0, and
  // the same holds for the other getters.
  const int* value = std::get_if<int>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

float PrefsStore::GetFloat(const std::string& key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* value = std::get_if<float>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const std::string* value = std::get_if<std::string>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

void PrefsStore::SetInt(const std::string& key, int value) {
  // Assigning to the variant also changes its type, so a key that held a text holds an int from
  // here on.
  values_[key] = value;
  Record(PrefsJournalEntry::Set, key, std::to_string(value));
}

void PrefsStore::SetFloat(const std::string& key, float value) {
  values_[key] = value;
  Record(PrefsJournalEntry::Set, key, FloatToText(value));
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  Record(PrefsJournalEntry::Set, key, value);
}

bool PrefsStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

std::vector<std::string> PrefsStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& entry : values_) keys.push_back(entry.first);  // the map keeps them sorted
  return keys;
}

std::string PrefsStore::ValueText(const std::string& key) const {
  auto it = values_.find(key);
  // An absent key and a stored empty text both give ""; HasKey tells them apart.
  if (it == values_.end()) return "";
  if (const int* i = std::get_if<int>(&it->second)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&it->second)) return FloatToText(*f);
  return std::get<std::string>(it->second);
}

void PrefsStore::DeleteKey(const std::string& key) {
  values_.erase(key);
  // Recorded even when the key was absent, so the journal shows the calls made rather than the
  // changes they caused.
  Record(PrefsJournalEntry::Delete, key, "");
}

void PrefsStore::DeleteAll() {
  values_.clear();
  Record(PrefsJournalEntry::DeleteAll, "", "");
}

namespace {
// One stored entry {"t": type, "v": value}; false with the reason when it is not a valid one.
template <class Value>
bool ParseEntry(const Json& entry, Value& out, std::string& problem) {
  // The comma operator stores the reason and then yields false for the return. Value is a template
  // parameter because PrefsStore::Value is private and cannot be named by this free function.
  if (!entry.is_object()) return problem = "not an object with \"t\" and \"v\"", false;
  auto type = entry.find("t");
  auto value = entry.find("v");
  if (type == entry.end() || value == entry.end() || !type->is_string())
    return problem = "no \"t\" type name and \"v\" value", false;
  const std::string& typeName = type->get_ref<const std::string&>();
  if (typeName == "int") {
    if (!value->is_number_integer()) return problem = "an int stored as another kind of value", false;
    // The parser keeps non-negative integers as unsigned and negative ones as signed, so each kind
    // is checked in its own 64-bit type before narrowing. 3000000000 is refused here instead of
    // wrapping to a negative int.
    if (value->is_number_unsigned()) {
      const auto number = value->get<std::uint64_t>();
      if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        return problem = "an int out of range", false;
      out = static_cast<int>(number);
    } else {
      const auto number = value->get<std::int64_t>();
      if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return problem = "an int out of range", false;
      out = static_cast<int>(number);
    }
    return true;
  }
  if (typeName == "float") {
    float number = 0.0f;
    // Floats travel as text because JSON numbers cannot express NaN or infinity. A bare 1.5 is
    // therefore refused, while "1.5" is accepted.
    if (!value->is_string() || !TextToFloat(value->get_ref<const std::string&>(), number))
      return problem = "a float not stored as its text", false;
    out = number;
    return true;
  }
  if (typeName == "string") {
    if (!value->is_string()) return problem = "a string stored as another kind of value", false;
    out = value->get<std::string>();
    return true;
  }
  return problem = "unknown type '" + typeName + "'", false;
}
}  // namespace

// Returns false only when the file as a whole is unusable. A bad entry is left out of the result
// and described in dropped, and the call still succeeds.
bool PrefsStore::ParseFile(const std::string& text, std::map<std::string, Value>& out, std::string& why,
                           std::vector<std::string>& dropped) const {
  try {
    const Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
      why = "not valid JSON";
      return false;
    }
    if (!root.is_object()) {
      why = "not a JSON object";
      return false;
    }
    auto version = root.find("version");
    if (version == root.end() || !version->is_number_integer()) {
      why = "no format version";
      return false;
    }
    if (version->get<std::int64_t>() != kFormatVersion) {
      why = "unsupported format version " + version->dump();
      return false;
    }
    auto values = root.find("values");
    if (values == root.end() || !values->is_object()) {
      why = "no \"values\" object";
      return false;
    }
    for (const auto& [key, entry] : values->items()) {
      std::string problem;
      // out[key] first creates the entry, holding int 0, for ParseEntry to fill. The erase below
      // is needed so that a refused entry does not remain as a stored zero.
      if (!ParseEntry(entry, out[key], problem)) {
        out.erase(key);
        dropped.push_back("'" + key + "' (" + problem + ")");
      }
    }
    why.clear();
    return true;
  } catch (const std::exception& e) {
    // Anything thrown while walking the document counts as an unusable file. Entries already
    // placed in out do no harm, since Load discards its map on failure.
    why = e.what();
    return false;
  }
}

void PrefsStore::QuarantineCorruptFile(const std::string& why) {
  const std::filesystem::path corrupt = WithSuffix(file_, ".corrupt");
  std::error_code ec;
  // Moving the file leaves its name free, so the next Load finds nothing and starts empty without
  // an error. If the move fails, the file stays until a successful Save replaces it.
  std::filesystem::rename(file_, corrupt, ec);
  if (ec) {
    Log::Error("Preferences file '" + file_.string() + "' is corrupt (" + why +
               ") and could not be kept as '" + corrupt.string() + "': " + ec.message() +
               "; starting with empty preferences");
  } else {
    Log::Error("Preferences file '" + file_.string() + "' is corrupt (" + why + "); kept as '" +
               corrupt.string() + "', starting with empty preferences");
  }
}

bool PrefsStore::Load() {
  // Returns before the clear below, so loading an in-memory store keeps its values.
  if (file_.empty()) return true;
  // Cleared up front so that every early return below leaves an empty store, as the log messages
  // say.
  values_.clear();
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(file_, ec);
  // Has to come before the check of ec, because a missing file can set ec as well, and a first run
  // is not an error.
  if (status.type() == std::filesystem::file_type::not_found) return true;
  if (ec) {
    Log::Error("Cannot read preferences file '" + file_.string() + "': " + ec.message() +
               "; starting with empty preferences");
    return false;
  }
  if (status.type() != std::filesystem::file_type::regular) {
    Log::Error("Preferences file '" + file_.string() +
               "' is not a regular file; starting with empty preferences");
    return false;
  }
  std::string text;
  {
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream buffer;
    // An empty file sets the fail bit on buffer, not on in, so it passes the check below with an
    // empty text. ParseFile then refuses that as invalid JSON and the file is set aside.
    if (in) buffer << in.rdbuf();
    if (!in || in.bad()) {
      Log::Error("Cannot read preferences file '" + file_.string() + "'; starting with empty preferences");
      return false;
    }
    text = std::move(buffer).str();
  }
  // Parsing fills a local map, so a file refused halfway through leaves nothing in values_.
  std::map<std::string, Value> parsed;
  std::string why;
  std::vector<std::string> dropped;
  if (!ParseFile(text, parsed, why, dropped)) {
    QuarantineCorruptFile(why);
    return false;
  }
  // The copy has to be made now: the next Save writes only the surviving entries over the file.
  if (!dropped.empty()) KeepCopyOfDamagedFile(dropped);
  values_ = std::move(parsed);
  return true;
}

void PrefsStore::KeepCopyOfDamagedFile(const std::vector<std::string>& dropped) {
  const std::filesystem::path corrupt = WithSuffix(file_, ".corrupt");
  std::error_code ec;
  // Copied rather than moved, because the file still holds usable entries. One copy serves all the
  // dropped entries, and each of them gets its own warning.
  std::filesystem::copy_file(file_, corrupt, std::filesystem::copy_options::overwrite_existing, ec);
  const std::string kept = ec ? "could not be copied to '" + corrupt.string() + "': " + ec.message()
                              : "a copy is kept as '" + corrupt.string() + "'";
  for (const std::string& entry : dropped)
    Log::Warning("Preferences file '" + file_.string() + "': the entry " + entry + " is dropped; " + kept);
}

bool PrefsStore::Save() {
  if (file_.empty()) {
    Record(PrefsJournalEntry::Save, "", "ok");
    return true;
  }
  std::string why;
  // The lambda brings every early return to the shared logging and journal lines below. The file
  // lock ends with it, so other writers do not wait for the logging.
  const bool saved = [&] {
    std::string text;
    try {
      Json values = Json::object();
      for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) {
          // The type name is stored beside the value so that Load restores the same variant type:
          // an int 5 becomes {"t": "int", "v": 5}.
          values[key] = Json{{"t", "int"}, {"v", *i}};
        } else if (const float* f = std::get_if<float>(&value)) {
          values[key] = Json{{"t", "float"}, {"v", FloatToText(*f)}};
        } else {
          values[key] = Json{{"t", "string"}, {"v", std::get<std::string>(value)}};
        }
      }
      const Json root = {{"version", kFormatVersion}, {"values", std::move(values)}};
      // Invalid UTF-8 in a key or text is written as U+FFFD rather than failing the whole save.
      text = root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    } catch (const std::exception& e) {
      why = e.what();
      return false;
    }
    const std::filesystem::path folder = file_.parent_path();
    std::error_code ec;
    if (!folder.empty()) {
      // Comes before the lock, since the lock file lives in this folder. A folder that already
      // exists is not an error.
      std::filesystem::create_directories(folder, ec);
      if (ec) {
        why = "cannot create folder '" + folder.string() + "': " + ec.message();
        return false;
      }
    }
    // Writers of the same file take turns; each writes a temporary file of its own.
    FileLock lock(WithSuffix(file_, ".lock"));
    if (!lock.ok()) {
      why = lock.error();
      return false;
    }
    // The process id keeps writers apart, as in "prefs.json.4242.tmp". A leftover from a killed
    // process is not picked up by Load, which reads only the real name.
    const std::filesystem::path temp = WithSuffix(file_, ("." + std::to_string(::getpid()) + ".tmp").c_str());
    if (!WriteAndSync(temp, text, why)) {
      std::filesystem::remove(temp, ec);
      return false;
    }
    // Returns with why empty, so nothing is logged, and leaves the temporary file behind as a real
    // crash would. The journal still records "failed".
    if (failBeforeRename_) return false;
    // The rename swaps the name in one step, so a reader that takes no lock opens either the whole
    // old file or the whole new one.
    std::filesystem::rename(temp, file_, ec);
    if (ec) {
      // The message is built before the removal below, which reuses ec and would overwrite the
      // cause.
      why = "cannot replace '" + file_.string() + "': " + ec.message();
      std::filesystem::remove(temp, ec);
      return false;
    }
    SyncFolder(folder);
    return true;
  }();
  if (!saved && !why.empty()) Log::Error("Could not save preferences to '" + file_.string() + "': " + why);
  Record(PrefsJournalEntry::Save, "", saved ? "ok" : "failed");
  return saved;
}

std::filesystem::path DefaultUserDataFolder(const std::string& appName) {
  std::string folderName = appName;
  for (char& c : folderName) {
    // Separators would turn one name into several folders: "a/b" becomes "a_b".
    if (c == '/' || c == '\\' || c == '\0') c = '_';
  }
  // "." would mean the data folder itself and ".." its parent, so neither can serve as a folder
  // name.
  if (folderName.empty() || folderName == "." || folderName == "..") folderName = "app";

  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // Only an absolute path is accepted; a relative one would make the folder depend on the working
  // directory. HOME is held to the same rule.
  if (dataHome != nullptr && dataHome[0] == '/') return std::filesystem::path(dataHome) / folderName;
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::filesystem::path(home) / ".local" / "share" / folderName;
  std::error_code ec;
  std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec) temp = "/tmp";
  return temp / folderName;
}

}  // namespace engine
