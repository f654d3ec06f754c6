// One track segment: positions and frames from its control transforms, the point lists the profile
// meshes read, and its debug drawing.
#include "levels/curves/BezierSegment.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/RecordingDebugDraw.h"
#include "levels/curves/CurveUtilityZyr.h"

namespace {

using engine::Vector3;

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  // The limit is inclusive and applies to the straight-line distance, not to each axis. A NaN
  // coordinate makes the comparison false, so it is reported as a mismatch.
  if ((actual - expected).magnitude() <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
         << expected.y << ", " << expected.z << ")";
}

class BezierSegmentTest : public engine::testing::EngineTest {
 protected:
  BezierSegmentTest() { engine::RenderSystem::Get(); }

  // Each control becomes a child of the segment's own object, in the order of the points, so entry
  // i of SegmentPoints is control Pi. The parenting matters to the cache tests, which move or
  // rotate the segment and expect its controls to follow.
  BezierSegment* Segment(const std::vector<Vector3>& points) {
    auto* segment = Make("segment")->AddComponent<BezierSegment>();
    for (std::size_t i = 0; i < points.size(); ++i) {
      engine::Transform* node = Make("P" + std::to_string(i), segment->transform())->transform();
      node->set_position(points[i]);
      segment->SegmentPoints.emplace_back(node);
    }
    return segment;
  }
};

// The middle value is (P0 + 3·P1 + 3·P2 + P3) / 8: x = (0 + 3 + 9 + 4) / 8 = 2 and y = (6 + 6) / 8
// = 1.5.
TEST_F(BezierSegmentTest, PositionsFollowTheControlTransformsLive) {
  BezierSegment* segment = Segment({{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}});
  segment->DrawGizmos = false;
  EXPECT_TRUE(Near(segment->GetPosition(0), {0, 0, 0}));
  EXPECT_TRUE(Near(segment->GetPosition(0.5f), {2, 1.5f, 0}));
  EXPECT_TRUE(Near(segment->GetPosition(1), {4, 0, 0}));
  Vector3 normal, forward;
  EXPECT_TRUE(Near(segment->GetPosition(0, normal, forward), {0, 0, 0}));
  // The curve climbs along (1, 2, 0) here, yet the normal stays the control's own up axis; it is
  // not made perpendicular to the forward.
  EXPECT_TRUE(Near(normal, {0, 1, 0}));
  EXPECT_TRUE(Near(forward, Vector3(1, 2, 0).normalized()));
  // Moving a control transform changes the curve at once.
  segment->SegmentPoints[3]->set_position({8, 0, 0});
  EXPECT_TRUE(Near(segment->GetPosition(1), {8, 0, 0}));
  // Turning −90 degrees about z takes +y to +x, and at t = 0 the normal comes from the first
  // control alone.
  segment->SegmentPoints[0]->set_rotation(engine::Quaternion::Euler(0, 0, -90));
  segment->GetPosition(0, normal, forward);
  EXPECT_TRUE(Near(normal, {1, 0, 0}));
}

TEST_F(BezierSegmentTest, PointListsSpanTheWholeSegment) {
  struct Case {
    const char* name;
    int sampleCount;
    std::vector<float> x;
    // The log text expected from one list call. Zero and negative counts give an empty list
    // without a warning.
    std::string problems;
  };
  const Case cases[] = {
      {"five samples", 5, {0, 2.5f, 5, 7.5f, 10}, ""},
      {"two samples", 2, {0, 10}, ""},
      {"one sample is the start",
       1,
       {0},
       "BezierSegment - SampleCount 1 gives only the start point; use 2 or more\n"},
      {"none", 0, {}, ""},
      {"negative", -4, {}, ""},
  };
  // Controls spaced at thirds make the cubic linear in t, x = 10t, so n samples fall at 10·i / (n
  // − 1): five samples give steps of 2.5. The constant z = 7 appears in the 3D list and is dropped
  // from the 2D one.
  BezierSegment* segment = Segment({{0, 1, 7}, {10.0f / 3, 1, 7}, {20.0f / 3, 1, 7}, {10, 1, 7}});
  segment->DrawGizmos = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log->Clear();
    segment->SampleCount = c.sampleCount;
    const std::vector<Vector3> points = segment->GetPoints3D();
    const std::vector<engine::Vector2> flat = segment->GetPoints2D();
    // The sizes are asserted rather than expected because the loop below indexes both lists by the
    // table's length.
    ASSERT_EQ(points.size(), c.x.size());
    ASSERT_EQ(flat.size(), c.x.size());
    for (std::size_t i = 0; i < c.x.size(); ++i) {
      EXPECT_TRUE(Near(points[i], {c.x[i], 1, 7})) << i;
      EXPECT_NEAR(flat[i].x, c.x[i], 1e-4f) << i;
      EXPECT_NEAR(flat[i].y, 1, 1e-4f) << i;
    }
    // The warning comes once from each list.
    EXPECT_EQ(Problems(), c.problems.empty() ? "" : c.problems + c.problems);
  }
}

