// The deformable cylinder: ring lookups at the ends, radius edits that carry the caps, curve profiles
// and target distances, the kept mesh, the collider left alone by reshaping, and refused inputs.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/testing/RenderCounters.h"
#include "levels/meshes/CylinderMeshGeneratorMono.h"
#include "levels/meshes/tests/MeshTestSupport.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using mesh_testing::Near;

// The cylinder's axis is y, so the height is left out. It suits vertices in mesh space, not in
// world space.
float RadiusOf(Vector3 p) { return std::sqrt(p.x * p.x + p.z * p.z); }

// The index arithmetic in the tests follows one vertex layout: side rings from bottom to top with
// 46 vertices each for 45 radial steps, then 45 vertices of the top cap, then 45 of the bottom
// cap. With 100 spacings there are 101 rings, so the caps start at 46 · 101 = 4646.
class CylinderMeshTest : public mesh_testing::MeshFixture {
 protected:
  // After Reset the tests count on a radius of 0.5, heights from −0.5 to 0.5, 45 radial steps and
  // a YCount of 100. No mesh exists until GenerateMesh is called.
  CylinderMeshGeneratorMono* Cylinder() {
    engine::GameObject* go = Object("cylinder");
    go->AddComponent<engine::MeshFilter>();
    auto* cylinder = go->AddComponent<CylinderMeshGeneratorMono>();
    cylinder->Reset();
    return cylinder;
  }
};

TEST_F(CylinderMeshTest, RingIndicesAtTheEnds) {
  CylinderMeshGeneratorMono* cylinder = Cylinder();
  struct Case {
    float at;
    int floor, ceil;
  };
  // The index is (value + 0.5) · 100: 0.2051 gives 70.51, so floor and ceiling differ, while at
  // the two ends they must meet on the same ring and not step outside.
  const Case cases[] = {{-0.5f, 0, 0}, {0.5f, 100, 100}, {0.0f, 50, 50}, {0.2051f, 70, 71}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    EXPECT_EQ(cylinder->GetFloorRingIndexFromXInMeshSpace(c.at), c.floor);
    EXPECT_EQ(cylinder->GetCeilRingIndexFromXInMeshSpace(c.at), c.ceil);
    EXPECT_EQ(cylinder->GetFloorRingIndexFromYInMeshSpace(c.at), c.floor);
    EXPECT_EQ(cylinder->GetCeilRingIndexFromYInMeshSpace(c.at), c.ceil);
  }
  // The rounded lookup takes a world coordinate, so moving the object by 10 shifts its range to
  // 9.5 to 10.5. The lookups above take mesh space and would not notice the move.
  cylinder->transform()->set_position({10, 0, 0});
  EXPECT_EQ(cylinder->GetRoundedRingIndexFromX(9.5f), 0);
  EXPECT_EQ(cylinder->GetRoundedRingIndexFromX(10.5f), 100);
  EXPECT_EQ(cylinder->GetRoundedRingIndexFromX(10.0f), 50);
}

TEST_F(CylinderMeshTest, RingRadiusMovesItsCapWithIt) {
  CylinderMeshGeneratorMono* cylinder = Cylinder();
  cylinder->GenerateMesh();
  cylinder->SetRingRadius(0, 2.0f);
  cylinder->SetRingRadius(100, 1.0f);
  // SetRingRadius edits the component's own vertex array, and UpdateMesh carries the edits over to
  // the mesh that is read below.
  cylinder->UpdateMesh();
  const std::vector<Vector3>& v = cylinder->GeneratedMesh()->vertices();
  const int side = 46 * 101;
  // The caps have their own copies of the rim. If a ring moved without its copy, a gap would open
  // between side and cap.
  for (int i = 0; i < 45; ++i) {
    EXPECT_NEAR(RadiusOf(v[static_cast<std::size_t>(side + i)]), 1.0f, 1e-4f) << "top cap " << i;
    EXPECT_NEAR(RadiusOf(v[static_cast<std::size_t>(side + 45 + i)]), 2.0f, 1e-4f) << "bottom cap " << i;
  }
  EXPECT_NEAR(RadiusOf(v[46]), 0.5f, 1e-5f) << "ring 1 is untouched";
  EXPECT_NEAR(v[0].y, -0.5f, 1e-6f) << "heights stay";
  cylinder->SetRingRadius(101, 3.0f);
  cylinder->SetRingRadius(-1, 3.0f);
  EXPECT_EQ(Problems(), "") << "rings outside [0, YCount] are ignored";
}

