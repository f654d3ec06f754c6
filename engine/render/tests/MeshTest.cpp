// Meshes: bounds and normals of known shapes, channel and index validation, combination,
// blend shapes, and the mesh filter's own copy.
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/RenderCounters.h"

namespace {

using engine::GameObject;
using engine::Mesh;
using engine::Vector3;
using engine::testing::RenderCounters;

// Builds small meshes by hand and checks derived data, refused input and ownership. Setting
// vertices also refreshes the bounds, while normals are computed on request from the triangles. A
// refused call logs an error and leaves the mesh as it was, so several tests count errors and then
// read back the old data. Combining and baking write into a separate output mesh, and the mesh
// filter hands out a clone it owns, tracked through the counter of live meshes.
class MeshTest : public engine::testing::EngineTest {};

struct ShapeCase {
  const char* name;
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  // Corners over all vertices, including those no triangle uses.
  Vector3 boundsMin, boundsMax;
  std::vector<Vector3> normals;
};

// Winding: (B−A)×(C−A) is the face direction; shared corners sum their faces' unnormalised normals.
const ShapeCase kShapes[] = {
    {"quad facing -z",
     {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}},
     {0, 1, 2, 2, 3, 0},
     {0, 0, 0},
     {1, 1, 0},
     {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}}},
    {"two faces sharing an edge at a right angle",
     {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
     {0, 2, 1, 0, 1, 3},
     {0, 0, 0},
     {1, 1, 1},
     {{0, -0.70710677f, -0.70710677f}, {0, -0.70710677f, -0.70710677f}, {0, 0, -1}, {0, -1, 0}}},
    {"duplicated positions are not merged",
     {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}},
     {0, 2, 1, 3, 4, 5},
     {0, 0, 0},
     {1, 1, 1},
     {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, -1, 0}, {0, -1, 0}, {0, -1, 0}}},
    {"degenerate triangle and unused vertex give zero normals",
     {{-2, 0, 0}, {2, 0, 0}, {0, 0, 0}, {5, 5, 5}},
     {0, 1, 2},
     {-2, 0, 0},
     {5, 5, 5},
     {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
};

// In the right-angle case the shared corners add (0, 0, -1) and (0, -1, 0), and normalising the
// sum gives -0.7071 in y and z. The collinear triangle has a zero cross product, and its normals
// must stay zero instead of turning into NaN.
TEST_F(MeshTest, BoundsAndNormalsOfKnownShapes) {
  for (const auto& c : kShapes) {
    SCOPED_TRACE(c.name);
    Mesh* m = Mesh::Create(c.name);
    m->set_vertices(c.vertices);
    m->set_triangles(c.triangles);
    m->RecalculateNormals();
    EXPECT_EQ(m->bounds().min(), c.boundsMin);
    EXPECT_EQ(m->bounds().max(), c.boundsMax);
    ASSERT_EQ(m->normals().size(), c.normals.size());
    for (std::size_t i = 0; i < c.normals.size(); ++i)
      EXPECT_EQ(m->normals()[i], c.normals[i]) << "vertex " << i;
  }
  // The degenerate triangle must not be reported as a problem either.
  EXPECT_EQ(Problems(), "");
}

// Four calls are refused: one normal for three vertices, index 3 with three vertices, two indices
// that make no whole triangle, and a vertex list too short for the triangle.
TEST_F(MeshTest, ChannelsOfTheWrongLengthAndBadIndicesAreRefused) {
  Mesh* m = Mesh::Create("m");
  m->set_vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  m->set_triangles({0, 1, 2});
  m->set_normals({{0, 0, 1}});
  EXPECT_TRUE(m->normals().empty());
  m->set_uv({{0, 0}, {1, 0}, {0, 1}});
  EXPECT_EQ(m->uv().size(), 3u);
  m->set_triangles({0, 1, 3});
  EXPECT_EQ(m->triangles(), (std::vector<int>{0, 1, 2}));
  m->set_triangles({0, 1});
  EXPECT_EQ(m->triangles(), (std::vector<int>{0, 1, 2}));
  m->set_vertices({{0, 0, 0}, {1, 0, 0}});  // the triangle needs vertex 2
  EXPECT_EQ(m->vertexCount(), 3);
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 4u);
}

