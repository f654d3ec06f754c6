// Profile meshes: the collider outline, texture coordinates on and off, the curve-drawn source, and the
// refused inputs that must keep the previous mesh.
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/Mesh.h"
#include "engine/testing/RecordingDebugDraw.h"
#include "engine/testing/RenderCounters.h"
#include "levels/meshes/AnimationCurveHorizontalMeshGenerator.h"
#include "levels/meshes/BezierSegmentHorizontalMeshGenerator.h"
#include "levels/meshes/tests/MeshTestSupport.h"
#include "levels/meshes/tests/ProfileTestSupport.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using mesh_testing::Near;

// Turns short point lists, curves and Bezier segments into profile meshes and checks what reaches
// the mesh and the collider. Profile() wires a generator with fixed points to a filter and a
// collider on one object; the tests that need a real source build it themselves. For n points a
// mesh holds 2n vertices, first the points in order and then the vertex below each at MinY, so the
// vertex below point i has index n + i.
class ProfileMeshTest : public mesh_testing::MeshFixture {
 protected:
  FixedProfileGenerator* Profile(std::vector<Vector2> points) {
    engine::GameObject* go = Object("profile");
    auto* generator = go->AddComponent<FixedProfileGenerator>();
    generator->MyMeshFilter = go->AddComponent<engine::MeshFilter>();
    generator->MyPolygonCollider = go->AddComponent<engine::PolygonCollider2D>();
    generator->Points = std::move(points);
    return generator;
  }
};

TEST_F(ProfileMeshTest, ColliderOutlineClosesAlongTheBottom) {
  FixedProfileGenerator* generator = Profile({{0, 0}, {1, 1}, {2, 0}});
  generator->UsePolygonCollider = true;
  generator->Generate();
  // The three points come first, then the path returns along the bottom from right to left at the
  // default MinY of -10, which closes it without crossing itself.
  const std::vector<Vector2> expected = {{0, 0}, {1, 1}, {2, 0}, {2, -10}, {0, -10}};
  const std::vector<Vector2> path = generator->MyPolygonCollider->GetPath(0);
  ASSERT_EQ(path.size(), expected.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    EXPECT_EQ(path[i].x, expected[i].x) << i;
    EXPECT_EQ(path[i].y, expected[i].y) << i;
  }
  // With 3 points, the vertex below point 1 is 3 + 1 = 4.
  EXPECT_EQ(generator->MyMesh->vertices()[4], Vector3(1, -10, 0)) << "the vertex below point 1 sits at MinY";
}

TEST_F(ProfileMeshTest, ColliderOffLeavesItsPathAlone) {
  FixedProfileGenerator* generator = Profile({{0, 0}, {1, 1}, {2, 0}});
  const std::vector<Vector2> before = generator->MyPolygonCollider->GetPath(0);
  generator->Generate();
  EXPECT_EQ(generator->MyPolygonCollider->GetPath(0).size(), before.size());
}

TEST_F(ProfileMeshTest, UvsOffGivesNoTextureCoordinatesEvenAfterUvsOn) {
  FixedProfileGenerator* generator = Profile({{0, 0}, {1, 1}, {2, 0}});
  generator->Generate();
  EXPECT_EQ(generator->MyMesh->uv().size(), 6u);
  EXPECT_EQ(generator->MyMesh->uv()[1], Vector2(1, 1)) << "a vertex's uv is its own x and y";
  // The first run has already stored 6 coordinates, so switching the flag off must actively remove
  // them and not merely skip writing new ones.
  generator->UseUVs = false;
  generator->Generate();
  EXPECT_TRUE(generator->MyMesh->uv().empty());
}

TEST_F(ProfileMeshTest, CurveSegmentSpansItsOffsetsAndFlattensOutOfRangeValues) {
  engine::GameObject* go = Object("segment");
  go->transform()->set_position({3, 4, 5});
  auto* segment = go->AddComponent<AnimationCurveSegment>();
  // Reset() supplies the transform and the default offsets and sample count that the expected
  // values rest on, so the curve is set after it.
  segment->Reset();
  segment->Curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  std::vector<Vector2> points = segment->GetPoints();
  ASSERT_EQ(points.size(), 100u);
  EXPECT_EQ(points.front(), Vector2(3, 4));
  // The default offsets span 10 units on both axes, so from (3, 4) the curve ends at (13, 14). The
  // object's z of 5 does not enter the points.
  EXPECT_EQ(points.back(), Vector2(13, 14));

  // The value is -1 + 3t, so it is below 0 for the first third and above 1 for the last. Held
  // between 0 and 1 and scaled by 10, y stays from 4 to 14.
  segment->Curve = engine::AnimationCurve::Linear(0, -1, 1, 2);
  points = segment->GetPoints();
  for (const Vector2& p : points) {
    EXPECT_GE(p.y, 4.0f);
    EXPECT_LE(p.y, 14.0f);
  }
  EXPECT_EQ(points.front().y, 4.0f) << "a value below 0 is held at DownOffsetY";
  EXPECT_EQ(points.back().y, 14.0f) << "a value above 1 is held at UpOffsetY";
}

TEST_F(ProfileMeshTest, SingleSampleIsTheStartPointNotAnUndefinedOne) {
  auto* segment = Object("segment")->AddComponent<AnimationCurveSegment>();
  segment->Reset();
  // Spacing samples by i / (SampleCount - 1) would be 0 / 0 here, so a single sample needs its own
  // path to the start point.
  segment->SampleCount = 1;
  const std::vector<Vector2> points = segment->GetPoints();
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0], Vector2(0, 0));
}

