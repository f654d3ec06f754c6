// Kernel figures: Update dispatch against a plain virtual loop, routine resume cost, and
// Instantiate of a 20-object template against building the same hierarchy by hand.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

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
      benchmark::Counter(static_cast<double>(state.iterations()) * kBehaviours, benchmark::Counter::kIsRate |
                                                                                    benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch10k)->Unit(benchmark::kMicrosecond);

// The baseline: a plain loop of the same two virtual calls (Update, LateUpdate) over a vector of
// pointers to the very same behaviours, so only the dispatch machinery differs.
void BM_PlainVirtualLoop10k(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::Runtime rt;
  std::vector<engine::Behaviour*> list;
  for (int i = 0; i < kBehaviours; ++i) list.push_back(engine::GameObject::Create("B")->AddComponent<Counter>());
  for (auto _ : state) {
    for (engine::Behaviour* b : list) b->Update();
    for (engine::Behaviour* b : list) b->LateUpdate();
  }
  state.counters["ns_per_behaviour"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kBehaviours, benchmark::Counter::kIsRate |
                                                                                    benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainVirtualLoop10k)->Unit(benchmark::kMicrosecond);

// 10,000 routines waiting NextFrame, resumed once per frame (frame cost included).
void BM_RoutineResume10k(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::Runtime rt;
  auto* w = engine::GameObject::Create("W")->AddComponent<Waiter>();
  for (int i = 0; i < kBehaviours; ++i) w->StartRoutine(w->Loop());
  rt.Step(0.016f);
  for (auto _ : state) rt.Step(0.016f);
  state.counters["ns_per_resume"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kBehaviours, benchmark::Counter::kIsRate |
                                                                                    benchmark::Counter::kInvert);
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

void BM_Instantiate20(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::Runtime rt;
  engine::GameObject* tmpl = BuildChain(engine::CreateTemplate("Chain"), 20);
  for (auto _ : state) {
    engine::GameObject* copy = engine::Instantiate(tmpl);
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    engine::DestroyImmediate(copy);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Instantiate20)->Unit(benchmark::kMicrosecond);

void BM_BuildByHand20(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::Runtime rt;
  for (auto _ : state) {
    engine::GameObject* copy = BuildChain(engine::GameObject::Create("Chain"), 20);
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    engine::DestroyImmediate(copy);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildByHand20)->Unit(benchmark::kMicrosecond);

}  // namespace
