// Kernel figures: Update dispatch against a plain virtual loop (apart and alternated in one run), routine
// resume cost, Instantiate of a 20-object template against building the same hierarchy by hand, and how
// DestroyImmediate of a chain holds up after thousands of chains came and went without a frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/BenchSummary.h"
#include "engine/log/Log.h"
#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Templates.h"

namespace {

class Counter : public engine::Behaviour {
 public:
  int ticks = 0;
  void Update() override { benchmark::DoNotOptimize(++ticks); }
};

class Link : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  engine::Ref<Link> next;
  float value = 1;
};

class Waiter : public engine::Behaviour {
 public:
  engine::Routine Loop() {
    for (;;) co_await engine::NextFrame();
  }
};

}  // namespace

ENGINE_REGISTER_TYPE(Counter) { type.Base<engine::Behaviour>(); }
ENGINE_REGISTER_TYPE(Link) {
  type.Base<engine::Behaviour>();
  type.Field("target", &Link::target);
  type.Field("next", &Link::next);
  type.Field("value", &Link::value);
}
ENGINE_REGISTER_TYPE(Waiter) { type.Base<engine::Behaviour>(); }

namespace {

using Clock = std::chrono::steady_clock;

double Nanoseconds(Clock::duration d) { return std::chrono::duration<double, std::nano>(d).count(); }

constexpr int kBehaviours = 10000;

// One frame of the whole runtime per iteration (Update and LateUpdate passes), with 10,000 behaviours.
void BM_UpdateDispatch10k(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::Runtime rt;
  engine::Time::set_fixedDeltaTime(1000.0f);  // no fixed steps: the frame is the Update and LateUpdate passes
  for (int i = 0; i < kBehaviours; ++i) engine::GameObject::Create("B")->AddComponent<Counter>();
  rt.Step(0.016f);
  for (auto _ : state) rt.Step(0.016f);
  state.counters["ns_per_behaviour"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kBehaviours,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch10k)->Unit(benchmark::kMicrosecond);

// The baseline: a plain loop of the same two virtual calls (Update, LateUpdate) over a vector of
// pointers to the very same behaviours, so only the dispatch machinery differs.
void BM_PlainVirtualLoop10k(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::Runtime rt;
  std::vector<engine::Behaviour*> list;
  for (int i = 0; i < kBehaviours; ++i)
    list.push_back(engine::GameObject::Create("B")->AddComponent<Counter>());
  for (auto _ : state) {
    for (engine::Behaviour* b : list) b->Update();
    for (engine::Behaviour* b : list) b->LateUpdate();
  }
  state.counters["ns_per_behaviour"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kBehaviours,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainVirtualLoop10k)->Unit(benchmark::kMicrosecond);

// One Runtime::Step and one plain loop of the same two virtual calls over the same behaviours, alternated in
// each iteration so both see the same machine; the figure is the frame's time over the loop's.
void BM_StepAgainstPlainLoop10k(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::Runtime rt;
  engine::Time::set_fixedDeltaTime(1000.0f);
  std::vector<engine::Behaviour*> list;
  for (int i = 0; i < kBehaviours; ++i)
    list.push_back(engine::GameObject::Create("B")->AddComponent<Counter>());
  rt.Step(0.016f);
  double stepNs = 0, loopNs = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    rt.Step(0.016f);
    const auto t1 = Clock::now();
    for (engine::Behaviour* b : list) b->Update();
    for (engine::Behaviour* b : list) b->LateUpdate();
    benchmark::ClobberMemory();
    const auto t2 = Clock::now();
    stepNs += Nanoseconds(t1 - t0);
    loopNs += Nanoseconds(t2 - t1);
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["step_us"] = stepNs / n / 1e3;
  state.counters["loop_us"] = loopNs / n / 1e3;
  bench::ReportRatio(state, "Step10k/plainloop", loopNs > 0 ? stepNs / loopNs : 0, bench::Goal::AtMost, 2.0);
}
BENCHMARK(BM_StepAgainstPlainLoop10k)->UseManualTime()->Unit(benchmark::kMicrosecond);

// 10,000 routines waiting NextFrame, resumed once per frame (frame cost included).
void BM_RoutineResume10k(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::Runtime rt;
  auto* w = engine::GameObject::Create("W")->AddComponent<Waiter>();
  for (int i = 0; i < kBehaviours; ++i) w->StartRoutine(w->Loop());
  rt.Step(0.016f);
  for (auto _ : state) rt.Step(0.016f);
  state.counters["ns_per_resume"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kBehaviours,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume10k)->Unit(benchmark::kMicrosecond);

engine::GameObject* BuildChain(engine::GameObject* root, int count) {
  engine::Transform* parent = root->transform();
  Link* prev = root->AddComponent<Link>();
  for (int i = 1; i < count; ++i) {
    engine::GameObject* go = engine::GameObject::Create("Part", parent);
    Link* l = go->AddComponent<Link>();
    l->target = root->transform();
    prev->next = l;
    prev = l;
    parent = go->transform();
  }
  return root;
}

// Only the copy is timed; the copy is then destroyed and a frame stepped, as the game would, so destroyed
// objects never pile up across iterations.
void BM_Instantiate20(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::Runtime rt;
  engine::GameObject* tmpl = BuildChain(engine::CreateTemplate("Chain"), 20);
  for (auto _ : state) {
    const auto t0 = Clock::now();
    engine::GameObject* copy = engine::Instantiate(tmpl);
    benchmark::DoNotOptimize(copy);
    const auto t1 = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    engine::Destroy(copy);
    rt.Step(1.0f / 60.0f);
  }
}
BENCHMARK(BM_Instantiate20)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same hierarchy built by hand, timed and released the same way.
void BM_BuildByHand20(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::Runtime rt;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    engine::GameObject* copy = BuildChain(engine::GameObject::Create("Chain"), 20);
    benchmark::DoNotOptimize(copy);
    const auto t1 = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    engine::Destroy(copy);
    rt.Step(1.0f / 60.0f);
  }
}
BENCHMARK(BM_BuildByHand20)->UseManualTime()->Unit(benchmark::kMicrosecond);

constexpr int kChains = 6000;
constexpr int kSampledChains = 20;

// 6,000 chains of 20 objects each built and destroyed at once, with no frame in between (a loader or an
// editor tool does this). The figure is the DestroyImmediate time of the last chains over the first ones
// of the same fresh runtime: destruction should not grow with what was destroyed before.
void BM_DestroyImmediateLastOverFirst(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  double firstNs = 0, lastNs = 0;
  for (auto _ : state) {
    engine::Runtime rt;
    double lastThisRun = 0;
    for (int i = 0; i < kChains; ++i) {
      engine::GameObject* chain = BuildChain(engine::GameObject::Create("Chain"), 20);
      const auto t0 = Clock::now();
      engine::DestroyImmediate(chain);
      const auto t1 = Clock::now();
      if (i < kSampledChains) firstNs += Nanoseconds(t1 - t0);
      if (i >= kChains - kSampledChains) lastThisRun += Nanoseconds(t1 - t0);
    }
    lastNs += lastThisRun;
    state.SetIterationTime(lastThisRun / 1e9);
  }
  const double samples = static_cast<double>(state.iterations()) * kSampledChains;
  state.counters["first_us"] = firstNs / samples / 1e3;
  state.counters["last_us"] = lastNs / samples / 1e3;
  bench::ReportRatio(state, "DestroyImmediate20 chain 6000/chain 1", firstNs > 0 ? lastNs / firstNs : 0,
                     bench::Goal::AtMost, 1.5);
}
BENCHMARK(BM_DestroyImmediateLastOverFirst)->Iterations(3)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
