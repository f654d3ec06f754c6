// Polygon meshes: outline corner offsets and their cap, the side a band grows to, dropped coinciding
// points, the extruded fill body, the floor with a hole, typed points with checked indices, and the
// sprite geometry tool.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/MeshCollider.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/RenderCounters.h"
#include "levels/meshes/GenerateFloorWithHoleMesh.h"
#include "levels/meshes/GenerateMeshFromPoints.h"
#include "levels/meshes/PolygonColliderToMesh.h"
#include "levels/meshes/SpriteMeshOverride.h"
#include "levels/meshes/tests/MeshTestSupport.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using mesh_testing::Near;

// Covers several mesh builders that share little but the fixture: polygon fill and outline, the
// floor with a hole, typed points and the sprite tool. The polygon tests go through Maker(), which
// wires a collider path to two mesh filters; they then choose the outputs, call CreateMesh() and
// read the meshes back from the filters. Outline positions are read through OffsetRing(), and the
// rest compare vertices, indices and live mesh counts directly.
class PolygonMeshTest : public mesh_testing::MeshFixture {
 protected:
  PolygonColliderToMesh* Maker(const std::vector<Vector2>& path) {
    engine::GameObject* go = Object("polygon");
    auto* collider = go->AddComponent<engine::PolygonCollider2D>();
    collider->SetPath(0, path);
    auto* maker = go->AddComponent<PolygonColliderToMesh>();
    maker->PolygonCollider = collider;
    maker->MeshFilterFill = go->AddComponent<engine::MeshFilter>();
    // The outline filter sits on a second object, so the fill and the outline can be inspected as
    // separate meshes.
    maker->MeshFilterOutline = Object("outline")->AddComponent<engine::MeshFilter>();
    return maker;
  }

  // The offset ring of an outline mesh: vertices n … 2n − 1 at the front (z = −ZThickness / 2).
  static std::vector<Vector3> OffsetRing(const engine::Mesh* mesh, int n) {
    const std::vector<Vector3>& v = mesh->vertices();
    // The result is a copy, so it stays valid if the mesh is rebuilt. The mesh must hold at least
    // 2n vertices, and n is the number of points left after coinciding ones are dropped.
    return std::vector<Vector3>(v.begin() + n, v.begin() + 2 * n);
  }
};

TEST_F(PolygonMeshTest, SquareCornersMoveDiagonallyByHalfRootTwo) {
  PolygonColliderToMesh* maker = Maker({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  maker->UseFill = false;
  maker->UseOutline = true;
  maker->CreateMesh();
  const engine::Mesh* mesh = maker->MeshFilterOutline->sharedMesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->name(), "Outline generated from PolygonCollider");
  const std::vector<Vector3> ring = OffsetRing(mesh, 4);
  // Counter-clockwise: every corner moves outward by thickness 0.5 along x and y (0.5 * √2 diagonally).
  const Vector3 expected[] = {
      {-0.5f, -0.5f, -0.5f}, {2.5f, -0.5f, -0.5f}, {2.5f, 2.5f, -0.5f}, {-0.5f, 2.5f, -0.5f}};
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(ring[static_cast<std::size_t>(i)], expected[i])) << i;
  // Measured from the original corner (0, 0): the offset (-0.5, -0.5) is about 0.707 long, which
  // keeps both adjoining edges of the band 0.5 thick.
  EXPECT_NEAR((ring[0] - Vector3(0, 0, -0.5f)).magnitude(), 0.5f * std::sqrt(2.0f), 1e-5f);
}

TEST_F(PolygonMeshTest, SharpCornerIsCappedAtMergeDistanceTimesThickness) {
  // The tip at (10, 0.2) turns by nearly 180°: 1 / dot is far above 3.
  PolygonColliderToMesh* maker = Maker({{0, 0}, {10, 0.2f}, {0, 0.4f}});
  // Each edge rises only 0.2 over 10 units, so dot is about 0.02 and 1 / dot about 50. Without the
  // cap the corner would shoot out some 25 units instead of 3 · 0.5 = 1.5.
  maker->UseFill = false;
  maker->UseOutline = true;
  maker->CreateMesh();
  const std::vector<Vector3> ring = OffsetRing(maker->MeshFilterOutline->sharedMesh(), 3);
  const Vector3 tip(10, 0.2f, -0.5f);
  EXPECT_NEAR((ring[1] - tip).magnitude(), 3.0f * 0.5f, 1e-4f);
  // The length check alone would also accept an offset of 1.5 that points back into the shape.
  EXPECT_GT(ring[1].x, 10.0f) << "the capped offset still points away from the tip";
}