TEST_F(CylinderMeshTest, DefaultTestCurveTapersFromRadiusToZero) {
  CylinderMeshGeneratorMono* cylinder = Cylinder();
  cylinder->GenerateMesh();
  // Stores one target per ring, 101 in all, without changing the shape, so the distance measured
  // next is that between the plain cylinder and the curve.
  cylinder->CalculateTargetVerticesFromCurve(cylinder->TestCurve);
  ASSERT_EQ(cylinder->TargetVertices.size(), 101u);
  EXPECT_NEAR(
      cylinder->GetCurrentTargetDistance(),
      [&] {
        float sum = 0;
        // Each ring now has radius 0.5 and a target of curve · 0.5, so it adds (1 − curve) · 0.5.
        // This equals the absolute difference as long as the curve stays at or below 1.
        for (int i = 0; i <= 100; ++i) sum += (1.0f - cylinder->TestCurve->Evaluate(i / 100.0f)) * 0.5f;
        return sum;
      }(),
      1e-3f);
  cylinder->TestApplyCurve();
  const std::vector<Vector3>& v = cylinder->GeneratedMesh()->vertices();
  EXPECT_NEAR(RadiusOf(v[0]), 0.5f, 1e-5f) << "bottom ring keeps Radius";
  EXPECT_NEAR(RadiusOf(v[100 * 46]), 0.0f, 1e-5f) << "top ring closes to a point";
  EXPECT_NEAR(cylinder->GetCurrentTargetDistance(), 0.0f, 1e-4f) << "the profile now matches its target";
}

TEST_F(CylinderMeshTest, RepeatedGenerationKeepsOneMesh) {
  CylinderMeshGeneratorMono* cylinder = Cylinder();
  cylinder->GenerateMesh();
  engine::Mesh* mesh = cylinder->GeneratedMesh();
  EXPECT_EQ(mesh->name(), "CylinderGenerated");
  // Taken after the first run, when the array has its full size. Later runs of the same size must
  // refill it in place.
  const Vector3* storage = cylinder->Vertices.data();
  const int live = engine::testing::RenderCounters::LiveMeshes();
  for (int i = 0; i < 10; ++i) {
    cylinder->GenerateMesh();
    EXPECT_EQ(cylinder->GeneratedMesh(), mesh);
    EXPECT_EQ(cylinder->Vertices.data(), storage);
    EXPECT_EQ(engine::testing::RenderCounters::LiveMeshes(), live);
  }
  // The vertex count drops from 4736 to 46 · 11 + 90 = 596. Triangles left over from the larger
  // shape would point past the end, so the old indices must not meet the new vertices.
  cylinder->YCount = 10;
  cylinder->GenerateMesh();
  EXPECT_EQ(Problems(), "") << "fewer rings on the kept mesh";
  EXPECT_EQ(mesh->vertexCount(), 46 * 11 + 90);
  EXPECT_EQ(cylinder->RingVertexIndices.size(), 11u);
  EXPECT_EQ(cylinder->RingVertexIndices[0].size(), 91u) << "the end rings own their cap";
}

