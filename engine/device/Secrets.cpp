// Secrets from the environment or the user's secrets file; malformed lines are reported by
// number only so that a pasted value never reaches the log.
#include "engine/device/Secrets.h"

#include <cstdlib>

#include "engine/device/Files.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// Looks a secret up by name, first in the process environment, then in a text file of name=value
// lines. Get picks the source and reads the file; FindInText parses text handed to it and keeps no
// state. Warnings carry the file name and line number, not the line's content.
constexpr const char* kSecretsFile = "secrets.txt";

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}
}  // namespace

std::optional<std::string> Secrets::FindInText(std::string_view text, const std::string& name) {
  std::optional<std::string> found;
  int lineNumber = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without the npos test, npos + 1 would wrap to 0 and the last line would be read forever.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    line = Trim(line);
    if (line.empty() || line.front() == '#') continue;
    std::size_t eq = line.find('=');
    std::string_view key = eq == std::string_view::npos ? std::string_view() : Trim(line.substr(0, eq));
    if (key.empty()) {
      Log::Warning(std::string(kSecretsFile) + ": line " + std::to_string(lineNumber) +
                   " is not of the form name=value and is skipped");
      continue;
    }
    // Only the first '=' splits: "A=b=c" gives "b=c" for A, and "A=" gives an empty string, not
    // nothing. The scan goes on after a match so that later malformed lines are still reported.
    if (!found && key == name) found = std::string(Trim(line.substr(eq + 1)));
  }
  return found;
}

std::optional<std::string> Secrets::Get(const std::string& name) {
  if (name.empty()) return std::nullopt;
  if (const char* env = std::getenv(name.c_str()); env && *env) return std::string(env);
  if (!Files::Exists(kSecretsFile)) return std::nullopt;
  FileText file = Files::ReadText(kSecretsFile);
  if (!file.ok) {
    Log::Warning(std::string(kSecretsFile) + " could not be read; no secret taken from it");
    return std::nullopt;
  }
  return FindInText(file.text, name);
}

}  // namespace engine
