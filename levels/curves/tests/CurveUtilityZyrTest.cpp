// Curve maths against hand-computed points: Bezier curves and paths, the track frame, Catmull-Rom,
// polylines, sample walks, length estimates, subdivision, argument failures and debug drawing.
#include "levels/curves/CurveUtilityZyr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/render/Gizmos.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/RecordingDebugDraw.h"

/// Runs a test's drawing inside the gizmo pass, where gizmo drawing takes effect.
class CurveUtilityZyrTestDrawer : public engine::Behaviour {
 public:
  // The work to run in the gizmo pass. It may be left empty, in which case the component draws
  // nothing.
  std::function<void()> draw;
  void OnDrawGizmos() override {
    if (draw) draw();
  }
};

namespace {

using engine::Color;
using engine::Vector3;
using Points = CurveUtilityZyr::Points;

constexpr float kTolerance = 1e-4f;

std::string Text(Vector3 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = kTolerance) {
  // The comparison uses the distance between the points and includes the limit itself. NaN
  // coordinates compare false and so count as a failure.
  if ((actual - expected).magnitude() <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Text(actual) << " is not " << Text(expected);
}

// The message of the `std::invalid_argument` the call throws ("" when it does not throw one).
std::string FailureText(const std::function<void()>& call) {
  // Only `std::invalid_argument` is turned into text; an exception of another type passes through
  // and fails the test that made the call. Since "" stands for no exception, the failure tables
  // below list a non-empty message wherever a throw is expected.
  try {
    call();
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return "";
}

// A curved four-point control polygon used by several tables.
const Points kArch = {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};

// The evaluation is stored as a function and run inside the loop, after the case name is put on
// the trace, so a throw or a mismatch is reported under the right name.
struct PointCase {
  const char* name;
  std::function<Vector3()> evaluate;
  Vector3 expected;
};

TEST(CurveUtilityZyr, PointsMatchHandComputedValues) {
  // A right-angled path, so the automatic tangent at the corner differs from both adjoining
  // segments. With scale 2, the last segment has the controls (10, 0), (11.41421, 1.41421), (10,
  // 8), (10, 10); at t = 0.5 that gives x = (10 + 34.24264 + 30 + 10) / 8 = 10.53033. With scale 0
  // the inner controls fall on the ends, and the first segment becomes 10·(3t² − 2t³), which is
  // 1.5625 at t = 0.25.
  const Points path = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
  const Points line = {{0, 0, 0}, {10, 0, 0}};
  // With these points the Catmull-Rom midpoint is (−a + 9b + 9c − d) / 16. On the middle segment x
  // = (0 + 9 + 18 − 3) / 16 = 1.5. On the first segment a repeats P0, so x = (0 + 0 + 9 − 2) / 16
  // = 0.4375, and y dips below zero to −1/16.
  const Points four = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 1, 0}};
  const PointCase cases[] = {
      {"cubic t=0 is point1",
       [] { return CurveUtilityZyr::BezierCubic(kArch[0], kArch[1], kArch[2], kArch[3], 0); }, kArch[0]},
      {"cubic t=1 is point2",
       [] { return CurveUtilityZyr::BezierCubic(kArch[0], kArch[1], kArch[2], kArch[3], 1); }, kArch[3]},
      {"cubic t=0.5",
       [] { return CurveUtilityZyr::BezierCubic(kArch[0], kArch[1], kArch[2], kArch[3], 0.5f); },
       {2, 1.5f, 0}},
      {"cubic t=0.25",
       [] { return CurveUtilityZyr::BezierCubic(kArch[0], kArch[1], kArch[2], kArch[3], 0.25f); },
       {0.90625f, 1.125f, 0}},
      {"cubic t=1.5 extrapolates",
       [] { return CurveUtilityZyr::BezierCubic(kArch[0], kArch[1], kArch[2], kArch[3], 1.5f); },
       {4.5f, -4.5f, 0}},
      {"four-array form reads the first four points",
       [] { return CurveUtilityZyr::BezierCubicFrom4Array(kArch, 0.5f); },
       {2, 1.5f, 0}},
      {"quadratic t=0.5",
       [] {
         // The weights at the middle are 1/4, 1/2, 1/4, so the curve reaches half the height of
         // the middle control.
         return CurveUtilityZyr::BezierQuadratic({0, 0, 0}, {2, 2, 0}, {4, 0, 0}, 0.5f);
       },
       {2, 1, 0}},
      {"quadratic clamps t above 1",
       [] {
         // Unlike the cubic form, which continues past its end at t = 1.5, the quadratic form
         // holds t within 0 to 1 and stops at its last point.
         return CurveUtilityZyr::BezierQuadratic({0, 0, 0}, {2, 2, 0}, {4, 0, 0}, 2);
       },
       {4, 0, 0}},
      {"quadratic clamps t below 0",
       [] {
         return CurveUtilityZyr::BezierQuadratic({0, 0, 0}, {2, 2, 0}, {4, 0, 0}, -1);
       },
       {0, 0, 0}},
      {"auto-tangent path, last segment t=0.5",
       [path] { return CurveUtilityZyr::BezierCubic(path, 0.5f, 1, 2); },
       {10.53033f, 4.78033f, 0}},
      {"auto-tangent path with scale 0 is the eased straight line, t=0.5",
       [path] { return CurveUtilityZyr::BezierCubic(path, 0.5f, 0, 0); },
       {5, 0, 0}},
      {"auto-tangent path with scale 0, t=0.25 is eased",
       [path] { return CurveUtilityZyr::BezierCubic(path, 0.25f, 0, 0); },
       {1.5625f, 0, 0}},
      {"Catmull-Rom t=0.5",
       [] {
         // Only the two middle points are on the evaluated piece; the outer two shape its
         // direction. The next two cases confirm that t = 0 and t = 1 land on b and c.
         return CurveUtilityZyr::CatmullRomCubic({0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 1, 0}, 0.5f);
       },
       {1.5f, 0.5f, 0}},
      {"Catmull-Rom t=0 is b",
       [] {
         return CurveUtilityZyr::CatmullRomCubic({0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 1, 0}, 0);
       },
       {1, 0, 0}},
      {"Catmull-Rom t=1 is c",
       [] {
         return CurveUtilityZyr::CatmullRomCubic({0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 1, 0}, 1);
       },
       {2, 1, 0}},
      {"Catmull-Rom path, first segment repeats P0",
       [four] { return CurveUtilityZyr::CatmullRomCubic(four, 0.5f, 0); },
       {0.4375f, -0.0625f, 0}},
      {"Catmull-Rom path, middle segment",
       [four] { return CurveUtilityZyr::CatmullRomCubic(four, 0.5f, 1); },
       {1.5f, 0.5f, 0}},
      {"Catmull-Rom path, last segment repeats P3",
       [four] { return CurveUtilityZyr::CatmullRomCubic(four, 0.5f, 2); },
       {2.5625f, 1.0625f, 0}},
      {"Catmull-Rom path of two points, midpoint",
       [line] { return CurveUtilityZyr::CatmullRomCubic(line, 0.5f, 0); },
       {5, 0, 0}},
      {"linear extrapolates",
       [] {
         // The straight-line form does not clamp t: 1.5 goes half a length past the second point.
         return CurveUtilityZyr::Linear({0, 0, 0}, {2, 4, 0}, 1.5f);
       },
       {3, 6, 0}},
      {"linear path at t=0 is P[s]", [four] { return CurveUtilityZyr::Linear(four, 0, 2); }, {2, 1, 0}},
      {"linear path t=0.5", [four] { return CurveUtilityZyr::Linear(four, 0.5f, 1); }, {1.5f, 0.5f, 0}},
  };
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The expected points are literals worked out by hand, so an error in the library cannot
    // cancel itself out here, as it could if the expected value came from a sibling overload.
    EXPECT_TRUE(Near(c.evaluate(), c.expected));
  }
}

