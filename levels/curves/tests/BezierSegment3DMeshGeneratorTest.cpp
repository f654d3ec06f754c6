// The Bezier track: its length table, fraction lookups at and around segment boundaries, empty and
// degenerate tracks, frames, the ribbon mesh, placed end transforms, mesh release and debug drawing.
#include "levels/curves/BezierSegment3DMeshGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/MeshCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Application.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/RecordingDebugDraw.h"
#include "levels/curves/BezierSegment.h"
#include "levels/curves/CurveUtilityZyr.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Controls = std::array<Vector3, 4>;

// Checks a generator that lays a ribbon mesh over a list of Bezier segments and answers position
// queries by track fraction. Each test builds segments from control points, joins them with Track,
// generates the mesh or only the length table, and compares tables, lookups, mesh arrays and
// logged problems with values worked out by hand. A table entry holds a segment's length, start
// fraction and end fraction in x, y and z. Later tests compare lookups with a plain table scan and
// with live reads of the transforms, because the generator keeps data between calls that must not
// go stale.
std::string Text(Vector3 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  // The tolerance bounds the distance between the points, not each component. A NaN distance fails
  // the comparison, so NaN results are reported as failures.
  if ((actual - expected).magnitude() <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Text(actual) << " is not " << Text(expected);
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

::testing::AssertionResult TableIs(const std::vector<Vector3>& actual, const std::vector<Vector3>& expected) {
  // Sizes are compared first because the loop indexes both vectors with the same i.
  if (actual.size() != expected.size()) {
    return ::testing::AssertionFailure() << actual.size() << " entries instead of " << expected.size();
  }
  for (std::size_t i = 0; i < actual.size(); ++i) {
    if (!Near(actual[i], expected[i])) {
      return ::testing::AssertionFailure()
             << "entry " << i << " is " << Text(actual[i]) << ", not " << Text(expected[i]);
    }
  }
  return ::testing::AssertionSuccess();
}

// Control points evenly spaced on a line: the parameter runs at constant speed.
Controls Straight(Vector3 a, Vector3 b) { return {a, a + (b - a) / 3.0f, a + (b - a) * (2.0f / 3.0f), b}; }

// Fixture whose helpers build segments and generators as real scene objects, so transforms,
// parents and component lifetimes take part in the tests.
class BezierTrackTest : public engine::testing::EngineTest {
 protected:
  BezierTrackTest() { engine::RenderSystem::Get(); }

  // A segment with four control transforms, each rotated by `euler`.
  BezierSegment* Segment(const Controls& points, Vector3 euler = {0, 0, 0}) {
    // The running number ends up in the generator's error messages, so tests that compare those
    // texts depend on the order in which segments are made.
    engine::GameObject* go = Make("segment" + std::to_string(segmentCount++));
    auto* segment = go->AddComponent<BezierSegment>();
    // The gizmo test compares the whole recorded text, so the segments must add no drawing of
    // their own.
    segment->DrawGizmos = false;
    for (std::size_t i = 0; i < 4; ++i) {
      // The nodes are children of the segment's object, so moving that object moves all four
      // controls; one of the edit cases relies on this.
      engine::Transform* node = Make("P" + std::to_string(i), go->transform())->transform();
      node->set_position(points[i]);
      node->set_rotation(engine::Quaternion::Euler(euler));
      segment->SegmentPoints.emplace_back(node);
    }
    return segment;
  }

  // Joins the segments in the order given. pointCount is the number of samples per segment, not
  // for the whole track. A null pointer is allowed and leaves an empty slot in the list, which the
  // refusal test uses. Collider, material and end transforms stay unset unless a test assigns
  // them.
  BezierSegment3DMeshGenerator* Track(const std::vector<BezierSegment*>& segments, int pointCount = 100) {
    engine::GameObject* go = Make("track");
    auto* generator = go->AddComponent<BezierSegment3DMeshGenerator>();
    generator->MeshFilter = go->AddComponent<engine::MeshFilter>();
    generator->PointCount = pointCount;
    for (BezierSegment* s : segments) generator->BezierSegmentList.emplace_back(s);
    return generator;
  }

  engine::Mesh* MeshOf(BezierSegment3DMeshGenerator* generator) {
    return generator->MeshFilter->sharedMesh();
  }

  int segmentCount = 0;
};

struct LookupCase {
  float t;
  Vector3 expected;
};

// Asks both position queries for the same fraction, so the plain lookup and the one that also
// returns a frame cannot drift apart.
void ExpectLookups(const BezierSegment3DMeshGenerator* track, const std::vector<LookupCase>& cases) {
  for (const LookupCase& c : cases) {
    SCOPED_TRACE("t = " + std::to_string(c.t));
    EXPECT_TRUE(Near(track->GetPositionForT(c.t), c.expected));
    Vector3 normal, forward;
    EXPECT_TRUE(Near(track->GetPositionForwardNormalForT(c.t, normal, forward), c.expected));
  }
}

TEST_F(BezierTrackTest, TwoEqualSegmentsShareTheTrackInHalves) {
  // Segment 1 starts 5 units above the end of segment 0, so a boundary shows which segment it picked.
  auto* track = Track({Segment(Straight({0, 0, 0}, {10, 0, 0})), Segment(Straight({10, 5, 0}, {20, 5, 0}))});
  track->GenerateMesh();
  EXPECT_TRUE(track->HasGeneratedMesh);
  EXPECT_NEAR(track->TotalLength, 20, 1e-3f);
  // Each segment is 10 of 20 units long, so the fractions split at 0.5.
  EXPECT_TRUE(TableIs(track->SegmentLengthTStartEndList, {{10, 0, 0.5f}, {10, 0.5f, 1}}));
  EXPECT_EQ(track->SegmentLengthTStartEndList.back().z, 1.0f) << "the last end is exactly 1";
  // At 0.5001 the local parameter is 0.0001 / 0.5 = 0.0002, which is 0.002 units into segment 1.
  // The y value of 5 confirms that the later segment answered.
  ExpectLookups(track, {
                           {-1, {0, 0, 0}},  // below 0: the first segment's start
                           {0, {0, 0, 0}},
                           {0.25f, {5, 0, 0}},  // segment 0 at local 0.5
                           {0.5f, {10, 0, 0}},  // a boundary is the end of the earlier segment
                           {0.5001f, {10.002f, 5, 0}},
                           {0.75f, {15, 5, 0}},  // segment 1 at local 0.5
                           {1, {20, 5, 0}},
                           {7, {20, 5, 0}},  // beyond 1: the last segment's end
                       });
  EXPECT_EQ(Problems(), "");
}

TEST_F(BezierTrackTest, UnequalSegmentsGetFractionsByLength) {
  auto* track = Track({Segment(Straight({0, 0, 0}, {10, 0, 0})), Segment(Straight({10, 0, 0}, {30, 0, 0})),
                       Segment(Straight({30, 0, 0}, {40, 0, 0}))});
  track->CalculateLength();
  EXPECT_NEAR(track->TotalLength, 40, 1e-3f);
  // Shares of the total 40: 10 / 40 = 0.25, then 20 / 40 = 0.5 more, then the remaining 0.25.
  EXPECT_TRUE(
      TableIs(track->SegmentLengthTStartEndList, {{10, 0, 0.25f}, {20, 0.25f, 0.75f}, {10, 0.75f, 1}}));
  // 0.5 lies at (0.5 − 0.25) / 0.5 = 0.5 of segment 1, hence x = 10 + 0.5 · 20 = 20. Likewise
  // 0.875 is halfway along the last segment, at 35.
  ExpectLookups(track, {{0.25f, {10, 0, 0}}, {0.5f, {20, 0, 0}}, {0.75f, {30, 0, 0}}, {0.875f, {35, 0, 0}}});
  // Inside a segment the fraction maps linearly onto the segment's own parameter, not by arc length.
  auto* eased = Track({Segment({Vector3(0, 0, 0), Vector3(0, 0, 0), Vector3(10, 0, 0), Vector3(10, 0, 0)})});
  eased->CalculateLength();
  // With doubled end controls x = 10 · (3ut² + t³); at t = 0.25 that is 10 · (0.140625 + 0.015625)
  // = 1.5625. A mapping by arc length would give 2.5.
  EXPECT_TRUE(Near(eased->GetPositionForT(0.25f), {1.5625f, 0, 0}));
}

TEST_F(BezierTrackTest, LookupPicksTheFirstSegmentEndingAtOrAfterT) {
  // Zero-length segments give runs of equal end fractions; the earliest segment of a run is picked.
  const std::vector<float> lengths = {10, 0, 0, 5, 20, 0, 5};
  std::vector<BezierSegment*> segments;
  float x = 0;
  for (float length : lengths) {
    segments.push_back(Segment(Straight({x, 0, 0}, {x + length, 0, 0})));
    x += length;
  }
  auto* track = Track(segments, 4);
  track->CalculateLength();
  const std::vector<Vector3>& table = track->SegmentLengthTStartEndList;
  std::vector<float> ts = {-1, 0, 1, 2};
  for (int i = 0; i <= 400; ++i) ts.push_back(static_cast<float>(i) / 400.0f);
  // The stored ends are added as they are, so the comparison is tried at exact equality and not
  // only at values computed another way.
  for (const Vector3& entry : table) ts.push_back(entry.z);
  for (float t : ts) {
    SCOPED_TRACE("t = " + std::to_string(t));
    // These starting values are the answer for t at or above 1: the last segment at its end.
    int expected = static_cast<int>(lengths.size()) - 1;
    float expectedLocal = 1;
    if (t < 1) {
      for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].z >= t) {
          expected = static_cast<int>(i);
          // Equal start and end fractions would divide by zero, so such an entry counts as local
          // 0. The clamp covers t below 0: −1 in the first entry gives −4, which becomes 0.
          expectedLocal = table[i].z == table[i].y
                              ? 0
                              : std::clamp((t - table[i].y) / (table[i].z - table[i].y), 0.0f, 1.0f);
          break;
        }
      }
    }
    float local = -1;
    EXPECT_EQ(track->GetSegmentForT(t, local), expected);
    // Exact equality is intended: the lookup must give the very float of this formula, not just a
    // close one.
    EXPECT_EQ(local, expectedLocal);
  }
}

