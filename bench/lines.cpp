// Line and prediction costs beside baselines from the same run: one point appended to a custom line
// of 32 and of 256 points (the cost must stay linear in the points), and a simulated prediction of
// 1,000 steps against 1,000 bare steps of the same physics scene.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>

#include "bench/BenchSummary.h"
#include "components/physics/PredictionSimulationController.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "levels/lines/CustomLineRenderer.h"

namespace {

using engine::Vector3;

// Seconds per iteration of the runs so far, by name, so a later run can be compared with an earlier one.
std::map<std::string, double>& Timings() {
  // The map is built on the first call and lives until the process ends, so it carries figures
  // from one benchmark function to the next. Google Benchmark may call a function several times
  // while it settles the iteration count; each call overwrites its entry, so the last one stays.
  static std::map<std::string, double> timings;
  return timings;
}

void BM_CustomLineAppend(benchmark::State& state) {
  const int points = static_cast<int>(state.range(0));
  engine::Runtime rt;
  engine::GameObject* go = engine::GameObject::Create("Line");
  go->AddComponent<engine::MeshFilter>();
  auto* line = go->AddComponent<CustomLineRenderer>();
  line->SetUVByLength = true;
  // The points stand at z = 0 to points - 1, so the timed append at z = points keeps the unit
  // spacing and bends sideways by 0.5 in x.
  for (int i = 0; i < points; ++i) line->AddPosition(Vector3(0, 0, static_cast<float>(i)));
  double seconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    line->AddPosition(Vector3(0.5f, 0, static_cast<float>(points)));
    // Only the append lies between the two clock reads. The cut below is left out of `seconds`,
    // though it still counts in the library's own time column, because this benchmark does not use
    // manual time.
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    line->SetVertexCount(points);  // back to the measured length (an exact cut, no rebuild)
  }
  const double perAppend = seconds / static_cast<double>(state.iterations());
  Timings()["append" + std::to_string(points)] = perAppend;
  state.counters["ns_per_append"] = perAppend * 1e9;
  // The 256 run needs the figure left by the 32 run, and reports no ratio if a filter skipped it.
  // A linear cost would give 256 / 32 = 8, which passes the limit of 10, while a quadratic one
  // would give 64.
  if (points == 256 && Timings().count("append32") && Timings()["append32"] > 0)
    bench::ReportRatio(state, "CustomLineAppend/256 over /32", perAppend / Timings()["append32"],
                       bench::Goal::AtMost, 10.0);
}
// The order of the arguments matters: 32 has to run before 256, which reads its timing.
BENCHMARK(BM_CustomLineAppend)->Arg(32)->Arg(256)->Unit(benchmark::kMicrosecond);

// A game scene with a few obstacles copied into the prediction scene, and a ball template.
struct PredictionWorld {
  PredictionWorld() {
    engine::GameObject* root = engine::GameObject::Create("Obstacles");
    for (int i = 0; i < 8; ++i) {
      engine::GameObject* wall = engine::GameObject::Create("Wall", root->transform());
      // Walls fill a grid of four columns and two rows; the integer division picks the row before
      // the cast. For i = 6 the column is 2 and the row 1, so x = 2 * 3 - 4 = 2 and z = 6 + 4 =
      // 10.
      wall->transform()->set_position(
          Vector3(static_cast<float>(i % 4) * 3 - 4, 0, 6 + static_cast<float>(i / 4) * 4));
      wall->AddComponent<engine::BoxCollider>()->set_size(Vector3(2, 2, 0.5f));
    }
    engine::GameObject* floor = engine::GameObject::Create("Floor", root->transform());
    floor->transform()->set_position(Vector3(0, -1, 0));
    floor->AddComponent<engine::BoxCollider>()->set_size(Vector3(100, 1, 100));
    ball = engine::CreateTemplate("Ball");
    ball->AddComponent<engine::SphereCollider>()->set_radius(0.25f);
    ball->AddComponent<engine::Rigidbody>();
    engine::GameObject* go = engine::GameObject::Create("Prediction");
    go->AddComponent<engine::LineRenderer>();
    controller = go->AddComponent<PredictionSimulationController>();
    // Comes last, so the copy is taken from a root that already holds the eight walls and the
    // floor with their colliders.
    controller->CopyAllObstacles(root);
  }
  // Members are initialised before the constructor body, so the runtime exists before the first
  // object is created. The two pointers own nothing; this struct never deletes what they point to.
  engine::Runtime rt;
  engine::GameObject* ball = nullptr;
  PredictionSimulationController* controller = nullptr;
};

// Both prediction benchmarks step this many times, which makes their times comparable. The counter
// name "us_per_1000_steps" spells the number out and has to change with it.
constexpr int kSteps = 1000;
const Vector3 kLaunch(0, 1, 0), kImpulse(1, 4, 6);

void BM_PredictionBareSimulate(benchmark::State& state) {
  PredictionWorld world;
  // Wraps the controller's own prediction scene, so the bare steps run among the same copied
  // obstacles as the predictions.
  engine::PhysicsScene scene(world.controller->PredictionScene());
  engine::GameObject* copy = engine::Instantiate(world.ball, kLaunch, engine::Quaternion::identity());
  engine::SceneManager::MoveGameObjectToScene(copy, world.controller->PredictionScene());
  auto* body = copy->GetComponent<engine::Rigidbody>();
  const float step = engine::Time::fixedDeltaTime();
  double seconds = 0;
  for (auto _ : state) {
    // One body serves all iterations. Without this reset it would start where the last run left
    // it, and the impulses would add up. The reset stays outside the timed span.
    body->set_position(kLaunch);
    body->set_velocity(Vector3());
    body->AddForce(kImpulse, engine::ForceMode::Impulse);
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kSteps; ++i) scene.Simulate(step);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    benchmark::DoNotOptimize(copy->transform()->position());
  }
  Timings()["bare"] = seconds / static_cast<double>(state.iterations());
  state.counters["us_per_1000_steps"] = Timings()["bare"] * 1e6;
}
BENCHMARK(BM_PredictionBareSimulate)->Unit(benchmark::kMillisecond);

void BM_PredictionSteps(benchmark::State& state) {
  PredictionWorld world;
  double seconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    world.controller->CalculatePrediction(world.ball, kLaunch, kImpulse, kSteps);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  const double perPrediction = seconds / static_cast<double>(state.iterations());
  state.counters["us_per_prediction"] = perPrediction * 1e6;
  // Needs the "bare" entry of the benchmark registered above, and is skipped without it. The timed
  // call covers everything the controller does around its steps, so 1.2 allows that work a fifth
  // of the bare stepping time.
  if (Timings().count("bare") && Timings()["bare"] > 0)
    bench::ReportRatio(state, "PredictionSteps over PredictionBareSimulate",
                       perPrediction / Timings()["bare"], bench::Goal::AtMost, 1.2);
}
BENCHMARK(BM_PredictionSteps)->Unit(benchmark::kMillisecond);

}  // namespace