// The subtraction is not clamped, so an empty path reports −1 segments. Code that loops up to the
// count runs zero times for it, but code that divides by the count or stores it as unsigned must
// check first.
TEST(CurveUtilityZyr, CountsAreOneLessThanThePoints) {
  EXPECT_EQ(CurveUtilityZyr::GetLinearSegmentCount(5), 4);
  EXPECT_EQ(CurveUtilityZyr::GetBezierCubicSegmentCount(2), 1);
  EXPECT_EQ(CurveUtilityZyr::GetCatmullRomSegmentCount(0), -1);
  EXPECT_EQ(CurveUtilityZyr::MinimumPointsForCatmullRomCubic(), 2);
}

// The result holds two entries per segment, the control leaving its start and the control entering
// its end, so three points give 2·2 = 4. The path's own points are not among them.
TEST(CurveUtilityZyr, AutoTangentsFollowTheNeighbourDirections) {
  const Points path = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
  const Points tangents = CurveUtilityZyr::BezierCubicPrecalculateTangents(path, 2);
  // The corner tangent follows P2 − P0 = (10, 10, 0). At unit length each component is 1/√2, and
  // the scale of 2 makes that about 1.41421.
  const float d = 2.0f / std::sqrt(2.0f);
  const Points expected = {
      {2, 0, 0},        // segment 0 leaves P0 along P1 − P0
      {10 - d, -d, 0},  // and enters P1 against P2 − P0
      {10 + d, d, 0},   // segment 1 leaves P1 along P2 − P0
      {10, 8, 0},       // the last segment enters P2 along P2 − P1
  };
  ASSERT_EQ(tangents.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Near(tangents[i], expected[i]));
  }
}

// The stored function returns the position and writes the forward through its parameter; the loop
// below checks only the forward.
struct ForwardCase {
  const char* name;
  std::function<Vector3(Vector3&)> evaluate;
  Vector3 expected;
  float tolerance;
};

// These forms take the forward from a second point 0.01 away: ahead of t at the start of a
// segment, behind it elsewhere. The expected values repeat that difference with the position-only
// overloads, so they follow the step size and would need changing along with it.
TEST(CurveUtilityZyr, ForwardsByDifference) {
  // Zero start tangent: only a difference towards larger t points along the curve at t = 0.
  const Points flatStart = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  const Points path = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
  const Points four = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 1, 0}};
  const ForwardCase cases[] = {
      {"cubic at t=0 steps forward",
       [flatStart](Vector3& f) {
         // The first two points coincide, so the derivative at t = 0 is zero. The point at t =
         // 0.01 is already slightly along +x, and normalizing that small step gives the full
         // direction.
         return CurveUtilityZyr::BezierCubic(f, flatStart[0], flatStart[1], flatStart[2], flatStart[3], 0);
       },
       {1, 0, 0},
       kTolerance},
      {"cubic at t=1 steps back",
       [](Vector3& f) { return CurveUtilityZyr::BezierCubic(f, kArch[0], kArch[1], kArch[2], kArch[3], 1); },
       (kArch[3] - CurveUtilityZyr::BezierCubic(kArch[0], kArch[1], kArch[2], kArch[3], 0.99f)).normalized(),
       kTolerance},
      {"auto-tangent path at t=0 of the last segment steps to t=0.01",
       [path](Vector3& f) { return CurveUtilityZyr::BezierCubic(f, path, 0, 1, 2); },
       (CurveUtilityZyr::BezierCubic(path, 0.01f, 1, 2) - path[1]).normalized(), kTolerance},
      {"auto-tangent path at t=0.5 steps back to t=0.49",
       [path](Vector3& f) { return CurveUtilityZyr::BezierCubic(f, path, 0.5f, 0, 2); },
       (CurveUtilityZyr::BezierCubic(path, 0.5f, 0, 2) - CurveUtilityZyr::BezierCubic(path, 0.49f, 0, 2))
           .normalized(),
       kTolerance},
      {"Catmull-Rom path at t=0 steps to t=0.01",
       [four](Vector3& f) { return CurveUtilityZyr::CatmullRomCubic(f, four, 0, 1); },
       (CurveUtilityZyr::CatmullRomCubic(four, 0.01f, 1) - four[1]).normalized(), kTolerance},
      {"linear forward",
       [](Vector3& f) {
         // The direction is (0, 3, 4) / 5 = (0, 0.6, 0.8). It does not depend on t, so t = 2 gives
         // the same answer as a value inside the segment.
         return CurveUtilityZyr::Linear(f, {0, 0, 0}, {0, 3, 4}, 2);
       },
       {0, 0.6f, 0.8f},
       kTolerance},
      {"linear path segment 2 looks along the segment ending at P[2]",
       [four](Vector3& f) { return CurveUtilityZyr::Linear(f, four, 0.5f, 2); },
       Vector3(1, 1, 0).normalized(), kTolerance},
      {"linear path segment 0 looks along P0 -> P1",
       [four](Vector3& f) { return CurveUtilityZyr::Linear(f, four, 0.5f, 0); },
       {1, 0, 0},
       kTolerance},
  };
  for (const ForwardCase& c : cases) {
    SCOPED_TRACE(c.name);
    Vector3 forward;
    c.evaluate(forward);
    EXPECT_TRUE(Near(forward, c.expected, c.tolerance));
  }
}

