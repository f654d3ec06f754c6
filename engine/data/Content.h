// The content folder designers' files live in: scenes, templates, assets, texts, the
// build list and the project settings.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// Locates and reads files under the content folder.
class Content {
 public:
  /// The folder: the current runtime's `SetRoot`, else $HC_CONTENT_DIR, else the source tree's content/.
  static std::filesystem::path root();
  /// Points the current runtime at another content folder (tests); empty restores the default.
  static void SetRoot(const std::filesystem::path& folder);
  /// The full path of a path relative to the content folder; empty when the path is refused
  /// (empty, absolute, with a ".." part, a backslash or a NUL character, or leading out of the
  /// folder through a symbolic link).
  static std::filesystem::path Resolve(const std::string& relativePath);
  /// True when `path`, with its symbolic links followed, is `folder` or lies inside it.
  static bool LiesInside(const std::filesystem::path& folder, const std::filesystem::path& path);
  /// Reads a file under the content folder; a leading UTF-8 byte-order mark is removed. False
  /// with `error` set when the path is refused or the file cannot be read. Never throws.
  static bool ReadText(const std::string& relativePath, std::string& text, std::string& error);
  /// Reads a file anywhere (a tool's command line names it); the same rules for the mark and errors.
  static bool ReadFile(const std::filesystem::path& path, std::string& text, std::string& error);
};

}  // namespace engine
