// Catmull-Rom paths and tubes: segment choice for a global t, frames without points, the forward
// difference, the normal between rolled transforms, the tube's refused inputs and kept buffers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/render/Mesh.h"
#include "engine/testing/RecordingDebugDraw.h"
#include "engine/testing/RenderCounters.h"
#include "levels/curves/CatmullRomSegment.h"
#include "levels/curves/CurveUtilityZyr.h"
#include "levels/meshes/CatmullRomSegmentMeshGenerator.h"
#include "levels/meshes/tests/MeshTestSupport.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using mesh_testing::Near;

// Points off a straight line, so that each segment choice gives a different position.
const std::vector<Vector3> kPoints = {{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {6, 1, 2}, {8, 4, 0}};

// Expected positions come from the same cubic that the library offers, so the cases check which
// segment and control points are chosen, not the cubic's formula.
Vector3 Cr(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float t) {
  return CurveUtilityZyr::CatmullRomCubic(a, b, c, d, t);
}

// Path and Tube place their points at the first entries of kPoints, so a count may be at most 5.
// Gizmos are switched off in both, and the drawing tests turn them on again.
class CatmullRomTest : public mesh_testing::MeshFixture {
 protected:
  // The same rotation goes to each point. A test that needs different rolls along the path builds
  // its points itself.
  CatmullRomSegment* Path(std::size_t count, Vector3 euler = {0, 0, 0}) {
    auto* path = Object("path")->AddComponent<CatmullRomSegment>();
    path->DrawGizmos = false;
    for (std::size_t i = 0; i < count; ++i) path->SegmentPoints.emplace_back(Point(kPoints[i], euler));
    return path;
  }

  CatmullRomSegmentMeshGenerator* Tube(std::size_t count) {
    auto* tube = Object("tube")->AddComponent<CatmullRomSegmentMeshGenerator>();
    tube->DrawGizmos = false;
    tube->Reset();
    tube->MyMeshFilter = tube->gameObject()->AddComponent<engine::MeshFilter>();
    for (std::size_t i = 0; i < count; ++i) tube->SegmentPoints.emplace_back(Point(kPoints[i]));
    return tube;
  }
};

TEST_F(CatmullRomTest, GlobalParameterPicksTheSegmentAndItsControls) {
  const std::vector<Vector3>& P = kPoints;
  struct Case {
    std::size_t points;
    float t;
    Vector3 expected;
  };
  // With n points there are n − 1 segments, and t · (n − 1) splits into the segment s and the
  // local u: for 3 points, 0.25 · 2 = 0.5 is segment 0 at u = 0.5. Where a neighbour is missing at
  // either end, the end point is used twice. At t = 1 that product equals the segment count, so
  // the last point must come from the last segment at u = 1.
  const Case cases[] = {
      {3, 0.25f, Cr(P[0], P[0], P[1], P[2], 0.5f)},  // segment 0 at u = 0.5
      {3, 0.5f, P[1]},                               // the start of segment 1
      {5, 0.6f, Cr(P[1], P[2], P[3], P[4], 0.4f)},   // s = floor(2.4) = 2, u = 0.4
      {2, 0.3f, Cr(P[0], P[0], P[1], P[1], 0.3f)},
      {2, 1.0f, P[1]},
      {3, 1.0f, P[2]},
      {4, 1.0f, P[3]},
      {5, 1.0f, P[4]},
      {1, 0.7f, P[0]},
      {0, 0.7f, {0, 0, 0}},
      {5, -0.5f, P[0]},                                // below 0 with four or more points counts as 0
      {3, -0.25f, Cr(P[0], P[0], P[1], P[2], -0.5f)},  // three points extrapolate their first segment
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.points) + " points, t = " + std::to_string(c.t));
    CatmullRomSegment* path = Path(c.points);
    EXPECT_TRUE(Near(path->GetPosition(c.t), c.expected));
    Vector3 forward, normal;
    // Both lookups must agree on the position. The frame is checked for being finite as well,
    // because zero or one point gives no difference to normalize.
    EXPECT_TRUE(Near(path->GetPositionForwardNormal(c.t, forward, normal), c.expected));
    EXPECT_TRUE(mesh_testing::Finite(forward));
    EXPECT_TRUE(mesh_testing::Finite(normal));
  }
}

