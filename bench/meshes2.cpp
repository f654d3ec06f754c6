// Polygon, noise and export costs beside baselines from the same run: outline triangulation against
// the GLU tessellator on regular, star and comb outlines (with a check that every result is a valid
// triangulation and the comb's growth from 1,000 to 2,000 points), the seeded noise against the
// engine's simplex noise, and the OBJ text of a 20,000-vertex mesh against formatting its bare floats.
#include <GL/glu.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchSummary.h"
#include "engine/device/Format.h"
#include "engine/math/Noise.h"
#include "engine/math/Triangulate.h"
#include "engine/object/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Runtime.h"
#include "levels/meshes/Noise.h"
#include "levels/meshes/RuntimeObjExporter.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// The values double as benchmark arguments and as indices into kShapeNames, so the two lists must
// stay in the same order.
enum Shape { kRegular = 0, kStar = 1, kComb = 2 };
const char* const kShapeNames[] = {"regular", "star", "comb"};

// Counter-clockwise outlines of n points.
std::vector<Vector2> Outline(Shape shape, int n) {
  std::vector<Vector2> points;
  points.reserve(static_cast<std::size_t>(n));
  if (shape == kComb) {
    // m teeth of height 10 standing two units apart on a spine of height 1, the spine's underside with a
    // vertex below every tooth and gap, dipping in turn by 0.1 so that no three points are collinear.
    // Padding points follow an arc below the first spine step.
    const int m = (n - 3) / 6;
    // What is left after whole teeth becomes padding, so the outline has exactly n points. For n =
    // 20, m = 2 and pad = 5: five underside points, five padding points, the right corner, eight
    // tooth points and the left corner.
    const int pad = n - 3 - 6 * m;
    for (int k = 0; k <= 2 * m; ++k) {
      points.emplace_back(static_cast<float>(k), k % 2 == 1 ? -0.1f : 0.0f);
      // The padding goes in right after the first point, which keeps the underside running from
      // left to right.
      if (k == 0) {
        for (int q = 1; q <= pad; ++q) {
          // Dividing by pad + 1 keeps u strictly between 0 and 1, so no padding point repeats a
          // spine vertex. A single one sits at u = 0.5, 0.2 below the axis.
          const float u = static_cast<float>(q) / static_cast<float>(pad + 1);
          points.emplace_back(u, -0.2f * std::sin(3.1415927f * u));
        }
      }
    }
    points.emplace_back(static_cast<float>(2 * m), 1.0f);
    // The top is walked from right to left, which keeps the outline counter-clockwise after an
    // underside going the other way. Each tooth is listed up its right side and down its left:
    // tooth 0 rises at x = 1.75 and comes back down at 1.25.
    for (int t = m - 1; t >= 0; --t) {
      const auto x = static_cast<float>(2 * t);
      points.emplace_back(x + 1.75f, 1.0f);
      points.emplace_back(x + 1.75f, 10.0f);
      points.emplace_back(x + 1.25f, 10.0f);
      points.emplace_back(x + 1.25f, 1.0f);
    }
    points.emplace_back(0.0f, 1.0f);
    return points;
  }
  for (int i = 0; i < n; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
    // The star pulls every odd point in to radius 0.4. Tips and notches alternate all the way
    // round only when n is even, as it is for the sizes registered here.
    const float r = shape == kStar && (i % 2 == 1) ? 0.4f : 1.0f;
    points.emplace_back(r * std::cos(a), r * std::sin(a));
  }
  return points;
}

// The shoelace sum: positive for counter-clockwise outlines, negative for clockwise ones. The
// index wraps to include the closing edge. For the unit square from the origin the terms are 0, 1,
// 1 and 0, so the area is 2 / 2 = 1.
double Area(const std::vector<Vector2>& p) {
  double twice = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vector2 a = p[i], b = p[(i + 1) % p.size()];
    twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return twice / 2;
}