TEST_F(BezierTrackTest, OneSegmentSpansTheWholeTrack) {
  auto* track = Track({Segment(Straight({0, 0, 0}, {0, 0, 10}))});
  track->GenerateMesh();
  EXPECT_TRUE(TableIs(track->SegmentLengthTStartEndList, {{10, 0, 1}}));
  // With a single segment the track fraction is the local parameter, so 0.3 of 10 units is z = 3.
  ExpectLookups(track, {{0, {0, 0, 0}}, {0.3f, {0, 0, 3}}, {1, {0, 0, 10}}, {-2, {0, 0, 0}}});
}

TEST_F(BezierTrackTest, EmptyTrackLogsOnceAndChangesNothing) {
  auto* track = Track({});
  // A stale total is planted to show that measuring an empty track resets it to 0, without logging
  // anything.
  track->TotalLength = 7;
  track->CalculateLength();
  EXPECT_EQ(track->TotalLength, 0.0f);
  EXPECT_TRUE(track->SegmentLengthTStartEndList.empty());
  EXPECT_EQ(Problems(), "");

  // The live mesh count is taken first, so a mesh created and then dropped by the refused call
  // would show up.
  const int meshes = engine::RenderStats::Current().meshes;
  track->GenerateMesh();
  EXPECT_FALSE(track->HasGeneratedMesh);
  EXPECT_EQ(MeshOf(track), nullptr);
  EXPECT_EQ(engine::RenderStats::Current().meshes, meshes);
  EXPECT_EQ(Problems(),
            "BezierSegment3DMeshGenerator - GenerateMesh needs at least one segment in BezierSegmentList\n");

  // The log is emptied of the GenerateMesh error. The two queries that follow must produce one
  // message between them, along with zero positions and a usable default frame.
  log->Clear();
  Vector3 normal, forward;
  EXPECT_TRUE(Near(track->GetPositionForT(0.5f), {0, 0, 0}));
  EXPECT_TRUE(Near(track->GetPositionForwardNormalForT(0.5f, normal, forward), {0, 0, 0}));
  EXPECT_TRUE(Near(normal, {0, 1, 0}));
  EXPECT_TRUE(Near(forward, {0, 0, 1}));
  EXPECT_EQ(Problems(), "BezierSegment3DMeshGenerator - BezierSegmentList is empty; positions read as zero\n")
      << "a mover asking every frame logs once";
}