// This form has three ranges: at or below 0 it uses P1 − P0, close to 1 it uses P3 − P2, and in
// between it steps 0.001 ahead. At t = 0.9995 that step would reach 1.0005, beyond the end, so the
// end difference is expected instead.
TEST(CurveUtilityZyr, FourPointForwardUsesEndDifferencesOutsideTheInterior) {
  struct Case {
    const char* name;
    float t;
    Vector3 expected;
  };
  const Case cases[] = {
      {"t=0 is P1 - P0", 0, Vector3(1, 2, 0).normalized()},
      {"t<0 is P1 - P0", -0.5f, Vector3(1, 2, 0).normalized()},
      {"t=0.9995 is P3 - P2, not a difference quotient", 0.9995f, Vector3(1, -2, 0).normalized()},
      {"t=0.5 is the step to t+0.001", 0.5f,
       (CurveUtilityZyr::BezierCubic(kArch[0], kArch[1], kArch[2], kArch[3], 0.501f) -
        CurveUtilityZyr::BezierCubic(kArch[0], kArch[1], kArch[2], kArch[3], 0.5f))
           .normalized()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vector3 forward;
    CurveUtilityZyr::BezierCubicFrom4Array(forward, kArch, c.t);
    EXPECT_TRUE(Near(forward, c.expected));
  }
  // The point form has no fallback for coincident first points.
  Vector3 forward(9, 9, 9);
  // The forward starts as (9, 9, 9) so that the zero result must have been written by the call.
  // The version that reads transforms behaves differently for the same layout: it falls back to P3
  // − P0, as the track frame test shows.
  CurveUtilityZyr::BezierCubicFrom4Array(forward, Points{{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 0);
  EXPECT_TRUE(Near(forward, Vector3::zero()));
}

class CurveUtilityZyrSceneTest : public engine::testing::EngineTest {
 protected:
  CurveUtilityZyrSceneTest() { engine::RenderSystem::Get(); }

  // Control transforms at the points, each rotated by its Euler angles.
  CurveUtilityZyr::Transforms Nodes(const Points& points, const std::vector<Vector3>& eulers = {}) {
    // The nodes keep the order of the points. A shorter list of angles is allowed: the remaining
    // nodes keep the rotation they were created with, which the tests use as upright.
    CurveUtilityZyr::Transforms nodes;
    for (std::size_t i = 0; i < points.size(); ++i) {
      engine::Transform* t = Make("node" + std::to_string(i))->transform();
      t->set_position(points[i]);
      if (i < eulers.size()) t->set_rotation(engine::Quaternion::Euler(eulers[i]));
      nodes.emplace_back(t);
    }
    return nodes;
  }

  // The shapes one gizmo pass draws with `draw` inside it.
  std::vector<engine::DebugShape> Drawn(std::function<void()> draw) {
    // Gizmo calls made directly from a test body would fall outside the drawing pass, so the work
    // is handed to a component and one frame is stepped to run it.
    auto* drawer = Make("drawer")->AddComponent<CurveUtilityZyrTestDrawer>();
    drawer->draw = std::move(draw);
    Step();
    // The functions passed in often capture the caller's locals by reference. Removing the drawer
    // now keeps a later step from running them again and adding their shapes to another case's
    // frame. The recorded shapes belong to the recorder, so they can still be read afterwards.
    engine::DestroyImmediate(drawer->gameObject());
    return recorder.lastFrame();
  }

  engine::testing::RecordingDebugDraw recorder;
};

TEST_F(CurveUtilityZyrSceneTest, TransformsToPositionsReadsWorldPositions) {
  CurveUtilityZyr::Transforms nodes = Nodes({{1, 2, 3}, {4, 5, 6}});
  engine::Transform* parent = Make("parent")->transform();
  parent->set_position({10, 0, 0});
  // Passing true keeps the node at (4, 5, 6) in the world, which makes its local position (−6, 5,
  // 6). Moving the parent on to x = 20 then puts it at (14, 5, 6), a result that reading local
  // positions could not give.
  nodes[1]->SetParent(parent, true);
  parent->set_position({20, 0, 0});
  const Points positions = CurveUtilityZyr::TransformsToPositions(nodes);
  ASSERT_EQ(positions.size(), 2u);
  EXPECT_TRUE(Near(positions[0], {1, 2, 3}));
  EXPECT_TRUE(Near(positions[1], {14, 5, 6}));
}

TEST_F(CurveUtilityZyrSceneTest, TrackFrameOfFourTransforms) {
  // The controls are evenly spaced on a diagonal, so the forward is the same at every t and the
  // cases that use it differ only in the normal.
  const Points slope = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}};
  struct Case {
    const char* name;
    Points points;
    std::vector<Vector3> eulers;
    float t;
    Vector3 forward;
    Vector3 normal;
  };
  const Vector3 diagonal = Vector3(1, 1, 0).normalized();
  // The normal is the blend of the four up axes with the same cubic weights as the positions, then
  // normalized. At t = 0.5 the weights are 1/8, 3/8, 3/8, 1/8, so two upright and two rolled
  // controls contribute one half each. At the ends a single control has all the weight, and the
  // other rolls have no effect.
  const Case cases[] = {
      // Upright controls give the world up, whatever the slope: the normal is not tilted to the forward.
      {"upright at t=0", slope, {}, 0, diagonal, {0, 1, 0}},
      {"upright at t=0.5", slope, {}, 0.5f, diagonal, {0, 1, 0}},
      {"upright at t=1", slope, {}, 1, diagonal, {0, 1, 0}},
      {"coincident first points at t=0 fall back to P3 - P0",
       {{0, 0, 0}, {0, 0, 0}, {1, 0, 1}, {2, 0, 2}},
       {},
       0,
       Vector3(1, 0, 1).normalized(),
       {0, 1, 0}},
      {"coincident last points at t=1 fall back to P3 - P0",
       {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 0, 0}},
       {},
       1,
       {1, 0, 0},
       {0, 1, 0}},
      // Up axes +y, +y, +x, +x blend to (0.5, 0.5, 0) at the middle.
      {"rolled ends blend at t=0.5",
       slope,
       {{0, 0, 0}, {0, 0, 0}, {0, 0, -90}, {0, 0, -90}},
       0.5f,
       diagonal,
       Vector3(1, 1, 0).normalized()},
      {"t=0 takes the first up axis",
       slope,
       {{0, 0, 0}, {0, 0, -90}, {0, 0, -90}, {0, 0, -90}},
       0,
       diagonal,
       {0, 1, 0}},
      {"t=1 takes the last up axis",
       slope,
       {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, -90}},
       1,
       diagonal,
       {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CurveUtilityZyr::Transforms nodes = Nodes(c.points, c.eulers);
    Vector3 forward, normal;
    const Vector3 p = CurveUtilityZyr::BezierCubicFrom4Array(forward, normal, nodes, c.t);
    // The position has to match both the form that takes plain points and the transform form
    // without a frame, so computing the frame must not alter the point.
    EXPECT_TRUE(Near(p, CurveUtilityZyr::BezierCubicFrom4Array(c.points, c.t)));
    EXPECT_TRUE(Near(p, CurveUtilityZyr::BezierCubicFrom4Array(nodes, c.t)));
    EXPECT_TRUE(Near(forward, c.forward));
    EXPECT_TRUE(Near(normal, c.normal));
  }
}

struct WalkCase {
  const char* name;
  int sampleCount;
  // (segment, u) of every sample.
  std::vector<std::pair<int, float>> at;
};

// The step is segments / samples, here 2 / 4 = 0.5. The fourth sample reaches u = 1.5, which
// exceeds 1, so it moves to segment 1 with u = 0.5. The third has u = 1 exactly and stays on
// segment 0.
TEST(CurveUtilityZyr, BezierSamplesAdvanceASegmentOnlyWhenUExceedsOne) {
  const Points path = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
  const WalkCase cases[] = {
      // P[2] itself is not sampled: the walk stops one step short of the end.
      {"three points, four samples", 4, {{0, 0}, {0, 0.5f}, {0, 1}, {1, 0.5f}}},
      {"two samples", 2, {{0, 0}, {0, 1}}},
      {"one sample", 1, {{0, 0}}},
      {"none", 0, {}},
      {"negative count", -3, {}},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.name);
    Points forwards;
    const Points samples =
        CurveUtilityZyr::BezierCubicPrecalculatePositions(forwards, path, c.sampleCount, 2);
    const Points plain = CurveUtilityZyr::BezierCubicPrecalculatePositions(path, c.sampleCount, 2);
    ASSERT_EQ(samples.size(), c.at.size());
    ASSERT_EQ(forwards.size(), c.at.size());
    ASSERT_EQ(plain.size(), c.at.size());
    for (std::size_t i = 0; i < c.at.size(); ++i) {
      Vector3 forward;
      // A pair is stored as (segment, u), but the call takes u before the segment. The segment
      // matters even where two of them share a point: at u = 1 the forward is measured backwards,
      // at u = 0 ahead, so the end of one segment and the start of the next are separate results.
      const Vector3 expected = CurveUtilityZyr::BezierCubic(forward, path, c.at[i].second, c.at[i].first, 2);
      EXPECT_TRUE(Near(samples[i], expected)) << "sample " << i;
      EXPECT_TRUE(Near(plain[i], expected)) << "sample " << i;
      EXPECT_TRUE(Near(forwards[i], forward)) << "sample " << i;
    }
  }
  // The tangent check runs even when nothing is sampled.
  EXPECT_EQ(FailureText([] {
              CurveUtilityZyr::BezierCubicPrecalculatePositions(Points{{1, 1, 1}}, 0, 1);
            }),
            "Invalid argument: positions must not be null, and with at least 2 elements");
}

