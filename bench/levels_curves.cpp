// Bezier track costs beside baselines from the same run: ribbon generation of a 100-segment track
// (vertices per second) against evaluating the same frames alone, and the fraction lookup of
// GetPositionForT on a 1,000-entry table against a linear scan of the same table.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "bench/BenchSummary.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Runtime.h"
#include "levels/curves/BezierSegment.h"
#include "levels/curves/BezierSegment3DMeshGenerator.h"
#include "levels/curves/CurveUtilityZyr.h"

namespace {

using engine::Vector3;

// A runtime with a track of `segments` S-shaped segments laid end to end along +z, of three lengths so
// the fraction table is not uniform.
class Track {
 public:
  Track(int segments, int pointCount) {
    // Edit mode: each regeneration releases the previous mesh at once instead of at a frame's end.
    engine::Application::set_isPlaying(false);
    engine::GameObject* root = engine::GameObject::Create("track");
    generator = root->AddComponent<BezierSegment3DMeshGenerator>();
    generator->MeshFilter = root->AddComponent<engine::MeshFilter>();
    generator->PointCount = pointCount;
    float z = 0.0f;
    for (int s = 0; s < segments; ++s) {
      const float length = 10.0f * (1.0f + 0.5f * static_cast<float>(s % 3));
      const std::array<Vector3, 4> points = {Vector3(0, 0, z), Vector3(2, 0, z + 0.3f * length),
                                             Vector3(-2, 0, z + 0.7f * length), Vector3(0, 0, z + length)};
      z += length;
      engine::GameObject* go = engine::GameObject::Create("segment", root->transform());
      auto* segment = go->AddComponent<BezierSegment>();
      segment->DrawGizmos = false;
      for (const Vector3& p : points) {
        engine::Transform* node = engine::GameObject::Create("P", go->transform())->transform();
        node->set_position(p);
        segment->SegmentPoints.emplace_back(node);
      }
      generator->BezierSegmentList.emplace_back(segment);
    }
  }

