// Arc, ring and cylinder-slice meshes: arc point maths, reversed sweeps, cap normals, the kept mesh of
// the second arc form, slice rims, which meshes get released, and the refused inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/testing/RecordingDebugDraw.h"
#include "engine/testing/RenderCounters.h"
#include "levels/meshes/GenerateArcModel.h"
#include "levels/meshes/GenerateArcModel2.h"
#include "levels/meshes/GenerateCylinderSliceMesh.h"
#include "levels/meshes/GenerateRingModel.h"
#include "levels/meshes/tests/MeshTestSupport.h"

namespace {

using engine::Vector3;
using mesh_testing::Near;

// Angle around the y axis in degrees, ignoring height. atan2 returns −180 to 180, so it suits the
// arcs measured here, which end at 120 or below.
float AngleOf(Vector3 p) { return std::atan2(p.z, p.x) * engine::Mathf::Rad2Deg; }

class ArcMeshTest : public mesh_testing::MeshFixture {
 protected:
  // The filter is assigned by hand because the tests read the result through it. The extra
  // `template` keyword is needed since the type of gameObject() depends on Arc.
  template <class Arc>
  Arc* MakeArc() {
    auto* arc = Object("arc")->AddComponent<Arc>();
    arc->MeshFilter = arc->gameObject()->template AddComponent<engine::MeshFilter>();
    return arc;
  }
};

// A span of 10 with a step of 4 gives 3 segments and so 4 points, at 0, 3.33, 6.67 and 10 degrees.
// Walking in whole steps of 4 would stop at 8 and miss the end.
TEST_F(ArcMeshTest, SpanIsDividedEvenlyNotByTheStep) {
  EXPECT_EQ(GenerateArcModel::GetCountForAngles(0, 10, 4), 3);
  const std::vector<Vector3> points = GenerateArcModel::GetArcVertices(0, 10, {0, 0, 0}, 1, 4);
  ASSERT_EQ(points.size(), 4u);
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(AngleOf(points[i]), 10.0f * static_cast<float>(i) / 3.0f, 1e-3f) << i;
  }
}

// From 60 to 0 the span counts as 60 degrees, which makes 15 segments and 16 points. The sweep
// goes up to 120 instead of back down to 0.
TEST_F(ArcMeshTest, ReversedAnglesStillSweepUpwardFromTheStart) {
  const std::vector<Vector3> points = GenerateArcModel::GetArcVertices(60, 0, {0, 0, 0}, 1, 4);
  ASSERT_EQ(points.size(), 16u);
  EXPECT_NEAR(AngleOf(points.front()), 60.0f, 1e-3f);
  EXPECT_NEAR(AngleOf(points.back()), 120.0f, 1e-3f);
}

// Both forms run with their defaults, a 60 degree arc in steps of 4. Indices 15 and 14 are the
// last points of the first ring in each form, and both must land on 60.
TEST_F(ArcMeshTest, TheTwoFormsDifferByOnePointPerRing) {
  auto* listForm = MakeArc<GenerateArcModel>();
  auto* arrayForm = MakeArc<GenerateArcModel2>();
  listForm->Generate();
  arrayForm->Generate();
  const std::vector<Vector3>& a = listForm->MeshFilter->sharedMesh()->vertices();
  const std::vector<Vector3>& b = arrayForm->MeshFilter->sharedMesh()->vertices();
  EXPECT_NEAR(AngleOf(a[1]), 4.0f, 1e-3f) << "16 points in steps of 4°";
  EXPECT_NEAR(AngleOf(b[1]), 60.0f / 14.0f, 1e-3f) << "15 points in steps of 60°/14";
  EXPECT_NEAR(AngleOf(a[15]), 60.0f, 1e-3f);
  EXPECT_NEAR(AngleOf(b[14]), 60.0f, 1e-3f);
}