// With four samples the step is 2 / 4 = 0.5, giving x = 0, 5, 10, 15. With two samples over five
// segments it is 2.5, and a sample moves on by at most one segment: u = 2.5 becomes 1.5 on segment
// 1, which is x = 10 + 1.5·10 = 25.
TEST(CurveUtilityZyr, LinearSamplesWalkLikeBezierAndExtrapolateWithFewSamples) {
  struct Case {
    const char* name;
    Points points;
    int sampleCount;
    std::vector<float> x;
  };
  const Case cases[] = {
      {"three points, four samples", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, 4, {0, 5, 10, 15}},
      // Step 2.5 leaves u = 1.5 on segment 1 after one advance: the point lies beyond P[2].
      {"six points, two samples",
       {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0}, {50, 0, 0}},
       2,
       {0, 25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Points forwards;
    const Points samples = CurveUtilityZyr::LinearPrecalculatePositions(forwards, c.points, c.sampleCount);
    ASSERT_EQ(samples.size(), c.x.size());
    for (std::size_t i = 0; i < c.x.size(); ++i) {
      EXPECT_TRUE(Near(samples[i], {c.x[i], 0, 0})) << "sample " << i;
      EXPECT_TRUE(Near(forwards[i], {1, 0, 0})) << "sample " << i;
    }
  }
}

TEST(CurveUtilityZyr, CatmullRomSamplesIncludeBothEnds) {
  const Points path = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}};
  const WalkCase cases[] = {
      // On the last segment an accumulated u above 1 is set to exactly 1: the last sample is P[2].
      {"three points, five samples", 5, {{0, 0}, {0, 0.5f}, {0, 1}, {1, 0.5f}, {1, 1}}},
      {"three points, three samples", 3, {{0, 0}, {0, 1}, {1, 1}}},
      {"one sample is P[0]", 1, {{0, 0}}},
      {"none", 0, {}},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.name);
    Points forwards;
    const Points samples = CurveUtilityZyr::CatmullRomPrecalculatePositions(forwards, path, c.sampleCount);
    const Points plain = CurveUtilityZyr::CatmullRomPrecalculatePositions(path, c.sampleCount);
    ASSERT_EQ(samples.size(), c.at.size());
    ASSERT_EQ(plain.size(), c.at.size());
    for (std::size_t i = 0; i < c.at.size(); ++i) {
      Vector3 forward;
      const Vector3 expected = CurveUtilityZyr::CatmullRomCubic(forward, path, c.at[i].second, c.at[i].first);
      EXPECT_TRUE(Near(samples[i], expected)) << "sample " << i;
      EXPECT_TRUE(Near(plain[i], expected)) << "sample " << i;
      EXPECT_TRUE(Near(forwards[i], forward)) << "sample " << i;
    }
    // Calling front() on an empty vector is undefined, and the table has a case with no samples.
    if (!samples.empty()) {
      EXPECT_TRUE(Near(samples.front(), path.front()));
    }
    // A single sample is the start of the path, so the end can be checked only from two samples
    // upwards.
    if (samples.size() > 1) {
      EXPECT_TRUE(Near(samples.back(), path.back()));
    }
  }
  // Two points use (P0, P0, P1, P1): a straight path.
  const Points line = CurveUtilityZyr::CatmullRomPrecalculatePositions(Points{{0, 0, 0}, {0, 0, 8}}, 3);
  // The middle sample is u = 0.5 on the only segment: z = (−0 + 0 + 72 − 8) / 16 = 4.
  ASSERT_EQ(line.size(), 3u);
  EXPECT_TRUE(Near(line[1], {0, 0, 4}));
}

