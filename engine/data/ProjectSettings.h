// The project's layer names (32) and tags from content/project.json.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace engine {

/// Layers and tags of the project, read once per runtime from content/project.json. Without
/// the file the engine's built-in layers and tags stand; a malformed file is reported and they stand too.
class ProjectSettings {
 public:
  /// Layer names by layer number; "" for unnamed layers.
  static const std::array<std::string, 32>& layers();
  /// Defined tags in file order ("Untagged" first).
  static const std::vector<std::string>& tags();
  /// True when `tag` is defined.
  static bool IsTagDefined(const std::string& tag);
  /// Reads project.json again at the next use (after the content folder changed).
  static void Reload();
};

}  // namespace engine
