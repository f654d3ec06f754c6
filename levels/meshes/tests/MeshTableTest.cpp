// Every generator against one table: vertex and index counts, the index prefix, and the checks every
// generated mesh must pass (indices in range, finite values, faces on their side, uv ranges).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "levels/curves/CatmullRomSegment.h"
#include "levels/meshes/AnimationCurveHorizontalMeshGenerator.h"
#include "levels/meshes/BezierSegmentPipeMeshGenerator.h"
#include "levels/meshes/CatmullRomSegmentMeshGenerator.h"
#include "levels/meshes/CylinderMeshGeneratorMono.h"
#include "levels/meshes/GenerateArcModel.h"
#include "levels/meshes/GenerateArcModel2.h"
#include "levels/meshes/GenerateCylinderSliceMesh.h"
#include "levels/meshes/GenerateRingModel.h"
#include "levels/meshes/PerlinOneDirectionalTerrain.h"
#include "levels/meshes/PolygonColliderToMesh.h"
#include "levels/meshes/RectangleSpreadingMeshController.h"
#include "levels/meshes/tests/MeshTestSupport.h"
#include "levels/meshes/tests/ProfileTestSupport.h"

namespace {

using engine::Vector3;
using mesh_testing::Facing;
using mesh_testing::MeshFixture;
using mesh_testing::UvRange;

// Builds meshes with many different generators from small, known settings and compares each one
// with a row of expected numbers. A row carries a builder function, and the one parameterised test
// calls it with its own fixture, so the scene objects are made fresh for every row. The builder
// returns a pointer borrowed from a mesh filter or collider, and the test compares counts and
// leading indices exactly before passing the mesh to WellFormed for its shape. Rows are filled by
// position, so reordering these fields means rewriting every row.
struct MeshRow {
  const char* name;
  // A plain function pointer, so a row can hold a free function or a lambda without captures. Rows
  // that need arguments wrap the builder in such a lambda and write the values inside it.
  engine::Mesh* (*build)(MeshFixture&);
  int vertices;
  // Counts indices, not triangles: two triangles over one quad add 6.
  int indices;
  // The first indices in exact order, which pins the winding and the distance between neighbouring
  // rows of vertices. In {0, 1, 4, 4, 1, 5} the next row starts 4 vertices later. An empty list
  // leaves the order unchecked.
  std::vector<int> prefix;
  Facing facing;
  UvRange uv;
};

// WithParamInterface adds the row parameter without bringing in a second test base class, since
// MeshFixture is already a test fixture. The test can therefore pass itself to a builder that
// expects a MeshFixture.
class MeshTable : public MeshFixture, public ::testing::WithParamInterface<MeshRow> {};

// ---- builders, one per kind of row ----

engine::Mesh* ThreePointProfile(MeshFixture& f) {
  // The profile rises from (0, 0) to (1, 1) and falls back to (2, 0), so both slopes are covered
  // by only two quads and the row can list all 12 indices.
  auto* generator = f.Object("profile")->AddComponent<FixedProfileGenerator>();
  generator->MyMeshFilter = generator->gameObject()->AddComponent<engine::MeshFilter>();
  generator->Points = {{0, 0}, {1, 1}, {2, 0}};
  generator->Generate();
  return generator->MyMeshFilter->sharedMesh();
}

engine::Mesh* CurveProfile(MeshFixture& f) {
  engine::GameObject* go = f.Object("profile");
  auto* segment = go->AddComponent<AnimationCurveSegment>();
  // Reset runs before the fields below are assigned, so nothing it writes can replace the values
  // chosen for this test.
  segment->Reset();
  segment->DrawGizmos = false;
  // A straight line from (0, 0) to (1, 1). The number of samples is not set here, so the 100
  // columns expected by the row come from the generator's own settings.
  segment->Curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  auto* generator = go->AddComponent<AnimationCurveHorizontalMeshGenerator>();
  generator->MyMeshFilter = go->AddComponent<engine::MeshFilter>();
  generator->AnimationCurveSegment = segment;
  generator->Generate();
  return generator->MyMeshFilter->sharedMesh();
}

engine::Mesh* Pipe(MeshFixture& f, int rings, int radial, bool caps) {
  // The track is straight and 30 long, with control points at z = 0, 10, 20 and 30. Only the track
  // component is handed to the pipe; its own mesh is not generated here.
  BezierSegment3DMeshGenerator* track = f.StraightTrack({0, 0, 0}, {0, 0, 30});
  auto* pipe = track->gameObject()->AddComponent<BezierSegmentPipeMeshGenerator>();
  pipe->BezierMeshGenerator = track;
  pipe->MyMeshFilter = track->gameObject()->AddComponent<engine::MeshFilter>();
  pipe->SampleCount = rings;
  pipe->RadialCount = radial;
  pipe->GenerateCaps = caps;
  pipe->Generate();
  return pipe->MyMeshFilter->sharedMesh();
}

engine::Mesh* Tube(MeshFixture& f, bool caps) {
  auto* tube = f.Object("tube")->AddComponent<CatmullRomSegmentMeshGenerator>();
  tube->DrawGizmos = false;
  tube->MyMeshFilter = tube->gameObject()->AddComponent<engine::MeshFilter>();
  // The two middle points differ by 2 in height, so the tube bends instead of running straight,
  // and its faces are checked against normals that turn along the way.
  for (Vector3 p : {Vector3(0, 0, 0), Vector3(0, 0, 10), Vector3(0, 2, 20), Vector3(0, 2, 30)}) {
    tube->SegmentPoints.emplace_back(f.Point(p));
  }
  tube->GenerateCaps = caps;
  tube->Generate();
  return tube->MyMeshFilter->sharedMesh();
}

template <class Arc>
engine::Mesh* ArcMesh(MeshFixture& f, float start, float end, float step) {
  // The generator type is a template parameter, so both arc classes run through identical settings
  // and a difference in their counts comes from the classes themselves. Both must offer the same
  // field names and Generate.
  auto* arc = f.Object("arc")->AddComponent<Arc>();
  // The word template is required because the type of arc depends on Arc; without it the compiler
  // would read the following < as a comparison.
  arc->MeshFilter = arc->gameObject()->template AddComponent<engine::MeshFilter>();
  arc->StartAngle = start;
  arc->EndAngle = end;
  arc->AngleDegreesPerPoint = step;
  arc->Generate();
  return arc->MeshFilter->sharedMesh();
}

engine::Mesh* Slice(MeshFixture& f, float step, float span) {
  auto* slice = f.Object("slice")->AddComponent<GenerateCylinderSliceMesh>();
  slice->MeshFilter = slice->gameObject()->AddComponent<engine::MeshFilter>();
  // The step may be larger than the span; one row uses 40 over 30 to cover that case.
  slice->TestDegreesPerVertex = step;
  slice->TestAngleSpan = span;
  slice->TestGenerateMesh();
  return slice->MeshFilter->sharedMesh();
}

engine::Mesh* Cylinder(MeshFixture& f, int radial) {
  auto* cylinder = f.Object("cylinder")->AddComponent<CylinderMeshGeneratorMono>();
  // Reset comes first so that the filter and the radial count set afterwards are the ones
  // GenerateMesh sees. The other dimensions stay as Reset leaves them, and the expected ring count
  // depends on them.
  cylinder->Reset();
  cylinder->MyMeshFilter = cylinder->gameObject()->AddComponent<engine::MeshFilter>();
  cylinder->RadialCount = radial;
  cylinder->GenerateMesh();
  return cylinder->MyMeshFilter->sharedMesh();
}

engine::Mesh* Ring(MeshFixture& f) {
  auto* ring = f.Object("ring")->AddComponent<GenerateRingModel>();
  ring->MeshFilter = ring->gameObject()->AddComponent<engine::MeshFilter>();
  ring->Generate();
  return ring->MeshFilter->sharedMesh();
}

engine::Mesh* SquareOutline(MeshFixture& f) {
  engine::GameObject* go = f.Object("outline");
  auto* collider = go->AddComponent<engine::PolygonCollider2D>();
  // A 2 by 2 square listed counter-clockwise, with the closing edge from the last point to the
  // first left implicit.
  collider->SetPath(0, {{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  auto* maker = go->AddComponent<PolygonColliderToMesh>();
  maker->PolygonCollider = collider;
  // Fill is switched off so that the outline filter is the only output this builder has to supply.
  maker->UseFill = false;
  maker->UseOutline = true;
  maker->MeshFilterOutline = go->AddComponent<engine::MeshFilter>();
  maker->CreateMesh();
  return maker->MeshFilterOutline->sharedMesh();
}

// An L-shaped hexagon: six points, four triangles, so 12 vertices and 2 * 12 + 36 indices.
engine::Mesh* FillBody(MeshFixture& f) {
  engine::GameObject* go = f.Object("fill");
  auto* collider = go->AddComponent<engine::PolygonCollider2D>();
  // The corner at (1, 1) points inwards, which makes the shape concave. A simple polygon of n
  // points splits into n - 2 triangles, here 6 - 2 = 4.
  collider->SetPath(0, {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  auto* maker = go->AddComponent<PolygonColliderToMesh>();
  maker->PolygonCollider = collider;
  maker->MeshFilterFill = go->AddComponent<engine::MeshFilter>();
  maker->UseMeshColliderFill = true;
  maker->MeshColliderFill = go->AddComponent<engine::MeshCollider>();
  maker->CreateMesh();
  // Returns the mesh held by the collider, not the one in the fill filter, so the row checks the
  // collision body.
  return maker->MeshColliderFill->sharedMesh();
}

engine::Mesh* Slab(MeshFixture& f) {
  auto* slab = f.Object("slab")->AddComponent<RectangleSpreadingMeshController>();
  slab->MyMeshFilter = slab->gameObject()->AddComponent<engine::MeshFilter>();
  // Uses the generator's own default parameters, so changing those defaults changes the counts
  // expected in the table.
  slab->GenerateMeshWithDefaultParameters();
  return slab->MyMeshFilter->sharedMesh();
}

engine::Mesh* Terrain(MeshFixture& f) {
  auto* terrain = f.Object("terrain")->AddComponent<PerlinOneDirectionalTerrain>();
  terrain->MeshFilter = terrain->gameObject()->AddComponent<engine::MeshFilter>();
  // Only the filter is assigned. The point count and dimensions are the component's defaults,
  // which the row's numbers rely on.
  terrain->GenerateTerrain();
  return terrain->MeshFilter->sharedMesh();
}

// The null check and the prefix length check are ASSERTs because the lines after them would
// dereference the pointer or step past the end of the indices. The counts use EXPECT, so one run
// reports every mismatch in a row.
TEST_P(MeshTable, CountsPrefixAndShape) {
  const MeshRow& row = GetParam();
  engine::Mesh* mesh = row.build(*this);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(Problems(), "");
  EXPECT_EQ(mesh->vertexCount(), row.vertices);
  const std::vector<int> indices = mesh->triangles();
  EXPECT_EQ(static_cast<int>(indices.size()), row.indices);
  ASSERT_GE(indices.size(), row.prefix.size());
  // Compares only as many indices as the row lists. With an empty prefix both sides are empty
  // vectors and the check passes.
  EXPECT_EQ(std::vector<int>(indices.begin(), indices.begin() + static_cast<long>(row.prefix.size())),
            row.prefix);
  EXPECT_TRUE(mesh_testing::WellFormed(mesh, row.facing, row.uv));
}

// Becomes the last part of the test's name. GoogleTest accepts only letters, digits and
// underscores there, and names must be unique within a suite.
std::string RowName(const ::testing::TestParamInfo<MeshRow>& info) { return info.param.name; }

// The default range: coordinates must be present, one per vertex, with u and v both between 0 and
// 1.
const UvRange kUnit{};

// Profiles have two rows of vertices, one vertex per point in each, so n points give 2n vertices
// and 6(n - 1) indices. Three points give 6 and 12; 100 samples give 200 and 594. The uv ranges
// reach beyond 0 to 1, down to -10 in v, so these rows state their own limits.
INSTANTIATE_TEST_SUITE_P(ProfileMesh, MeshTable,
                         ::testing::Values(MeshRow{"ThreePoints",
                                                   ThreePointProfile,
                                                   6,
                                                   12,
                                                   {0, 1, 3, 3, 1, 4, 1, 2, 4, 4, 2, 5},
                                                   Facing::MinusZ,
                                                   UvRange{true, 0, 2, -10, 1}},
                                           MeshRow{"LinearCurve",
                                                   CurveProfile,
                                                   200,
                                                   594,
                                                   {0, 1, 100, 100, 1, 101},
                                                   Facing::MinusZ,
                                                   UvRange{true, 0, 10, -10, 10}}),
                         RowName);

// The wall has rings × radial vertices and 6 × radial × (rings - 1) indices, with no extra vertex
// to close a ring. For 3 rings of 4 that is 12 and 48. Caps add 10 vertices and 24 indices, which
// matches two caps of 4 + 1 vertices and 4 triangles, giving 22 and 72.
INSTANTIATE_TEST_SUITE_P(PipeMesh, MeshTable,
                         ::testing::Values(MeshRow{"ThreeRingsOfFourWithCaps",
                                                   [](MeshFixture& f) { return Pipe(f, 3, 4, true); },
                                                   22,
                                                   72,
                                                   {0, 1, 4, 4, 1, 5},
                                                   Facing::AlongVertexNormals,
                                                   kUnit},
                                           MeshRow{"HundredRingsOfEight",
                                                   [](MeshFixture& f) { return Pipe(f, 100, 8, false); },
                                                   800,
                                                   6 * 8 * 99,
                                                   {0, 1, 8, 8, 1, 9},
                                                   Facing::AlongVertexNormals,
                                                   kUnit}),
                         RowName);

// The same wall arithmetic as the pipe: 100 × 6 = 600 vertices and 6 × 6 × 99 = 3564 indices. Caps
// add 2 × 7 vertices and 2 × 18 indices. The prefix is equal in both rows, so turning caps on must
// not move the wall's indices from the front.
INSTANTIATE_TEST_SUITE_P(CatmullRomTube, MeshTable,
                         ::testing::Values(MeshRow{"HundredBySix",
                                                   [](MeshFixture& f) { return Tube(f, false); },
                                                   600,
                                                   3564,
                                                   {0, 1, 6, 6, 1, 7},
                                                   Facing::AlongVertexNormals,
                                                   kUnit},
                                           MeshRow{"HundredBySixWithCaps",
                                                   [](MeshFixture& f) { return Tube(f, true); },
                                                   614,
                                                   3600,
                                                   {0, 1, 6, 6, 1, 7},
                                                   Facing::AlongVertexNormals,
                                                   kUnit}),
                         RowName);

// For n points along the arc the counts fit 8n + 8 vertices and 24(n - 1) + 12 indices. From 0 to
// 60 in steps of 4 the first class gives n = 16, so 136 and 372, while the second gives 15, so 128
// and 348. Ten degrees in steps of 4 gives 4 points, not 3. For slices, n points give 4n + 10
// vertices and 12n indices: 330 / 5 + 1 = 67, and a step above the span still leaves 2.
INSTANTIATE_TEST_SUITE_P(
    ArcMesh, MeshTable,
    ::testing::Values(
        MeshRow{"DefaultSixteenPoints",
                [](MeshFixture& f) { return ArcMesh<GenerateArcModel>(f, 0, 60, 4); },
                136,
                372,
                {0, 1, 32, 32, 1, 33},
                Facing::AlongVertexNormals,
                kUnit},
        MeshRow{"KeptDefaultFifteenPoints",
                [](MeshFixture& f) { return ArcMesh<GenerateArcModel2>(f, 0, 60, 4); },
                128,
                348,
                {0, 1, 30, 30, 1, 31},
                Facing::AlongVertexNormals,
                kUnit},
        MeshRow{"TenDegreesInStepsOfFour",
                [](MeshFixture& f) { return ArcMesh<GenerateArcModel>(f, 0, 10, 4); },
                40,
                84,
                {0, 1, 8, 8, 1, 9},
                Facing::AlongVertexNormals,
                kUnit},
        MeshRow{"ReversedAngles",
                [](MeshFixture& f) { return ArcMesh<GenerateArcModel>(f, 60, 0, 4); },
                136,
                372,
                {0, 1, 32, 32, 1, 33},
                Facing::AlongVertexNormals,
                kUnit},
        MeshRow{"SliceStepFiveSpan330",
                [](MeshFixture& f) { return Slice(f, 5, 330); },
                4 * 67 + 10,
                6 * 66 + 6 * 68,
                {1, 2, 0, 2, 3, 0},
                Facing::AlongVertexNormals,
                UvRange{false}},
        MeshRow{"SliceStepAboveSpan",
                [](MeshFixture& f) { return Slice(f, 40, 30); },
                18,
                24,
                {1, 2, 0, 4, 3, 5},
                Facing::AlongVertexNormals,
                UvRange{false}},
        MeshRow{"RingDefault", Ring, 72, 210, {0, 36, 1, 1, 36, 37}, Facing::AlongVertexNormals, kUnit}),
    RowName);

// Each ring repeats its first vertex at the seam, so 45 sides need 46 vertices and the prefix
// jumps by 46. The wall has 46 × 101 = 4646 vertices and the caps add 2 × 45, making 4736. A cap
// of n points takes n - 2 triangles, so both caps add 2 × 3 × 43 = 258 indices; with three sides
// they add 6.
INSTANTIATE_TEST_SUITE_P(CylinderMesh, MeshTable,
                         ::testing::Values(MeshRow{"Default",
                                                   [](MeshFixture& f) { return Cylinder(f, 45); },
                                                   4736,
                                                   27000 + 258,
                                                   {0, 47, 1, 0, 46, 47},
                                                   Facing::AlongVertexNormals,
                                                   kUnit},
                                           MeshRow{"RadialThreeGivesFourPerRing",
                                                   [](MeshFixture& f) { return Cylinder(f, 3); },
                                                   4 * 101 + 6,
                                                   6 * 3 * 100 + 6,
                                                   {0, 5, 1, 0, 4, 5},
                                                   Facing::AlongVertexNormals,
                                                   kUnit}),
                         RowName);

}  // namespace

// This suite stands outside the unnamed namespace but can still use its names, because they are
// visible throughout the same source file. The outline's 48 and 96 come to 12 vertices and 24
// indices per edge of the square. The hexagon's 2 × 12 covers two faces of four triangles, and 6 ×
// 6 a quad for each side. With 100 terrain points, 604 is 6 × 100 + 4 and 1788 is 18 × 99 + 6.
INSTANTIATE_TEST_SUITE_P(
    PolygonMesh, MeshTable,
    ::testing::Values(
        MeshRow{"SquareOutline",
                SquareOutline,
                48,
                96,
                {0, 1, 4, 4, 1, 5},
                Facing::AlongVertexNormals,
                UvRange{false}},
        MeshRow{"HexagonFillBody", FillBody, 12, 2 * 12 + 6 * 6, {}, Facing::Unchecked, UvRange{false}},
        MeshRow{
            "SpreadingSlabFourPerSide", Slab, 65, 108, {0, 2, 1, 0, 3, 2}, Facing::AlongVertexNormals, kUnit},
        MeshRow{"DefaultTerrain",
                Terrain,
                604,
                1788,
                {0, 2, 1, 1, 2, 3},
                Facing::AlongVertexNormals,
                UvRange{false}}),
    RowName);