// n − 2 triangles, all of one winding, areas summing to the outline's.
bool ValidTriangulation(const std::vector<Vector2>& p, const std::vector<int>& t) {
  // The subtraction is unsigned, so the outline must have at least two points. With n = 20 this
  // asks for 18 triangles, or 54 indices. The indices themselves are taken to be in range.
  if (t.size() != 3 * (p.size() - 2)) return false;
  double sum = 0;
  int sign = 0;
  for (std::size_t i = 0; i < t.size(); i += 3) {
    const Vector2 a = p[static_cast<std::size_t>(t[i])], b = p[static_cast<std::size_t>(t[i + 1])],
                  c = p[static_cast<std::size_t>(t[i + 2])];
    const double cross = (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                         (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
    // A triangle with no area has no winding and adds nothing to the sum, so it is passed over,
    // though it still counts among the n - 2.
    if (cross == 0) continue;
    const int s = cross > 0 ? 1 : -1;
    // Either winding is accepted: the first triangle with an area sets the sign, and the others
    // must agree with it.
    if (sign != 0 && s != sign) return false;
    sign = s;
    sum += std::fabs(cross) / 2;
  }
  const double area = std::fabs(Area(p));
  // Overlaps would push the sum above the outline's area and gaps would pull it below. The
  // tolerance is relative to the area, which leaves room for rounding at any size of outline.
  return std::fabs(sum - area) <= 1e-4 * area;
}

// The GLU tessellator asked for plain triangles only (an edge-flag callback turns off fans and strips).
struct Glu {
  std::vector<int> out;
  static void Begin(GLenum, void*) {}
  static void Vertex(void* vertex, void* self) {
    // The vertex pointer is not an address. Run packs the point's index into it, and this turns it
    // back.
    static_cast<Glu*>(self)->out.push_back(static_cast<int>(reinterpret_cast<std::intptr_t>(vertex)));
  }
  static void EdgeFlag(GLboolean, void*) {}
  static void End(void*) {}

  // No combine callback is registered, so GLU cannot create vertices where edges cross, and the
  // outline must not intersect itself. The result is returned as a copy while `out` keeps its
  // storage for the next run.
  std::vector<int> Run(const std::vector<Vector2>& points) {
    out.clear();
    // Three doubles per point, sized before the loop, so the addresses passed to gluTessVertex
    // stay valid until the polygon ends.
    std::vector<GLdouble> coords(points.size() * 3);
    GLUtesselator* tess = gluNewTess();
    // The _DATA variants pass the polygon's user pointer as the last argument, which is how the
    // static functions reach this object. GLU takes one generic function type, so the casts hide
    // any mismatch: each signature must be kept as GLU calls it.
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<void (*)()>(&Begin));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<void (*)()>(&Vertex));
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<void (*)()>(&EdgeFlag));
    gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<void (*)()>(&End));
    gluTessBeginPolygon(tess, this);
    gluTessBeginContour(tess);
    for (std::size_t i = 0; i < points.size(); ++i) {
      coords[3 * i] = points[i].x;
      coords[3 * i + 1] = points[i].y;
      coords[3 * i + 2] = 0;
      gluTessVertex(tess, &coords[3 * i], reinterpret_cast<void*>(static_cast<std::intptr_t>(i)));
    }
    gluTessEndContour(tess);
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
    return out;
  }
};

// Mean seconds per comb triangulation by point count, kept between benchmark runs so that two
// sizes can be compared.
std::map<int, double>& CombSeconds() {
  static std::map<int, double> seconds;
  return seconds;
}

