// Procedural mesh costs beside baselines from the same run (vertices per second): the pipe along a
// 100-segment Bezier track and the Catmull-Rom tube against their frames and ring points written to a
// plain array, and the cylinder reshape against writing the same positions in a loop.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "bench/BenchSummary.h"
#include "engine/math/AnimationCurve.h"
#include "engine/object/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Runtime.h"
#include "levels/curves/BezierSegment.h"
#include "levels/curves/BezierSegment3DMeshGenerator.h"
#include "levels/curves/CurveUtilityZyr.h"
#include "levels/meshes/BezierSegmentPipeMeshGenerator.h"
#include "levels/meshes/CatmullRomSegmentMeshGenerator.h"
#include "levels/meshes/CylinderMeshGeneratorMono.h"

namespace {

using engine::Vector3;

// The scenes and the bare loops both take their sizes from these constants, so changing one alters
// the measured work and its baseline together.
constexpr int kTrackSegments = 100;
constexpr int kPipeRings = 1000;  // ten rings per segment
constexpr int kPipeRadial = 8;
constexpr int kTubePoints = 10;
constexpr int kTubeRings = 100;
constexpr int kTubeRadial = 6;

// A pipe on a track of S-shaped segments laid end to end along +z.
struct PipeScene {
  // The runtime is a member and so is already up when this body runs. The segments are built
  // first, then the track's length, then the pipe that refers to the track.
  PipeScene() {
    engine::Application::set_isPlaying(false);
    engine::GameObject* root = engine::GameObject::Create("track");
    track = root->AddComponent<BezierSegment3DMeshGenerator>();
    float z = 0.0f;
    for (int s = 0; s < kTrackSegments; ++s) {
      // The inner points swing to x = 2 and x = -2, and the last point is the first of the next
      // segment: for s = 3 the z values are 30, 33, 37 and 40. The closing leg and the next
      // opening leg both run along (2, 0, 3), so the control points make no kink at the joint.
      const std::array<Vector3, 4> points = {Vector3(0, 0, z), Vector3(2, 0, z + 3), Vector3(-2, 0, z + 7),
                                             Vector3(0, 0, z + 10)};
      z += 10.0f;
      engine::GameObject* go = engine::GameObject::Create("segment", root->transform());
      auto* segment = go->AddComponent<BezierSegment>();
      segment->DrawGizmos = false;
      for (const Vector3& p : points) {
        engine::Transform* node = engine::GameObject::Create("P", go->transform())->transform();
        node->set_position(p);
        segment->SegmentPoints.emplace_back(node);
      }
      track->BezierSegmentList.emplace_back(segment);
    }
    // Runs after the loop, so that the length is taken over all the segments in the list.
    track->CalculateLength();
    pipe = root->AddComponent<BezierSegmentPipeMeshGenerator>();
    pipe->BezierMeshGenerator = track;
    pipe->MyMeshFilter = root->AddComponent<engine::MeshFilter>();
    pipe->SampleCount = kPipeRings;
    pipe->RadialCount = kPipeRadial;
    pipe->GenerateCaps = true;
  }
  engine::Runtime rt;
  BezierSegment3DMeshGenerator* track = nullptr;
  BezierSegmentPipeMeshGenerator* pipe = nullptr;
};

// The pipe's frames and ring points written to a plain array.
void PipeBare(const BezierSegment3DMeshGenerator& track, std::vector<Vector3>& out) {
  std::size_t at = 0;
  for (int j = 0; j < kPipeRings; ++j) {
    Vector3 normal, forward;
    // Dividing by kPipeRings - 1 makes the rings cover both ends of the track: j = 0 gives 0 and j
    // = 999 gives exactly 1.
    const Vector3 p =
        track.GetPositionForwardNormalForT(static_cast<float>(j) / (kPipeRings - 1), normal, forward);
    // The third axis comes from the other two, and each ring is a circle of radius 0.2 in the
    // plane of right and normal. With eight points per ring, k = 2 is a quarter turn, so it lands
    // at p + normal * 0.2.
    const Vector3 right = Vector3::Cross(normal, forward);
    for (int k = 0; k < kPipeRadial; ++k) {
      const float a = static_cast<float>(k) * 6.2831855f / kPipeRadial;
      out[at++] = p + right * (0.2f * std::cos(a)) + normal * (0.2f * std::sin(a));
    }
  }
}

// A Catmull-Rom tube through points zigzagging along +z.
struct TubeScene {
  TubeScene() {
    engine::Application::set_isPlaying(false);
    tube = engine::GameObject::Create("tube")->AddComponent<CatmullRomSegmentMeshGenerator>();
    tube->DrawGizmos = false;
    tube->MyMeshFilter = tube->gameObject()->AddComponent<engine::MeshFilter>();
    for (int i = 0; i < kTubePoints; ++i) {
      engine::Transform* node = engine::GameObject::Create("P")->transform();
      // Even points go to x = 1 and odd ones to x = -1, five units apart in z, so the ten points
      // end at z = 45.
      node->set_position(Vector3(i % 2 == 0 ? 1.0f : -1.0f, 0, 5.0f * static_cast<float>(i)));
      tube->SegmentPoints.emplace_back(node);
    }
    tube->SampleCount = kTubeRings;
    tube->RadialCount = kTubeRadial;
  }
  engine::Runtime rt;
  CatmullRomSegmentMeshGenerator* tube = nullptr;
};

// The tube's path evaluations and ring points written to a plain array.
void TubeBare(const CatmullRomSegmentMeshGenerator& tube, std::vector<Vector3>& forwards,
              std::vector<Vector3>& rights, std::vector<Vector3>& out) {
  const std::vector<Vector3> points =
      CurveUtilityZyr::CatmullRomPrecalculatePositions(forwards, rights, tube.SegmentPoints, kTubeRings);
  std::size_t at = 0;
  for (std::size_t j = 0; j < points.size(); ++j) {
    // Here the path supplies forward and right, so up is the derived axis; in the pipe's loop it
    // is right that is derived.
    const Vector3 up = Vector3::Cross(forwards[j], rights[j]);
    for (int k = 0; k < kTubeRadial; ++k) {
      const float a = static_cast<float>(k) * 6.2831855f / kTubeRadial;
      out[at++] = points[j] + rights[j] * (0.2f * std::cos(a)) + up * (0.2f * std::sin(a));
    }
  }
}

struct CylinderScene {
  CylinderScene() {
    engine::Application::set_isPlaying(false);
    cylinder = engine::GameObject::Create("cylinder")->AddComponent<CylinderMeshGeneratorMono>();
    cylinder->Reset();
    cylinder->MyMeshFilter = cylinder->gameObject()->AddComponent<engine::MeshFilter>();
    // The mesh has to be generated before the constructor returns, because both cylinder
    // benchmarks copy `Vertices` as soon as they have the scene.
    cylinder->GenerateMesh();
  }
  engine::Runtime rt;
  CylinderMeshGeneratorMono* cylinder = nullptr;
};

// The same positions the reshape writes: one curve value per ring, every vertex of the ring moved radially.
void CylinderBare(const CylinderMeshGeneratorMono& c, std::vector<Vector3>& out) {
  for (int i = 0; i <= c.YCount; ++i) {
    const float s = c.TestCurve->Evaluate(static_cast<float>(i) / static_cast<float>(c.YCount)) * c.Radius;
    for (int index : c.RingVertexIndices[static_cast<std::size_t>(i)]) {
      const auto at = static_cast<std::size_t>(index);
      const Vector3 d = c.VerticesDirectionsNormalized[at];
      // Only x and z are replaced, from the direction and the ring's scale and not from their old
      // values. Repeated passes over the same array therefore give the same result.
      out[at] = Vector3(s * d.x, out[at].y, s * d.z);
    }
  }
}

// Times `measured` (manual time) and `baseline` in the same iterations and reports measured ÷ baseline.
template <class Measured, class Baseline>
void Versus(benchmark::State& state, const std::string& name, double vertices, double goal, Measured measured,
            Baseline baseline) {
  double measuredSeconds = 0, baselineSeconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    measured();
    const auto t1 = std::chrono::steady_clock::now();
    baseline();
    const auto t2 = std::chrono::steady_clock::now();
    const double m = std::chrono::duration<double>(t1 - t0).count();
    measuredSeconds += m;
    baselineSeconds += std::chrono::duration<double>(t2 - t1).count();
    // Only the measured part is handed over, so the reported time and items per second leave the
    // baseline out.
    state.SetIterationTime(m);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(vertices));
  // A baseline total of zero is reported as a ratio of 0, which avoids the division.
  bench::ReportRatio(state, name, baselineSeconds > 0 ? measuredSeconds / baselineSeconds : 0,
                     bench::Goal::AtMost, goal);
}

