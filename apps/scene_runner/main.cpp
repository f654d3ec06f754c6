// scene_runner: loads a scene file or a build-list scene, steps it headless for a number of
// frames or seconds with optional scripted input, and prints the log to standard output.
//
//   scene_runner SCENE.json | --index N | --name NAME
//                [--frames N | --seconds S] [--dt S] [--seed N] [--content DIR]
//                [--tap X,Y@FRAME]... [--drag X,Y>X,Y@FRAME+FRAMES]... [--key NAME@FRAME]...
//                [--type TEXT@FRAME]... [--strict] [--prefs DIR] [--print-prefs]
//
// A scene file is a path on disk; --index and --name pick from content/build.json. Frames count
// from 1 (the first step). --type enters TEXT (UTF-8; its last '@' starts the frame) as the
// platform's text entry would, into whatever field is selected then. --strict makes the exit
// status 1 when an error or exception was logged.
// The run ends with the quit sequence. --prefs DIR is the data folder: its prefs.json is loaded at
// the start and saved by the quit sequence (without it the preferences live in memory only).
// --print-prefs prints "pref KEY = VALUE" for every stored key, sorted by key, after the run.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Content.h"
#include "engine/data/DataFile.h"
#include "engine/data/DataLayer.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/DesktopChannelSdk.h"

namespace {

/// Prints every entry as one line on standard output and counts the problems.
class StdoutSink : public engine::LogSink {
 public:
  StdoutSink() { engine::Log::AddSink(this); }
  ~StdoutSink() override { engine::Log::RemoveSink(this); }
  void Write(const engine::LogEntry& entry) override {
    std::printf("%s\n", engine::FormatLogEntry(entry).c_str());
    std::fflush(stdout);
    if (entry.level == engine::LogLevel::Error || entry.level == engine::LogLevel::Exception) ++problems;
  }
  int problems = 0;
};

struct Tap {
  engine::Vector2 at;
  int frame;
};
struct Drag {
  engine::Vector2 from, to;
  int frame, frames;
};
struct Key {
  engine::KeyCode key;
  int frame;
};
struct Typed {
  std::string text;
  int frame;
};

struct Options {
  std::string sceneFile;
  std::optional<int> index;
  std::string name;
  int frames = 60;
  std::optional<float> seconds;
  float dt = 1.0f / 60.0f;
  std::uint64_t seed = 12345;
  std::string content;
  std::vector<Tap> taps;
  std::vector<Drag> drags;
  std::vector<Key> keys;
  std::vector<Typed> typed;
  bool strict = false;
  std::string prefs;
  bool printPrefs = false;
};

int Usage(const std::string& why) {
  if (!why.empty()) std::fprintf(stderr, "scene_runner: %s\n", why.c_str());
  std::fprintf(
      stderr,
      "usage: scene_runner SCENE.json | --index N | --name NAME\n"
      "                    [--frames N | --seconds S] [--dt S] [--seed N] [--content DIR]\n"
      "                    [--tap X,Y@FRAME]... [--drag X,Y>X,Y@FRAME+FRAMES]... [--key NAME@FRAME]...\n"
      "                    [--type TEXT@FRAME]... [--strict] [--prefs DIR] [--print-prefs]\n");
  return 2;
}

bool ParseFloat(const std::string& s, float& out) {
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return !s.empty() && end && *end == 0;
}
bool ParseInt(const std::string& s, int& out) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || !end || *end != 0 || v < -1000000000 || v > 1000000000) return false;
  out = static_cast<int>(v);
  return true;
}
bool ParsePoint(const std::string& s, engine::Vector2& out) {
  auto comma = s.find(',');
  return comma != std::string::npos && ParseFloat(s.substr(0, comma), out.x) &&
         ParseFloat(s.substr(comma + 1), out.y);
}