TEST_F(MeshTest, ReshapingAndShrinkingPastUnusedVerticesAreTaken) {
  Mesh* m = Mesh::Create("m");
  // Vertex 3 is used by no triangle, which is why it can be dropped later.
  m->set_vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}});
  m->set_triangles({0, 1, 2});
  m->set_vertices({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 7}});  // same size: moved only
  EXPECT_EQ(m->bounds().max(), Vector3(2, 2, 7));
  m->set_vertices({{0, 0, 0}, {3, 0, 0}, {0, 3, 0}});  // drops only the unused vertex
  EXPECT_EQ(m->vertexCount(), 3);
  EXPECT_EQ(m->bounds().max(), Vector3(3, 3, 0));
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u);
}

// Per-vertex channels must stay as long as the vertex list, so the colours grow from one to two
// and keep the first.
TEST_F(MeshTest, GrowingTheVerticesResizesOtherChannelsAndRecalculatesBounds) {
  Mesh* m = Mesh::Create("m");
  m->set_vertices({{0, 0, 0}});
  m->set_colors({engine::Color::red()});
  m->set_vertices({{0, 0, 0}, {2, 3, 4}});
  ASSERT_EQ(m->colors().size(), 2u);
  EXPECT_EQ(m->colors()[0], engine::Color::red());
  EXPECT_EQ(m->bounds().max(), Vector3(2, 3, 4));
}

// The bounds are gathered in interleaved runs for speed; they must be bit for bit what one walk over the
// vertices with Vector3::Min and Max gives, where that walk's order shows: the sign of a zero corner (the
// later of two equal values is kept), a NaN (the walk passes it on to the next vertex) and infinities.
TEST_F(MeshTest, BoundsAreThoseOfAWalkOverTheVertices) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Points on a circle of radius 0.5 in x and z, with y rising from -0.5 to just under 0.5; tests
  // overwrite single values to place the extremes.
  auto ring = [](int n) {
    std::vector<Vector3> v;
    for (int i = 0; i < n; ++i) {
      const float a = 0.37f * static_cast<float>(i);
      v.emplace_back(0.5f * std::cos(a), static_cast<float>(i) / static_cast<float>(n) - 0.5f,
                     0.5f * std::sin(a));
    }
    return v;
  };
  struct Case {
    const char* name;
    std::vector<Vector3> vertices;
  };
  std::vector<Case> cases;
  // 4737 is 4 * 1184 + 1, so one vertex is left over after the runs of four.
  cases.push_back({"many vertices, not a multiple of four", ring(4737)});
  {
    std::vector<Vector3> v = ring(4736);
    v[5].y = 0.7f;
    v[4735].z = -0.9f;  // extremes in the first and the last step
    cases.push_back({"extremes at both ends", v});
  }
  {
    std::vector<Vector3> v = ring(103);
    // Lifts x to at least 1, so the two zeros set below are the smallest values.
    for (auto& p : v) p.x = std::fabs(p.x) + 1.0f;
    v[10].x = 0.0f;
    v[57].x = -0.0f;  // the last zero of the smallest x: the corner is −0
    v[20].y = 0.0f;
    v[21].y = 0.0f;
    // Pushes z to at most -1, so the zeros set below are the largest values.
    for (auto& p : v) p.z = -std::fabs(p.z) - 1.0f;
    v[30].z = -0.0f;
    v[90].z = 0.0f;  // the largest z is the last zero, +0
    cases.push_back({"zero corners of both signs", v});
  }
  {
    std::vector<Vector3> v = ring(64);
    v[10].x = -5.0f;
    // After the NaN the walk starts over, so -5 is lost and the smallest x comes from vertices 41
    // onwards.
    v[40].x = nan;  // the walk forgets the smallest x, which came before
    cases.push_back({"a NaN in the middle", v});
    // The list stored the vertices by value, so the previous case is unaffected. This NaN is in
    // the last vertex, and none follows to replace it.
    v[63].y = nan;
    cases.push_back({"a NaN in the last vertex", v});
  }
  {
    std::vector<Vector3> v = ring(50);
    v[7].z = inf;
    v[8].x = -inf;
    cases.push_back({"infinities", v});
  }
  cases.push_back({"fewer than eight vertices",
                   {{0.0f, 1, 2}, {-0.0f, -1, 2}, {3, 1, -2}, {-0.0f, 4, 0.0f}, {1, 1, -0.0f}}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from the first vertex rather than from zero keeps the origin out of the bounds.
    Vector3 lo = c.vertices[0], hi = c.vertices[0];
    for (const Vector3& p : c.vertices) {
      lo = Vector3::Min(lo, p);
      hi = Vector3::Max(hi, p);
    }
    // Converts the corners to centre and extents through the same type the mesh stores, so
    // rounding is the same on both sides.
    engine::Bounds walked;
    walked.SetMinMax(lo, hi);
    Mesh* m = Mesh::Create(c.name);
    m->set_vertices(c.vertices);
    // Compares bits, because == treats -0 and +0 as equal and a NaN as different from itself.
    EXPECT_EQ(std::memcmp(&m->bounds().center, &walked.center, sizeof(Vector3)), 0);
    EXPECT_EQ(std::memcmp(&m->bounds().extents, &walked.extents, sizeof(Vector3)), 0);
    // An explicit recalculation must agree with what set_vertices already worked out.
    m->RecalculateBounds();
    EXPECT_EQ(std::memcmp(&m->bounds().center, &walked.center, sizeof(Vector3)), 0);
  }
}