// The right vectors come from the nodes' rotations, not from the path: the path runs straight
// along z while the second node is turned 90 degrees about y, so a right vector derived from the
// forward would not turn at all.
TEST_F(CurveUtilityZyrSceneTest, CatmullRomTransformSamplesTurnTheRightVector) {
  const CurveUtilityZyr::Transforms nodes = Nodes({{0, 0, 0}, {0, 0, 10}}, {{0, 0, 0}, {0, 90, 0}});
  Points forwards, rights;
  const Points samples = CurveUtilityZyr::CatmullRomPrecalculatePositions(forwards, rights, nodes, 3);
  ASSERT_EQ(samples.size(), 3u);
  ASSERT_EQ(rights.size(), 3u);
  EXPECT_TRUE(Near(samples[1], {0, 0, 5}));
  EXPECT_TRUE(Near(forwards[1], {0, 0, 1}, 0.01f));
  EXPECT_TRUE(Near(rights[0], {1, 0, 0}));
  // Halfway between 0 and 90 degrees is 45. The next check repeats it in plain numbers, so the
  // direction of the turn is fixed without relying on the quaternion code.
  EXPECT_TRUE(Near(rights[1], engine::Quaternion::Euler(0, 45, 0) * Vector3::right()));
  EXPECT_TRUE(Near(rights[1], {std::sqrt(0.5f), 0, -std::sqrt(0.5f)}));
  EXPECT_TRUE(Near(rights[2], {0, 0, -1}));
}

// Each estimate adds up straight pieces between samples. The paths other than the polyline lie on
// one line, so the sum is the distance actually covered, and a shortfall shows which steps were
// left out.
TEST(CurveUtilityZyr, LengthEstimates) {
  struct Case {
    const char* name;
    std::function<float()> estimate;
    float expected;
  };
  const Case cases[] = {
      {"polyline",
       [] {
         return CurveUtilityZyr::LinearLengthEstimate({{0, 0, 0}, {3, 4, 0}, {3, 4, 12}});
       },
       17},
      {"polyline of one point",
       [] {
         // A polyline with fewer than two points has length 0. The Bezier estimate refuses the
         // same input with an exception, as the failure table shows.
         return CurveUtilityZyr::LinearLengthEstimate({{5, 5, 5}});
       },
       0},
      {"polyline of none", [] { return CurveUtilityZyr::LinearLengthEstimate({}); }, 0},
      // Callers rely on this quirk: the Bezier estimate stops one step short of the end. Four samples of
      // a 10-unit eased line reach only B(0.75) = 8.4375.
      {"Bezier leaves out the last step",
       [] {
         return CurveUtilityZyr::BezierCubicLengthEstimate({{0, 0, 0}, {10, 0, 0}}, 4, 0);
       },
       8.4375f},
      {"Bezier over two segments leaves out one step",
       [] {
         // Two samples per segment make four in all, at x = 0, 5, 10 and 15. The step from 15 to
         // 20 is the one left out, so the omission happens once per path and not once per segment.
         return CurveUtilityZyr::BezierCubicLengthEstimate({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, 2, 0);
       },
       15},
      {"Catmull-Rom covers the whole path",
       [] {
         return CurveUtilityZyr::CatmullRomLengthEstimate({{0, 0, 0}, {10, 0, 0}}, 4);
       },
       10},
      {"Catmull-Rom over three points covers both segments",
       [] {
         // The segments are 10 and 20 long. Reaching 30 shows that the walk crosses the middle
         // point and ends on the last one.
         return CurveUtilityZyr::CatmullRomLengthEstimate({{0, 0, 0}, {10, 0, 0}, {30, 0, 0}}, 8);
       },
       30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.estimate(), c.expected, 0.01f);
  }
}

TEST(CurveUtilityZyr, DistanceOffsetUsesTheSpeedAtTheReversedParameter) {
  // B(s) = s³·(1, 0, 0): true speed 3s², but the offset divides by the speed at 1 − t, 3(1 − t)².
  // Callers rely on this reversal; it stays as it is.
  const Points cubic = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}};
  struct Case {
    float t;
    float length;
    float expected;
  };
  // The result is length divided by speed and does not include t itself: at t = 0.5 it is 1.5 /
  // 0.75 = 2, not 2.5.
  const Case cases[] = {
      {0, 3, 1},           // speed 3 at the reversed parameter 1, though the curve is at rest at t = 0
      {0.5f, 1.5f, 2},     // speed 0.75
      {0.75f, 0.375f, 2},  // speed 0.1875
      {1, 5, 0},           // zero speed: 0 instead of a division by zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    const float result = CurveUtilityZyr::BezierGetTForDistanceOffset(cubic, c.t, c.length);
    // Dividing by a zero speed would give infinity or NaN, so the value is required to be finite
    // before it is compared.
    EXPECT_TRUE(std::isfinite(result));
    EXPECT_NEAR(result, c.expected, 1e-5f);
  }
  // An evenly parametrised line has speed 3 everywhere.
  EXPECT_NEAR(
      CurveUtilityZyr::BezierGetTForDistanceOffset({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 0.3f, 6), 2,
      1e-5f);
}

