// The main program. Until the shipped games and a window are wired in it plays the lane-runner
// demo headless: the autopilot taps through the menu and steers each level by scripted drags,
// and the log tells how each level went.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "apps/main/LaneRunnerDemo.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/object/Object.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/sdk/DesktopChannelSdk.h"

int main(int argc, char** argv) {
  float seconds = 60.0f;
  int levelCount = 3;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--seconds" && i + 1 < argc) {
      seconds = std::strtof(argv[++i], nullptr);
    } else if (a == "--levels" && i + 1 < argc) {
      levelCount = std::atoi(argv[++i]);
    } else if (a == "--headless") {
      // The only mode for now.
    } else {
      std::fprintf(stderr, "usage: hc_main [--headless] [--levels N] [--seconds S]\n");
      return 2;
    }
  }
  // Progress (the level reached) persists in the user's data folder between runs.
  engine::RuntimeOptions options;
  options.dataPath = engine::DefaultUserDataFolder("HyperCasual");
  options.prefsFile = options.dataPath / "prefs.json";
  engine::Runtime runtime(options);
  engine::ChannelSdk::Install(runtime, std::make_unique<engine::DesktopChannelSdk>());
  engine::Screen::SetResolution(1080, 1920);
  bool built = false;
  engine::SceneManager::SetBuildList(
      {{"LaneRunner", [&built] { built = demo::BuildLaneRunnerScene(); }, ""}});
  engine::SceneManager::LoadSceneImmediate(0);
  if (!built) {
    runtime.QuitNow();
    return 1;
  }
  auto* pilot = engine::FindObjectOfType<demo::LaneRunnerAutopilot>();
  const float dt = 1.0f / 60.0f;
  while (engine::Time::unscaledTime() < seconds && pilot && pilot->LevelsFinished < levelCount)
    runtime.Step(dt);
  std::printf("%d of %d levels won, %d frames, %.2f s of game time\n", pilot ? pilot->LevelsWon : 0,
              pilot ? pilot->LevelsFinished : 0, engine::Time::frameCount(), engine::Time::time());
  runtime.QuitNow();
  return 0;
}