TEST_F(MeshTest, SubMeshesKeepTheirOwnTriangles) {
  Mesh* m = Mesh::Create("m");
  m->set_vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  m->set_subMeshCount(2);
  m->SetTriangles({0, 1, 2}, 0);
  m->SetTriangles({1, 3, 2}, 1);
  EXPECT_EQ(m->GetTriangles(1), (std::vector<int>{1, 3, 2}));
  // The combined list is the sub-meshes' triangles joined in order.
  EXPECT_EQ(m->triangles(), (std::vector<int>{0, 1, 2, 1, 3, 2}));
  // With two sub-meshes, index 2 is out of range: one error, and no sub-mesh is added.
  m->SetTriangles({0, 1, 2}, 2);
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
  // Clearing drops the vertices and the sub-meshes but keeps the name.
  m->Clear();
  EXPECT_EQ(m->vertexCount(), 0);
  EXPECT_EQ(m->subMeshCount(), 0);
  EXPECT_EQ(m->name(), "m");
}

// The second copy's indices shift by the three vertices before it, giving 3, 4, 5. Its mirror
// would turn the face round, so two indices are swapped to 3, 5, 4.
TEST_F(MeshTest, CombineMovesVerticesAndFlipsMirroredWinding) {
  Mesh* tri = Mesh::Create("tri");
  tri->set_vertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  tri->set_triangles({0, 1, 2});
  Mesh* out = Mesh::Create("out");
  out->CombineMeshes(
      {{tri, 0, engine::Matrix4x4::Translate({10, 0, 0})}, {tri, 0, engine::Matrix4x4::Scale({-1, 1, 1})}});
  ASSERT_EQ(out->vertexCount(), 6);
  // Vertex (1, 0, 0) moved by 10 along x.
  EXPECT_EQ(out->vertices()[2], Vector3(11, 0, 0));
  EXPECT_EQ(out->triangles(), (std::vector<int>{0, 1, 2, 3, 5, 4}));
  out->RecalculateNormals();
  EXPECT_EQ(out->normals()[3], out->normals()[0]);  // the mirror still faces the same way
  EXPECT_EQ(out->bounds().min(), Vector3(-1, 0, 0));

  Mesh* split = Mesh::Create("split");
  // Passing false gives each part its own sub-mesh; the indices are still shifted, as all parts
  // share one vertex list.
  split->CombineMeshes({{tri, 0, {}}, {tri, 0, {}}}, false);
  EXPECT_EQ(split->subMeshCount(), 2);
  EXPECT_EQ(split->GetTriangles(1), (std::vector<int>{3, 4, 5}));
}