void BM_Triangulate(benchmark::State& state) {
  const auto shape = static_cast<Shape>(state.range(0));
  const int n = static_cast<int>(state.range(1));
  const std::vector<Vector2> points = Outline(shape, n);
  Glu glu;
  // The check runs once ahead of the loop and is not timed. SkipWithError marks the run as failed
  // and keeps the loop from executing.
  if (!ValidTriangulation(points, engine::Triangulate(points)))
    state.SkipWithError("not a valid triangulation");
  double measured = 0, baseline = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    // Both index vectors live until the end of the iteration, so freeing them falls outside the
    // timed spans.
    std::vector<int> t = engine::Triangulate(points);
    const auto t1 = std::chrono::steady_clock::now();
    std::vector<int> g = glu.Run(points);
    const auto t2 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(t.data());
    benchmark::DoNotOptimize(g.data());
    const double m = std::chrono::duration<double>(t1 - t0).count();
    measured += m;
    baseline += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(m);
  }
  const std::string name =
      std::string("Triangulate/") + kShapeNames[shape] + "/" + std::to_string(n) + "/Glu";
  bench::ReportRatio(state, name, baseline > 0 ? measured / baseline : 0, bench::Goal::AtMost, 1.0);
  if (shape == kComb) {
    CombSeconds()[n] = measured / static_cast<double>(state.iterations());
    // The growth figure is recorded as soon as both sizes are present. Linear work would give 2
    // and quadratic work 4, so a limit of 2.5 leaves room for slightly more than linear growth.
    if (CombSeconds().count(1000) && CombSeconds().count(2000)) {
      bench::RecordFigure("ratio", "Triangulate/comb/2000/1000", CombSeconds()[2000] / CombSeconds()[1000],
                          bench::Goal::AtMost, 2.5);
    }
  }
}

void BM_GluTriangulate(benchmark::State& state) {
  const std::vector<Vector2> points =
      Outline(static_cast<Shape>(state.range(0)), static_cast<int>(state.range(1)));
  Glu glu;
  for (auto _ : state) benchmark::DoNotOptimize(glu.Run(points).data());
}

// Arguments are the shape and then the point count, matching range(0) and range(1), for twelve
// runs in all. Sizes rise within each shape, so the comb's 1,000 entry is there when the 2,000 run
// looks for it.
void TriangulateArgs(benchmark::internal::Benchmark* b) {
  for (int shape : {kRegular, kStar, kComb}) {
    for (int n : {20, 94, 1000, 2000}) b->Args({shape, n});
  }
}

// The points come from a formula with no random source, so both noise functions see the same 4,096
// positions in every run. x stays within 37.1 of zero, y within 12.3, and z climbs to about 53.
std::vector<Vector3> NoisePoints() {
  std::vector<Vector3> points;
  for (int i = 0; i < 4096; ++i) {
    const float f = static_cast<float>(i);
    points.emplace_back(std::sin(f) * 37.1f, std::cos(f * 0.7f) * 12.3f, f * 0.013f);
  }
  return points;
}

void BM_NoiseEvaluate(benchmark::State& state) {
  const std::vector<Vector3> points = NoisePoints();
  // The unqualified name is the seeded class from the levels' header; the baseline is the separate
  // engine::Noise.
  const Noise noise(7);
  double measured = 0, baseline = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    float sum = 0;
    // Summing gives each result a use, and the sums go to DoNotOptimize after the last clock read,
    // so the calls cannot be removed as dead code.
    for (const Vector3& p : points) sum += noise.Evaluate(p);
    const auto t1 = std::chrono::steady_clock::now();
    float engineSum = 0;
    for (const Vector3& p : points) engineSum += engine::Noise::Simplex(p.x, p.y, p.z);
    const auto t2 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(engineSum);
    const double m = std::chrono::duration<double>(t1 - t0).count();
    measured += m;
    baseline += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(m);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
  bench::ReportRatio(state, "NoiseEvaluate/EngineSimplex3D", baseline > 0 ? measured / baseline : 0,
                     bench::Goal::AtMost, 1.5);
}