TEST_F(BezierSegmentTest, GizmoDrawsTheFrameAndAMarkerAboveTheChosenPoint) {
  engine::testing::RecordingDebugDraw recorder;
  BezierSegment* segment = Segment({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}});
  segment->GizmoSampleRate = 0.5f;
  segment->GizmoCurveT = 1.0f / 3.0f;
  segment->GizmoDirectionLength = 2;
  Step();
  const std::vector<engine::DebugShape>& shapes = recorder.lastFrame();
  // Three samples with curve, forward and normal lines, the closing line, then the marker.
  ASSERT_EQ(shapes.size(), 12u);
  EXPECT_EQ(shapes[0].color, segment->GizmoCurveColor);
  EXPECT_EQ(shapes[1].color, segment->GizmoCurveColorForward);
  EXPECT_EQ(shapes[2].color, segment->GizmoCurveColorUp);
  // Index 5 is the normal line of the second sample, u = 0.5: it starts at (0, 0, 1.5) and rises
  // by the direction length of 2.
  EXPECT_TRUE(Near(shapes[5].b, {0, 2, 1.5f}));
  EXPECT_EQ(shapes[10].kind, engine::DebugShape::Kind::WireSphere);
  // On this evenly spaced line t = 1/3 is the point z = 1. The sphere sits 10 above it, and the
  // last line joins the two.
  EXPECT_TRUE(Near(shapes[10].a, {0, 10, 1}));
  EXPECT_EQ(shapes[10].radius, 1.0f);
  EXPECT_EQ(shapes[10].color, engine::Color::white());
  EXPECT_TRUE(Near(shapes[11].a, {0, 0, 1}));
  EXPECT_TRUE(Near(shapes[11].b, {0, 10, 1}));
}

TEST_F(BezierSegmentTest, GizmoSkipsIncompleteSegmentsAndRaisesATinySampleRate) {
  engine::testing::RecordingDebugDraw recorder;
  BezierSegment* segment = Segment({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}});
  // A step of zero would not advance the sampling. The draw writes the raised value back to the
  // field, which is why it can be read after the frame.
  segment->GizmoSampleRate = 0;
  Step();
  EXPECT_EQ(segment->GizmoSampleRate, 0.001f);
  EXPECT_FALSE(recorder.lastFrame().empty());

  segment->DrawGizmos = false;
  Step();
  EXPECT_TRUE(recorder.lastFrame().empty());

  segment->DrawGizmos = true;
  // Destroying the object leaves its slot in the list, so the list still has four entries. The
  // erase further down covers the other case, three entries that are all alive.
  engine::DestroyImmediate(segment->SegmentPoints[1]->gameObject());
  Step();
  EXPECT_TRUE(recorder.lastFrame().empty());

  segment->SegmentPoints.erase(segment->SegmentPoints.begin() + 1);
  Step();
  EXPECT_TRUE(recorder.lastFrame().empty());
  EXPECT_EQ(Problems(), "");
}

}  // namespace

// The segment keeps its controls between calls; every edit a designer or a mover can make must still be
// seen at the next call, so after each edit the cached answers are compared with a live read of the
// transforms.
class BezierSegmentCache : public BezierSegmentTest {};

