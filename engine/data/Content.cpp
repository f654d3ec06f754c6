// Content folder lookup (per runtime, then environment, then the source tree) and reading.
#include "engine/data/Content.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/data/ProjectSettings.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace {
// Finds the content folder and reads text from it. A folder given to SetRoot is kept in a service
// of the current runtime, so each runtime has its own. ReadText sends a relative path through
// Resolve, which checks its spelling and then where its links lead, before ReadFile opens it.
struct ContentRoot : RuntimeService {
  std::filesystem::path folder;
};

std::filesystem::path DefaultRoot() {
  if (const char* env = std::getenv("HC_CONTENT_DIR"); env && *env) return env;
#ifdef HC_SOURCE_CONTENT_DIR
  return HC_SOURCE_CONTENT_DIR;
#else
  return "content";
#endif
}
}  // namespace

std::filesystem::path Content::root() {
  if (Runtime* rt = Runtime::CurrentOrNull())
    if (auto* s = rt->FindService<ContentRoot>(); s && !s->folder.empty()) return s->folder;
  return DefaultRoot();
}

void Content::SetRoot(const std::filesystem::path& folder) {
  Runtime::Current().Service<ContentRoot>().folder = folder;
  // Must follow the assignment, so that the reload sees the new folder.
  ProjectSettings::Reload();
}

std::filesystem::path Content::Resolve(const std::string& relativePath) {
  if (relativePath.empty() || relativePath.find('\0') != std::string::npos ||
      relativePath.find('\\') != std::string::npos)
    return {};
  std::filesystem::path p(relativePath);
  // A path with a root would replace the base in `base / p`; on Windows "C:x" has a root name
  // without being absolute.
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return {};
  for (const auto& part : p)
    if (part == "..") return {};
  const std::filesystem::path base = root();
  std::filesystem::path full = base / p;
  if (!LiesInside(base, full)) return {};
  return full;
}

bool Content::LiesInside(const std::filesystem::path& folder, const std::filesystem::path& path) {
  // Links are followed as far as the path exists, so a link out of the folder is caught.
  std::error_code ec;
  const std::filesystem::path inner = std::filesystem::weakly_canonical(path, ec);
  if (ec) return false;
  const std::filesystem::path outer = std::filesystem::weakly_canonical(folder, ec);
  if (ec) return false;
  // Compares whole parts, so /data/content2 is not inside /data/content, though the text begins
  // the same.
  auto a = outer.begin(), b = inner.begin();
  for (; a != outer.end(); ++a, ++b) {
    if (a->empty() && std::next(a) == outer.end()) break;  // a trailing separator
    if (b == inner.end() || *a != *b) return false;
  }
  return true;
}

bool Content::ReadFile(const std::filesystem::path& path, std::string& text, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "file not found";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "file cannot be read";
    return false;
  }
  std::ostringstream s;
  s << in.rdbuf();
  // Only `in` is tested: an empty file sets the fail bit of `s`, yet must load as empty text.
  if (in.bad()) {
    error = "file cannot be read";
    return false;
  }
  text = s.str();
  // The casts matter where char is signed, since a negative char never equals 0xEF.
  if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
      static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
    text.erase(0, 3);
  return true;
}

bool Content::ReadText(const std::string& relativePath, std::string& text, std::string& error) {
  std::filesystem::path p = Resolve(relativePath);
  if (p.empty()) {
    error = "the path is not inside the content folder";
    return false;
  }
  return ReadFile(p, text, error);
}

}  // namespace engine