TEST_F(CylinderMeshTest, ReshapingLeavesTheColliderShape) {
  CylinderMeshGeneratorMono* cylinder = Cylinder();
  cylinder->MyMeshCollider = cylinder->gameObject()->AddComponent<engine::MeshCollider>();
  cylinder->GenerateMesh();
  EXPECT_EQ(cylinder->MyMeshCollider->sharedMesh(), cylinder->GeneratedMesh());
  // Shoots along −x at the given height from outside the cylinder, so a hit depends on the
  // collider's shape and not on the rendered mesh.
  auto hitsAt = [](float height) {
    engine::RaycastHit hit;
    return engine::Physics::Raycast(Vector3(5, height, 0), Vector3(-1, 0, 0), hit, 10.0f);
  };
  ASSERT_TRUE(hitsAt(0.4f));
  // A constant 0.1 scales the radius to 0.1 · 0.5 = 0.05. The collider got its shape in
  // GenerateMesh and does not follow, so the second ray still stops at x = 0.5.
  cylinder->ApplyCurveToEntireMesh(engine::AnimationCurve::Constant(0, 1, 0.1f));
  EXPECT_NEAR(RadiusOf(cylinder->GeneratedMesh()->vertices()[0]), 0.05f, 1e-5f);
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast(Vector3(5, 0.4f, 0), Vector3(-1, 0, 0), hit, 10.0f));
  EXPECT_NEAR(hit.point().x, 0.5f, 1e-2f) << "the collider keeps the generated radius";
}

TEST_F(CylinderMeshTest, RadiusZeroPutsCapUvsAtTheirRectangleCentres) {
  CylinderMeshGeneratorMono* cylinder = Cylinder();
  // With no radius the cap vertices all fall on the axis and have no offset to map, so each UV
  // lands on its cap's centre instead of becoming NaN.
  cylinder->Radius = 0;
  cylinder->GenerateMesh();
  const engine::Mesh* mesh = cylinder->GeneratedMesh();
  const std::vector<Vector2>& uv = mesh->uv();
  const int side = 46 * 101;
  EXPECT_EQ(uv[static_cast<std::size_t>(side)], Vector2(0.25f, 0.25f));
  EXPECT_EQ(uv[static_cast<std::size_t>(side + 45)], Vector2(0.75f, 0.25f));
  for (const Vector3& v : mesh->vertices()) EXPECT_TRUE(mesh_testing::Finite(v));
  for (const Vector3& n : mesh->normals()) EXPECT_NEAR(n.magnitude(), 1.0f, 1e-5f);
  // A direction cannot be read from a vertex on the axis, so the ring must be widened from
  // directions kept apart from the positions. The component's array is read here because
  // UpdateMesh has not been called.
  cylinder->SetRingRadius(3, 1.0f);
  EXPECT_NEAR(RadiusOf(cylinder->Vertices[3 * 46]), 1.0f, 1e-5f)
      << "a flat cylinder still knows its directions";
}

TEST_F(CylinderMeshTest, InvertedNormalsFlipSidesAndCaps) {
  CylinderMeshGeneratorMono* cylinder = Cylinder();
  cylinder->InvertAroundNormals = true;
  cylinder->InvertCapNormals = true;
  cylinder->GenerateMesh();
  const std::vector<Vector3>& n = cylinder->GeneratedMesh()->normals();
  // The first side vertex lies on +x, so its outward normal (1, 0, 0) turns into (−1, 0, 0). The
  // caps have a flag of their own.
  EXPECT_TRUE(Near(n[0], {-1, 0, 0}));
  EXPECT_TRUE(Near(n[46 * 101], {0, -1, 0})) << "top cap";
  EXPECT_TRUE(Near(n[46 * 101 + 45], {0, 1, 0})) << "bottom cap";
}

TEST_F(CylinderMeshTest, HugeCountsAreRefusedBeforeAllocating) {
  struct Case {
    int radial, yCount;
  };
  // INT_MAX overflows as soon as 1 is added. In the last case both counts fit in an int, but their
  // product of about 10^10 does not, so the size must be worked out in a wider type before it is
  // checked.
  for (const Case& c : {Case{INT_MAX, 100}, Case{45, INT_MAX}, Case{100000, 100000}}) {
    SCOPED_TRACE(std::to_string(c.radial) + " x " + std::to_string(c.yCount));
    CylinderMeshGeneratorMono* cylinder = Cylinder();
    cylinder->RadialCount = c.radial;
    cylinder->YCount = c.yCount;
    log->Clear();
    cylinder->GenerateMesh();
    EXPECT_EQ(cylinder->GeneratedMesh(), nullptr);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u) << Problems();
    // An empty array shows that the refusal came before any storage was filled, not after a failed
    // attempt.
    EXPECT_TRUE(cylinder->Vertices.empty());
  }
}

