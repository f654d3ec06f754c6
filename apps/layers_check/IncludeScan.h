// Reads the quoted includes of the tree's sources and reports those that cross the allowed
// include directions.
#pragma once

#include <filesystem>
#include <istream>
#include <string>
#include <vector>

namespace layers {

/// One `#include "..."` line of a source file.
struct QuotedInclude {
  int line = 0;      ///< 1-based line number
  std::string text;  ///< what stands between the quotes
};

/// The quoted includes of a source text; `<...>` includes and commented-out lines are left out.
std::vector<QuotedInclude> ReadQuotedIncludes(std::istream& source);

/// The root-relative path an include names: beside the including file when such a file exists
/// there, else from the root. `from` is root-relative; the result uses '/' and has no `.` or `..`.
std::string ResolveInclude(const std::filesystem::path& root, const std::string& from,
                           const std::string& text);

/// What a tree check found.
struct TreeReport {
  std::vector<std::string> violations;  ///< "file:line: includes path (reason)", by file then line
  std::vector<std::string> errors;      ///< folders or files that could not be read
  int filesRead = 0;                    ///< sources whose includes were checked
};

/// Checks every source under the checked top folders of `root`, skipping build folders and the
/// layers check's own fixture tree.
TreeReport CheckTree(const std::filesystem::path& root);

}  // namespace layers
