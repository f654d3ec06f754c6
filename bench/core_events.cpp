// Framework core figures: SafeEvent<int>::Invoke against a plain loop over a vector of
// std::function holding the same callbacks (1, 8 and 64 listeners, ratio from the same run),
// and the cost of one whole level road (Setup to PostOver to Setup) with 50 gameplay behaviours.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "bench/BenchSummary.h"
#include "core/events/SafeEvent.h"
#include "core/gameplay/GameLogic.h"
#include "core/gameplay/GameplayBehaviourBase.h"
#include "core/gameplay/GameplayManager.h"
#include "core/levels/LevelDataManager.h"
#include "core/levels/LevelDataPrefabSO.h"
#include "core/levels/LevelManager.h"
#include "core/states/GameStates.h"
#include "engine/log/Log.h"
#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"

namespace {

// Measures two things: what an event call costs per listener, and what a full level change costs
// per frame. For the first, Listeners creates the receiving objects, and the benchmarks call them
// through SafeEvent, through a vector of std::function, or through both in one run. For the
// second, BuildGameScene serves as the scene's build callback, and one benchmark drives a level
// change in each iteration while another only steps frames in the same scene. The difference
// between those two is the cost of the level change itself.
class IntListener : public engine::Behaviour {
 public:
  // Gives every call a write to memory, which the ClobberMemory calls in the loops keep the
  // compiler from removing.
  long sum = 0;
  void OnValue(int v) { sum += v; }
};

// The same callable SafeEvent stores for a member listener.
std::function<void(int)> SameCallback(IntListener* target) {
  // Held in a variable and captured, so the call goes through a member pointer. Naming OnValue
  // inside the lambda would let the compiler inline it and make the baseline cheaper than what it
  // stands for.
  auto method = &IntListener::OnValue;
  return [target, method](int v) { (target->*method)(v); };
}

// Creates n listeners, each on a GameObject of its own. The runtime member comes first, so it
// exists before the constructor body creates objects and goes after the vector, which holds plain
// pointers and owns nothing.
struct Listeners {
  engine::Runtime rt;
  std::vector<IntListener*> objects;
  explicit Listeners(int n) {
    for (int i = 0; i < n; ++i)
      objects.push_back(engine::GameObject::Create("L")->AddComponent<IntListener>());
  }
};

void BM_Baseline_StdFunctionLoop(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  Listeners l(static_cast<int>(state.range(0)));
  std::vector<std::function<void(int)>> callbacks;
  for (auto* o : l.objects) callbacks.push_back(SameCallback(o));
  int v = 0;
  for (auto _ : state) {
    for (auto& f : callbacks) f(v);
    ++v;
    benchmark::ClobberMemory();
  }
  // Seconds per single callback, from the inverted rate. With 64 listeners, 1,000 iterations are
  // 64,000 calls; if they take 128 µs, the figure is 2 ns.
  state.counters["ns_per_listener"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Baseline_StdFunctionLoop)->Arg(1)->Arg(8)->Arg(64);

void BM_SafeEventInvoke(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  Listeners l(static_cast<int>(state.range(0)));
  // Declared after the listeners, so it is destroyed before them and before their runtime.
  SafeEvent<int> event;
  for (auto* o : l.objects) event.AddListener(o, &IntListener::OnValue);
  int v = 0;
  for (auto _ : state) {
    event.Invoke(v);
    ++v;
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_listener"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SafeEventInvoke)->Arg(1)->Arg(8)->Arg(64);

// Both loops timed alternately in one run; `ratio` is SafeEvent time over the plain loop's (goal ≤ 1.5).
void BM_SafeEventInvokeRatio(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  Listeners l(static_cast<int>(state.range(0)));
  SafeEvent<int> event;
  std::vector<std::function<void(int)>> callbacks;
  for (auto* o : l.objects) {
    event.AddListener(o, &IntListener::OnValue);
    callbacks.push_back(SameCallback(o));
  }
  using Clock = std::chrono::steady_clock;
  // Makes each timed block a few thousand calls long, so that the clock reads hardly count: 4,112
  // repetitions for 1 listener, 528 for 8 and 80 for 64, which is 4,112, 4,224 and 5,120 calls.
  // The argument must not be 0, since it is the divisor.
  const int reps = 4096 / static_cast<int>(state.range(0)) + 16;
  double safeNs = 0, loopNs = 0;
  int v = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (int r = 0; r < reps; ++r) {
      for (auto& f : callbacks) f(v);
      benchmark::ClobberMemory();
    }
    // Ends the plain loop's time and starts the event's, so nothing between the two blocks goes
    // unmeasured.
    auto t1 = Clock::now();
    for (int r = 0; r < reps; ++r) {
      event.Invoke(v);
      benchmark::ClobberMemory();
    }
    auto t2 = Clock::now();
    loopNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    safeNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    ++v;
  }
  // The listener count is part of the name because figures are kept by name; without it the runs
  // for 1, 8 and 64 would overwrite each other and one line would remain.
  bench::ReportRatio(state, "SafeEvent" + std::to_string(state.range(0)) + "/stdfunction",
                     loopNs > 0 ? safeNs / loopNs : 0, bench::Goal::AtMost, 1.5);
}
BENCHMARK(BM_SafeEventInvokeRatio)->Arg(1)->Arg(8)->Arg(64);

// ---- One level road ----

class CountingBehaviour : public GameplayBehaviourBase {
 public:
  // Each override only adds one here, so the road's figure shows the cost of reaching the
  // behaviours and not of work done in them.
  int calls = 0;
  void Setup() override { ++calls; }
  void Stop() override { ++calls; }
  void Unsetup(bool) override { ++calls; }
};

// Creates the seven states under one GameLogic, starting in the menu, then the gameplay manager,
// ten level assets and the requested number of behaviours, each on its own object. It runs while
// the scene loads, so a Runtime must already exist.
void BuildGameScene(int behaviours) {
  engine::GameObject* root = engine::GameObject::Create("GameLogic");
  auto* logic = root->AddComponent<GameLogic>();
  auto add = [&](State* s) { logic->States.push_back(engine::Ref<State>(s)); };
  auto* menu = engine::GameObject::Create("GS Menu", root->transform())->AddComponent<GameStateMenu>();
  add(menu);
  add(engine::GameObject::Create("GS Setup", root->transform())->AddComponent<GameStateSetup>());
  add(engine::GameObject::Create("GS Gameplay", root->transform())->AddComponent<GameStateGameplay>());
  add(engine::GameObject::Create("GS Paused", root->transform())->AddComponent<GameStatePaused>());
  add(engine::GameObject::Create("GS LevelWon", root->transform())->AddComponent<GameStateLevelWon>());
  add(engine::GameObject::Create("GS GameOver", root->transform())->AddComponent<GameStateGameOver>());
  add(engine::GameObject::Create("GS PostOver", root->transform())->AddComponent<GameStatePostOver>());
  logic->InitialState = menu;
  auto* manager = engine::GameObject::Create("GameplayManager")->AddComponent<GameplayManager>();
  auto* levels = engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
  auto* data = engine::CreateAsset<LevelDataManager>("Levels");
  for (int i = 0; i < 10; ++i) data->LevelData.push_back(engine::CreateAsset<LevelDataPrefabSO>("Level"));
  levels->LevelDataManager = data;
  for (int i = 0; i < behaviours; ++i)
    manager->GameplayBehaviourList.push_back(
        engine::GameObject::Create("B" + std::to_string(i))->AddComponent<CountingBehaviour>());
  // A few listeners as views and bridges would add.
  for (int i = 0; i < 8; ++i) {
    // Each of the eight listeners joins both events, which makes 16 registrations in all.
    auto* l = engine::GameObject::Create("View")->AddComponent<IntListener>();
    manager->OnGameStart.AddListener(l, &IntListener::OnValue);
    manager->OnGameWon.AddListener(l, &IntListener::OnValue);
  }
}

// One iteration = one level: win, PostOver, and the frame whose one-frame step sets up the next level.
void BM_LevelRoad(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::Runtime rt;
  const int behaviours = static_cast<int>(state.range(0));
  // The count is captured by value, so the stored callback does not depend on this function's
  // local variable.
  engine::SceneManager::SetBuildList({{"Game", [behaviours] { BuildGameScene(behaviours); }, ""}});
  engine::SceneManager::LoadSceneImmediate(0);
  // This frame and the first GoToSetup run before the timed loop, so loading and the first setup
  // stay out of the figure.
  rt.Step(1.0f / 60.0f);
  engine::Ref<GameplayManager> manager = GameplayManager::Instance();
  manager->GoToSetup();
  for (auto _ : state) {
    manager->GameWon();
    // GameLogic is looked up in every iteration, so that lookup is part of the time, while the
    // manager is fetched once above.
    GameLogic::Instance()->ChangeState<GameStatePostOver>();
    rt.Step(1.0f / 60.0f);
  }
  // Each iteration relies on the one before it having ended in gameplay. If the last did not, the
  // loop timed something other than whole levels, so the run is marked as failed.
  if (!manager->IsInGameplay()) state.SkipWithError("the road did not come back to Gameplay");
  state.counters["ns_per_level"] = benchmark::Counter(
      static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["levels"] = static_cast<double>(LevelManager::Instance()->CurrentLevelIndex());
}
BENCHMARK(BM_LevelRoad)->Arg(50);

// The same frame without a level change, to separate the frame's own cost from the road's.
void BM_Baseline_IdleGameplayFrame(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::Runtime rt;
  const int behaviours = static_cast<int>(state.range(0));
  engine::SceneManager::SetBuildList({{"Game", [behaviours] { BuildGameScene(behaviours); }, ""}});
  engine::SceneManager::LoadSceneImmediate(0);
  rt.Step(1.0f / 60.0f);
  GameplayManager::Instance()->GoToSetup();
  // Scene, first frame and GoToSetup match BM_LevelRoad, and only the step is timed. If the road
  // took 12 µs and this took 2 µs, the level change itself would cost 10 µs.
  for (auto _ : state) rt.Step(1.0f / 60.0f);
}
// Must stay equal to the argument of BM_LevelRoad, or the two times can no longer be subtracted.
BENCHMARK(BM_Baseline_IdleGameplayFrame)->Arg(50);

}  // namespace