  engine::Runtime rt;
  BezierSegment3DMeshGenerator* generator = nullptr;
};

constexpr int kMeshSegments = 100;
constexpr int kMeshPointCount = 100;

void BM_GenerateMesh(benchmark::State& state) {
  Track track(kMeshSegments, kMeshPointCount);
  for (auto _ : state) {
    track.generator->GenerateMesh();
    benchmark::DoNotOptimize(track.generator->TotalLength);
  }
  const double vertices = 2.0 * kMeshSegments * kMeshPointCount;
  state.counters["vertices/s"] =
      benchmark::Counter(vertices * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GenerateMesh)->Unit(benchmark::kMicrosecond);

// Baseline: only the frames the mesh is built from (control points read once per segment).
void BM_Baseline_FramesOnly(benchmark::State& state) {
  Track track(kMeshSegments, kMeshPointCount);
  std::vector<Vector3> out(static_cast<std::size_t>(kMeshSegments * kMeshPointCount));
  for (auto _ : state) {
    std::size_t k = 0;
    for (const engine::Ref<BezierSegment>& segment : track.generator->BezierSegmentList) {
      std::array<Vector3, 4> points, ups;
      segment->ReadControls(points, ups);
      for (int j = 0; j < kMeshPointCount; ++j) {
        Vector3 forward, normal;
        out[k++] = CurveUtilityZyr::BezierCubicFrame(forward, normal, points, ups,
                                                     static_cast<float>(j) / (kMeshPointCount - 1));
      }
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.counters["frames/s"] = benchmark::Counter(
      static_cast<double>(kMeshSegments * kMeshPointCount) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Baseline_FramesOnly)->Unit(benchmark::kMicrosecond);

constexpr int kLookupSegments = 1000;
constexpr int kLookups = 1024;

// Fractions in random order (range 0) or in track order, the way a runner asks (range 1).
std::vector<float> LookupFractions(bool inTrackOrder) {
  std::vector<float> ts(kLookups);
  engine::Random::InitState(7);
  for (std::size_t i = 0; i < ts.size(); ++i) {
    ts[i] = inTrackOrder ? static_cast<float>(i) / kLookups : engine::Random::Range(0.0f, 1.0f);
  }
  return ts;
}

// The baseline lookup: the table scanned from entry 0 for the first end at or after t.
int LinearScanSegmentForT(const BezierSegment3DMeshGenerator& track, float t, float& localT) {
  const std::vector<Vector3>& table = track.SegmentLengthTStartEndList;
  if (t >= 1.0f) {
    localT = 1.0f;
    return static_cast<int>(track.BezierSegmentList.size()) - 1;
  }
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].z >= t) {
      const float start = table[i].y, end = table[i].z;
      localT = end == start ? 0.0f : engine::Mathf::Clamp01((t - start) / (end - start));
      return static_cast<int>(i);
    }
  }
  localT = t;
  return 0;
}

Vector3 LinearScanPositionForT(const BezierSegment3DMeshGenerator& track, float t) {
  float local = 0.0f;
  const int s = LinearScanSegmentForT(track, t, local);
  return track.BezierSegmentList[static_cast<std::size_t>(s)]->GetPosition(local);
}

// Times `measured` and `baseline` over the same fractions in the same iterations (manual time: `measured`).
// Returns the scan's time over the measured one.
template <class Measured, class Baseline>
double Versus(benchmark::State& state, const std::vector<float>& ts, Measured measured, Baseline baseline) {
  double measuredSeconds = 0, baselineSeconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    for (float t : ts) measured(t);
    const auto t1 = std::chrono::steady_clock::now();
    for (float t : ts) baseline(t);
    const auto t2 = std::chrono::steady_clock::now();
    const double m = std::chrono::duration<double>(t1 - t0).count();
    measuredSeconds += m;
    baselineSeconds += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(m);
  }
  const double calls = static_cast<double>(state.iterations()) * static_cast<double>(ts.size());
  state.counters["ns_per_call"] = measuredSeconds / calls * 1e9;
  state.counters["scan_ns_per_call"] = baselineSeconds / calls * 1e9;
  const double faster = measuredSeconds > 0 ? baselineSeconds / measuredSeconds : 0;
  state.counters["x_faster_than_scan"] = faster;
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(ts.size()));
  return faster;
}

// The table lookup alone: segment and local parameter for a fraction, against the scan.
void BM_SegmentForT_VersusLinearScan(benchmark::State& state) {
  Track track(kLookupSegments, 10);
  track.generator->CalculateLength();
  const BezierSegment3DMeshGenerator& g = *track.generator;
  Versus(
      state, LookupFractions(state.range(0) != 0),
      [&g](float t) {
        float local;
        benchmark::DoNotOptimize(g.GetSegmentForT(t, local));
        benchmark::DoNotOptimize(local);
      },
      [&g](float t) {
        float local;
        benchmark::DoNotOptimize(LinearScanSegmentForT(g, t, local));
        benchmark::DoNotOptimize(local);
      });
}
BENCHMARK(BM_SegmentForT_VersusLinearScan)
    ->ArgName("in_track_order")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The whole call, position evaluated from the control transforms, against the scan plus the same evaluation.
void BM_GetPositionForT_VersusLinearScan(benchmark::State& state) {
  Track track(kLookupSegments, 10);
  track.generator->CalculateLength();
  const BezierSegment3DMeshGenerator& g = *track.generator;
  const double faster = Versus(
      state, LookupFractions(state.range(0) != 0),
      [&g](float t) { benchmark::DoNotOptimize(g.GetPositionForT(t)); },
      [&g](float t) { benchmark::DoNotOptimize(LinearScanPositionForT(g, t)); });
  bench::ReportRatio(
      state, std::string("LinearScan/GetPositionForT1000") + (state.range(0) != 0 ? " (track order)" : ""),
      faster, bench::Goal::AtLeast, 10.0);
}
BENCHMARK(BM_GetPositionForT_VersusLinearScan)
    ->ArgName("in_track_order")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
