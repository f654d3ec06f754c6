// The main program: a shipped game (the painting or the evolution runner) from the release boot
// scene on. Until a window exists it plays headless with the autopilot; stdout holds one line per
// finished level and a summary.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/autopilot/Autopilot.h"
#include "apps/autopilot/EvolutionRunnerPolicy.h"
#include "apps/autopilot/PaintingRunnerPolicy.h"
#include "apps/main/MainOptions.h"
#include "apps/main/Viewer.h"
#include "core/gameplay/GameplayManager.h"
#include "engine/data/Content.h"
#include "engine/data/DataFile.h"
#include "engine/data/DataLayer.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/sdk/DesktopChannelSdk.h"

namespace {

/// Counts the results the gameplay manager announces and notes when the next level is set up.
struct Results {
  int won = 0;
  int lost = 0;
  int finished() const { return won + lost; }
  // Set by the set-up listener once enough levels are finished; the main loop stops on it.
  bool setUpAfterLast = false;
  // Unscaled game time of the last win or loss; 0 until then, so the first level is timed from the
  // start.
  double lastChange = 0;
};

#if HC_DEVELOPER_TOOLS
/// Developer builds: the scenes under content/dev/scenes/ join the build list after the game's, so
/// the game's indices stay as they are.
void AddDeveloperScenes(std::vector<engine::BuildEntry>& list, bool& sceneFailed) {
  const std::filesystem::path folder = engine::Content::root() / "dev" / "scenes";
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory order is unspecified; sorting gives the scenes the same build indices on every run.
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files)
    list.push_back({file.stem().string(),
                    [file, &sceneFailed] {
                      if (!engine::DataFile::LoadSceneFileAt(file, engine::SceneManager::GetActiveScene()))
                        sceneFailed = true;
                    },
                    ""});
}

/// Developer builds: the tap grid, the developer-options menu and the reflection controller join
/// the persistent scene at boot, from their template under content/dev/.
void PlaceDeveloperTools() {
  // A template that cannot be read is logged and the game goes on without the tools.
  const std::string path = "dev/templates/DeveloperTools.json";
  std::string text, error;
  if (!engine::Content::ReadText(path, text, error)) {
    engine::Log::Error(path + ": " + error);
    return;
  }
  engine::GameObject* tools = engine::DataFile::LoadTemplateText(text, path);
  if (!tools) return;
  engine::DontDestroyOnLoad(engine::Instantiate(tools));
}
#endif

}  // namespace