TEST_F(CatmullRomTest, FramesWithoutPointsOrWithOne) {
  Vector3 forward, normal;
  EXPECT_TRUE(Near(Path(0)->GetPositionForwardNormal(0.5f, forward, normal), {0, 0, 0}));
  EXPECT_TRUE(Near(forward, {0, 0, 1}));
  EXPECT_TRUE(Near(normal, {0, 1, 0}));

  // A yaw of 90° turns forward to +x and leaves up at +y, so a default frame of +z would be
  // noticed.
  CatmullRomSegment* one = Path(1, {0, 90, 0});
  EXPECT_TRUE(Near(one->GetPositionForwardNormal(0.5f, forward, normal), kPoints[0]));
  EXPECT_TRUE(Near(forward, {1, 0, 0})) << "its own forward axis";
  EXPECT_TRUE(Near(normal, {0, 1, 0}));
}

TEST_F(CatmullRomTest, ForwardComesFromTheSampleOffset) {
  const std::vector<Vector3>& P = kPoints;
  CatmullRomSegment* path = Path(3);
  Vector3 forward, normal;
  path->GetPositionForwardNormal(0.0f, forward, normal);
  // The forward is a normalized difference of two positions 0.001 apart in u. At u = 0 there is
  // nothing behind on the segment, so the second sample is taken ahead.
  const Vector3 ahead = Vector3::Normalize(Cr(P[0], P[0], P[1], P[2], 0.001f) - P[0]);
  EXPECT_TRUE(Near(forward, ahead, 1e-3f)) << "at u = 0 the difference looks ahead";
  // t = 0.25 on two segments is u = 0.5, where the second sample lies at 0.499.
  path->GetPositionForwardNormal(0.25f, forward, normal);
  const Vector3 behind =
      Vector3::Normalize(Cr(P[0], P[0], P[1], P[2], 0.5f) - Cr(P[0], P[0], P[1], P[2], 0.499f));
  EXPECT_TRUE(Near(forward, behind, 1e-3f)) << "past the offset it looks behind";
}

TEST_F(CatmullRomTest, NormalTurnsBetweenRolledTransforms) {
  auto* path = Object("path")->AddComponent<CatmullRomSegment>();
  engine::Transform* upright = Point({0, 0, 0});
  // The roll turns up from (0, 1, 0) to (−1, 0, 0), so the normal halfway is about (−0.71, 0.71,
  // 0). At t = 2 the path runs on past its end, but the normal stays at that of the last point.
  engine::Transform* rolled = Point({0, 0, 10}, {0, 0, 90});  // a quarter turn about the path
  path->SegmentPoints.emplace_back(upright);
  path->SegmentPoints.emplace_back(rolled);
  struct Case {
    float t;
    Vector3 normal;
  };
  const Vector3 halfway = Vector3::Normalize(upright->up() + rolled->up());
  const Case cases[] = {{0.0f, upright->up()}, {0.5f, halfway}, {1.0f, rolled->up()}, {2.0f, rolled->up()}};
  for (const Case& c : cases) {
    SCOPED_TRACE("t = " + std::to_string(c.t));
    Vector3 forward, normal;
    path->GetPositionForwardNormal(c.t, forward, normal);
    EXPECT_TRUE(Near(normal, c.normal, 1e-4f)) << "the blend is clamped to [0, 1]";
  }
}

TEST_F(CatmullRomTest, MissingPointGivesOneErrorAndZero) {
  CatmullRomSegment* path = Path(3);
  // Point 1 is a control of both segments, so the two lookups below each meet the gap. One error
  // for two calls shows that the problem is not logged again at each lookup.
  path->SegmentPoints[1] = {};
  EXPECT_TRUE(Near(path->GetPosition(0.25f), {0, 0, 0}));
  EXPECT_TRUE(Near(path->GetPosition(0.75f), {0, 0, 0}));
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u) << Problems();
}