TEST_F(PolygonMeshTest, BandSideFollowsTheWinding) {
  struct Row {
    const char* name;
    std::vector<Vector2> path;
    bool outward;
  };
  const Row rows[] = {
      {"counter-clockwise", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, true},
      {"clockwise", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, false},
  };
  for (const Row& row : rows) {
    PolygonColliderToMesh* maker = Maker(row.path);
    maker->UseFill = false;
    maker->UseOutline = true;
    maker->CreateMesh();
    // The square's own corners lie √2, about 1.414, from this centre. An outward offset takes them
    // to 1.5 · √2, about 2.12, so comparing with √2 tells the two sides apart. The z of -0.5
    // matches the front ring and keeps depth out of the distance.
    const Vector3 centre(1, 1, -0.5f);
    for (const Vector3& p : OffsetRing(maker->MeshFilterOutline->sharedMesh(), 4)) {
      const float distance = (Vector3(p.x, p.y, -0.5f) - centre).magnitude();
      if (row.outward) {
        EXPECT_GT(distance, std::sqrt(2.0f)) << row.name;
      } else {
        EXPECT_LT(distance, std::sqrt(2.0f)) << row.name;
      }
    }
  }
}

TEST_F(PolygonMeshTest, CoincidingPointsAreDroppedWithAWarning) {
  // (2, 0) twice and the first point repeated at the end: the square's four points remain.
  PolygonColliderToMesh* maker = Maker({{0, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}});
  maker->UseOutline = true;
  maker->CreateMesh();
  EXPECT_TRUE(mesh_testing::Logged(*log, engine::LogLevel::Warning, "dropped 2 path points"));
  const engine::Mesh* outline = maker->MeshFilterOutline->sharedMesh();
  ASSERT_NE(outline, nullptr);
  // 48 is 12 vertices for each of the 4 remaining points. The dropped points must not be counted
  // in any of the sizes.
  EXPECT_EQ(outline->vertexCount(), 48);
  // An edge between coinciding points has length zero and no direction, so dividing by its length
  // would spread non-finite values into the corners.
  for (const Vector3& v : outline->vertices()) EXPECT_TRUE(mesh_testing::Finite(v));
  EXPECT_EQ(maker->MeshFilterFill->sharedMesh()->vertexCount(), 4);
}

TEST_F(PolygonMeshTest, FewerThanThreeDistinctPointsBuildNothing) {
  // Three equal points shrink to one, so the count that matters is the one after dropping, not the
  // length of the path.
  PolygonColliderToMesh* maker = Maker({{1, 1}, {1, 1}, {1, 1}});
  maker->UseOutline = true;
  maker->CreateMesh();
  EXPECT_EQ(maker->MeshFilterFill->sharedMesh(), nullptr);
  EXPECT_EQ(maker->MeshFilterOutline->sharedMesh(), nullptr);
  EXPECT_TRUE(mesh_testing::Logged(*log, engine::LogLevel::Warning, "fewer than three"));
}