bool ParseArgs(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--index") {
      int n = 0;
      if (!value(v) || !ParseInt(v, n)) return error = "--index needs a number", false;
      o.index = n;
    } else if (a == "--name") {
      if (!value(o.name)) return error = "--name needs a scene name", false;
    } else if (a == "--frames") {
      if (!value(v) || !ParseInt(v, o.frames) || o.frames < 0) return error = "--frames needs a count", false;
    } else if (a == "--seconds") {
      float s = 0;
      if (!value(v) || !ParseFloat(v, s) || s < 0) return error = "--seconds needs a duration", false;
      o.seconds = s;
    } else if (a == "--dt") {
      if (!value(v) || !ParseFloat(v, o.dt) || !(o.dt > 0))
        return error = "--dt needs a positive step", false;
    } else if (a == "--seed") {
      int n = 0;
      if (!value(v) || !ParseInt(v, n)) return error = "--seed needs a number", false;
      o.seed = static_cast<std::uint64_t>(n);
    } else if (a == "--content") {
      if (!value(o.content)) return error = "--content needs a folder", false;
    } else if (a == "--strict") {
      o.strict = true;
    } else if (a == "--prefs") {
      if (!value(o.prefs) || o.prefs.empty()) return error = "--prefs needs a folder", false;
    } else if (a == "--print-prefs") {
      o.printPrefs = true;
    } else if (a == "--tap") {
      Tap t{};
      auto at = value(v) ? v.find('@') : std::string::npos;
      if (at == std::string::npos || !ParsePoint(v.substr(0, at), t.at) ||
          !ParseInt(v.substr(at + 1), t.frame))
        return error = "--tap needs X,Y@FRAME", false;
      o.taps.push_back(t);
    } else if (a == "--drag") {
      Drag d{};
      auto at = value(v) ? v.find('@') : std::string::npos;
      auto arrow = v.find('>');
      auto plus = v.find('+', at == std::string::npos ? 0 : at);
      if (at == std::string::npos || arrow == std::string::npos || arrow > at || plus == std::string::npos ||
          !ParsePoint(v.substr(0, arrow), d.from) || !ParsePoint(v.substr(arrow + 1, at - arrow - 1), d.to) ||
          !ParseInt(v.substr(at + 1, plus - at - 1), d.frame) || !ParseInt(v.substr(plus + 1), d.frames))
        return error = "--drag needs X,Y>X,Y@FRAME+FRAMES", false;
      o.drags.push_back(d);
    } else if (a == "--key") {
      Key k{};
      auto at = value(v) ? v.find('@') : std::string::npos;
      auto key = at == std::string::npos ? std::nullopt : engine::KeyCodeFromName(v.substr(0, at));
      if (!key || !ParseInt(v.substr(at + 1), k.frame))
        return error = "--key needs NAME@FRAME with a key name such as Space or Escape", false;
      k.key = *key;
      o.keys.push_back(k);
    } else if (a == "--type") {
      Typed t{};
      auto at = value(v) ? v.rfind('@') : std::string::npos;
      if (at == std::string::npos || !ParseInt(v.substr(at + 1), t.frame))
        return error = "--type needs TEXT@FRAME", false;
      t.text = v.substr(0, at);
      o.typed.push_back(t);
    } else if (!a.empty() && a[0] == '-') {
      return error = "unknown option " + a, false;
    } else if (o.sceneFile.empty()) {
      o.sceneFile = a;
    } else {
      return error = "only one scene file can be given", false;
    }
  }
  int picks = (o.sceneFile.empty() ? 0 : 1) + (o.index ? 1 : 0) + (o.name.empty() ? 0 : 1);
  if (picks != 1) return error = "give exactly one of a scene file, --index or --name", false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  std::string error;
  if (!ParseArgs(argc, argv, o, error)) return Usage(error);

  engine::Log::SetStderrEnabled(false);
  StdoutSink sink;
  engine::RuntimeOptions ro;
  ro.seed = o.seed;
  if (!o.prefs.empty()) {
    ro.dataPath = o.prefs;
    ro.prefsFile = ro.dataPath / "prefs.json";
  }
  engine::Runtime rt(ro);
  engine::ChannelSdk::Install(rt, std::make_unique<engine::DesktopChannelSdk>());
  if (!o.content.empty()) engine::Content::SetRoot(o.content);

  int index = -1;
  std::string shown;
  if (!o.sceneFile.empty()) {
    // build.json is optional here: the scene may still load other scenes by index.
    if (std::filesystem::exists(engine::Content::root() / "build.json")) engine::DataLayer::LoadBuildList();
    // A path typed here is opened as given; only when nothing is there is it looked up in the
    // content folder, and then it must stay inside that folder.
    std::filesystem::path file = o.sceneFile;
    if (!std::filesystem::exists(file) && file.is_relative()) {
      file = engine::Content::Resolve(o.sceneFile);
      if (file.empty()) {
        std::fprintf(stderr,
                     "scene_runner: no scene file '%s', and it names no file inside the content folder\n",
                     o.sceneFile.c_str());
        return 1;
      }
    }
    auto list = engine::SceneManager::buildList();
    list.push_back(
        {file.stem().string(),
         [file] { engine::DataFile::LoadSceneFileAt(file, engine::SceneManager::GetActiveScene()); }, ""});
    engine::SceneManager::SetBuildList(list);
    index = static_cast<int>(list.size()) - 1;
    shown = file.string();
  } else {
    if (!engine::DataLayer::LoadBuildList()) return 1;
    index = o.index ? *o.index : engine::SceneManager::BuildIndexOf(o.name);
    if (index < 0 || index >= static_cast<int>(engine::SceneManager::buildList().size())) {
      std::fprintf(stderr, "scene_runner: no scene %s in build.json\n",
                   o.index ? std::to_string(*o.index).c_str() : ("named '" + o.name + "'").c_str());
      return 1;
    }
    shown = engine::SceneManager::buildList()[static_cast<std::size_t>(index)].name;
  }

  engine::ScriptedInput& input = rt.scriptedInput();
  for (const Tap& t : o.taps) {
    input.PressAt(t.frame, t.at);
    input.ReleaseAt(t.frame + 1);
  }
  for (const Drag& d : o.drags) input.Drag(d.frame, d.from, d.to, d.frames);
  for (const Key& k : o.keys) {
    input.KeyDownAt(k.frame, k.key);
    input.KeyUpAt(k.frame + 1, k.key);
  }
  for (const Typed& t : o.typed) input.TypeAt(t.frame, t.text);

  std::printf("scene_runner: loading %s\n", shown.c_str());
  engine::SceneManager::LoadSceneImmediate(index);
  if (o.seconds)
    rt.StepSeconds(*o.seconds, o.dt);
  else
    rt.StepFrames(o.frames, o.dt);
  if (!rt.hasQuit()) rt.QuitNow();
  if (o.printPrefs) {
    const engine::PrefsStore& store = rt.prefs();
    for (const std::string& key : store.Keys())
      std::printf("pref %s = %s\n", key.c_str(), store.ValueText(key).c_str());
  }
  std::printf("scene_runner: ran %d frames (%.3f s); %d errors or exceptions logged\n",
              engine::Time::frameCount(), engine::Time::unscaledTime(), sink.problems);
  return o.strict && sink.problems > 0 ? 1 : 0;
}