TEST_F(CylinderMeshTest, MeshIsNullBeforeGeneration) {
  CylinderMeshGeneratorMono* cylinder = Cylinder();
  cylinder->UpdateMesh();
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Mesh is null!")) << Problems();
}

TEST_F(CylinderMeshTest, TestRingReportsRingsOutsideTheRange) {
  CylinderMeshGeneratorMono* cylinder = Cylinder();
  cylinder->GenerateMesh();
  // (0.75 + 0.5) · 100 = 125: the lookup does not clamp, and TestRing reports the index where
  // SetRingRadius would ignore it silently.
  cylinder->TestRingX = 0.75f;
  cylinder->TestRing();
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                            "Ring index for x = 0.75 is equal to 125 which is outside of [0,100] range"))
      << Problems();
  log->Clear();
  // x = 0 lies at the middle, ring 50, whose first vertex is at 50 · 46.
  cylinder->TestRingX = 0.0f;
  cylinder->TestRadius = 0.25f;
  cylinder->TestRing();
  EXPECT_EQ(Problems(), "");
  EXPECT_NEAR(RadiusOf(cylinder->GeneratedMesh()->vertices()[50 * 46]), 0.25f, 1e-5f);
}

TEST_F(CylinderMeshTest, ProfileOperationsRefuseFewerThanOneRingSpacing) {
  CylinderMeshGeneratorMono* cylinder = Cylinder();
  // With no spacing between rings, a ring's fraction along the height would be a division by 0.
  // The mesh is still built with two rings, but profiles and lookups have to refuse.
  cylinder->YCount = 0;
  cylinder->GenerateMesh();
  ASSERT_EQ(cylinder->GeneratedMesh()->vertexCount(), 46 * 2 + 90) << "a YCount of 0 still builds two rings";
  // A copy, not a reference, so that any change made by the refused calls below can be seen.
  const std::vector<Vector3> before = cylinder->Vertices;
  log->Clear();
  cylinder->ApplyCurveToEntireMesh(cylinder->TestCurve);
  cylinder->CalculateTargetVerticesFromCurve(cylinder->TestCurve);
  EXPECT_EQ(cylinder->GetFloorRingIndexFromXInMeshSpace(0), -1);
  EXPECT_EQ(cylinder->GetCeilRingIndexFromXInMeshSpace(0), -1);
  EXPECT_EQ(cylinder->GetFloorRingIndexFromYInMeshSpace(0), -1);
  EXPECT_EQ(cylinder->GetCeilRingIndexFromYInMeshSpace(0), -1);
  EXPECT_EQ(cylinder->GetRoundedRingIndexFromX(0), -1);
  // Two profile calls and five lookups, with one error each.
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 7u) << Problems();
  EXPECT_TRUE(cylinder->TargetVertices.empty());
  EXPECT_EQ(cylinder->Vertices, before);
  for (const Vector3& v : cylinder->GeneratedMesh()->vertices()) EXPECT_TRUE(mesh_testing::Finite(v));
}

TEST_F(CylinderMeshTest, ProfileOperationsNeedAMeshOfTheCurrentRingCount) {
  CylinderMeshGeneratorMono* cylinder = Cylinder();
  cylinder->ApplyCurveToEntireMesh(cylinder->TestCurve);
  EXPECT_NE(Problems().find("run GenerateMesh first"), std::string::npos) << Problems();
  cylinder->GenerateMesh();
  // The field now asks for 201 rings while the stored vertices still hold 101. Going by the field
  // alone would read past the end of the array, so the operation asks for a new mesh.
  cylinder->YCount = 200;
  log->Clear();
  cylinder->CalculateTargetVerticesFromCurve(cylinder->TestCurve);
  EXPECT_NE(Problems().find("run GenerateMesh first"), std::string::npos) << Problems();
  cylinder->SetRingRadius(150, 1.0f);  // beyond the generated rings: ignored, no out-of-range write
  // Still the one error of the refused curve: ring 150 lies within the new YCount but not in the
  // mesh, and it is skipped without a message.
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
}

}  // namespace