TEST_F(PolygonMeshTest, FillBodyHasFrontBackAndWalls) {
  PolygonColliderToMesh* maker = Maker({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  maker->UseMeshColliderFill = true;
  maker->MeshColliderFill = maker->gameObject()->AddComponent<engine::MeshCollider>();
  maker->CreateMesh();
  const engine::Mesh* fill = maker->MeshFilterFill->sharedMesh();
  const engine::Mesh* body = maker->MeshColliderFill->sharedMesh();
  ASSERT_NE(fill, nullptr);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(fill->name(), "Generated From PolygonCollider");
  const std::vector<int> t = fill->triangles();
  ASSERT_EQ(t.size(), 6u);
  const std::vector<int> b = body->triangles();
  // The front and back take 6 indices each and each of the 4 walls takes two triangles: 12 + 24 =
  // 36.
  ASSERT_EQ(b.size(), 2 * t.size() + 6 * 4);
  for (std::size_t k = 0; k < t.size(); ++k) {
    EXPECT_EQ(b[k], t[k]);
    // The back vertices follow the 4 front ones, hence the offset of 4. Reading the front list
    // from its end flips the winding, so the back faces the other way.
    EXPECT_EQ(b[t.size() + k], 4 + t[t.size() - 1 - k]) << "the back face is the front reversed";
  }
  // The walls begin after both faces, at index 12. The first one joins the front edge 0-1 to the
  // back edge 4-5 with two triangles.
  EXPECT_EQ(std::vector<int>(b.begin() + 12, b.begin() + 18), (std::vector<int>{0, 1, 4, 4, 1, 5}));
  EXPECT_FLOAT_EQ(body->vertices()[0].z, -2.5f);
  EXPECT_FLOAT_EQ(body->vertices()[4].z, 0.0f);
}

TEST_F(PolygonMeshTest, RegeneratingReleasesOnlyTheMeshesItMade) {
  PolygonColliderToMesh* maker = Maker({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  engine::Mesh* asset = engine::Mesh::Create("asset");
  maker->MeshFilterFill->set_sharedMesh(asset);
  maker->CreateMesh();
  // The baseline is taken after the first run, so it already counts the asset and the first
  // generated mesh. Each later run may add a mesh only if it releases the one before.
  const int live = engine::testing::RenderCounters::LiveMeshes();
  maker->CreateMesh();
  maker->CreateMesh();
  EXPECT_EQ(engine::testing::RenderCounters::LiveMeshes(), live);
  EXPECT_EQ(asset->name(), "asset") << "an assigned mesh is not destroyed";
}

TEST_F(PolygonMeshTest, NothingWithoutACollider) {
  auto* maker = Object("lonely")->AddComponent<PolygonColliderToMesh>();
  maker->MeshFilterFill = maker->gameObject()->AddComponent<engine::MeshFilter>();
  maker->CreateMesh();
  EXPECT_EQ(maker->MeshFilterFill->sharedMesh(), nullptr);
  // A missing collider is a quiet no-op: no mesh is assigned and no problem is logged, unlike the
  // refusals of the points builder.
  EXPECT_EQ(Problems(), "");
}

TEST_F(PolygonMeshTest, FloorWithHoleSpansTheOuterSquareAndIsReused) {
  auto* floor = Object("floor")->AddComponent<GenerateFloorWithHoleMesh>();
  floor->MeshFilter = floor->gameObject()->AddComponent<engine::MeshFilter>();
  floor->Generate();
  engine::Mesh* mesh = floor->MeshFilter->sharedMesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->vertexCount(), 8);
  // 24 indices are 8 triangles, two for each of the four sides around the hole.
  EXPECT_EQ(mesh->triangles().size(), 24u);
  EXPECT_TRUE(Near(mesh->bounds().size(), Vector3(2000, 0, 2000)));
  EXPECT_TRUE(Near(mesh->vertices()[0], Vector3(2.5f, 0, -2.5f)));
  // The texture range of ±1000 equals the floor's half size, so the coordinates grow with distance
  // instead of staying between 0 and 1.
  EXPECT_TRUE(mesh_testing::WellFormed(mesh, mesh_testing::Facing::AlongVertexNormals,
                                       mesh_testing::UvRange{true, -1000, 1000, -1000, 1000}));
  for (const Vector3& n : mesh->normals()) EXPECT_TRUE(Near(n, Vector3(0, 1, 0)));
  floor->HoleSizeHalf = 1;
  floor->Generate();
  EXPECT_EQ(floor->MeshFilter->sharedMesh(), mesh);
  // Vertex 0 is a corner of the hole and follows HoleSizeHalf: (2.5, 0, -2.5) before, (1, 0, -1)
  // now. The same mesh object is refilled, so other holders of it see the change.
  EXPECT_TRUE(Near(mesh->vertices()[0], Vector3(1, 0, -1)));
}

TEST_F(PolygonMeshTest, TypedPointsBuildOneTriangleList) {
  auto* points = Object("points")->AddComponent<GenerateMeshFromPoints>();
  points->MeshFilter = points->gameObject()->AddComponent<engine::MeshFilter>();
  points->PointList = {{{0, 0, 0}, {0, 0}}, {{0, 1, 0}, {0, 1}}, {{1, 0, 0}, {1, 0}}};
  points->Indices = {0, 1, 2};
  points->Generate();
  engine::Mesh* first = points->MeshFilter->sharedMesh();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->uv()[1], Vector2(0, 1));
  EXPECT_EQ(first->triangles(), (std::vector<int>{0, 1, 2}));
  const int live = engine::testing::RenderCounters::LiveMeshes();
  points->Generate();
  // This builder makes a new mesh on each run, where the floor refills its own. By now the first
  // mesh is destroyed, so its pointer may be compared but not read.
  EXPECT_NE(points->MeshFilter->sharedMesh(), first);
  EXPECT_EQ(engine::testing::RenderCounters::LiveMeshes(), live) << "the earlier mesh is destroyed";
}

TEST_F(PolygonMeshTest, BadIndicesAreRefusedAndTheMeshStays) {
  struct Row {
    const char* name;
    std::vector<int> indices;
    const char* message;
  };
  const Row rows[] = {
      {"not a multiple of three", {0, 1}, "not a multiple of three"},
      {"beyond the points", {0, 1, 3}, "outside the 3 points"},
      {"negative", {0, -1, 2}, "outside the 3 points"},
  };
  auto* points = Object("points")->AddComponent<GenerateMeshFromPoints>();
  points->MeshFilter = points->gameObject()->AddComponent<engine::MeshFilter>();
  points->PointList = {{{0, 0, 0}, {0, 0}}, {{0, 1, 0}, {0, 1}}, {{1, 0, 0}, {1, 0}}};
  points->Indices = {0, 1, 2};
  points->Generate();
  engine::Mesh* kept = points->MeshFilter->sharedMesh();
  for (const Row& row : rows) {
    // Two rows expect the same message, so without clearing the log the last row could pass on the
    // text of the row before it.
    log->Clear();
    points->Indices = row.indices;
    points->Generate();
    EXPECT_TRUE(mesh_testing::Logged(*log, engine::LogLevel::Error, row.message)) << row.name;
    // One component serves all rows, and every refusal has to leave both the filter and the mesh
    // in place for the next row.
    EXPECT_EQ(points->MeshFilter->sharedMesh(), kept) << row.name;
  }
}

#if HC_DEVELOPER_TOOLS
TEST_F(PolygonMeshTest, SpriteToolWritesThePatternAndMovesTheThirdVertex) {
  engine::GameObject* go = Object("sprite");
  auto* renderer = go->AddComponent<engine::SpriteRenderer>();
  auto* texture = engine::Texture2D::Create(64, 32);
  // 64 by 32 texels at 32 texels per unit give a sprite of 2 by 1 units with its pivot in the
  // middle.
  engine::Sprite* sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, 64, 32), {0.5f, 0.5f}, 32);
  renderer->set_sprite(sprite);
  auto* tool = go->AddComponent<SpriteMeshOverride>();
  tool->Start();
  EXPECT_EQ(tool->buttonPos2.y, 50.0f);
  tool->SetPattern1();
  ASSERT_EQ(sprite->vertices().size(), 12u);
  EXPECT_EQ(sprite->triangles().size(), 12u);
  // Pattern point (−0.5, 0) is the rectangle's left middle: (0, 16) texels, (−1, 0) local units.
  EXPECT_TRUE(Near(Vector3(sprite->vertices()[0]), Vector3(-1, 0, 0)));

  // The x is copied out as a number because ChangeSprite() alters the sprite's geometry.
  const float before = sprite->vertices()[2].x;
  tool->ChangeSprite();
  // 5 texels at 32 texels per unit.
  EXPECT_NEAR(sprite->vertices()[2].x - before, 5.0f / 32.0f, 1e-4f);
  tool->Mesh();
  // Mesh() reports the bounds at Error level although nothing failed, so the log is cleared right
  // after the check.
  EXPECT_TRUE(mesh_testing::Logged(*log, engine::LogLevel::Error, "Bounds = "));
  log->Clear();
}

TEST_F(PolygonMeshTest, SpriteToolWithoutASpriteDoesNothing) {
  // The object has no SpriteRenderer at all, so each entry point has to cope with a missing
  // renderer and not just an empty one.
  auto* tool = Object("bare")->AddComponent<SpriteMeshOverride>();
  tool->Start();
  tool->SetPattern1();
  tool->ChangeSprite();
  tool->DrawDebug();
  EXPECT_EQ(Problems(), "");
}
#endif

}  // namespace
