// Reading content/project.json into the per-runtime layer and tag tables.
#include "engine/data/ProjectSettings.h"

#include <algorithm>

#include "engine/data/Content.h"
#include "engine/data/DataCodec.h"
#include "engine/log/Log.h"
#include "engine/object/LayerMask.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace {

// `layers` is indexed by layer number, with "" for an unnamed layer; `tags` is an ordered list
// without fixed numbers.
struct Settings {
  std::array<std::string, 32> layers;
  std::vector<std::string> tags;
};

// The starting point of every read and the whole answer when no runtime exists. Layer 3 and those
// from 6 up stay unnamed.
Settings BuiltIn() {
  Settings s;
  s.layers[0] = "Default";
  s.layers[1] = "TransparentFX";
  s.layers[2] = "Ignore Raycast";
  s.layers[4] = "Water";
  s.layers[5] = "UI";
  s.tags = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
  return s;
}

// Starts from the built-in settings and replaces only what the file gives in valid form. The two
// members are judged apart, so a bad "layers" does not stop good "tags" from being used.
Settings Read() {
  Settings s = BuiltIn();
  std::string text, error;
  // A file that cannot be read is not logged: a project may do without one.
  if (!Content::ReadText("project.json", text, error)) return s;
  JsonNode doc;
  if (!data::Parse(text, doc, error)) {
    Log::Error("project.json: " + error + "; the built-in layers and tags are used");
    return s;
  }
  if (!doc.is_object()) {
    Log::Error(
        "project.json: expected an object with \"layers\" and \"tags\"; the built-in layers and tags are "
        "used");
    return s;
  }
  if (auto it = doc.find("layers"); it != doc.end()) {
    if (!it->is_array() || it->size() > 32 ||
        !std::all_of(it->begin(), it->end(), [](const JsonNode& n) { return n.is_string(); })) {
      Log::Error("project.json: \"layers\" must be a list of at most 32 names; the built-in layers are used");
    } else {
      // A valid list replaces all 32 names, not just those it gives: ["Default", "", "Enemy"] also
      // clears "Water" at 4 and "UI" at 5. Without the member the built-in names stay.
      Settings fresh;
      for (std::size_t i = 0; i < it->size(); ++i) fresh.layers[i] = (*it)[i].get<std::string>();
      s.layers = fresh.layers;
    }
  }
  if (auto it = doc.find("tags"); it != doc.end()) {
    if (!it->is_array() ||
        !std::all_of(it->begin(), it->end(), [](const JsonNode& n) { return n.is_string(); })) {
      Log::Error("project.json: \"tags\" must be a list of names; the built-in tags are used");
    } else {
      // The built-in tags always exist; the file adds the game's.
      for (const JsonNode& t : *it)
        if (std::find(s.tags.begin(), s.tags.end(), t.get<std::string>()) == s.tags.end())
          s.tags.push_back(t.get<std::string>());
    }
  }
  return s;
}

// Keeps the settings with the runtime, so each runtime reads the file for itself. `loaded` covers
// failed reads too, which are therefore not retried or logged at each use.
struct SettingsService : RuntimeService {
  bool loaded = false;
  Settings settings;
};

const Settings& Current() {
  // Shared by calls made while no runtime is current; the project file is not read for them.
  static Settings noRuntime = BuiltIn();
  Runtime* rt = Runtime::CurrentOrNull();
  if (!rt) return noRuntime;
  auto& s = rt->Service<SettingsService>();
  if (!s.loaded) {
    // Set before reading, so a call that comes back here during `Read` gets the settings as they
    // stand instead of starting another read.
    s.loaded = true;
    s.settings = Read();
  }
  return s.settings;
}

}  // namespace

const std::array<std::string, 32>& ProjectSettings::layers() { return Current().layers; }

// Layer masks read their names from here.
[[maybe_unused]] static const bool layerSourceInstalled = (LayerNames::SetSource(&ProjectSettings::layers), true);
const std::vector<std::string>& ProjectSettings::tags() { return Current().tags; }

// Compares exactly, including case.
bool ProjectSettings::IsTagDefined(const std::string& tag) {
  const auto& t = tags();
  return std::find(t.begin(), t.end(), tag) != t.end();
}

// Only clears the flag. The old settings stay in place until the next use overwrites them, so
// references obtained earlier then show the new content. Without a runtime there is nothing to
// reset.
void ProjectSettings::Reload() {
  if (Runtime* rt = Runtime::CurrentOrNull()) rt->Service<SettingsService>().loaded = false;
}

}  // namespace engine
