// The scene file loader installed in each runtime and the build list read from content/build.json.
#include "engine/data/DataLayer.h"

#include "engine/data/Content.h"
#include "engine/data/DataCodec.h"
#include "engine/data/DataFile.h"
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace {
// Every runtime loads data scenes through the data layer.
[[maybe_unused]] const bool installed = Runtime::AddCreationHook([](Runtime&) { DataLayer::Install(); });
}  // namespace

void DataLayer::Install() {
  SceneManager::SetSceneFileLoader(
      [](const std::string& file, Scene* into) { return DataFile::LoadSceneFile(file, into); });
}

bool DataLayer::ReadBuildList(std::string_view text, const std::string& fileName,
                              const SceneBuilders& builders, std::vector<BuildEntry>& out) {
  JsonNode doc;
  std::string error;
  if (!data::Parse(text, doc, error)) {
    Log::Error(fileName + ": " + error);
    return false;
  }
  // For a document that is not an object the iterator is set to the end, and the test below checks
  // the kind again before it dereferences, so a top-level array or number gets the same problem
  // line as a missing "scenes".
  auto scenes = doc.is_object() ? doc.find("scenes") : doc.end();
  if (!doc.is_object() || scenes == doc.end() || !scenes->is_array()) {
    Log::Error(fileName + ": expected an object with a \"scenes\" list");
    return false;
  }
  std::vector<BuildEntry> list;
  for (std::size_t i = 0; i < scenes->size(); ++i) {
    const JsonNode& s = (*scenes)[i];
    BuildEntry e;
    std::string where = fileName + ": scene " + std::to_string(i);
    auto name = s.is_object() ? s.find("name") : s.end();
    // A malformed entry still takes its place, because a scene's index is its position: if entry 1
    // of three has no name, it becomes "Scene 1" without file or builder, and the third entry
    // keeps index 2.
    if (!s.is_object() || name == s.end() || !name->is_string() || name->get<std::string>().empty()) {
      Log::Error(where + " needs a \"name\"; it is kept as an empty scene");
      e.name = "Scene " + std::to_string(i);
      list.push_back(std::move(e));
      continue;
    }
    e.name = name->get<std::string>();
    for (auto it = s.begin(); it != s.end(); ++it) {
      // Members starting with "//" are notes for people and are skipped; rfind with position 0 is
      // a prefix test.
      if (it.key() == "name" || it.key().rfind("//", 0) == 0) continue;
      if (it.key() == "file" && it.value().is_string() &&
          !Content::Resolve(it.value().get<std::string>()).empty()) {
        e.file = it.value().get<std::string>();
      } else if (it.key() == "file") {
        Log::Error(where + " ('" + e.name + "'): \"file\" must be a path inside the content folder");
      } else {
        Log::Error(where + " ('" + e.name + "'): unknown member '" + it.key() + "'");
      }
    }
    // A file wins over a builder. An entry whose "file" was rejected above also arrives here with
    // an empty path, so a builder registered under its name is still used.
    if (e.file.empty()) {
      auto b = builders.find(e.name);
      if (b == builders.end())
        Log::Error(where + " ('" + e.name + "') has no file and no builder; it loads empty");
      else
        e.builder = b->second;
    }
    list.push_back(std::move(e));
  }
  // This replaces what the caller had in `out` rather than appending to it; the failing returns
  // above leave `out` untouched.
  out = std::move(list);
  return true;
}

bool DataLayer::LoadBuildList(const SceneBuilders& builders) {
  std::string text, error;
  if (!Content::ReadText("build.json", text, error)) {
    Log::Error("build.json: " + error);
    return false;
  }
  std::vector<BuildEntry> list;
  if (!ReadBuildList(text, "build.json", builders, list)) return false;
  SceneManager::SetBuildList(std::move(list));
  return true;
}

}  // namespace engine
