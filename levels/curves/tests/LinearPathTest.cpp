// Linear paths: sampling the (0,0,0) → (0,0,3) → (4,0,3) path by length, travel time at a speed and
// with speed factors, zero-length segments, vertical headings and the paths that are refused.
#include "levels/curves/LinearPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include "engine/testing/EngineTest.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

/// Moves its transform and counts the rotations it was given.
class PathProbe : public AbstractMovementControllable {
 public:
  int rotations = 0;
  void SetPosition(const Vector3& p) override { transform()->set_position(p); }
  void SetRotation(const Quaternion& q) override {
    ++rotations;
    transform()->set_rotation(q);
  }
};

class LinearPathTest : public engine::testing::EngineTest {
 protected:
  // The points are children of the sampler's object and enter TransformList in path order. The
  // lengths are computed after the loop, when the list is complete.
  LinearPathSampler* Path(std::initializer_list<Vector3> points) {
    auto* s = Make("Path")->AddComponent<LinearPathSampler>();
    for (const Vector3& p : points) {
      engine::GameObject* go = Make("Point", s->transform());
      go->transform()->set_position(p);
      s->TransformList.emplace_back(go->transform());
    }
    s->CalculateLength();
    return s;
  }
  // Wires the pieces but leaves Setup() to the caller, so a test can still move the probe first.
  // The probe comes back through the reference argument.
  LinearPathController* Mover(LinearPathSampler* s, PathProbe*& probe) {
    probe = Make("Target")->AddComponent<PathProbe>();
    auto* c = Make("Mover")->AddComponent<LinearPathController>();
    c->LinearPathSampler = engine::Ref<LinearPathSampler>(s);
    c->Controllable = engine::Ref<AbstractMovementControllable>(probe);
    return c;
  }
};

void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// The segments are 3 and 4 long. Length 5 lies 2 into the second one, giving (2,0,3) heading +x;
// length 3 falls exactly on the corner and still reports the first segment's heading. Lengths -1
// and 9 lie outside [0, 7] and must give the two ends.
TEST_F(LinearPathTest, SamplesByLengthAlongTheCorner) {
  LinearPathSampler* s = Path({{0, 0, 0}, {0, 0, 3}, {4, 0, 3}});
  EXPECT_FLOAT_EQ(s->TotalLength, 7.0f);
  EXPECT_EQ(s->LengthPerSegmentList, (std::vector<float>{3, 4}));
  struct Case {
    float length;
    Vector3 position, forward;
  };
  const Case cases[] = {{-1, {0, 0, 0}, {0, 0, 1}}, {0, {0, 0, 0}, {0, 0, 1}}, {3, {0, 0, 3}, {0, 0, 1}},
                        {5, {2, 0, 3}, {1, 0, 0}},  {7, {4, 0, 3}, {1, 0, 0}}, {9, {4, 0, 3}, {1, 0, 0}}};
  for (const Case& c : cases) {
    Vector3 p, f;
    EXPECT_TRUE(s->GetPositionForwardFromLength(c.length, p, f));
    ExpectNear(p, c.position, "position at " + std::to_string(c.length));
    ExpectNear(f, c.forward, "forward at " + std::to_string(c.length));
  }
  Vector3 p, f;
  s->GetPositionForwardFromT(5.0f / 7.0f, p, f);
  ExpectNear(p, {2, 0, 3}, "by fraction");
}