// Returns 2 for bad options, 1 when the build list, a scene, a level's time limit or the
// screenshot fails, and otherwise 0.
int main(int argc, char** argv) {
  hc_main::MainOptions o;
  std::string error;
  if (!hc_main::ParseMainOptions(argc, argv, o, error)) {
    // Parsing can stop without an error text; then only the usage is printed.
    if (!error.empty()) std::fprintf(stderr, "hc_main: %s\n", error.c_str());
    std::fputs(hc_main::MainUsage().c_str(), stderr);
    return 2;
  }
  std::unique_ptr<hc_main::Viewer> viewer;
  if (!o.headless) {
    std::string reason;
    viewer = hc_main::Viewer::Open(o.viewer, reason);
    if (!viewer)
      std::fprintf(stderr, "no display (%s): playing headless with the autopilot\n", reason.c_str());
  }

  engine::RuntimeOptions options;
  options.seed = o.seed;
  options.dataPath =
      o.prefs.empty() ? engine::DefaultUserDataFolder("HyperCasual") : std::filesystem::path(o.prefs);
  options.prefsFile = options.dataPath / "prefs.json";
  engine::Runtime runtime(options);
  engine::ChannelSdk::Install(runtime, std::make_unique<engine::DesktopChannelSdk>());
  engine::Screen::SetResolution(1080, 1920);

  if (!engine::DataLayer::LoadBuildList()) return 1;
  // Every data scene loads through a loader that notes a file it cannot read (its error line is logged).
  bool sceneFailed = false;
  // Works on a copy; the scene manager sees the changes only at `SetBuildList` below.
  auto list = engine::SceneManager::buildList();
  for (engine::BuildEntry& entry : list) {
    if (entry.builder || entry.file.empty()) continue;
    const std::filesystem::path file = engine::Content::root() / entry.file;
    // The path is captured by value because the builder runs later, after this loop's variables
    // are gone. `sceneFailed` is captured by reference and lives in `main`.
    entry.builder = [file, &sceneFailed] {
      if (!engine::DataFile::LoadSceneFileAt(file, engine::SceneManager::GetActiveScene()))
        sceneFailed = true;
    };
    entry.file.clear();
  }
  // Has to come before the search below, since `begin() + 1` is not valid on an empty list.
  if (list.empty()) {
    engine::Log::Error("build.json lists no scene to start with");
    return 1;
  }
  // The chosen game's scene takes build index 1, the one the boot scene loads after the login.
  const std::string gameScene = hc_main::GameScene(o.game);
  auto game = std::find_if(list.begin() + 1, list.end(),
                           [&](const engine::BuildEntry& e) { return e.name == gameScene; });
  if (game == list.end()) {
    engine::Log::Error("build.json lists no scene named '" + gameScene + "' after the boot scene");
    return 1;
  }
  // Moves the chosen scene to index 1 and keeps the others in order: boot, A, B, C with C chosen
  // becomes boot, C, A, B.
  std::rotate(list.begin() + 1, game, game + 1);
#if HC_DEVELOPER_TOOLS
  AddDeveloperScenes(list, sceneFailed);
#endif
  engine::SceneManager::SetBuildList(list);

  Results results;
  GameplayManager* hooked = nullptr;
  // Called on every pass of the loop, because the manager may not exist yet. Remembering the
  // hooked pointer keeps the listeners from being added twice to one manager, which would count
  // each result double, and lets a different manager be hooked in its turn.
  auto hook = [&] {
    engine::Ref<GameplayManager> manager = GameplayManager::Instance();
    if (!manager || manager.get() == hooked) return;
    hooked = manager.get();
    // The three listeners share the address of `results`; the second argument tells their keys
    // apart.
    const auto key = ListenerKey::Address(&results);
    manager->OnGameWon.AddListener(
        [&](int index) {
          ++results.won;
          results.lastChange = engine::Time::unscaledTime();
          std::printf("level %d won\n", index + 1);
        },
        key);
    manager->OnGameOver.AddListener(
        [&](int index) {
          ++results.lost;
          results.lastChange = engine::Time::unscaledTime();
          std::printf("level %d lost\n", index + 1);
        },
        ListenerKey::Address(&results, 1));
    manager->OnSetupGameplayDone.AddListener(
        [&](bool, bool) {
          // With one level asked for, the first set-up finds 0 finished and changes nothing; the
          // set-up after the win or loss finds 1 and ends the run.
          if (results.finished() >= o.levels) results.setUpAfterLast = true;
        },
        ListenerKey::Address(&results, 2));
  };

  std::unique_ptr<autopilot::Policy> policy;
  // Any other game name gets the painting policy.
  if (o.game == "evolution") {
    auto evolution = std::make_unique<autopilot::EvolutionRunnerPolicy>();
    evolution->toLose = o.toLose;
    policy = std::move(evolution);
  } else {
    auto painting = std::make_unique<autopilot::PaintingRunnerPolicy>();
    painting->toLose = o.toLose;
    policy = std::move(painting);
  }
  autopilot::Autopilot pilot(runtime.scriptedInput(), std::move(policy));
  // HC_AUTOPILOT_TRACE=S logs what the autopilot sees every S seconds.
  if (const char* trace = std::getenv("HC_AUTOPILOT_TRACE")) pilot.traceEvery = std::atof(trace);
  if (viewer) viewer->Attach(runtime);
  // Without a window nobody else can play, so the autopilot does; with one it plays only when
  // asked.
  const bool piloted = !viewer || o.autoplay;
  engine::SceneManager::LoadSceneImmediate(0);
#if HC_DEVELOPER_TOOLS
  PlaceDeveloperTools();
#endif
  const float dt = 1.0f / 60.0f;
  constexpr double kLevelSeconds = 300.0;
  int status = 0;
  // A scene that fails to load during a step ends the loop on the next pass.
  while (!sceneFailed && !runtime.hasQuit()) {
    hook();
    if (results.setUpAfterLast) break;
    if (viewer && viewer->finished()) break;
    // Only the autopilot is held to the limit; a person may take as long as they like. The clock
    // is game time, so at 1/60 s a step 300 s is about 18000 steps, however fast they run.
    if (piloted && engine::Time::unscaledTime() - results.lastChange > kLevelSeconds) {
      engine::Log::Error("level " + std::to_string(results.finished() + 1) + " not finished after " +
                         std::to_string(static_cast<int>(kLevelSeconds)) + " s of game time");
      status = 1;
      break;
    }
    // The order matters: the pilot decides its touch, `ForwardPilot` turns it into window events,
    // `PumpEvents` handles them, and only then does the step run. Pumping first would leave the
    // pilot's events waiting until the next frame.
    if (piloted) pilot.BeforeStep();
    if (viewer) {
      if (piloted) viewer->ForwardPilot();
      // Closing the window is a normal end: the status stays as it is and the summary is still
      // printed.
      if (!viewer->PumpEvents()) break;
    }
    // The window supplies the step's length; headless play uses the fixed 1/60 s and does not wait
    // for the clock.
    runtime.Step(viewer ? viewer->NextStep() : dt);
    if (viewer) viewer->Draw();
  }
  // Reached by every way out of the loop, and before `QuitNow`, while the runtime is still up.
  if (viewer) {
    std::string shotError;
    if (!viewer->WriteScreenshot(shotError)) {
      engine::Log::Error("screenshot: " + shotError);
      status = 1;
    }
  }
  // A failed scene overrides the status and skips the summary.
  if (sceneFailed) {
    runtime.QuitNow();
    return 1;
  }
  std::printf("played %d levels: %d won, %d lost\n", results.finished(), results.won, results.lost);
  // Flushed before quitting, so the summary is out ahead of whatever the shutdown does.
  std::fflush(stdout);
  // The loop may have ended because the runtime quit by itself; then it is not asked again.
  if (!runtime.hasQuit()) runtime.QuitNow();
  return status;
}
