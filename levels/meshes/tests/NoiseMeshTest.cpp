// Seeded noise and the meshes it and its neighbours change: seeds and their folded byte, values at
// checked points, the per-frame ripple keeping its storage, sphere deformation and reset, child mesh
// combination and the terrain strip.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/object/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/testing/RenderCounters.h"
#include "levels/meshes/DeformMeshInsideSphereController.h"
#include "levels/meshes/Mesh3DNoise.h"
#include "levels/meshes/MeshCombineController.h"
#include "levels/meshes/Noise.h"
#include "levels/meshes/PerlinOneDirectionalTerrain.h"
#include "levels/meshes/tests/MeshTestSupport.h"

namespace {

using engine::Vector3;
using mesh_testing::Near;

// Checks the noise function on its own first, then components that reshape, merge or build meshes.
// The helpers here make tiny meshes with known points and hang them on filters, so expected
// positions can be worked out by hand. Several tests compare pointers, mesh versions or the count
// of live meshes as well as values, because reusing storage and releasing replaced meshes are part
// of the behaviour being held. The base fixture turns play mode off, which makes those releases
// visible at once.
class NoiseMeshTest : public mesh_testing::MeshFixture {
 protected:
  // A mesh of the given points and one triangle per three of them.
  static engine::Mesh* PointsMesh(const std::vector<Vector3>& points) {
    // Vertices are not shared: points 0, 1, 2 form the first triangle, 3, 4, 5 the next. One or
    // two points left over stay in the mesh without a triangle, as with 40000 points, which give
    // 13333 triangles and one spare.
    engine::Mesh* mesh = engine::Mesh::Create("points");
    mesh->set_vertices(points);
    std::vector<int> triangles;
    for (int i = 0; i + 2 < static_cast<int>(points.size()); i += 3) {
      for (int k : {i, i + 1, i + 2}) triangles.push_back(k);
    }
    mesh->set_triangles(triangles);
    return mesh;
  }