TEST_F(BezierTrackTest, ZeroLengthSegmentGivesNoNaN) {
  auto* track = Track({Segment(Straight({0, 0, 0}, {10, 0, 0})), Segment(Straight({10, 0, 0}, {10, 0, 0})),
                       Segment(Straight({10, 0, 0}, {20, 0, 0}))},
                      5);
  track->GenerateMesh();
  // The middle entry starts and ends at 0.5: it takes no share of the track but keeps its place,
  // so table indices still match the segment list.
  EXPECT_TRUE(TableIs(track->SegmentLengthTStartEndList, {{10, 0, 0.5f}, {0, 0.5f, 0.5f}, {10, 0.5f, 1}}));
  ExpectLookups(track, {{0.5f, {10, 0, 0}}, {0.75f, {15, 0, 0}}});
  for (const Vector3& v : MeshOf(track)->vertices()) EXPECT_TRUE(Finite(v));
  for (const Vector3& n : MeshOf(track)->normals()) EXPECT_TRUE(Finite(n));
  Vector3 normal, forward;
  // The empty segment is asked for by index because lookups by fraction pass over it. All its
  // controls coincide, so there is no direction to normalise.
  EXPECT_TRUE(Finite(track->GetPositionForwardNormalForTSegment(1, 0.5f, normal, forward)));
  EXPECT_TRUE(Finite(normal) && Finite(forward));
  EXPECT_EQ(Problems(), "");
}

TEST_F(BezierTrackTest, ZeroLengthTrackSharesTheFractionsEvenly) {
  auto* track = Track({Segment(Straight({0, 0, 0}, {0, 0, 0})), Segment(Straight({0, 0, 0}, {0, 0, 0}))}, 4);
  track->GenerateMesh();
  EXPECT_EQ(track->TotalLength, 0.0f);
  // Length divided by total would be 0 / 0 here, so each of the two segments gets 1 / 2 instead.
  EXPECT_TRUE(TableIs(track->SegmentLengthTStartEndList, {{0, 0, 0.5f}, {0, 0.5f, 1}}));
  for (float t : {0.0f, 0.3f, 0.5f, 0.9f, 1.0f}) EXPECT_TRUE(Near(track->GetPositionForT(t), {0, 0, 0})) << t;
  for (const engine::Vector2& uv : MeshOf(track)->uv()) EXPECT_TRUE(std::isfinite(uv.x));
  EXPECT_EQ(
      Problems(),
      "BezierSegment3DMeshGenerator - the track has length 0; its segments share the fractions evenly\n");
}

TEST_F(BezierTrackTest, PointCountBelowTwoIsReadAsTwo) {
  auto* track = Track({Segment(Straight({0, 0, 0}, {0, 0, 10}))}, 1);
  track->GenerateMesh();
  // Two samples with two vertices each make 4 vertices; the one quad between them is two
  // triangles, or 6 indices.
  EXPECT_EQ(MeshOf(track)->vertexCount(), 4);
  EXPECT_EQ(MeshOf(track)->triangles().size(), 6u);
  EXPECT_NEAR(track->TotalLength, 10, 1e-4f);
  EXPECT_EQ(Problems(), "BezierSegment3DMeshGenerator - PointCount 1 is below 2; read as 2\n");
}

TEST_F(BezierTrackTest, RibbonMeshLayout) {
  // One 10-unit segment along +z, three samples: vertices left (-x) and right (+x) of each sample.
  auto* track =
      Track({Segment(Straight({0, 0, 0}, {0, 0, 10})), Segment(Straight({0, 0, 10}, {0, 0, 20}))}, 3);
  track->Width = 5;
  track->GenerateMesh();
  engine::Mesh* mesh = MeshOf(track);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->name(), "BezierSegment3D");
  const std::vector<Vector3> vertices = {{-2.5f, 0, 0},  {2.5f, 0, 0},  {-2.5f, 0, 5},  {2.5f, 0, 5},
                                         {-2.5f, 0, 10}, {2.5f, 0, 10}, {-2.5f, 0, 10}, {2.5f, 0, 10},
                                         {-2.5f, 0, 15}, {2.5f, 0, 15}, {-2.5f, 0, 20}, {2.5f, 0, 20}};
  EXPECT_TRUE(TableIs(mesh->vertices(), vertices));
  // u is the arc length from the track's start (continuing into segment 1), v is 0 left and 1 right.
  const std::vector<Vector2> uv = {{0, 0},  {0, 1},  {5, 0},  {5, 1},  {10, 0}, {10, 1},
                                   {10, 0}, {10, 1}, {15, 0}, {15, 1}, {20, 0}, {20, 1}};
  ASSERT_EQ(mesh->uv().size(), uv.size());
  for (std::size_t i = 0; i < uv.size(); ++i) {
    EXPECT_NEAR(mesh->uv()[i].x, uv[i].x, 1e-3f) << i;
    EXPECT_EQ(mesh->uv()[i].y, uv[i].y) << i;
  }
  // Every sample pair starting at vertex b gives the triangles (b, b+2, b+1) and (b+1, b+2, b+3).
  // Segment 1 starts at vertex 6 with its own copy of the row at z = 10, so no triangle joins the
  // two segments. This winding makes the faces point to +y: (0, 0, 5) × (5, 0, 0) = (0, 25, 0).
  EXPECT_EQ(mesh->triangles(),
            (std::vector<int>{0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5, 6, 8, 7, 7, 8, 9, 8, 10, 9, 9, 10, 11}));
  // The faces point to the side of the track normal.
  for (const Vector3& n : mesh->normals()) EXPECT_TRUE(Near(n, {0, 1, 0}));
}

