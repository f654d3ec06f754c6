// Wiring the data layer into a runtime: the scene file loader and the build list of
// content/build.json.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneManager.h"

namespace engine {

/// Scenes built in code, by build-list name.
using SceneBuilders = std::map<std::string, std::function<void()>>;

/// Entry points of the data layer.
class DataLayer {
 public:
  /// Makes the current runtime load data scenes (build entries with a `file`) through
  /// `DataFile::LoadSceneFile`. The runtime calls this when it is made.
  static void Install();
  /// Reads content/build.json into the build list: {"scenes": [{"name": "Main", "file":
  /// "scenes/Main.json"}, {"name": "Menu"}]}, index = position. An entry without "file" is built
  /// by the builder of its name. False (logged, list unchanged) when the file is missing or malformed.
  static bool LoadBuildList(const SceneBuilders& builders = {});
  /// Reads build-list text; `fileName` starts problem lines. Bad entries are logged and kept as
  /// empty scenes so that the indices stay; false when the text is not a build list at all.
  static bool ReadBuildList(std::string_view text, const std::string& fileName, const SceneBuilders& builders,
                            std::vector<BuildEntry>& out);
};

}  // namespace engine