  // Assigns through sharedMesh, so the filter refers to the very mesh passed in and tests can
  // later compare pointers with it.
  engine::MeshFilter* Filter(const std::string& name, engine::Mesh* mesh,
                             engine::Transform* parent = nullptr) {
    engine::MeshFilter* filter = Object(name, parent)->AddComponent<engine::MeshFilter>();
    filter->set_sharedMesh(mesh);
    return filter;
  }
};

// Equality is exact, without a tolerance, because two seeds that fold to the same byte must build
// the same table. A difference is required at only one of the points, since two seeds may agree at
// some places; at the origin, for instance, both give 0.
TEST_F(NoiseMeshTest, SeedsFoldToOneByte) {
  const Noise zero(0);
  const Noise sameByte(0x01010101);  // 1 ^ 1 ^ 1 ^ 1 = 0
  const Noise one(1);
  const Vector3 points[] = {{0.5f, 0, 0}, {0.3f, 0.7f, -1.2f}, {12.25f, -3.5f, 7.75f}};
  bool anyDiffers = false;
  for (const Vector3& p : points) {
    EXPECT_EQ(zero.Evaluate(p), sameByte.Evaluate(p));
    anyDiffers = anyDiffers || zero.Evaluate(p) != one.Evaluate(p);
  }
  EXPECT_TRUE(anyDiffers);
}

TEST_F(NoiseMeshTest, EverySeedKeepsAPermutationWrittenTwice) {
  // Includes negative seeds and one with four different bytes, so the folding is tried beyond the
  // 0 to 255 range.
  for (int seed : {0, 1, 255, 0x7f3a9c01, -1, -123456}) {
    const Noise noise(seed);
    const std::array<int, 512>& p = noise.Permutation();
    std::vector<int> first(p.begin(), p.begin() + 256);
    // The second half must repeat the first. A sum of two bytes reaches at most 255 + 255 = 510,
    // so a lookup by such a sum stays within 512 entries without wrapping.
    EXPECT_TRUE(std::equal(p.begin(), p.begin() + 256, p.begin() + 256)) << seed;
    std::sort(first.begin(), first.end());
    // After sorting, entry i must be i. With 256 entries, any duplicate leaves another value
    // missing and shows up here. ASSERT stops at the first gap, as one duplicate can shift many
    // later entries.
    for (int i = 0; i < 256; ++i) ASSERT_EQ(first[static_cast<std::size_t>(i)], i) << "seed " << seed;
  }
}

TEST_F(NoiseMeshTest, ValuesAtCheckedPoints) {
  struct Row {
    Vector3 point;
    float seed0;
    float seed1;
  };
  // Worked out independently of this code from the reference formulation.
  const Row rows[] = {
      {{0, 0, 0}, 0.0f, 0.0f},
      {{0.5f, 0, 0}, 0.4297572f, -0.8058691f},
      {{0.3f, 0.7f, -1.2f}, 0.1827087f, 0.2492565f},
      {{12.25f, -3.5f, 7.75f}, 0.3730812f, 0.4961f},
  };
  // The default constructor is expected to match seed 0, so it is compared with the seed0 column.
  const Noise zero;
  const Noise one(1);
  for (const Row& row : rows) {
    EXPECT_NEAR(zero.Evaluate(row.point), row.seed0, 2e-5f) << mesh_testing::Text(row.point);
    EXPECT_NEAR(one.Evaluate(row.point), row.seed1, 2e-5f) << mesh_testing::Text(row.point);
  }
}

TEST_F(NoiseMeshTest, HelpersFloorAndUnpack) {
  struct Row {
    double value;
    int floor;
  };
  // Negative whole numbers go one lower than with std::floor: -1.0 gives -2. Zero stays 0, so the
  // step down begins below zero.
  const Row rows[] = {{1.5, 1}, {0.0, 0}, {-0.5, -1}, {-1.0, -2}, {-1.5, -2}};
  for (const Row& row : rows) EXPECT_EQ(Noise::FastFloor(row.value), row.floor) << row.value;
  std::vector<std::uint8_t> buffer;
  Noise::UnpackLittleUint32(0x04030201, buffer);
  // The lowest byte comes first: 0x04030201 unpacks to 1, 2, 3, 4.
  EXPECT_EQ(buffer, (std::vector<std::uint8_t>{1, 2, 3, 4}));
  // 7 is 2 + 5, so this gradient takes x and z and ignores y. The three inputs differ so that a
  // swapped component would change the sum.
  EXPECT_EQ(Noise::Dot(Noise::Grad3[4], 2.0, 3.0, 5.0), 7.0);
}

TEST_F(NoiseMeshTest, RippleScalesTheRestShapeAndKeepsItsStorage) {
  engine::MeshFilter* filter = Filter("ripple", PointsMesh({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}));
  auto* ripple = filter->gameObject()->AddComponent<Mesh3DNoise>();
  ripple->Reset();
  ripple->MeshScale = 2.0f;
  Step();
  ASSERT_EQ(ripple->Vertices().size(), 3u);
  // The address is taken after the first frame, once the buffer has been filled, and must be the
  // same after later frames. A reallocation would show as a different pointer.
  const Vector3* storage = ripple->Vertices().data();
  EXPECT_TRUE(Near(filter->sharedMesh()->vertices()[0], Vector3(2, 0, 0))) << "Depth 0 only scales";

  ripple->Depth = 1.0f;
  // Moving the object shifts where the noise is sampled, from (1, 0, 0) to (1.5, 0, 0), while the
  // rest shape stays as it was.
  filter->transform()->set_position({0.5f, 0, 0});
  Step();
  // The second frame shows that the ripple starts from the rest shape each time. If pushes built
  // up, the value below would no longer match a single one.
  Step();
  EXPECT_EQ(ripple->Vertices().data(), storage);
  // The vertex (1, 0, 0) sampled at (1.5, 0, 0) is pushed by Depth · (n + 1) / 2.
  const float n = Noise().Evaluate({1.5f, 0, 0});
  // The noise n is mapped from -1..1 to 0..1 before Depth is applied, and the scale comes last.
  // With n = 0 the result would be 2 × (1 + 0.5) = 3.
  EXPECT_NEAR(filter->sharedMesh()->vertices()[0].x, 2.0f * (1.0f + (n + 1.0f) * 0.5f), 1e-5f);
  EXPECT_EQ(filter->sharedMesh()->normals().size(), 3u);
}

TEST_F(NoiseMeshTest, SphereDeformsInsideOnlyAndResets) {
  // One point inside the unit sphere, one exactly on it and one outside, so a single call covers
  // all three cases.
  engine::Mesh* source = PointsMesh({{0.5f, 0, 0}, {1, 0, 0}, {3, 0, 0}});
  engine::MeshFilter* filter = Filter("deformed", source);
  auto* deform = filter->gameObject()->AddComponent<DeformMeshInsideSphereController>();
  deform->MeshFilter = filter;
  // Counted after the source exists and before the first Deform, so returning to this number means
  // the working copy has gone and the source has not.
  const int live = engine::testing::RenderCounters::LiveMeshes();
  deform->Deform({0, 0, 0}, 1.0f);
  ASSERT_TRUE(deform->DeformingMesh);
  EXPECT_EQ(filter->sharedMesh(), deform->DeformingMesh.get());
  const std::vector<Vector3>& v = deform->DeformingMesh->vertices();
  EXPECT_TRUE(Near(v[0], Vector3(1.1f, 0, 0))) << "inside: pushed to radius + offset";
  EXPECT_TRUE(Near(v[1], Vector3(1, 0, 0))) << "on the sphere: not moved";
  EXPECT_TRUE(Near(v[2], Vector3(3, 0, 0)));
  EXPECT_TRUE(Near(source->vertices()[0], Vector3(0.5f, 0, 0))) << "the source stays";

  const std::uint64_t version = deform->DeformingMesh->version();
  deform->Deform({0, 0, 0}, 1.0f);
  // The first call left the inner point at 1.1, outside the radius, so the second finds nothing to
  // move. The unchanged version shows that it does not even write the vertices again.
  EXPECT_EQ(deform->DeformingMesh->version(), version) << "nothing left inside";

  deform->ResetDeform();
  EXPECT_EQ(filter->sharedMesh(), source);
  EXPECT_FALSE(deform->DeformingMesh);
  EXPECT_EQ(engine::testing::RenderCounters::LiveMeshes(), live) << "the copy is destroyed";
  // Deforming after a reset must make a new copy from the source, which also sets up the next
  // check: the object is destroyed while a copy is alive.
  deform->Deform({0, 0, 0}, 1.0f);
  EXPECT_TRUE(Near(deform->DeformingMesh->vertices()[0], Vector3(1.1f, 0, 0)))
      << "starts again from the source";
  engine::DestroyImmediate(deform->gameObject());
  EXPECT_EQ(engine::testing::RenderCounters::LiveMeshes(), live)
      << "destroying the component destroys the copy";
}

TEST_F(NoiseMeshTest, CombineMergesChildrenInWorldSpace) {
  engine::GameObject* root = Object("root");
  auto* combiner = root->AddComponent<MeshCombineController>();
  engine::MeshFilter* own = root->AddComponent<engine::MeshFilter>();
  own->set_sharedMesh(PointsMesh({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}));
  engine::MeshFilter* a = Filter("a", PointsMesh({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}), root->transform());
  // The offset of 10 tells the child's vertices apart from the root's own mesh, which has the same
  // local points.
  a->transform()->set_position({10, 0, 0});
  engine::MeshFilter* hidden =
      Filter("hidden", PointsMesh({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}), root->transform());
  hidden->gameObject()->SetActive(false);

  combiner->Combine(false);
  ASSERT_NE(own->sharedMesh(), nullptr);
  // Three vertices means only a was merged. The root's own mesh or the hidden child would each
  // have added three more.
  EXPECT_EQ(own->sharedMesh()->vertexCount(), 3) << "the object's own mesh is not merged into itself";
  EXPECT_TRUE(Near(own->sharedMesh()->vertices()[0], Vector3(10, 0, 0)));
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_TRUE(root->activeSelf());

  // Combining switched this child off. Turning it on again leaves hidden as the only inactive one,
  // so the second result of 6 must include it: 3 from each child.
  a->gameObject()->SetActive(true);
  combiner->Combine(true);
  EXPECT_EQ(own->sharedMesh()->vertexCount(), 6) << "inactive children join when asked";
}

TEST_F(NoiseMeshTest, CombineRefusesTooManyActiveVertices) {
  engine::GameObject* root = Object("root");
  auto* combiner = root->AddComponent<MeshCombineController>();
  engine::MeshFilter* own = root->AddComponent<engine::MeshFilter>();
  // Two meshes of 40000 make 80000 vertices, which is refused, while one alone is accepted at the
  // end. The limit therefore lies between those totals.
  std::vector<Vector3> many(40000, Vector3(0, 0, 0));
  Filter("a", PointsMesh(many), root->transform());
  engine::MeshFilter* b = Filter("b", PointsMesh(many), root->transform());
  EXPECT_FALSE(combiner->CanCombine());
  combiner->Combine(false);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Cannot combine meshes"));
  // A refused merge leaves the target filter empty, with no partial mesh assigned.
  EXPECT_EQ(own->sharedMesh(), nullptr);
  log->Clear();
  b->gameObject()->SetActive(false);
  EXPECT_TRUE(combiner->CanCombine()) << "only active filters count";
}

TEST_F(NoiseMeshTest, TerrainStripWithTheDefaults) {
  auto* terrain = Object("hills")->AddComponent<PerlinOneDirectionalTerrain>();
  terrain->MeshFilter = terrain->gameObject()->AddComponent<engine::MeshFilter>();
  terrain->LineRenderer = terrain->gameObject()->AddComponent<engine::LineRenderer>();
  terrain->GenerateTerrain();
  const engine::Mesh* mesh = terrain->MeshFilter->sharedMesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->name(), "Terrain_hills");
  const engine::Bounds b = mesh->bounds();
  // The default strip is 5 wide and centred on x = 0, runs from z = 0 to 100 and keeps its height
  // between 0 and about 1.
  EXPECT_NEAR(b.min().x, -2.5f, 1e-5f);
  EXPECT_NEAR(b.max().x, 2.5f, 1e-5f);
  EXPECT_NEAR(b.min().z, 0.0f, 1e-5f);
  EXPECT_NEAR(b.max().z, 100.0f, 1e-4f);
  EXPECT_GE(b.min().y, 0.0f);
  EXPECT_LE(b.max().y, 1.0001f);
  ASSERT_EQ(terrain->Points.size(), 100u);
  EXPECT_EQ(terrain->LineRenderer->positionCount(), 100);
  // The last index is compared so that the line is known to follow the points to their very end.
  EXPECT_TRUE(Near(terrain->LineRenderer->GetPosition(99), terrain->Points[99]));
  EXPECT_FLOAT_EQ(terrain->Points[0].y, 0.0f) << "the ease-in curve starts at zero";

  const int live = engine::testing::RenderCounters::LiveMeshes();
  terrain->GenerateTerrain();
  // Generating twice must replace the mesh. If the earlier strip were kept, the live count would
  // rise by one.
  EXPECT_EQ(engine::testing::RenderCounters::LiveMeshes(), live) << "the earlier strip is released";
}

TEST_F(NoiseMeshTest, TerrainUnderTwoPointsIsRefused) {
  auto* terrain = Object("short")->AddComponent<PerlinOneDirectionalTerrain>();
  terrain->MeshFilter = terrain->gameObject()->AddComponent<engine::MeshFilter>();
  // A strip needs two points to span any length, so 1 is the highest count refused. Zero and a
  // negative value take the same path, and the three warnings counted below mean one for each
  // call.
  for (int count : {1, 0, -5}) {
    terrain->PointCount = count;
    terrain->GenerateTerrain();
    EXPECT_EQ(terrain->MeshFilter->sharedMesh(), nullptr) << count;
  }
  EXPECT_EQ(log->Count(engine::LogLevel::Warning), 3u);
  log->Clear();
}

}  // namespace