TEST_F(CatmullRomTest, TubeRingsFollowTheSampledFrames) {
  CatmullRomSegmentMeshGenerator* tube = Tube(3);
  // Too few for a tube, so Generate raises it to 3 and writes the new value back into the field.
  tube->SampleCount = 2;
  tube->RadialCount = 4;
  tube->Generate();
  EXPECT_EQ(tube->SampleCount, 3) << "stored back";
  // 3 rings of 4 vertices. A ring has no extra closing vertex and no caps are made, so ring j
  // starts at index 4 · j.
  ASSERT_EQ(tube->MyMesh->vertexCount(), 12);
  std::vector<Vector3> forwards, rights;
  const std::vector<Vector3> samples =
      CurveUtilityZyr::CatmullRomPrecalculatePositions(forwards, rights, tube->SegmentPoints, 3);
  // Vertex 0 of a ring lies along the sample's right and vertex 1 a quarter turn further, along
  // up. Both are 0.2 from the centre, the tube's default radius.
  for (std::size_t j = 0; j < 3; ++j) {
    SCOPED_TRACE(j);
    EXPECT_TRUE(Near(tube->MyMesh->vertices()[4 * j], samples[j] + rights[j] * 0.2f));
    EXPECT_TRUE(
        Near(tube->MyMesh->vertices()[4 * j + 1], samples[j] + Vector3::Cross(forwards[j], rights[j]) * 0.2f))
        << "up = forward × right";
  }
}

// Overriding replaces up but not right, so vertex 0 still lies along +x while vertex 1 follows the
// given vector. Index 9 is vertex 1 of ring 2 (4 · 2 + 1), whose override points down.
TEST_F(CatmullRomTest, TubeOverriddenUpVectorsKeepTheRights) {
  CatmullRomSegmentMeshGenerator* tube = Tube(3);
  tube->SampleCount = 3;
  tube->RadialCount = 4;
  tube->OverrideUpVectors = true;
  tube->Generate();
  const std::vector<Vector3>& v = tube->MyMesh->vertices();
  EXPECT_TRUE(Near(v[0], kPoints[0] + Vector3(0.2f, 0, 0)));
  EXPECT_TRUE(Near(v[1], kPoints[0] + Vector3(0, 0.2f, 0)));
  EXPECT_TRUE(Near(v[9], kPoints[2] + Vector3(0, -0.2f, 0)));
}

// The inputs are broken one at a time and each is repaired before the next, so that each refusal
// comes from its own check. The 600 vertices of the first run must survive all three.
TEST_F(CatmullRomTest, TubeRefusalsKeepThePreviousMesh) {
  CatmullRomSegmentMeshGenerator* tube = Tube(3);
  tube->Generate();
  engine::Mesh* mesh = tube->MyMesh.get();
  log->Clear();

  tube->SegmentPoints.pop_back();
  tube->Generate();
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Generating mesh requires at least 3 segment points"))
      << Problems();
  EXPECT_EQ(tube->MyMesh.get(), mesh);
  EXPECT_EQ(mesh->vertexCount(), 600);

  // Adds an empty reference: the count is back at 3, so the length check passes and the missing
  // transform is what gets reported.
  tube->SegmentPoints.emplace_back();
  log->Clear();
  tube->Generate();
  EXPECT_NE(Problems().find("a transform in SegmentPoints is missing"), std::string::npos) << Problems();
  EXPECT_EQ(mesh->vertexCount(), 600);

  tube->SegmentPoints.back() = Point({5, 5, 5});
  tube->RadialCount = 1;
  log->Clear();
  tube->Generate();
  EXPECT_NE(Problems().find("RadialCount 1 is below 2"), std::string::npos) << Problems();
  EXPECT_EQ(mesh->vertexCount(), 600);
}

TEST_F(CatmullRomTest, TubeRefusedFirstGenerationMakesNoMesh) {
  CatmullRomSegmentMeshGenerator* tube = Tube(2);
  // Counted before the refused call, so a mesh that was created and then left unused would show up
  // as one more.
  const int live = engine::testing::RenderCounters::LiveMeshes();
  tube->Generate();
  EXPECT_FALSE(tube->MyMesh);
  EXPECT_EQ(tube->MyMeshFilter->sharedMesh(), nullptr);
  EXPECT_EQ(engine::testing::RenderCounters::LiveMeshes(), live);
}