TEST_F(ArcMeshTest, CapNormalsAreHorizontalAndShortenedOffTheMiddlePlane) {
  auto* arc = MakeArc<GenerateArcModel>();
  arc->Generate();
  const engine::Mesh* mesh = arc->MeshFilter->sharedMesh();
  // The caps follow eight runs of 16 side vertices, so they start at 128, with four vertices each.
  const int cap = 8 * 16;
  // The expected length is the horizontal share of a unit vector towards a corner at radius 1.5
  // and height 0.5: 1.5 / √2.5, about 0.949.
  const float outer = 1.5f / std::sqrt(1.5f * 1.5f + 0.25f);
  EXPECT_TRUE(Near(mesh->normals()[cap], {0, 0, -outer})) << "start cap, outer bottom";
  EXPECT_LT(mesh->normals()[cap].magnitude(), 1.0f);
  // At the end of the arc the outward direction is the tangent at 60 degrees, about (−0.866, 0,
  // 0.5) before shortening.
  const float a = 60.0f * engine::Mathf::Deg2Rad;
  EXPECT_TRUE(Near(mesh->normals()[cap + 4], Vector3(-std::sin(a), 0, std::cos(a)) * outer))
      << "end cap faces on";
  EXPECT_EQ(mesh->uv()[cap + 3], engine::Vector2(1, 1));
}

TEST_F(ArcMeshTest, KeptArcReusesItsMeshAndShrinksCleanly) {
  auto* arc = MakeArc<GenerateArcModel2>();
  arc->Generate();
  engine::Mesh* mesh = arc->MeshFilter->sharedMesh();
  // Holding the buffer address lets the test tell reuse from a reallocation of the same size.
  const engine::Vector3* storage = arc->Vertices().data();
  const int live = engine::testing::RenderCounters::LiveMeshes();
  arc->EndAngle = 20;  // 5 points per ring: fewer vertices than the mesh holds
  arc->Generate();
  EXPECT_EQ(Problems(), "") << "the old triangles must be cleared before fewer vertices are set";
  EXPECT_EQ(arc->MeshFilter->sharedMesh(), mesh);
  // Five points in eight runs make 40, plus 8 cap vertices.
  EXPECT_EQ(mesh->vertexCount(), 48);
  // Four sides of 4 quads give 96 indices and the two caps 12, so 108 = 24 · 5 − 12.
  EXPECT_EQ(mesh->triangles().size(), 24u * 5u - 12u);
  arc->EndAngle = 60;
  arc->Generate();
  EXPECT_EQ(arc->MeshFilter->sharedMesh(), mesh);
  EXPECT_EQ(arc->Vertices().data(), storage) << "back to the first size: the same storage";
  EXPECT_EQ(engine::testing::RenderCounters::LiveMeshes(), live);

  // The reference turns false once the mesh is destroyed, which a raw pointer could not show. The
  // live count stays level because one mesh goes as another comes.
  const engine::Ref<engine::Mesh> before(mesh);
  arc->AngleDegreesPerPoint = 5;  // a new step replaces the kept mesh
  arc->Generate();
  EXPECT_FALSE(before) << "the replaced mesh is released";
  EXPECT_NE(arc->MeshFilter->sharedMesh(), nullptr);
  EXPECT_EQ(engine::testing::RenderCounters::LiveMeshes(), live);
}

// The first Generate takes the place of a mesh the component did not create, and that one must
// survive. The live count is taken after it, so the ten further runs have to balance out exactly.
TEST_F(ArcMeshTest, ArcsReleaseOnlyTheMeshesTheyMade) {
  auto* arc = MakeArc<GenerateArcModel>();
  engine::Mesh* asset = engine::Mesh::Create("designer mesh");
  arc->MeshFilter->set_sharedMesh(asset);
  arc->Generate();
  EXPECT_TRUE(engine::Ref<engine::Mesh>(asset)) << "a mesh it did not make stays";
  const int live = engine::testing::RenderCounters::LiveMeshes();
  for (int i = 0; i < 10; ++i) arc->Generate();
  EXPECT_EQ(engine::testing::RenderCounters::LiveMeshes(), live) << "each new mesh releases the one before";
}

TEST_F(ArcMeshTest, EnablingHandsTheSavedMeshToTheCollider) {
  auto* arc = MakeArc<GenerateArcModel>();
  arc->MeshCollider = arc->gameObject()->AddComponent<engine::MeshCollider>();
  arc->Generate();
  EXPECT_EQ(arc->MeshCollider->sharedMesh(), arc->MeshFilter->sharedMesh());
  // Emptying the collider first proves that enabling fills it again, rather than the earlier
  // Generate. The switch to disabled is needed so that the next line is a real change.
  arc->MeshCollider->set_sharedMesh(nullptr);
  arc->set_enabled(false);
  arc->set_enabled(true);
  EXPECT_EQ(arc->MeshCollider->sharedMesh(), arc->MeshFilter->sharedMesh());
}