void BM_EngineSimplex3D(benchmark::State& state) {
  const std::vector<Vector3> points = NoisePoints();
  for (auto _ : state) {
    float sum = 0;
    for (const Vector3& p : points) sum += engine::Noise::Simplex(p.x, p.y, p.z);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}

constexpr int kExportSide = 100;  // 100 × 200 = 20,000 vertices

struct ExportScene {
  ExportScene() {
    engine::Application::set_isPlaying(false);
    engine::GameObject* go = engine::GameObject::Create("Export");
    filter = go->AddComponent<engine::MeshFilter>();
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uvs;
    // The vertices form 200 rows of 100, stored row by row, so vertex (i, j) has index i *
    // kExportSide + j. The triangles below depend on this layout.
    for (int i = 0; i < 2 * kExportSide; ++i) {
      for (int j = 0; j < kExportSide; ++j) {
        vertices.emplace_back(static_cast<float>(i) * 0.173f - 3.1f,
                              std::sin(static_cast<float>(i * j)) * 2.0f,
                              static_cast<float>(j) * 1.37f + 0.01f);
        normals.emplace_back(0.0f, 1.0f, 0.0f);
        uvs.emplace_back(static_cast<float>(i) / 200.0f, static_cast<float>(j) / 100.0f);
      }
    }
    std::vector<int> triangles;
    // Both loops stop one short, because a cell needs the next row and column: 199 * 99 = 19,701
    // cells of two triangles. For i = 1, j = 2, a is 102 and the triangles are 102, 202, 103 and
    // 103, 202, 203.
    for (int i = 0; i + 1 < 2 * kExportSide; ++i) {
      for (int j = 0; j + 1 < kExportSide; ++j) {
        const int a = i * kExportSide + j;
        for (int k : {a, a + kExportSide, a + 1, a + 1, a + kExportSide, a + kExportSide + 1})
          triangles.push_back(k);
      }
    }
    engine::Mesh* mesh = engine::Mesh::Create("export");
    mesh->set_vertices(vertices);
    mesh->set_normals(normals);
    mesh->set_uv(uvs);
    mesh->set_triangles(triangles);
    filter->set_sharedMesh(mesh);
    go->AddComponent<engine::MeshRenderer>()->set_sharedMaterials({engine::Material::Create(nullptr, "Mat")});
    // The bare list holds the positions and normals with x negated, then the uvs unchanged: 20,000
    // * (3 + 3 + 2) = 160,000 floats.
    for (const Vector3& v : vertices) floats.insert(floats.end(), {-v.x, v.y, v.z});
    for (const Vector3& n : normals) floats.insert(floats.end(), {-n.x, n.y, n.z});
    for (const Vector2& uv : uvs) floats.insert(floats.end(), {uv.x, uv.y});
  }

  // Formats just the floats, each followed by a space, with no line prefixes or face indices. The
  // ten characters reserved per float are an estimate; the string still grows if the text is
  // longer.
  std::string Bare() const {
    std::string out;
    out.reserve(floats.size() * 10);
    for (float f : floats) {
      out += engine::FormatNumber(f, "G7");
      out += ' ';
    }
    return out;
  }

  engine::Runtime rt;
  engine::MeshFilter* filter = nullptr;
  std::vector<float> floats;
};

void BM_ObjExport(benchmark::State& state) {
  ExportScene scene;
  double measured = 0, baseline = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    // A fresh list is prepared for each export, inside the timed span, so one iteration does not
    // see the materials gathered by another.
    RuntimeObjExporter::MaterialList list = RuntimeObjExporter::PrepareFileWrite();
    std::string text = RuntimeObjExporter::MeshToString(scene.filter, list);
    const auto t1 = std::chrono::steady_clock::now();
    std::string bare = scene.Bare();
    const auto t2 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(text.data());
    benchmark::DoNotOptimize(bare.data());
    const double m = std::chrono::duration<double>(t1 - t0).count();
    measured += m;
    baseline += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(m);
  }
  state.SetItemsProcessed(state.iterations() * 2 * kExportSide * kExportSide);
  bench::ReportRatio(state, "ObjExport/ObjBareFormat", baseline > 0 ? measured / baseline : 0,
                     bench::Goal::AtMost, 1.5);
}

void BM_ObjBareFormat(benchmark::State& state) {
  ExportScene scene;
  for (auto _ : state) benchmark::DoNotOptimize(scene.Bare().data());
  state.SetItemsProcessed(state.iterations() * 2 * kExportSide * kExportSide);
}

}  // namespace

// This loop also runs the GLU baseline, so its time column would include both without manual time.
// The same holds for the noise and export benchmarks below.
BENCHMARK(BM_Triangulate)->Apply(TriangulateArgs)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GluTriangulate)->Apply(TriangulateArgs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NoiseEvaluate)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineSimplex3D)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ObjExport)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ObjBareFormat)->Unit(benchmark::kMillisecond);