TEST_F(BezierSegmentCache, EditsAreSeenAtTheNextCall) {
  struct Case {
    const char* name;
    std::function<void(BezierSegment&)> edit;
  };
  const Case cases[] = {
      {"moved control transform",
       [](BezierSegment& s) {
         s.SegmentPoints[2]->set_position({3, 5, 1});
       }},
      {"rotated control transform",
       [](BezierSegment& s) { s.SegmentPoints[0]->set_rotation(engine::Quaternion::Euler(0, 0, -90)); }},
      {"moved parent of the controls",
       [](BezierSegment& s) {
         s.transform()->set_position({0, 0, 9});
       }},
      {"rotated parent of the controls",
       [](BezierSegment& s) { s.transform()->set_rotation(engine::Quaternion::Euler(0, 90, 0)); }},
      {"moved grandparent",
       [](BezierSegment& s) {
         engine::Transform* holder = engine::GameObject::Create("holder")->transform();
         s.transform()->SetParent(holder);
         // This read refreshes the cache after the reparenting, so the scale change that follows
         // has to be noticed by itself, two levels above the controls.
         s.GetPosition(0.5f);
         holder->set_localScale({2, 2, 2});
       }},
      {"control reparented in place",
       [](BezierSegment& s) {
         engine::Transform* elsewhere = engine::GameObject::Create("elsewhere")->transform();
         elsewhere->set_position({4, 4, 4});
         // Passing false keeps the local position (4, 0, 0), so under the new parent the control
         // jumps to (8, 4, 4) in the world. Keeping the world position would leave the curve
         // unchanged.
         s.SegmentPoints[3]->SetParent(elsewhere, false);
       }},
      {"slot given another transform",
       [](BezierSegment& s) {
         engine::Transform* other = engine::GameObject::Create("other")->transform();
         other->set_position({-6, 1, 2});
         // The old transform is not touched; the change is in the list, so watching the former
         // controls for movement would not reveal it.
         s.SegmentPoints[1] = engine::Ref<engine::Transform>(other);
       }},
      {"controls swapped", [](BezierSegment& s) { std::swap(s.SegmentPoints[0], s.SegmentPoints[3]); }},
  };
  const float ts[] = {0.0f, 0.3f, 1.0f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BezierSegment* segment = Segment({{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}});
    segment->DrawGizmos = false;
    std::vector<Vector3> before;
    for (float t : ts) before.push_back(segment->GetPosition(t));  // warms the cache
    Vector3 normalBefore, forwardBefore;
    segment->GetPosition(0.0f, normalBefore, forwardBefore);
    c.edit(*segment);
    bool changed = false;
    for (std::size_t i = 0; i < std::size(ts); ++i) {
      // This evaluates straight from the transforms without going through the segment, which makes
      // it the reference for the cached answers.
      const Vector3 live = CurveUtilityZyr::BezierCubicFrom4Array(segment->SegmentPoints, ts[i]);
      Vector3 liveNormal, liveForward, normal, forward;
      // This call takes the forward before the normal, while the segment's overload takes the
      // normal first. Both are Vector3, so a swap would still compile.
      CurveUtilityZyr::BezierCubicFrom4Array(liveForward, liveNormal, segment->SegmentPoints, ts[i]);
      EXPECT_TRUE(Near(segment->GetPosition(ts[i]), live)) << ts[i];
      EXPECT_TRUE(Near(segment->GetPosition(ts[i], normal, forward), live)) << ts[i];
      EXPECT_TRUE(Near(normal, liveNormal)) << ts[i];
      EXPECT_TRUE(Near(forward, liveForward)) << ts[i];
      // Rotating a control moves no point of the curve. That edit shows only in the normal at t =
      // 0, hence the second condition.
      changed |= !Near(live, before[i]) || (i == 0 && !Near(liveNormal, normalBefore));
    }
    // If an edit had no effect, stale answers would agree with the live ones and the case would
    // prove nothing.
    EXPECT_TRUE(changed) << "the edit should change the curve";
    std::array<Vector3, 4> points, ups;
    ASSERT_TRUE(segment->ReadControls(points, ups));
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_TRUE(Near(points[i], segment->SegmentPoints[i]->position())) << i;
      EXPECT_TRUE(Near(ups[i], segment->SegmentPoints[i]->up())) << i;
    }
  }
}

TEST_F(BezierSegmentCache, DestroyedControlIsNotAnsweredFromTheCache) {
  BezierSegment* segment = Segment({{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}});
  segment->DrawGizmos = false;
  std::array<Vector3, 4> points, ups;
  ASSERT_TRUE(segment->ReadControls(points, ups));
  engine::DestroyImmediate(segment->SegmentPoints[2]->gameObject());
  EXPECT_FALSE(segment->ReadControls(points, ups));
  // The missing control is reported the way the live read reports it.
  EXPECT_ANY_THROW(segment->GetPosition(0.5f));
  // The list now has three entries, so the read has to be refused on the count as well as on the
  // destroyed control still in slot 2.
  segment->SegmentPoints.pop_back();
  EXPECT_FALSE(segment->ReadControls(points, ups));
}
