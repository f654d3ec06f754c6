// Reading includes from sources, resolving them against the tree and walking the checked folders.
#include "apps/layers_check/IncludeScan.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "apps/layers_check/LayerRules.h"

namespace layers {
namespace fs = std::filesystem;
namespace {

// The fixture's files break the rules on purpose; it is checked as a tree of its own.
constexpr std::string_view kFixtureFolder = "apps/layers_check/fixture";

// The comparison is exact and includes the dot. Only the last extension counts, so "config.h.in"
// is not a source.
bool IsSource(const fs::path& path) {
  static const std::string_view kExtensions[] = {".h", ".hh", ".hpp", ".inl", ".ipp",
                                                 ".c", ".cc", ".cpp", ".cxx"};
  const std::string ext = path.extension().string();
  return std::find(std::begin(kExtensions), std::end(kExtensions), ext) != std::end(kExtensions);
}

// rfind with position 0 can match only at the start, which makes it a prefix test: "build-linux"
// and "cmake-build-debug" match, "builder" does not.
bool IsBuildFolder(const std::string& name) {
  return name == "build" || name.rfind("build-", 0) == 0 || name.rfind("build_", 0) == 0 ||
         name.rfind("cmake-build", 0) == 0;
}

size_t SkipSpaces(const std::string& s, size_t i) {
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  return i;
}

// Root-relative text of a normalised path; empty when it leaves the root.
std::string RootRelative(const fs::path& relative) {
  // Normalising works on the text alone, without the disk: "core/a/../b.h" becomes "core/b.h". A
  // ".." that cannot be folded away ends up at the front, where the next line finds it.
  const fs::path normal = relative.lexically_normal();
  if (normal.empty() || *normal.begin() == "..") return {};
  return normal.generic_string();
}

}  // namespace

std::vector<QuotedInclude> ReadQuotedIncludes(std::istream& source) {
  std::vector<QuotedInclude> includes;
  std::string line;
  for (int number = 1; std::getline(source, line); ++number) {
    size_t i = SkipSpaces(line, 0);
    if (i >= line.size() || line[i] != '#') continue;
    i = SkipSpaces(line, i + 1);
    // SkipSpaces returns at most the line's length, so compare cannot throw for a bare "#". A
    // longer word such as "include_next" passes here but fails the quote test below.
    if (line.compare(i, 7, "include") != 0) continue;
    i = SkipSpaces(line, i + 7);
    if (i >= line.size() || line[i] != '"') continue;
    const size_t close = line.find('"', i + 1);
    if (close == std::string::npos || close == i + 1) continue;
    // For `#include "a/b.h"` the quotes are at 9 and 15, so 15 - 9 - 1 = 5 characters are taken.
    includes.push_back({number, line.substr(i + 1, close - i - 1)});
  }
  return includes;
}

// From "core/a/x.cpp", "../b.h" gives "core/b.h" if that file exists. Otherwise the text is read
// from the root without checking the disk, and text that would leave the root comes back
// unchanged.
std::string ResolveInclude(const fs::path& root, const std::string& from, const std::string& text) {
  const std::string beside = RootRelative(fs::path(from).parent_path() / text);
  std::error_code ec;
  if (!beside.empty() && fs::is_regular_file(root / beside, ec)) return beside;
  const std::string fromRoot = RootRelative(fs::path(text));
  return fromRoot.empty() ? text : fromRoot;
}

TreeReport CheckTree(const fs::path& root) {
  TreeReport report;
  std::vector<std::string> files;
  std::error_code ec;
  for (const auto& top : fs::directory_iterator(root, ec)) {
    const std::string name = top.path().filename().string();
    if (!top.is_directory() || !IsCheckedTopFolder(name)) continue;
    fs::recursive_directory_iterator it(top.path(), ec), end;
    // Errors land in `ec` instead of being thrown. One ends the walk of this top folder, is
    // reported below, and the next top folder still gets its turn.
    for (; !ec && it != end; it.increment(ec)) {
      const fs::path relative = it->path().lexically_relative(root);
      if (it->is_directory()) {
        const std::string folder = it->path().filename().string();
        // The recursion must be disabled before the next increment, which is what would enter the
        // folder.
        if (IsBuildFolder(folder) || folder.front() == '.' || relative.generic_string() == kFixtureFolder)
          it.disable_recursion_pending();
        continue;
      }
      if (it->is_regular_file() && IsSource(it->path())) files.push_back(relative.generic_string());
    }
    if (ec) report.errors.push_back(top.path().string() + ": " + ec.message());
  }
  if (ec && files.empty()) report.errors.push_back(root.string() + ": " + ec.message());
  // Directory order is unspecified; sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());

  for (const std::string& file : files) {
    std::ifstream in(root / file);
    if (!in) {
      report.errors.push_back(file + ": cannot be read");
      continue;
    }
    ++report.filesRead;
    for (const QuotedInclude& include : ReadQuotedIncludes(in)) {
      const std::string target = ResolveInclude(root, file, include.text);
      // The reason already carries its brackets, giving for example "core/a.cpp:3: includes
      // levels/b.h (core may not include levels)".
      if (std::optional<std::string> why = CheckInclude(file, target))
        report.violations.push_back(file + ":" + std::to_string(include.line) + ": includes " + target + " " +
                                    *why);
    }
  }
  return report;
}

}  // namespace layers