void BM_PipeMesh(benchmark::State& state) {
  PipeScene scene;
  std::vector<Vector3> out(static_cast<std::size_t>(kPipeRings * kPipeRadial));
  // The count is 1,000 * 8 ring vertices plus 2 * 8 + 2 for the caps, 8,018 in all. The baseline
  // writes just the 8,000 ring points, so the cap work falls on the measured side.
  Versus(
      state, "PipeMesh/PipeBareFrames", kPipeRings * kPipeRadial + 2 * kPipeRadial + 2, 3.0,
      [&] { scene.pipe->Generate(); },
      [&] {
        PipeBare(*scene.track, out);
        benchmark::DoNotOptimize(out.data());
      });
}
BENCHMARK(BM_PipeMesh)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Runs the baseline alone, so that it gets its own time and vertex rate in the results; no ratio
// is reported here.
void BM_PipeBareFrames(benchmark::State& state) {
  PipeScene scene;
  std::vector<Vector3> out(static_cast<std::size_t>(kPipeRings * kPipeRadial));
  for (auto _ : state) {
    PipeBare(*scene.track, out);
    benchmark::DoNotOptimize(out.data());
    // Makes the compiler treat the array's contents as observed, so the writes of one pass cannot
    // be dropped because the next pass overwrites them.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPipeRings * kPipeRadial);
}
BENCHMARK(BM_PipeBareFrames)->Unit(benchmark::kMicrosecond);

void BM_CatmullRomTube(benchmark::State& state) {
  TubeScene scene;
  // The three vectors live outside the loop and are captured by reference, so their storage can be
  // reused from one iteration to the next.
  std::vector<Vector3> forwards, rights, out(static_cast<std::size_t>(kTubeRings * kTubeRadial));
  Versus(
      state, "CatmullRomTube/CatmullRomBare", kTubeRings * kTubeRadial, 3.0, [&] { scene.tube->Generate(); },
      [&] {
        TubeBare(*scene.tube, forwards, rights, out);
        benchmark::DoNotOptimize(out.data());
      });
}
BENCHMARK(BM_CatmullRomTube)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_CatmullRomBare(benchmark::State& state) {
  TubeScene scene;
  std::vector<Vector3> forwards, rights, out(static_cast<std::size_t>(kTubeRings * kTubeRadial));
  for (auto _ : state) {
    TubeBare(*scene.tube, forwards, rights, out);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kTubeRings * kTubeRadial);
}
BENCHMARK(BM_CatmullRomBare)->Unit(benchmark::kMicrosecond);

void BM_CylinderReshape(benchmark::State& state) {
  CylinderScene scene;
  // This copy supplies the vertex count and the y values that the bare loop keeps. It is separate
  // from the mesh, so the two sides never write to the same array.
  std::vector<Vector3> out = scene.cylinder->Vertices;
  const double vertices = static_cast<double>(out.size());
  // Both sides evaluate the cylinder's own TestCurve, so the ratio compares the reshape with the
  // same curve work and position writes done in a plain loop.
  Versus(
      state, "CylinderReshape/CylinderBareWrite", vertices, 2.0,
      [&] { scene.cylinder->ApplyCurveToEntireMesh(scene.cylinder->TestCurve); },
      [&] {
        CylinderBare(*scene.cylinder, out);
        benchmark::DoNotOptimize(out.data());
      });
}
BENCHMARK(BM_CylinderReshape)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_CylinderBareWrite(benchmark::State& state) {
  CylinderScene scene;
  std::vector<Vector3> out = scene.cylinder->Vertices;
  for (auto _ : state) {
    CylinderBare(*scene.cylinder, out);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(out.size()));
}
BENCHMARK(BM_CylinderBareWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
