// Composing a localized text from a key and parameters, shared by the single-key text components.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Object;
}

/// The lookups and formatting of a key with parameters.
class LocalizedText {
 public:
  /// The first `count` of `params` (never more than it holds; none for a negative count), each
  /// looked up in the current language when `localize`; errors are attached to `source`.
  static std::vector<std::string> Parameters(const std::vector<std::string>& params, int count, bool localize,
                                             const engine::Object* source);
  /// The lookup of `key` when `count` is 0, else that lookup (the key itself when missing) filled by
  /// composite formatting with `Parameters(...)`.
  static std::string Compose(const std::string& key, const std::vector<std::string>& params, int count,
                             bool localize, const engine::Object* source);
};