// Each case first generates a good mesh with the defaults, then applies the bad angles and
// generates again. One error must be logged, and the filter must hold the same mesh with the same
// vertex count.
TEST_F(ArcMeshTest, RefusedArcsKeepThePreviousMesh) {
  struct Case {
    const char* name;
    float start, end, step;
    bool second;
  };
  // The last column selects the kept form. That form also refuses a span of a single step, 0 to 4
  // by 4, which would leave one point per ring.
  const Case cases[] = {
      {"no span", 30, 30, 4, false},          {"zero step", 0, 60, 0, false},
      {"negative step", 0, 60, -4, false},    {"kept arc, one step", 0, 4, 4, true},
      {"kept arc, no span", 10, 10, 4, true}, {"kept arc, zero step", 0, 60, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::MeshFilter* filter = nullptr;
    // The two arc types are hidden behind the same calls, so one loop body serves both. The
    // lambdas copy the pointer and stay valid after the inner block ends.
    std::function<void()> generate;
    std::function<void(float, float, float)> set;
    if (c.second) {
      auto* arc = MakeArc<GenerateArcModel2>();
      filter = arc->MeshFilter.get();
      generate = [arc] { arc->Generate(); };
      set = [arc](float s, float e, float d) {
        arc->StartAngle = s, arc->EndAngle = e, arc->AngleDegreesPerPoint = d;
      };
    } else {
      auto* arc = MakeArc<GenerateArcModel>();
      filter = arc->MeshFilter.get();
      generate = [arc] { arc->Generate(); };
      set = [arc](float s, float e, float d) {
        arc->StartAngle = s, arc->EndAngle = e, arc->AngleDegreesPerPoint = d;
      };
    }
    generate();
    engine::Mesh* mesh = filter->sharedMesh();
    const int vertices = mesh->vertexCount();
    // Drops whatever the good run logged, so the count below covers the refused run alone.
    log->Clear();
    set(c.start, c.end, c.step);
    generate();
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u) << Problems();
    EXPECT_EQ(filter->sharedMesh(), mesh);
    EXPECT_EQ(mesh->vertexCount(), vertices);
  }
}

// The rim count is the number of steps rounded up, plus one: 330 / 5 + 1 = 67, and a step of 40
// over 30 degrees still gives 2 points.
TEST_F(ArcMeshTest, SliceRimEndsExactlyAtTheSpan) {
  EXPECT_EQ(GenerateCylinderSliceMesh::RimCount(5, 330), 67);
  EXPECT_EQ(GenerateCylinderSliceMesh::RimCount(40, 30), 2);
  EXPECT_EQ(GenerateCylinderSliceMesh::RimCount(7, 330), 49) << "ceil(330/7) + 1";
  EXPECT_EQ(GenerateCylinderSliceMesh::GenerateMesh(1e-30f, 1, 1, 330), nullptr) << "a count past the limit";
  engine::Mesh* mesh = GenerateCylinderSliceMesh::GenerateMesh(7, 2, 1, 330);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->name(), "CustomMesh");
  const std::vector<Vector3>& v = mesh->vertices();
  const float a = 330.0f * engine::Mathf::Deg2Rad;
  // Index 0 is the centre of the top disc, so the 49 rim points are 1 to 49. Point 48 lies 47
  // steps along at 329 degrees, and the last step is cut from 7 degrees to 1 to end at 330. The
  // negative z shows that the rim turns opposite to the arcs.
  EXPECT_TRUE(Near(v[49], {2 * std::cos(a), 1, -2 * std::sin(a)})) << "the last rim point";
  EXPECT_TRUE(Near(v[48], {2 * std::cos(47 * 7 * engine::Mathf::Deg2Rad), 1,
                           -2 * std::sin(47 * 7 * engine::Mathf::Deg2Rad)}));
  // Each disc has a centre and 49 rim points, so the top takes indices 0 to 49 at height 1 and the
  // bottom 50 to 99 at height 0.
  for (std::size_t i = 0; i < 50; ++i) EXPECT_NEAR(v[i].y, 1.0f, 1e-6f);
  for (std::size_t i = 50; i < 100; ++i) EXPECT_NEAR(v[i].y, 0.0f, 1e-6f);
  // Top fans look up and bottom fans down.
  const std::vector<Vector3>& n = mesh->normals();
  EXPECT_TRUE(Near(n[0], {0, 1, 0}));
  EXPECT_TRUE(Near(n[50], {0, -1, 0}));
  // The static call returned a mesh that no component holds, so the test has to release it.
  engine::DestroyImmediate(mesh);
}