TEST_F(BezierTrackTest, RolledControlsBankTheRibbon) {
  struct Case {
    const char* name;
    Vector3 euler;
  };
  const Case cases[] = {
      {"upright", {0, 0, 0}}, {"rolled 30 degrees", {0, 0, 30}}, {"rolled -45", {0, 0, -45}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A flat track along +z rolled about its own direction.
    auto* track = Track({Segment(Straight({0, 0, 0}, {0, 0, 10}), c.euler)}, 5);
    track->GenerateMesh();
    // All four controls share one roll, so blending their up axes gives this same axis anywhere on
    // the segment.
    const Vector3 up = engine::Quaternion::Euler(c.euler) * Vector3::up();
    Vector3 normal, forward;
    const Vector3 p = track->GetPositionForwardNormalForT(0.5f, normal, forward);
    EXPECT_TRUE(Near(p, {0, 0, 5}));
    EXPECT_TRUE(Near(normal, up)) << "the normal comes first";
    EXPECT_TRUE(Near(forward, {0, 0, 1}));
    // The two vertices of a sample lie Width apart, the left one (v = 0) at p − 2.5·side.
    const Vector3 side = Vector3::Cross(up, Vector3::forward()).normalized();
    const engine::Mesh* mesh = MeshOf(track);
    // With five samples per segment, sample 2 lies at parameter 0.5, so its vertices 4 and 5
    // belong to the point p looked up above.
    EXPECT_TRUE(Near(mesh->vertices()[4], p - side * 2.5f));
    EXPECT_TRUE(Near(mesh->vertices()[5], p + side * 2.5f));
    EXPECT_NEAR((mesh->vertices()[5] - mesh->vertices()[4]).magnitude(), 5, 1e-4f);
    EXPECT_TRUE(Near(mesh->normals()[4], up));
  }
}

TEST_F(BezierTrackTest, TextureScaleFollowsTheTrackLength) {
  auto* track = Track({Segment(Straight({0, 0, 0}, {0, 0, 100})), Segment(Straight({0, 0, 100}, {0, 0, 200})),
                       Segment(Straight({0, 0, 200}, {0, 0, 300}))});
  track->Material = engine::Material::Create(nullptr, "road");
  track->GenerateMesh();
  EXPECT_NEAR(track->Material->mainTextureScale().x, 3, 1e-3f);
  EXPECT_EQ(track->Material->mainTextureScale().y, 1.0f);
  // u keeps growing across the segment joins, from 0 at the first vertex to the full 300 at the
  // last, instead of restarting with each segment.
  EXPECT_NEAR(MeshOf(track)->uv().front().x, 0, 1e-6f);
  EXPECT_NEAR(MeshOf(track)->uv().back().x, 300, 0.01f);
}

TEST_F(BezierTrackTest, StartAndEndTransformsArePlacedAlongTheEnds) {
  // A bend from +z to +x: the first two controls differ by (0, 0, 5) and the last two by (5, 0,
  // 0), which gives the expected directions at the two ends.
  auto* track = Track({Segment({Vector3(0, 0, 0), Vector3(0, 0, 5), Vector3(5, 0, 10), Vector3(10, 0, 10)})});
  track->StartTransform = Make("start")->transform();
  track->EndTransform = Make("end")->transform();
  track->GenerateMesh();
  EXPECT_TRUE(Near(track->StartTransform->position(), {0, 0, 0}));
  EXPECT_TRUE(Near(track->StartTransform->forward(), {0, 0, 1}));
  EXPECT_TRUE(Near(track->StartTransform->up(), {0, 1, 0}));
  EXPECT_TRUE(Near(track->EndTransform->position(), {10, 0, 10}));
  EXPECT_TRUE(Near(track->EndTransform->forward(), {1, 0, 0}));
  EXPECT_TRUE(Near(track->EndTransform->up(), {0, 1, 0}));
}

TEST_F(BezierTrackTest, RepeatedGenerationRebuildsAndReleasesThePreviousMesh) {
  struct Case {
    const char* name;
    bool playing;
  };
  // The same sequence runs with the application playing and not playing, because the old mesh must
  // be released in either mode.
  for (const Case& c : {Case{"playing", true}, Case{"editing", false}}) {
    SCOPED_TRACE(c.name);
    engine::Application::set_isPlaying(c.playing);
    auto* track =
        Track({Segment(Straight({0, 0, 0}, {10, 0, 0})), Segment(Straight({10, 0, 0}, {20, 0, 0}))});
    track->MeshCollider = track->gameObject()->AddComponent<engine::MeshCollider>();
    track->GenerateMesh();
    // A frame is stepped before counting, so that destruction which waits for the frame is
    // finished. The loop below does the same after every generation.
    Step();
    const int meshes = engine::RenderStats::Current().meshes;
    // The reference does not keep the mesh alive; it reads as false once the mesh is destroyed,
    // which is how the release is observed.
    const engine::Ref<engine::Mesh> first = MeshOf(track);
    for (int i = 0; i < 4; ++i) {
      track->GenerateMesh();
      Step();
    }
    // A new mesh each time; the table and length are rebuilt, not accumulated.
    EXPECT_NE(MeshOf(track), first.get());
    EXPECT_FALSE(first) << "the previous mesh is destroyed";
    EXPECT_EQ(engine::RenderStats::Current().meshes, meshes) << "live meshes do not grow";
    EXPECT_EQ(track->MeshCollider->sharedMesh(), MeshOf(track));
    EXPECT_EQ(track->SegmentLengthTStartEndList.size(), 2u);
    EXPECT_NEAR(track->TotalLength, 20, 1e-3f);
    // A mesh the designer gave the holder is not the generator's to release.
    engine::Mesh* designerMesh = engine::Mesh::Create("designer");
    // The generator now finds a foreign mesh in its holder. It has to put its own in place while
    // the foreign one stays alive.
    track->MeshFilter->set_sharedMesh(designerMesh);
    const engine::Ref<engine::Mesh> designerRef = designerMesh;
    track->GenerateMesh();
    Step();
    EXPECT_TRUE(designerRef);
    // Removed within the round, so that the objects of one mode do not enter the mesh counts of
    // the next.
    engine::DestroyImmediate(track->gameObject());
    Step();
  }
  // The playing flag is global state; it is put back for whatever test runs next.
  engine::Application::set_isPlaying(true);
  EXPECT_EQ(Problems(), "");
}

TEST_F(BezierTrackTest, DestroyingTheGeneratorReleasesItsMesh) {
  auto* track = Track({Segment(Straight({0, 0, 0}, {10, 0, 0}))});
  // Counted before generating, so the test sees exactly one mesh appear and the count return to
  // its start once the owner is gone.
  const int meshes = engine::RenderStats::Current().meshes;
  track->GenerateMesh();
  EXPECT_EQ(engine::RenderStats::Current().meshes, meshes + 1);
  engine::Destroy(track->gameObject());
  Step();
  EXPECT_EQ(engine::RenderStats::Current().meshes, meshes);
}

TEST_F(BezierTrackTest, CalculateLengthMatchesGenerateMeshWithoutTouchingTheMesh) {
  auto* track =
      Track({Segment({Vector3(0, 0, 0), Vector3(0, 3, 5), Vector3(5, -2, 10), Vector3(10, 0, 10)}),
             Segment({Vector3(10, 0, 10), Vector3(15, 1, 10), Vector3(20, 0, 4), Vector3(20, 2, 0)})},
            37);
  track->GenerateMesh();
  const float total = track->TotalLength;
  const std::vector<Vector3> table = track->SegmentLengthTStartEndList;
  engine::Mesh* mesh = MeshOf(track);
  // Wrong values are planted in both outputs, so the matches below can only come from a fresh
  // computation.
  track->TotalLength = 0;
  track->SegmentLengthTStartEndList = {{1, 2, 3}};
  track->CalculateLength();
  // Compared without tolerance: both entry points must sample the curves identically, here with 37
  // points each, for the floats to agree bit for bit.
  EXPECT_EQ(track->TotalLength, total);
  ASSERT_EQ(track->SegmentLengthTStartEndList.size(), table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(track->SegmentLengthTStartEndList[i][k], table[i][k]) << i << "." << k;
  }
  EXPECT_EQ(MeshOf(track), mesh);
}

TEST_F(BezierTrackTest, UnusableSegmentsAreRefusedWithoutChanges) {
  // Each case supplies the second segment of a track whose first is usable, so a check that looked
  // only at the start of the list would miss it.
  struct Case {
    const char* name;
    std::function<BezierSegment*()> segment;
    std::string error;
  };
  const Case cases[] = {
      {"missing segment", [] { return nullptr; },
       "BezierSegment3DMeshGenerator - GenerateMesh: segment 1 of BezierSegmentList is missing\n"},
      {"three transforms",
       [this] {
         BezierSegment* s = Segment(Straight({10, 0, 0}, {20, 0, 0}));
         s->SegmentPoints.pop_back();
         return s;
       },
       "BezierSegment3DMeshGenerator - GenerateMesh: segment 1 (segment1) needs four control transforms in "
       "SegmentPoints\n"},
      {"destroyed transform",
       [this] {
         BezierSegment* s = Segment(Straight({10, 0, 0}, {20, 0, 0}));
         // The slot stays in the list but refers to nothing, so the list still has four entries.
         // Counting slots alone would accept this segment.
         engine::DestroyImmediate(s->SegmentPoints[2]->gameObject());
         return s;
       },
       "BezierSegment3DMeshGenerator - GenerateMesh: segment 1 (segment1) needs four control transforms in "
       "SegmentPoints\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Restarting the numbering makes the case's segment "segment1", as the expected texts say: a
    // braced list is evaluated left to right, so the good segment takes number 0.
    segmentCount = 0;
    log->Clear();
    auto* track = Track({Segment(Straight({0, 0, 0}, {10, 0, 0})), c.segment()});
    // An earlier result is planted; the refused call must leave both the table and the total as
    // they were.
    track->SegmentLengthTStartEndList = {{5, 0, 1}};
    track->TotalLength = 5;
    const int meshes = engine::RenderStats::Current().meshes;
    track->GenerateMesh();
    EXPECT_EQ(Problems(), c.error);
    EXPECT_FALSE(track->HasGeneratedMesh);
    EXPECT_EQ(MeshOf(track), nullptr);
    EXPECT_EQ(engine::RenderStats::Current().meshes, meshes);
    EXPECT_TRUE(TableIs(track->SegmentLengthTStartEndList, {{5, 0, 1}}));
    EXPECT_EQ(track->TotalLength, 5.0f);
    engine::DestroyImmediate(track->gameObject());
  }
}

TEST_F(BezierTrackTest, SavedTableOutOfOrderIsRebuiltWhenTheTrackWakes) {
  struct Case {
    const char* name;
    std::vector<Vector3> saved;
    bool rebuilt;
  };
  const Case cases[] = {
      {"ordered", {{1, 0, 0.2f}, {1, 0.2f, 1}}, false},
      {"ends decrease", {{1, 0, 0.8f}, {1, 0.8f, 0.3f}}, true},
      {"end above 1", {{1, 0, 0.5f}, {1, 0.5f, 1.5f}}, true},
      {"not a number", {{1, 0, std::nanf("")}, {1, 0.5f, 1}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log->Clear();
    engine::GameObject* go = Make("saved track");
    // The object stays inactive while its fields are filled, as if loaded from a save, so the
    // table check on waking sees the saved values.
    go->SetActive(false);
    auto* track = go->AddComponent<BezierSegment3DMeshGenerator>();
    track->BezierSegmentList = {Segment(Straight({0, 0, 0}, {10, 0, 0})),
                                Segment(Straight({10, 0, 0}, {40, 0, 0}))};
    track->SegmentLengthTStartEndList = c.saved;
    go->SetActive(true);
    if (c.rebuilt) {
      EXPECT_EQ(Problems(),
                "BezierSegment3DMeshGenerator - the saved length table is out of order; rebuilt\n");
      // Rebuilt from the real lengths 10 and 30: the boundary lies at 10 / 40 = 0.25.
      EXPECT_TRUE(TableIs(track->SegmentLengthTStartEndList, {{10, 0, 0.25f}, {30, 0.25f, 1}}));
    } else {
      EXPECT_EQ(Problems(), "");
      // The saved lengths of 1 do not match the segments, yet the table is kept: waking checks the
      // order of the fractions, not their agreement with the geometry.
      EXPECT_TRUE(TableIs(track->SegmentLengthTStartEndList, c.saved));
    }
  }
}

TEST_F(BezierTrackTest, CopiesKeepTheirFieldsAndLeaveTheOriginalsMesh) {
  engine::GameObject* root = Make("level");
  BezierSegment* segment = Segment(Straight({0, 0, 0}, {10, 0, 0}));
  // Segment and track share one root so that a single Instantiate copies both, and the copied list
  // can refer to the copied segment.
  segment->transform()->SetParent(root->transform());
  auto* track = Track({segment});
  track->transform()->SetParent(root->transform());
  track->Width = 3;
  track->UVPerUnit = 0.5f;
  track->GenerateMesh();
  engine::Ref<engine::Mesh> originalMesh = MeshOf(track);

  engine::GameObject* copy = engine::Instantiate(root);
  auto* copied = copy->GetComponentInChildren<BezierSegment3DMeshGenerator>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->Width, 3.0f);
  EXPECT_EQ(copied->UVPerUnit, 0.5f);
  EXPECT_EQ(copied->PointCount, 100);
  // The flag is copied although the copy has generated nothing yet, so it cannot tell who owns a
  // mesh; the release check below depends on that distinction.
  EXPECT_TRUE(copied->HasGeneratedMesh);
  EXPECT_EQ(copied->TotalLength, track->TotalLength);
  EXPECT_EQ(copied->SegmentLengthTStartEndList, track->SegmentLengthTStartEndList);
  ASSERT_EQ(copied->BezierSegmentList.size(), 1u);
  EXPECT_NE(copied->BezierSegmentList[0].get(), segment) << "the copy follows its own segments";
  EXPECT_EQ(copied->MeshFilter.get(), copied->GetComponent<engine::MeshFilter>());

  copied->GenerateMesh();
  Step();
  EXPECT_TRUE(originalMesh) << "a copy releases only the meshes it generated itself";
  EXPECT_EQ(MeshOf(track), originalMesh.get());
}

TEST_F(BezierTrackTest, SegmentFrameAndPositionedTransforms) {
  // An L-shaped track: segment 0 runs along +x and segment 1 along +z, so the forward direction
  // shows which one answered.
  auto* track = Track({Segment(Straight({0, 0, 0}, {10, 0, 0})), Segment(Straight({10, 0, 0}, {10, 0, 10}))});
  track->CalculateLength();
  Vector3 normal, forward;
  EXPECT_TRUE(Near(track->GetPositionForwardNormalForTSegment(1, 0.5f, normal, forward), {10, 0, 5}));
  EXPECT_TRUE(Near(normal, {0, 1, 0}));
  EXPECT_TRUE(Near(forward, {0, 0, 1}));

  engine::Transform* rider = Make("rider")->transform();
  // 0.25 of the total 20 is 5 units, halfway along segment 0.
  track->PositionTransform(rider, 0.25f);
  EXPECT_TRUE(Near(rider->position(), {5, 0, 0}));
  EXPECT_TRUE(Near(rider->forward(), {1, 0, 0}));
  EXPECT_TRUE(Near(rider->up(), {0, 1, 0}));
  EXPECT_EQ(Problems(), "");

  // The list has two segments, so index 2 is just past the end: the call returns zero and logs
  // instead of throwing.
  EXPECT_TRUE(Near(track->GetPositionForwardNormalForTSegment(2, 0.5f, normal, forward), {0, 0, 0}));
  EXPECT_EQ(Problems(), "BezierSegment3DMeshGenerator - no segment 2 in BezierSegmentList\n");
}

TEST_F(BezierTrackTest, DestroyMeshClearsTheHolder) {
  auto* track = Track({Segment(Straight({0, 0, 0}, {10, 0, 0}))});
  track->GenerateMesh();
  const engine::Ref<engine::Mesh> mesh = MeshOf(track);
  track->DestroyMesh();
  EXPECT_EQ(MeshOf(track), nullptr);
  // The holder is empty at once, but the mesh itself is checked only after a frame has run.
  Step();
  EXPECT_FALSE(mesh);
  track->DestroyMesh();  // nothing left: nothing happens
  EXPECT_EQ(Problems(), "");
}

TEST_F(BezierTrackTest, GizmoMarksTheFrameOfTheSelectedTrack) {
  engine::testing::RecordingDebugDraw recorder;
  auto* track = Track({Segment(Straight({0, 0, 0}, {0, 0, 10}))});
  track->CalculateLength();
  track->GizmoT = 0.5f;
  track->GizmoRadius = 2;
  track->GizmoVectorLength = 3;
  struct Case {
    const char* name;
    bool selected;
    bool always;
    bool can;
    std::string text;
  };
  // The marker at fraction 0.5 sits at z = 5 with radius 2. From there a line of length 3 follows
  // the normal to y = 3 and another follows the forward to z = 8.
  const std::string marker =
      "wiresphere (0,0,5) 2 FFEB04FF\nline (0,0,5)-(0,3,5) FFEB04FF\nline (0,0,5)-(0,0,8) FFEB04FF";
  const Case cases[] = {
      {"not selected", false, false, true, ""},
      {"selected", true, false, true, marker},
      {"always, not selected", false, true, true, marker},
      {"always and selected: drawn once", true, true, true, marker},
      {"not allowed", true, true, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Gizmos::Select(track->gameObject(), c.selected);
    track->CanDrawGizmosAlways = c.always;
    track->CanDrawGizmos = c.can;
    // One frame is run per case, and its drawing is compared as a whole; an extra line or a second
    // marker would fail the case.
    Step();
    EXPECT_EQ(recorder.Text(), c.text);
  }
}

// The segment and local parameter a scan of the table from entry 0 gives: what every lookup must answer.
int ScanForT(const BezierSegment3DMeshGenerator* track, float t, float& local) {
  const std::vector<Vector3>& table = track->SegmentLengthTStartEndList;
  // The answer beyond the end comes from the segment list, not the table, so it holds even when
  // the table has another size.
  if (t >= 1.0f) {
    local = 1.0f;
    return static_cast<int>(track->BezierSegmentList.size()) - 1;
  }
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].z >= t) {
      local =
          table[i].z == table[i].y ? 0 : std::clamp((t - table[i].y) / (table[i].z - table[i].y), 0.0f, 1.0f);
      return static_cast<int>(i);
    }
  }
  // Reached when the table is empty or no end reaches t: segment 0 with t passed through
  // unchanged. The emptied table at the end of the next test expects the same.
  local = t;
  return 0;
}

// Lookups keep an index over the table between calls. The table is a saved field anyone may rewrite, also
// in place with the same size, so every answer must stay the scan's through such changes: ends bunched into
// one stretch of the track, runs of equal ends, fractions on and just beside bucket edges and table ends.
TEST_F(BezierTrackTest, LookupsStayTheScansWhenTheTableChangesInPlace) {
  const int count = 40;
  std::vector<BezierSegment*> segments;
  for (int i = 0; i < count; ++i)
    segments.push_back(Segment(Straight({static_cast<float>(i), 0, 0}, {static_cast<float>(i + 1), 0, 0})));
  auto* track = Track(segments, 4);
  track->CalculateLength();
  std::vector<Vector3>& table = track->SegmentLengthTStartEndList;
  // Each layout gives end i as a function of i (ends never decrease, the last is 1).
  struct Layout {
    const char* name;
    std::function<float(int)> end;
  };
  // With 40 entries, the bunched start puts 39 ends below 0.01 and the bunched end puts all of
  // them at 0.9 or above. Integer division makes the equal runs: entries 0 to 4 end at 5 / 40 =
  // 0.125, entries 5 to 9 at 0.25. Returning to the even layout checks that nothing of the earlier
  // ones lingers.
  const Layout layouts[] = {
      {"even", [](int i) { return static_cast<float>(i + 1) / count; }},
      {"bunched at the start",
       [](int i) { return i + 1 == count ? 1.0f : 0.01f * static_cast<float>(i + 1) / count; }},
      {"bunched at the end",
       [](int i) { return i == 0 ? 0.9f : 0.9f + 0.1f * static_cast<float>(i) / (count - 1); }},
      {"runs of equal ends", [](int i) { return static_cast<float>((i / 5 + 1) * 5) / count; }},
      {"even again", [](int i) { return static_cast<float>(i + 1) / count; }},
  };
  // The last value is the largest float below 1, which must still be looked up in the table
  // instead of taking the shortcut for the end.
  std::vector<float> ts = {-0.5f, 0.0f, 1.0f, 3.0f, std::nextafter(1.0f, 0.0f)};
  // 997 shares no factor with 40, so these samples fall between the even ends except at 0 and 1.
  for (int i = 0; i <= 997; ++i) ts.push_back(static_cast<float>(i) / 997.0f);
  // Steps of 1 / 80 hit the even ends and the midpoints between them; each comes with its
  // neighbouring floats on both sides, where a rounding slip would pick the wrong segment.
  for (int b = 0; b <= 2 * count; ++b) {
    const float edge = static_cast<float>(b) / (2 * count);
    ts.insert(ts.end(), {edge, std::nextafter(edge, 0.0f), std::nextafter(edge, 1.0f)});
  }
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    // Size and address must both stay the same, so that neither can reveal to the lookup that the
    // contents have changed.
    const Vector3* storage = table.data();
    float previous = 0;
    for (int i = 0; i < count; ++i) {
      // The length is a placeholder, since a lookup by fraction reads only the start and end. Each
      // start repeats the previous end, so the entries leave no gap.
      table[static_cast<std::size_t>(i)] = {1, previous, layout.end(i)};
      previous = layout.end(i);
    }
    ASSERT_EQ(table.data(), storage) << "the table is changed in place";
    for (int round = 0; round < 3;
         ++round) {  // the index may be rebuilt on the way: every round answers alike
      for (float t : ts) {
        // The two variables start with different values, so a lookup that leaves its output
        // unwritten fails the comparison.
        float expectedLocal = -1, local = -2;
        const int expected = ScanForT(track, t, expectedLocal);
        ASSERT_EQ(track->GetSegmentForT(t, local), expected) << "t = " << t;
        ASSERT_EQ(local, expectedLocal) << "t = " << t;
      }
    }
  }
  // A table of another size (one entry dropped) and then an emptied one.
  table.pop_back();
  // Dropping the last entry leaves a final end below 1 or equal to it, depending on the layout;
  // setting it restores a table that ends at 1.
  table.back().z = 1.0f;
  for (float t : ts) {
    float expectedLocal = -1, local = -2;
    ASSERT_EQ(track->GetSegmentForT(t, local), ScanForT(track, t, expectedLocal)) << "t = " << t;
    ASSERT_EQ(local, expectedLocal) << "t = " << t;
  }
  table.clear();
  float local = -2;
  EXPECT_EQ(track->GetSegmentForT(0.5f, local), 0);
  EXPECT_EQ(local, 0.5f);
}