TEST_F(ProfileMeshTest, RefusedInputsKeepThePreviousMesh) {
  struct Case {
    const char* name;
    void (*spoil)(FixedProfileGenerator*);
  };
  const Case cases[] = {
      {"one point",
       [](FixedProfileGenerator* g) {
         g->Points = {{0, 0}};
       }},
      {"no points", [](FixedProfileGenerator* g) { g->Points.clear(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixedProfileGenerator* generator = Profile({{0, 0}, {1, 1}, {2, 0}});
    generator->Generate();
    engine::Mesh* mesh = generator->MyMesh.get();
    log->Clear();
    c.spoil(generator);
    generator->Generate();
    EXPECT_NE(Problems().find("a profile needs at least 2 points"), std::string::npos) << Problems();
    // The refusal must come before the mesh is touched: same object, and still the 6 vertices of
    // the three good points.
    EXPECT_EQ(generator->MyMesh.get(), mesh);
    EXPECT_EQ(mesh->vertexCount(), 6);
  }
}

TEST_F(ProfileMeshTest, MissingSourcesAreRefusedWithoutMakingAMesh) {
  engine::GameObject* go = Object("profiles");
  auto* curve = go->AddComponent<AnimationCurveHorizontalMeshGenerator>();
  curve->Generate();
  auto* bezier = go->AddComponent<BezierSegmentHorizontalMeshGenerator>();
  bezier->Generate();
  // The source is checked before a mesh is created, so a refused first run leaves no empty mesh
  // behind.
  EXPECT_FALSE(curve->MyMesh);
  EXPECT_FALSE(bezier->MyMesh);
  EXPECT_NE(Problems().find("AnimationCurveSegment is not set"), std::string::npos) << Problems();
  EXPECT_NE(Problems().find("BezierSegment is not set"), std::string::npos) << Problems();
}

TEST_F(ProfileMeshTest, BezierSegmentSourceGivesItsSidewaysPoints) {
  BezierSegment3DMeshGenerator* track = StraightTrack({0, 0, 0}, {9, 3, 7});
  BezierSegment* segment = track->BezierSegmentList[0].get();
  // Four samples give 4 upper and 4 lower vertices; index 3 is the track's end and 7 the vertex
  // below it.
  segment->SampleCount = 4;
  auto* generator = segment->gameObject()->AddComponent<BezierSegmentHorizontalMeshGenerator>();
  generator->MyMeshFilter = segment->gameObject()->AddComponent<engine::MeshFilter>();
  generator->Reset();
  EXPECT_EQ(generator->BezierSegment.get(), segment);
  generator->Generate();
  ASSERT_TRUE(generator->MyMesh);
  const std::vector<Vector3>& v = generator->MyMesh->vertices();
  ASSERT_EQ(v.size(), 8u);
  EXPECT_TRUE(Near(v[3], {9, 3, 0})) << "z is dropped";
  EXPECT_TRUE(Near(v[7], {9, -10, 0}));
}

TEST_F(ProfileMeshTest, DestroyingTheGeneratorReleasesOnlyItsOwnMesh) {
  FixedProfileGenerator* generator = Profile({{0, 0}, {1, 1}, {2, 0}});
  generator->Generate();
  const int live = engine::testing::RenderCounters::LiveMeshes();
  engine::MeshFilter* filter = generator->MyMeshFilter.get();
  engine::DestroyImmediate(generator);
  // The count drops without a Step(), and the filter lets go of the mesh as well. The filter is
  // another component of the same object, so its pointer outlives the generator.
  EXPECT_EQ(engine::testing::RenderCounters::LiveMeshes(), live - 1);
  EXPECT_EQ(filter->sharedMesh(), nullptr);

  FixedProfileGenerator* other = Profile({{0, 0}, {1, 1}});
  engine::Mesh* asset = engine::Mesh::Create("designer mesh");
  // The mesh is assigned before Generate(), so the generator works with one it did not create and
  // must not claim it when destroyed.
  other->MyMesh = asset;
  other->Generate();
  engine::DestroyImmediate(other);
  EXPECT_TRUE(engine::Ref<engine::Mesh>(asset)) << "a mesh it was given is not its to destroy";
}

TEST_F(ProfileMeshTest, CurveSegmentGizmoDrawsTheCurveAndAMarker) {
  // The recorder has to exist before Step(), as the gizmo is drawn during the frame.
  engine::testing::RecordingDebugDraw recorder;
  auto* segment = Object("segment")->AddComponent<AnimationCurveSegment>();
  segment->Reset();
  segment->Curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  segment->GizmoSampleRate = 0.5f;
  segment->GizmoCurveT = 0.5f;
  Step();
  const std::vector<engine::DebugShape>& shapes = recorder.lastFrame();
  // Lines to s = 0, 0.5 and 1, the closing line, then the marker sphere and its stem.
  ASSERT_EQ(shapes.size(), 6u);
  EXPECT_EQ(shapes[0].color, segment->GizmoCurveColor);
  EXPECT_TRUE(Near(shapes[1].b, {5, 5, 0}));
  EXPECT_EQ(shapes[4].kind, engine::DebugShape::Kind::WireSphere);
  // The marker stands 10 units above the curve point (5, 5) at t = 0.5, and the last shape is the
  // stem.
  EXPECT_TRUE(Near(shapes[4].a, {5, 15, 0}));

  segment->GizmoSampleRate = 0;
  Step();
  // A step of 0 would never advance along the curve, so the drawing raises it to 0.001 and stores
  // that in the field.
  EXPECT_EQ(segment->GizmoSampleRate, 0.001f);
  segment->MyTransform = {};
  Step();
  // Without a transform there is no origin to draw from, so the frame stays empty.
  EXPECT_TRUE(recorder.lastFrame().empty());
}

}  // namespace