TEST_F(MeshTest, BlendShapeFramesMustIncreaseAndBakeBlendsThem) {
  Mesh* m = Mesh::Create("m");
  m->set_vertices({{0, 0, 0}, {1, 0, 0}});
  m->AddBlendShapeFrame("up", 50, {{0, 1, 0}, {0, 1, 0}});
  m->AddBlendShapeFrame("up", 100, {{0, 3, 0}, {0, 3, 0}});
  // Weight 100 is not above the previous frame's 100, so the frame is refused. The next call is
  // refused for giving one delta for two vertices.
  m->AddBlendShapeFrame("up", 100, {{0, 9, 0}, {0, 9, 0}});
  m->AddBlendShapeFrame("short", 100, {{0, 1, 0}});
  EXPECT_EQ(m->GetBlendShapeFrameCount(0), 2);
  EXPECT_EQ(m->blendShapeCount(), 1);
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 2u);

  auto* smr = Make("skin")->AddComponent<engine::SkinnedMeshRenderer>();
  smr->set_sharedMesh(m);
  Mesh* baked = Mesh::Create("baked");
  // Weights between frames are interpolated, starting from no offset at 0: 25 is halfway to the
  // frame at 50 and gives 0.5, and 75 is halfway from 1 to 3 and gives 2. 250 is clamped to 100
  // and gives 3.
  struct {
    float weight;
    float y;
  } cases[] = {{0, 0}, {25, 0.5f}, {50, 1}, {75, 2}, {100, 3}, {250, 3}};
  for (auto c : cases) {
    smr->SetBlendShapeWeight(0, c.weight);
    // Each bake starts from the shared mesh and replaces the previous result, so the offsets do
    // not add up over the rounds.
    smr->BakeMesh(baked);
    EXPECT_FLOAT_EQ(baked->vertices()[1].y, c.y) << "weight " << c.weight;
  }
  EXPECT_EQ(smr->GetBlendShapeWeight(0), 100.0f);  // clamped
  EXPECT_EQ(baked->name(), "baked");
}

TEST_F(MeshTest, FilterMeshClonesOnFirstAccessAndFreesTheCloneWithTheFilter) {
  Mesh* shared = Mesh::Create("rock");
  shared->set_vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  GameObject* go = Make("rock");
  auto* filter = go->AddComponent<engine::MeshFilter>();
  filter->set_sharedMesh(shared);
  // Taken after the shared mesh exists, so the difference counts the clone alone.
  int before = RenderCounters::LiveMeshes();
  Mesh* own = filter->mesh();
  EXPECT_NE(own, shared);
  EXPECT_EQ(filter->mesh(), own);
  EXPECT_EQ(filter->sharedMesh(), own);
  EXPECT_EQ(own->name(), "rock Instance");
  // Shrinking to one vertex is accepted because no triangles were set, and the shared mesh must
  // keep its three.
  own->set_vertices({{5, 5, 5}});
  EXPECT_EQ(shared->vertexCount(), 3);
  EXPECT_EQ(RenderCounters::LiveMeshes(), before + 1);
  engine::Destroy(go);
  // The object and the filter's clone are freed during this step, not at the call to Destroy.
  Step();
  EXPECT_EQ(RenderCounters::LiveMeshes(), before);
}

}  // namespace