TEST(CurveUtilityZyr, SubdivideSplitsIntoTwoHalvesOfTheSameCurve) {
  struct Case {
    const char* name;
    float t;
    std::vector<float> x;
  };
  // Evenly spaced controls make each expected entry easy to read: splitting at 0.5 cuts every gap
  // of 1 into two of 0.5.
  const Points line = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  // The split parameter is held within 0 to 1. At 2 the first half is the whole curve and the
  // second collapses onto the end point; at −1 it is the other way round.
  const Case cases[] = {
      {"midpoint", 0.5f, {0, 0.5f, 1, 1.5f, 2, 2.5f, 3}},
      {"t=2 splits at 1", 2, {0, 1, 2, 3, 3, 3, 3}},
      {"t=-1 splits at 0", -1, {0, 0, 0, 0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Points parts = CurveUtilityZyr::BezierSubdivide(line, c.t);
    ASSERT_EQ(parts.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) EXPECT_TRUE(Near(parts[i], {c.x[i], 0, 0})) << "entry " << i;
  }
  // On a curve, each half traces its part of the original.
  const Points parts = CurveUtilityZyr::BezierSubdivide(kArch, 0.3f);
  // The split point, entry 3, belongs to both halves: the first uses entries 0 to 3 and the second
  // entries 3 to 6. This is why seven points describe two four-point curves.
  const Points first(parts.begin(), parts.begin() + 4);
  const Points second(parts.begin() + 3, parts.end());
  for (float s : {0.0f, 0.25f, 0.6f, 1.0f}) {
    SCOPED_TRACE(s);
    // Parameter s on the first half corresponds to 0.3·s on the whole curve, and on the second
    // half to 0.3 + 0.7·s. For s = 0.6 those are 0.18 and 0.72.
    EXPECT_TRUE(Near(CurveUtilityZyr::BezierCubicFrom4Array(first, s),
                     CurveUtilityZyr::BezierCubicFrom4Array(kArch, 0.3f * s)));
    EXPECT_TRUE(Near(CurveUtilityZyr::BezierCubicFrom4Array(second, s),
                     CurveUtilityZyr::BezierCubicFrom4Array(kArch, 0.3f + 0.7f * s)));
  }
}

// Messages are compared in full, so changing a word or a number format in the library breaks this
// test.
TEST(CurveUtilityZyr, ArgumentFailuresCarryTheirMessages) {
  const Points one = {{0, 0, 0}};
  const Points three = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  const Points four = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* message;
  };
  // The Catmull-Rom message lists the point count, t and the segment. Its numbers have a fixed
  // look: a non-number is printed as NaN and a small exponent as -1E-05. The case just below zero
  // also shows that the range check on t has no tolerance. Segments count from 0, so three points
  // have 0 and 1, and index 2 is already past the end.
  const Case cases[] = {
      {"Bezier path of one point", [one] { CurveUtilityZyr::BezierCubic(one, 0, 0, 1); },
       "Invalid input data."},
      {"Bezier path segment past the end", [three] { CurveUtilityZyr::BezierCubic(three, 0, 2, 1); },
       "Invalid input data."},
      {"Bezier path negative segment",
       [three] {
         // The output variable selects the overload that also returns a forward. It has its own
         // path to the checks, so it gets its own cases.
         Vector3 f;
         CurveUtilityZyr::BezierCubic(f, three, 0, -1, 1);
       },
       "Invalid input data."},
      {"tangents of one point", [one] { CurveUtilityZyr::BezierCubicPrecalculateTangents(one, 1); },
       "Invalid argument: positions must not be null, and with at least 2 elements"},
      {"Catmull-Rom t above 1", [four] { CurveUtilityZyr::CatmullRomCubic(four, 1.01f, 0); },
       "Invalid input data: 4 1.01 0"},
      {"Catmull-Rom t below 0",
       [four] {
         Vector3 f;
         CurveUtilityZyr::CatmullRomCubic(f, four, -0.5f, 1);
       },
       "Invalid input data: 4 -0.5 1"},
      {"Catmull-Rom t not a number",
       [four] { CurveUtilityZyr::CatmullRomCubic(four, std::numeric_limits<float>::quiet_NaN(), 0); },
       "Invalid input data: 4 NaN 0"},
      {"Catmull-Rom t just below 0", [four] { CurveUtilityZyr::CatmullRomCubic(four, -1e-05f, 0); },
       "Invalid input data: 4 -1E-05 0"},
      {"Catmull-Rom segment past the end", [four] { CurveUtilityZyr::CatmullRomCubic(four, 0.5f, 3); },
       "Invalid input data: 4 0.5 3"},
      {"Catmull-Rom of one point", [one] { CurveUtilityZyr::CatmullRomCubic(one, 0, 0); },
       "Invalid input data: 1 0 0"},
      {"linear of one point", [one] { CurveUtilityZyr::Linear(one, 0, 0); }, "Invalid input data."},
      {"linear segment past the end",
       [three] {
         Vector3 f;
         CurveUtilityZyr::Linear(f, three, 0, 2);
       },
       "Invalid input data."},
      {"Bezier length of one point", [one] { CurveUtilityZyr::BezierCubicLengthEstimate(one, 0, 1); },
       "Invalid input data."},
      {"Bezier length with no samples", [three] { CurveUtilityZyr::BezierCubicLengthEstimate(three, 0, 1); },
       "Invalid argument: samplesPerSegment, must be greater than 0"},
      {"Catmull-Rom length with negative samples",
       [three] { CurveUtilityZyr::CatmullRomLengthEstimate(three, -1); },
       "Invalid argument: samplesPerSegment, must be greater than 0"},
      // Four-point forms read four entries; fewer are refused instead of read past the end.
      {"four-point form of three points", [three] { CurveUtilityZyr::BezierCubicFrom4Array(three, 0.5f); },
       "Invalid input data."},
      {"linear samples of one point",
       [one] {
         // The sampling forms check the path themselves. With one point there are zero segments to
         // spread the three samples over.
         Points forwards;
         CurveUtilityZyr::LinearPrecalculatePositions(forwards, one, 3);
       },
       "Invalid input data."},
      {"Catmull-Rom samples of one point",
       [one] { CurveUtilityZyr::CatmullRomPrecalculatePositions(one, 3); }, "Invalid input data."},
      {"subdivision of three points", [three] { CurveUtilityZyr::BezierSubdivide(three, 0.5f); },
       "Invalid input data."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A call that does not throw yields "", which matches no message in the table, so a missing
    // check fails here too.
    EXPECT_EQ(FailureText(c.call), c.message);
  }
}

// ---- Debug drawing ----

TEST_F(CurveUtilityZyrSceneTest, DrawingLoopsDrawTheirLines) {
  const Points line = {{0, 0, 0}, {10, 0, 0}};
  const Points three = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
  const Points four = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 1, 0}};
  // The three expectations work together: the line count fixes how many steps were taken, the
  // first colour fixes the default or the one passed in, and the last end point fixes how far the
  // drawing went.
  struct Case {
    const char* name;
    std::function<void()> draw;
    std::size_t lines;
    Color firstColor;
    Vector3 lastEnd;
  };
  // A rate of 0.25 gives four lines per Catmull-Rom segment, at u = 0, 0.25, 0.5 and 0.75. The
  // incomplete form multiplies completion by the segment count: 0.75·2 = 1.5 draws four lines on
  // segment 0 and those at u = 0 and 0.25 on segment 1, six in all. The single-segment form draws
  // the middle segment of four points, index 1.
  const Case cases[] = {
      // u = 0.25 .. 1.25: the last line passes the segment's end, back to B(1.25) = 7.8125 on this line.
      {"auto-tangent Bezier",
       [line] { CurveUtilityZyr::GizmosDrawBezierCubic(line, 0.25f, 0); },
       5,
       Color::green(),
       {7.8125f, 0, 0}},
      // u = 0, 0.25, 0.5, 0.75: the first line has zero length and u = 1 is not reached.
      {"Catmull-Rom",
       [line] { CurveUtilityZyr::GizmosDrawCatmullRomCubic(line, 0.25f); },
       4,
       Color::red(),
       {7.96875f, 0, 0}},
      {"Catmull-Rom two segments",
       [three] { CurveUtilityZyr::GizmosDrawCatmullRomCubic(three, Color::cyan(), 0.25f); }, 8, Color::cyan(),
       CurveUtilityZyr::CatmullRomCubic(three, 0.75f, 1)},
      {"Catmull-Rom single segment",
       [four] { CurveUtilityZyr::GizmosDrawCatmullRomCubicSingleSegment(four, Color::cyan(), 0.25f); }, 4,
       Color::cyan(), CurveUtilityZyr::CatmullRomCubic(four, 0.75f, 1)},
      // 0.75 of two segments: segment 0 whole, segment 1 while u < 0.5.
      {"Catmull-Rom three quarters",
       [three] { CurveUtilityZyr::GizmosDrawCatmullRomCubicIncomplete(three, Color::cyan(), 0.75f, 0.25f); },
       6, Color::cyan(), CurveUtilityZyr::CatmullRomCubic(three, 0.25f, 1)},
      // 0.5 of two segments: segment 0 whole, then segment 1 begun with its first line.
      {"Catmull-Rom half, ending at a segment's start",
       [three] { CurveUtilityZyr::GizmosDrawCatmullRomCubicIncomplete(three, Color::cyan(), 0.5f, 0.25f); },
       5, Color::cyan(), three[1]},
      {"Catmull-Rom at completion 0",
       [three] { CurveUtilityZyr::GizmosDrawCatmullRomCubicIncomplete(three, Color::cyan(), 0, 0.25f); }, 1,
       Color::cyan(), three[0]},
      {"Catmull-Rom complete",
       [three] { CurveUtilityZyr::GizmosDrawCatmullRomCubicIncomplete(three, Color::cyan(), 1, 0.25f); }, 8,
       Color::cyan(), CurveUtilityZyr::CatmullRomCubic(three, 0.75f, 1)},
      {"four-point Bezier", [four] { CurveUtilityZyr::GizmosDrawBezier(four, Color::cyan(), 0.25f); }, 4,
       Color::cyan(), CurveUtilityZyr::BezierCubicFrom4Array(four, 0.75f)},
      // u = 0, 0.5, 1: curve and forward line each, then the closing line to B(1).
      {"Bezier with forwards",
       [four] { CurveUtilityZyr::GizmosDrawBezierForward(four, Color::cyan(), Color::magenta(), 0.5f, 2); },
       7, Color::cyan(), four[3]},
      {"Bezier with forwards, one colour",
       [four] { CurveUtilityZyr::GizmosDrawBezierForward(four, Color::cyan(), 0.5f, 2); }, 7, Color::cyan(),
       four[3]},
      {"polyline", [three] { CurveUtilityZyr::GizmosDrawLinear(three); }, 2, Color::blue(), three[2]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The colour is read while the pass is still running, right after the drawing, so the check
    // sees what the call itself left behind.
    Color after;
    const std::vector<engine::DebugShape> shapes = Drawn([&] {
      // Gray is not used by any case. If a call left its own colour set, the difference would show
      // afterwards.
      engine::Gizmos::set_color(Color::gray());
      c.draw();
      after = engine::Gizmos::color();
    });
    // The count must hold before front() and back() are used, since both need at least one shape.
    ASSERT_EQ(shapes.size(), c.lines);
    EXPECT_EQ(shapes.front().color, c.firstColor);
    EXPECT_TRUE(Near(shapes.back().b, c.lastEnd));
    EXPECT_EQ(after, Color::gray()) << "the previous colour is restored";
  }
  EXPECT_EQ(Problems(), "");
}

TEST_F(CurveUtilityZyrSceneTest, ForwardUpDrawsCurveForwardAndNormalLines) {
  // The nodes are unrotated and evenly spaced along z, so the forward is +z and the normal +y at
  // every sample, and u = 0.5 is z = 1.5.
  const CurveUtilityZyr::Transforms nodes = Nodes({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}});
  const std::vector<engine::DebugShape> shapes = Drawn([&] {
    CurveUtilityZyr::GizmosDrawBezierForwardUp(nodes, Color::red(), Color::blue(), Color::green(), 0.5f, 2);
  });
  // The rate of 0.5 samples u = 0, 0.5 and 1 with three lines each, then one closing line: 3·3 + 1
  // = 10. Indices 3 to 5 therefore belong to the middle sample and index 9 is the closing line.
  ASSERT_EQ(shapes.size(), 10u);
  // At u = 0.5: the curve line in red, the forward and the normal, each 2 long.
  EXPECT_EQ(shapes[3].color, Color::red());
  EXPECT_TRUE(Near(shapes[3].b, {0, 0, 1.5f}));
  EXPECT_EQ(shapes[4].color, Color::blue());
  EXPECT_TRUE(Near(shapes[4].b, {0, 0, 3.5f}));
  EXPECT_EQ(shapes[5].color, Color::green());
  EXPECT_TRUE(Near(shapes[5].b, {0, 2, 1.5f}));
  // The closing line uses the curve colour and ends on the last control, which keeps the drawn
  // curve complete whatever the rate.
  EXPECT_EQ(shapes[9].color, Color::red());
  EXPECT_TRUE(Near(shapes[9].b, {0, 0, 3}));
}

