// Build and SDK secrets read from the environment or from the user's own secrets file, so that
// no key or password lives in the repository, the preferences or a data file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Reads named secrets. A value is never logged, stored in the preferences or written anywhere.
class Secrets {
 public:
  /// The environment variable `name` when it is set and not empty; else the value of a line
  /// `name=value` of "secrets.txt" in the user's data folder; else nothing.
  static std::optional<std::string> Get(const std::string& name);
  /// The value for `name` in the text of a secrets file: lines `name=value`; empty lines and
  /// lines starting with '#' are skipped; a line without '=' or with an empty name is a warning
  /// naming its line number only. The first line for a name wins.
  static std::optional<std::string> FindInText(std::string_view text, const std::string& name);
};

}  // namespace engine
