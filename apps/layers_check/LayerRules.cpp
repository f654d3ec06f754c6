// The allowed include directions: the top folders' table, the engine's layer order, the
// platform folders only programs may use, and what test folders may add.
#include "apps/layers_check/LayerRules.h"

#include <array>
#include <set>
#include <vector>

namespace layers {
namespace {

struct TopFolder {
  std::string_view name;
  std::vector<std::string_view> includes;  // direct directions; the rest follows transitively
};

// Every top folder whose files are read. apps and bench may include anything.
const std::array<TopFolder, 10> kTopFolders = {{
    {"engine", {}},
    {"core", {"engine"}},
    {"components", {"core"}},
    {"levels", {"components"}},
    {"interface", {"components"}},
    {"shipped", {"levels"}},
    {"modules_a", {"levels", "interface"}},
    {"modules_b", {"components", "interface"}},
    {"apps", {}},
    {"bench", {}},
}};

struct EngineFolder {
  std::string_view name;
  int rank;  // a folder may include folders of its own rank and lower
};

// The engine's layers, lowest first: base, kernel, each system above those before it, testing.
const std::array<EngineFolder, 22> kEngineFolders = {{
    {"math", 0},    {"log", 0},   {"device", 0},  {"input", 0},    {"prefs", 0},     {"object", 1},
    {"runtime", 1}, {"scene", 1}, {"reflect", 1}, {"data", 1},     {"render", 2},    {"particles", 3},
    {"anim", 4},    {"audio", 5}, {"haptics", 6}, {"physics", 7},  {"physics2d", 8}, {"ui", 9},
    {"tween", 10},  {"nav", 11},  {"sdk", 12},    {"testing", 13},
}};

// Folders of the engine that draw or play through the platform; only programs link them.
const std::array<std::string_view, 2> kPlatformFolders = {"engine/render/gl", "engine/audio/sdl"};

const TopFolder* FindTop(std::string_view name) {
  for (const auto& top : kTopFolders)
    if (top.name == name) return &top;
  return nullptr;
}

std::optional<int> EngineRank(std::string_view folder) {
  for (const auto& f : kEngineFolders)
    if (f.name == folder) return f.rank;
  return std::nullopt;
}

void AddReachable(std::string_view name, std::set<std::string_view>& out) {
  if (!out.insert(name).second) return;
  if (const TopFolder* top = FindTop(name))
    for (std::string_view next : top->includes) AddReachable(next, out);
}

bool StartsWithFolder(std::string_view path, std::string_view folder) {
  return path.size() > folder.size() && path.substr(0, folder.size()) == folder && path[folder.size()] == '/';
}

// Where a file sits: its top folder, its engine folder, its platform folder and test area.
struct Place {
  std::string top;
  std::string engineFolder;  // second component under engine/, empty for other tops
  std::string platform;      // one of kPlatformFolders, or empty
  std::string testsArea;     // the folder holding the first test folder, or empty
  std::string testsFolder;   // that test folder itself ("core/a/tests", "core/testing")
  bool known = false;        // the top folder is one of the checked ones

  bool inTests() const { return !testsArea.empty(); }
  bool isEngine() const { return top == "engine"; }
  bool isTesting() const { return isEngine() && engineFolder == "testing"; }
  /// The folder named in a message for this place as the one that includes.
  std::string IncluderName() const {
    if (inTests()) return testsFolder;
    return IncludedName();
  }
  /// The folder named in a message for this place as the one included.
  std::string IncludedName() const {
    if (!platform.empty()) return platform;
    if (isEngine()) return engineFolder.empty() ? top : top + "/" + engineFolder;
    return top;
  }
};

Place Locate(std::string_view path) {
  Place place;
  std::vector<std::string_view> parts;
  for (size_t start = 0; start <= path.size();) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  if (parts.empty()) return place;
  place.top = std::string(parts[0]);
  place.known = FindTop(parts[0]) != nullptr;
  // The last part is the file's name, never a folder.
  if (place.isEngine() && parts.size() > 2) place.engineFolder = std::string(parts[1]);
  for (std::string_view platform : kPlatformFolders)
    if (StartsWithFolder(path, platform)) place.platform = std::string(platform);
  // tests/ folders hold tests; an area's testing/ folder holds its test harness (the engine's
  // testing/ is a layer of its own).
  for (size_t i = 1; i + 1 < parts.size(); ++i) {
    if (parts[i] == "tests" || (parts[i] == "testing" && !place.isEngine())) {
      const size_t start = parts[i].data() - path.data();
      place.testsArea = std::string(path.substr(0, start - 1));
      place.testsFolder = std::string(path.substr(0, start + parts[i].size()));
      break;
    }
  }
  return place;
}

std::string MayNot(const std::string& includer, const std::string& included) {
  return "(" + includer + " may not include " + included + ")";
}

}  // namespace

bool IsCheckedTopFolder(std::string_view name) { return FindTop(name) != nullptr; }

std::optional<std::string> CheckInclude(std::string_view from, std::string_view to) {
  const Place source = Locate(from);
  const Place target = Locate(to);
  if (!target.known) return std::nullopt;  // a library's header, or outside the checked folders
  if (source.top == "apps") return std::nullopt;
  const std::string includer = source.IncluderName();
  // Before the test area's own folder: the render tests may not reach into render/gl either.
  if (!target.platform.empty()) {
    if (StartsWithFolder(from, target.platform)) return std::nullopt;
    return MayNot(includer, target.platform);
  }
  if (source.inTests() && StartsWithFolder(to, source.testsArea)) return std::nullopt;
  if (target.inTests() && !source.inTests() && source.top != "bench")
    return MayNot(includer, target.testsFolder);
  if (target.isTesting()) {
    if (source.inTests() || source.isTesting() || source.top == "bench") return std::nullopt;
    return MayNot(includer, target.IncludedName());
  }
  if (source.top == "bench") return std::nullopt;

  if (source.isEngine()) {
    if (!target.isEngine()) return MayNot(includer, target.IncludedName());
    // The platform folders sit above every layer: they draw and play what all the systems hold.
    if (!source.platform.empty()) return std::nullopt;
    const std::optional<int> sourceRank = EngineRank(source.engineFolder);
    const std::optional<int> targetRank = EngineRank(target.engineFolder);
    if (!sourceRank) return "(" + source.IncludedName() + " is not in the engine's layer order)";
    if (!targetRank) return "(" + target.IncludedName() + " is not in the engine's layer order)";
    if (*targetRank <= *sourceRank) return std::nullopt;
    return MayNot(includer, target.IncludedName());
  }

  std::set<std::string_view> reachable;
  AddReachable(source.top, reachable);
  if (reachable.count(target.top)) return std::nullopt;
  return MayNot(includer, target.IncludedName());
}

}  // namespace layers