// TSpeed is the fraction of the path covered per second: 5/7 on a path of length 7 is 5 units per
// second, so the end comes after 7 / 5 = 1.4 s, or 0.7 s with factor 2. Factor 0 never arrives.
TEST_F(LinearPathTest, ReachesTheEndAfterOnePointFourSecondsAndStopsTheFrameAfter) {
  struct Case {
    float factor;
    float arrival;  // seconds; < 0 never
  };
  const Case cases[] = {{1.0f, 1.4f}, {2.0f, 0.7f}, {0.0f, -1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.factor);
    Restart();
    PathProbe* probe = nullptr;
    LinearPathController* mover = Mover(Path({{0, 0, 0}, {0, 0, 3}, {4, 0, 3}}), probe);
    mover->Setup();
    EXPECT_TRUE(mover->CanUpdate);
    EXPECT_FLOAT_EQ(mover->TSpeed, 5.0f / 7.0f);
    ExpectNear(probe->transform()->position(), {0, 0, 0}, "placed at the start");
    mover->SetTSpeedFactor(c.factor);
    const float dt = 0.05f;
    if (c.arrival < 0) {
      StepSeconds(3.0f, dt);
      ExpectNear(probe->transform()->position(), {0, 0, 0}, "held in place");
      EXPECT_TRUE(mover->CanUpdate);
      continue;
    }
    // Checks two steps short of arrival and again two steps past it, so rounding in the summed
    // time cannot decide the result. For factor 1 that is 1.3 s (TCurrent about 0.93), then 1.5 s,
    // where an unclamped value would be about 1.07 instead of exactly 1.
    StepSeconds(c.arrival - 2 * dt, dt);
    EXPECT_LT(mover->TCurrent, 1.0f);
    StepSeconds(4 * dt, dt);
    EXPECT_EQ(mover->TCurrent, 1.0f);
    ExpectNear(probe->transform()->position(), {4, 0, 3}, "at the end");
    EXPECT_TRUE(probe->transform()->rotation() == Quaternion::Euler(0, 90, 0)) << "heading +x";
    Step(dt);
    EXPECT_FALSE(mover->CanUpdate) << "stopped the frame after";
  }
}

// The segments measure 0, 2, 0 and 3. Normalising an empty one could divide 0 by 0, hence the NaN
// checks; lengths 0 and 2 fall right where the empty segments sit and must still give a unit
// heading.
TEST_F(LinearPathTest, ZeroLengthSegmentsAreSkippedAndVerticalHeadingsKeepTheRotation) {
  LinearPathSampler* s = Path({{0, 0, 0}, {0, 0, 0}, {0, 0, 2}, {0, 0, 2}, {0, 3, 2}});
  EXPECT_FLOAT_EQ(s->TotalLength, 5.0f);
  for (float length : {0.0f, 1.0f, 2.0f, 3.5f, 5.0f}) {
    Vector3 p, f;
    ASSERT_TRUE(s->GetPositionForwardFromLength(length, p, f));
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z)) << length;
    EXPECT_FALSE(std::isnan(f.x) || std::isnan(f.y) || std::isnan(f.z)) << length;
    EXPECT_NEAR(f.magnitude(), 1.0f, 1e-5f) << length;
  }
  PathProbe* probe = nullptr;
  LinearPathController* mover = Mover(s, probe);
  mover->Setup();
  // At 5 units per second this is 1 unit, the middle of the +z segment. The further second below
  // makes 6 units, past the total of 5, so the vertical segment has been climbed by then.
  StepSeconds(0.2f);
  const Quaternion heading = probe->transform()->rotation();
  EXPECT_TRUE(heading == Quaternion::identity()) << "heading +z";
  StepSeconds(1.0f);
  EXPECT_GT(probe->transform()->position().y, 0.5f) << "climbing the vertical segment";
  EXPECT_TRUE(probe->transform()->rotation() == heading) << "no horizontal part: the last rotation stays";
}

TEST_F(LinearPathTest, PathsThatCannotBeWalkedAreRefused) {
  struct Case {
    const char* name;
    std::vector<Vector3> points;
  };
  const Case cases[] = {
      {"no points", {}}, {"one point", {{1, 2, 3}}}, {"all in one place", {{1, 1, 1}, {1, 1, 1}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Cleared for each case, so the count of exactly one error belongs to this case alone.
    log->Clear();
    auto* s = Make("Path")->AddComponent<LinearPathSampler>();
    for (const Vector3& p : c.points) {
      // Built without Path(), so the test never calls CalculateLength() itself and Setup() meets
      // the bare list.
      engine::GameObject* go = Make("Point");
      go->transform()->set_position(p);
      s->TransformList.emplace_back(go->transform());
    }
    PathProbe* probe = nullptr;
    LinearPathController* mover = Mover(s, probe);
    // A position on none of the paths, so any move made by Setup() or an update would show in the
    // check below.
    probe->transform()->set_position({9, 9, 9});
    mover->Setup();
    EXPECT_FALSE(mover->CanUpdate);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
    StepSeconds(1.0f);
    ExpectNear(probe->transform()->position(), {9, 9, 9}, "idle");
    Vector3 p, f;
    EXPECT_FALSE(s->GetPositionForwardFromLength(1.0f, p, f));
    EXPECT_FALSE(std::isnan(p.x));
  }
}

}  // namespace