TEST_F(CatmullRomTest, TubeRepeatedGenerationReusesBuffersAndTheMesh) {
  CatmullRomSegmentMeshGenerator* tube = Tube(4);
  tube->GenerateCaps = true;
  tube->Generate();
  engine::Mesh* mesh = tube->MyMesh.get();
  // The addresses of the buffers are kept because growing or replacing a vector would normally
  // change them, while refilling one within its capacity does not.
  const Vector3* vertices = tube->Builder().Vertices.data();
  const int* indices = tube->Builder().Indices.data();
  const int live = engine::testing::RenderCounters::LiveMeshes();
  for (int i = 0; i < 10; ++i) {
    // Moves a point without changing any count, so the geometry is rebuilt with new positions at
    // the same size.
    tube->SegmentPoints[1]->set_position({1, 2, static_cast<float>(i)});
    tube->Generate();
    EXPECT_EQ(tube->MyMesh.get(), mesh);
    EXPECT_EQ(tube->Builder().Vertices.data(), vertices);
    EXPECT_EQ(tube->Builder().Indices.data(), indices);
    EXPECT_EQ(engine::testing::RenderCounters::LiveMeshes(), live);
  }
  EXPECT_EQ(Problems(), "");
}

TEST_F(CatmullRomTest, PathGizmoDrawsFramesAlongTheSamplesAndSkipsABrokenPath) {
  engine::testing::RecordingDebugDraw recorder;
  CatmullRomSegment* path = Path(3);
  path->DrawGizmos = true;
  // With fewer than 3 samples asked for, the path is drawn with 3, at t = 0, 0.5 and 1. That gives
  // 2 + 2 · 3 + 1 = 9 shapes.
  path->GizmoSampleCount = 2;
  path->GizmoT = 0.5f;
  Step();
  EXPECT_EQ(path->GizmoSampleCount, 3) << "raised and stored";
  const std::vector<engine::DebugShape>& shapes = recorder.lastFrame();
  // Normal and forward at t = 0, then path, normal and forward at two more samples, then the marker.
  ASSERT_EQ(shapes.size(), 9u);
  EXPECT_EQ(shapes[0].color, path->GizmoNormalColor);
  EXPECT_EQ(shapes[1].color, path->GizmoForwardColor);
  EXPECT_EQ(shapes[2].color, path->GizmoPathColor);
  EXPECT_TRUE(Near(shapes[2].b, kPoints[1]));
  EXPECT_EQ(shapes[8].kind, engine::DebugShape::Kind::WireSphere);
  // GizmoT = 0.5 on three points is the start of segment 1, so the marker sits on point 1, where
  // the first path line also ends.
  EXPECT_TRUE(Near(shapes[8].a, kPoints[1]));

  engine::Gizmos::Select(path->gameObject());
  Step();
  EXPECT_EQ(recorder.lastFrame().size(), 9u) << "drawn once when selected too";

  // A path with a gap is left out of the drawing without a message, since an error here would
  // repeat at each frame.
  path->SegmentPoints[2] = {};
  Step();
  EXPECT_TRUE(recorder.lastFrame().empty());
  EXPECT_EQ(Problems(), "");
}

TEST_F(CatmullRomTest, TubeGizmoDrawsTheSampledFrames) {
  engine::testing::RecordingDebugDraw recorder;
  CatmullRomSegmentMeshGenerator* tube = Tube(3);
  tube->DrawGizmos = true;
  tube->SampleCount = 3;
  Step();
  const std::vector<engine::DebugShape>& shapes = recorder.lastFrame();
  // Three samples are joined by 2 lines. The frames follow in groups of three, so index 2 is the
  // first forward and index 3 the first right, one unit long.
  ASSERT_EQ(shapes.size(), 2u + 3u * 3u) << "the polyline, then forward, right and up at every sample";
  EXPECT_EQ(shapes[0].color, tube->GizmoCurvePositionColor);
  EXPECT_EQ(shapes[3].color, tube->GizmoCurveRightColor);
  EXPECT_TRUE(Near(shapes[3].b, kPoints[0] + Vector3(1, 0, 0)));
  // Two points are below the tube's minimum of 3, so nothing may be drawn, not even the polyline.
  tube->SegmentPoints.pop_back();
  Step();
  EXPECT_TRUE(recorder.lastFrame().empty());
}

}  // namespace
