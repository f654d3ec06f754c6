// Confined file access under the data folder: every path is relative to it and one that
// would leave it is refused. Nothing here throws; failures come back as error texts.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// Outcome of a file operation.
struct FileResult {
  /// True when the operation did what was asked.
  bool ok = false;
  /// Why it failed; empty on success.
  std::string error;
  /// `ok`.
  explicit operator bool() const { return ok; }
};

/// Outcome of `Files::ReadText`.
struct FileText {
  /// True when the file was read.
  bool ok = false;
  /// The file's bytes (empty on failure).
  std::string text;
  /// Why it failed; empty on success.
  std::string error;
  /// `ok`.
  explicit operator bool() const { return ok; }
};

/// Files under the data folder (`Application::dataPath()`). A relative path is refused
/// when it is empty, absolute, has a ".." component, holds a NUL character, or resolves
/// outside the folder through a symbolic link.
class Files {
 public:
  /// Sets the data folder every path is relative to (the runtime sets it; a temporary folder in tests).
  static void SetDataPath(const std::filesystem::path& path);
  /// The data folder; empty until set, and every operation fails then.
  static std::filesystem::path dataPath();

  /// Creates the folder and its missing parents; success when it already exists as a folder.
  static FileResult CreateDirectories(const std::string& relativePath);
  /// True when the path is allowed and names an existing file or folder.
  static bool Exists(const std::string& relativePath);
  /// Copies a regular file; an existing target is replaced only with `overwrite`. The
  /// target's folder must exist.
  static FileResult CopyFile(const std::string& fromRelative, const std::string& toRelative, bool overwrite);
  /// Replaces the file's content with `text` through a temporary file beside it, flushed
  /// and renamed over the target, so a crash leaves the old or the new content. The folder must exist.
  static FileResult WriteText(const std::string& relativePath, const std::string& text);
  /// Reads the whole file.
  static FileText ReadText(const std::string& relativePath);

  /// The absolute path the relative one names, or an error text when it is refused.
  static FileResult Resolve(const std::string& relativePath, std::filesystem::path* resolved);
};

}  // namespace engine