TEST_F(ArcMeshTest, SliceReplacesOnlyItsOwnNamedMeshes) {
  auto* slice = Object("slice")->AddComponent<GenerateCylinderSliceMesh>();
  slice->Reset();
  slice->MeshFilter = slice->gameObject()->AddComponent<engine::MeshFilter>();
  engine::Mesh* asset = engine::Mesh::Create("designer mesh");
  slice->MeshFilter->set_sharedMesh(asset);
  // Called directly on a foreign mesh, the clean-up must leave it in place. The generation that
  // follows replaces it in the filter but must not destroy it.
  GenerateCylinderSliceMesh::DestroyOldMesh(slice->MeshFilter.get());
  EXPECT_EQ(slice->MeshFilter->sharedMesh(), asset);
  slice->TestGenerateMesh();
  EXPECT_TRUE(engine::Ref<engine::Mesh>(asset));
  const int live = engine::testing::RenderCounters::LiveMeshes();
  for (int i = 0; i < 10; ++i) slice->TestGenerateMesh();
  EXPECT_EQ(engine::testing::RenderCounters::LiveMeshes(), live);

  engine::Mesh* kept = slice->MeshFilter->sharedMesh();
  // A step of zero is refused with one error while the current mesh stays.
  slice->TestDegreesPerVertex = 0;
  slice->TestGenerateMesh();
  EXPECT_EQ(slice->MeshFilter->sharedMesh(), kept) << "a refused step keeps the mesh";
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u) << Problems();
  slice->DestroyMesh();
  EXPECT_EQ(slice->MeshFilter->sharedMesh(), nullptr);
  // One fewer than before: the explicit destroy releases the mesh as well as emptying the filter.
  EXPECT_EQ(engine::testing::RenderCounters::LiveMeshes(), live - 1);
}

TEST_F(ArcMeshTest, RingClosesWithASeamAndRefusesASinglePoint) {
  auto* ring = Object("ring")->AddComponent<GenerateRingModel>();
  ring->MeshFilter = ring->gameObject()->AddComponent<engine::MeshFilter>();
  ring->Generate();
  engine::Mesh* mesh = ring->MeshFilter->sharedMesh();
  // The ring has 36 points, and the last one repeats the position of the first to form the seam.
  // Index 36 therefore opens the next run.
  EXPECT_TRUE(Near(mesh->vertices()[0], mesh->vertices()[35], 1e-5f));
  EXPECT_TRUE(Near(mesh->vertices()[36], {0.5f, 0.05f, 0}));
  // A single radial point cannot span a ring, so the mesh is kept and the log has to name the
  // value.
  ring->RadialCount = 1;
  ring->Generate();
  EXPECT_EQ(ring->MeshFilter->sharedMesh(), mesh);
  EXPECT_NE(Problems().find("RadialCount 1 is below 2"), std::string::npos) << Problems();
}

// Draws the default arc's outline from the editor's gizmo pass.
class ArcOutline : public engine::Behaviour {
 public:
  // The arguments give heights −0.5 to 0.5, angles 0 to 60, the centre, radii 1 and 1.5, and a
  // step of 4, which is what the counts in the next test rest on.
  void OnDrawGizmos() override { GenerateArcModel::DrawArc3D(-0.5f, 0.5f, 0, 60, {0, 0, 0}, 1, 1.5f, 4); }
};

TEST_F(ArcMeshTest, OutlineDrawsFourRingsAndTheEdgesAtBothEnds) {
  // Created before the frame runs so that it can capture the lines that Step causes to be drawn.
  engine::testing::RecordingDebugDraw recorder;
  Object("outline")->AddComponent<ArcOutline>();
  Step();
  const std::vector<engine::DebugShape>& shapes = recorder.lastFrame();
  // Four rings of 15 segments and four edges at each of the two ends make 68 lines.
  ASSERT_EQ(shapes.size(), 4u * 15u + 2u * 4u);
  EXPECT_TRUE(Near(shapes[0].a, {1, -0.5f, 0})) << "the inner bottom ring first";
  const float a = 60.0f * engine::Mathf::Deg2Rad;
  // The 60 ring lines come first and the start edges take 60 to 63, so 64 is the first edge at the
  // end of the arc.
  EXPECT_TRUE(Near(shapes[64].a, {std::cos(a), -0.5f, std::sin(a)})) << "the inner vertical edge at the end";
  EXPECT_TRUE(Near(shapes[64].b, {std::cos(a), 0.5f, std::sin(a)}));
}

}  // namespace