TEST_F(CurveUtilityZyrSceneTest, DrawingChecksItsArguments) {
  const Points one = {{0, 0, 0}};
  const Points two = {{0, 0, 0}, {1, 0, 0}};
  const Points four = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 1, 0}};
  // This same text reaches the caller in two ways. The auto-tangent Bezier and the polyline throw
  // it, while the Catmull-Rom and four-point Bezier drawings only log it and return. An empty
  // Catmull-Rom path is accepted without a message.
  const std::string tooFew = "Invalid argument: pathNodes, must not be null, and longer than 1 element";
  const std::string badRate = "Invalid argument: sample rate, must be greater than 0";
  struct Case {
    const char* name;
    std::function<void()> draw;
    // The text of a thrown exception and the text written to the log are kept apart, so a case
    // fails if a warning turns into an exception or the reverse.
    std::string failure;
    std::string problems;
  };
  const Case cases[] = {
      {"Bezier path of one point fails", [one] { CurveUtilityZyr::GizmosDrawBezierCubic(one, 0.1f, 1); },
       tooFew, ""},
      {"polyline of one point fails", [one] { CurveUtilityZyr::GizmosDrawLinear(one); }, tooFew, ""},
      {"Catmull-Rom of one point warns", [one] { CurveUtilityZyr::GizmosDrawCatmullRomCubic(one, 0.1f); }, "",
       tooFew + "\n"},
      {"Catmull-Rom of no points draws nothing", [] { CurveUtilityZyr::GizmosDrawCatmullRomCubic({}, 0.1f); },
       "", ""},
      {"Bezier of one point warns", [one] { CurveUtilityZyr::GizmosDrawBezier(one, Color::red(), 0.1f); }, "",
       tooFew + "\n"},
      {"Bezier path with rate 0", [two] { CurveUtilityZyr::GizmosDrawBezierCubic(two, 0, 1); }, badRate, ""},
      {"Catmull-Rom with rate -1", [two] { CurveUtilityZyr::GizmosDrawCatmullRomCubic(two, -1); }, badRate,
       ""},
      {"Bezier forwards with rate 0",
       [four] { CurveUtilityZyr::GizmosDrawBezierForward(four, Color::red(), 0, 1); }, badRate, ""},
      {"incomplete with rate 0",
       [four] { CurveUtilityZyr::GizmosDrawCatmullRomCubicIncomplete(four, Color::red(), 0.5f, 0); }, badRate,
       ""},
      {"incomplete below 0 only warns",
       [four] { CurveUtilityZyr::GizmosDrawCatmullRomCubicIncomplete(four, Color::red(), -0.1f, 0.1f); }, "",
       "Completion is less than 0\n"},
      {"single segment of a two-point path",
       [two] { CurveUtilityZyr::GizmosDrawCatmullRomCubicSingleSegment(two, Color::red(), 0.1f); },
       "Invalid input data: 2 0 1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one log, so it is emptied first; otherwise an earlier warning would be
    // counted again.
    log->Clear();
    std::string failure;
    // The exception is caught inside the drawing function, so it does not travel through the
    // engine's frame step.
    const std::vector<engine::DebugShape> shapes = Drawn([&] { failure = FailureText(c.draw); });
    EXPECT_EQ(failure, c.failure);
    // Arguments are checked before the first line is drawn: a refused call leaves no partial
    // drawing. The single-segment case fails on its first evaluation, t = 0 on segment 1, because
    // two points have only segment 0.
    EXPECT_TRUE(shapes.empty());
    EXPECT_EQ(Problems(), c.problems);
  }
}

}  // namespace