// Position queries keep each segment's controls in the track between calls; whatever a designer or a mover
// changes must be seen at the next call, compared here with a live read of the segment's transforms.
TEST_F(BezierTrackTest, PositionQueriesSeeEveryEditAtTheNextCall) {
  struct Case {
    const char* name;
    std::function<void(BezierSegment3DMeshGenerator&)> edit;
  };
  // The edits reach the kept data by different routes: a transform's own position or rotation, its
  // parent, the slots inside a segment, the storage of the slot list, and the track's list of
  // segments.
  const Case cases[] = {
      {"moved control",
       [](BezierSegment3DMeshGenerator& g) {
         g.BezierSegmentList[1]->SegmentPoints[2]->set_position({14, 6, 1});
       }},
      {"rotated control",
       [](BezierSegment3DMeshGenerator& g) {
         // Leaves every position as it was and changes only the blended normal, which is why the
         // check for a visible change looks at normals too.
         g.BezierSegmentList[0]->SegmentPoints[0]->set_rotation(engine::Quaternion::Euler(0, 0, -90));
       }},
      {"moved segment object",
       [](BezierSegment3DMeshGenerator& g) {
         g.BezierSegmentList[1]->transform()->set_position({0, 3, 0});
       }},
      {"slots swapped",
       [](BezierSegment3DMeshGenerator& g) {
         auto& slots = g.BezierSegmentList[1]->SegmentPoints;
         std::swap(slots[1], slots[2]);
       }},
      {"slot list grown and moved",
       [](BezierSegment3DMeshGenerator& g) {
         auto& slots = g.BezierSegmentList[0]->SegmentPoints;
         // Asking for more than the current capacity forces the slots into new storage, so an
         // address remembered from before no longer holds them.
         slots.reserve(slots.capacity() * 4);
         std::swap(slots[0], slots[3]);
       }},
      {"list names another segment",
       [this](BezierSegment3DMeshGenerator& g) {
         g.BezierSegmentList[1] = engine::Ref<BezierSegment>(Segment(Straight({10, -4, 0}, {20, -8, 0})));
       }},
      {"segments swapped in the list",
       [](BezierSegment3DMeshGenerator& g) { std::swap(g.BezierSegmentList[0], g.BezierSegmentList[1]); }},
  };
  // Two fractions fall in each of the two equal segments, so an edit to either one is seen.
  const float ts[] = {0.1f, 0.3f, 0.6f, 0.9f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* track =
        Track({Segment(Straight({0, 0, 0}, {10, 0, 0})), Segment(Straight({10, 0, 0}, {20, 0, 0}))});
    track->CalculateLength();
    std::vector<Vector3> before;
    for (float t : ts) {  // fills the kept controls
      // Both kinds of query run before the edit; without them nothing would be kept and the test
      // could not find a stale answer.
      before.push_back(track->GetPositionForT(t));
      Vector3 normal, forward;
      track->GetPositionForwardNormalForT(t, normal, forward);
    }
    c.edit(*track);
    bool changed = false;
    for (std::size_t i = 0; i < std::size(ts); ++i) {
      float local = 0;
      // The table is not recalculated after the edit, so both sides use the same segment and local
      // parameter and differ only in how the controls are read.
      const int s = track->GetSegmentForT(ts[i], local);
      const auto& slots = track->BezierSegmentList[static_cast<std::size_t>(s)]->SegmentPoints;
      Vector3 liveNormal, liveForward, normal, forward;
      const Vector3 live = CurveUtilityZyr::BezierCubicFrom4Array(liveForward, liveNormal, slots, local);
      EXPECT_TRUE(Near(track->GetPositionForT(ts[i]), live)) << ts[i];
      EXPECT_TRUE(Near(track->GetPositionForwardNormalForT(ts[i], normal, forward), live)) << ts[i];
      EXPECT_TRUE(Near(normal, liveNormal)) << ts[i];
      EXPECT_TRUE(Near(forward, liveForward)) << ts[i];
      // Guards the case itself: an edit that altered neither position nor normal would pass the
      // comparisons above without proving anything.
      changed |= !Near(live, before[i]) || !Near(liveNormal, Vector3::up());
    }
    EXPECT_TRUE(changed) << "the edit should change the track";
  }
  // A destroyed control or segment is reported as the segment reports it, not answered from what was kept.
  auto* track = Track({Segment(Straight({0, 0, 0}, {10, 0, 0})), Segment(Straight({10, 0, 0}, {20, 0, 0}))});
  track->CalculateLength();
  // Makes the track keep the controls of segment 1 before one of them is destroyed, so an answer
  // from the kept values would be possible and has to be ruled out.
  track->GetPositionForT(0.75f);
  engine::DestroyImmediate(track->BezierSegmentList[1]->SegmentPoints[1]->gameObject());
  EXPECT_ANY_THROW(track->GetPositionForT(0.75f));
  track->GetPositionForT(0.25f);
  // Destroys only the segment component. Its object and control transforms remain, so the missing
  // segment alone must cause the error.
  engine::DestroyImmediate(track->BezierSegmentList[0]);
  EXPECT_THROW(track->GetPositionForT(0.25f), engine::NullReferenceError);
}

}  // namespace
