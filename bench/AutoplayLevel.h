// Shared body of the whole-level benchmarks: a game booted headless from its build list, played by
// the autopilot from one level's set-up to the next; simulated seconds per wall second.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "apps/autopilot/Autopilot.h"
#include "bench/BenchSummary.h"
#include "core/gameplay/GameplayManager.h"
#include "engine/data/DataLayer.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/DesktopChannelSdk.h"

namespace bench {

/// Plays one level per iteration (the boot and the first set-up are outside the timing) and records
/// the rate as `figure` against a goal of 1,000 simulated seconds per wall second. `gameScene`, when
/// given, takes build index 1 as the main program's `--game` puts it.
inline void PlayAutoplayLevels(benchmark::State& state, unsigned seed,
                               std::unique_ptr<autopilot::Policy> policy, const std::string& gameScene,
                               const char* figure) {
  constexpr float kDt = 1.0f / 60.0f;
  engine::Log::SetStderrEnabled(false);
  engine::RuntimeOptions options;  // preferences in memory only
  options.seed = seed;
  engine::Runtime runtime(options);
  engine::ChannelSdk::Install(runtime, std::make_unique<engine::DesktopChannelSdk>());
  engine::Screen::SetResolution(1080, 1920);
  if (!engine::DataLayer::LoadBuildList()) {
    state.SkipWithError("build.json could not be read");
    return;
  }
  if (!gameScene.empty()) {
    auto list = engine::SceneManager::buildList();
    auto game = std::find_if(list.begin(), list.end(),
                             [&](const engine::BuildEntry& e) { return e.name == gameScene; });
    if (list.size() < 2 || game == list.end() || game == list.begin()) {
      state.SkipWithError(("build.json lists no scene '" + gameScene + "' after the boot scene").c_str());
      return;
    }
    std::rotate(list.begin() + 1, game, game + 1);
    engine::SceneManager::SetBuildList(list);
  }
  autopilot::Autopilot pilot(runtime.scriptedInput(), std::move(policy));
  engine::SceneManager::LoadSceneImmediate(0);
  int setUps = 0;
  GameplayManager* hooked = nullptr;
  // Steps until a further level is set up; false when none comes within `seconds` of game time.
  auto playUntilSetUp = [&](double seconds) {
    const int target = setUps + 1;
    const double until = engine::Time::unscaledTime() + seconds;
    while (setUps < target && engine::Time::unscaledTime() < until) {
      if (engine::Ref<GameplayManager> m = GameplayManager::Instance(); m && m.get() != hooked) {
        hooked = m.get();
        m->OnSetupGameplayDone.AddListener([&](bool, bool) { ++setUps; }, ListenerKey::Address(&setUps));
      }
      pilot.BeforeStep();
      runtime.Step(kDt);
    }
    return setUps >= target;
  };
  if (!playUntilSetUp(60)) {
    state.SkipWithError("the first level was never set up");
    return;
  }
  double simulated = 0, wall = 0;
  for (auto _ : state) {
    const double start = engine::Time::unscaledTime();
    const auto t0 = std::chrono::steady_clock::now();
    if (!playUntilSetUp(300)) {
      state.SkipWithError("a level did not end within 300 s of game time");
      return;
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    simulated += engine::Time::unscaledTime() - start;
  }
  const double rate = wall > 0 ? simulated / wall : 0;
  state.counters["sim_s_per_wall_s"] = rate;
  state.counters["sim_s_per_level"] = simulated / static_cast<double>(state.iterations());
  RecordFigure("rate", figure, rate, Goal::AtLeast, 1000);
}

}  // namespace bench
