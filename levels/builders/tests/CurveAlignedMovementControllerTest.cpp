// The curve-aligned mover: constant world speed in every mode on an evenly parameterised track of
// unequal segments, arc length against the track parameter on an uneven curve, the sideways and
// upward offsets, the flat heading, the end of the run, the arc-length table reaching its end when the
// track's own length is shorter, and broken set-ups (no track, no target, zero length) without NaN.
#include "levels/builders/CurveAlignedMovementController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "components/motion/AbstractMovementControllable.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineTest.h"
#include "levels/builders/tests/CurveTrackFixture.h"
#include "levels/curves/BezierSegment.h"

// Moves its own transform and counts the placements; registered so that templates can copy it.
class CurveAlignedTestControllable : public AbstractMovementControllable {
 public:
  int placements = 0;
  void SetPosition(const engine::Vector3& position) override {
    ++placements;
    transform()->set_position(position);
  }
  void SetRotation(const engine::Quaternion& rotation) override { transform()->set_rotation(rotation); }
};

ENGINE_REGISTER_TYPE(CurveAlignedTestControllable) { type.Base<AbstractMovementControllable>(); }

namespace {

using Mode = CurveAlignedMovementController::UpdateModeType;
using curve_testing::Pos;
using curve_testing::R;
using curve_testing::StraightTrack;
using engine::Quaternion;
using engine::Vector3;

class CurveAlignedMovementControllerTest : public engine::testing::EngineTest {
 protected:
  CurveAlignedMovementController* mover = nullptr;
  CurveAlignedTestControllable* target = nullptr;

  // A mover on its own object driving a controllable on another, along `track`.
  void Mover(BezierSegment3DMeshGenerator* track, Mode mode = Mode::PresampledDistance) {
    target = Make("Runner")->AddComponent<CurveAlignedTestControllable>();
    mover = Make("Mover")->AddComponent<CurveAlignedMovementController>();
    mover->MeshGenerator = track;
    mover->Controllable = target;
    mover->UpdateMode = mode;
  }

  // One Bezier segment on `holder` with the four given control points.
  static BezierSegment3DMeshGenerator* CurvedTrack(engine::GameObject* holder,
                                                   const std::vector<Vector3>& controls,
                                                   int pointCount = 100) {
    BezierSegment3DMeshGenerator* track = StraightTrack(holder, {controls.front(), controls.back()});
    BezierSegment* segment = track->BezierSegmentList[0].get();
    for (int i = 0; i < 4; ++i)
      segment->SegmentPoints[static_cast<std::size_t>(i)]->set_position(
          controls[static_cast<std::size_t>(i)]);
    track->PointCount = pointCount;
    return track;
  }

  std::string At() const { return Pos(target->transform()->position()); }
  // The runner's position after each of `n` spans of `seconds` (frames of 0.05 s).
  std::string Road(int n, float seconds) {
    std::string out;
    for (int i = 0; i < n; ++i) {
      StepSeconds(seconds, 0.05f);
      out += (out.empty() ? "" : " ") + At();
    }
    return out;
  }
};

TEST_F(CurveAlignedMovementControllerTest, EveryModeRunsAtTheUnitSpeedAcrossUnequalSegments) {
  struct Case {
    const char* name;
    Mode mode;
  };
  const Case cases[] = {
      {"track fraction per second", Mode::TSpeed},
      {"distance by segment lengths", Mode::TDistance},
      {"distance by the arc-length table", Mode::PresampledDistance},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Segments of 10 and 30: a per-segment speed rule would race through the short one.
    Mover(StraightTrack(Make("Track"), {{0, 0, 0}, {0, 0, 10}, {0, 0, 40}}), c.mode);
    mover->Setup();
    EXPECT_EQ(At(), "(0,0,0)");
    EXPECT_TRUE(mover->CanUpdate);
    EXPECT_NEAR(mover->TSpeed, 0.25f, 1e-5f);  // 10 units per second over 40
    EXPECT_EQ(Road(4, 0.5f), "(0,0,5) (0,0,10) (0,0,15) (0,0,20)");
    EXPECT_TRUE(target->transform()->rotation() == Quaternion::identity());  // facing +z
    EXPECT_EQ(Problems(), "");
  }
}

TEST_F(CurveAlignedMovementControllerTest, OnlyTheArcLengthTableEvensOutAnUnevenCurve) {
  struct Case {
    const char* name;
    Mode mode;
    float zAfterOneSecond;
    float tolerance;
  };
  // Control points at z 0, 0.5, 1 and 40: the curve parameter crawls first and races at the end. A
  // quarter of the parameter lies at z 0.977.
  const Case cases[] = {
      {"track fraction per second", Mode::TSpeed, 0.977f, 0.01f},
      {"distance by segment lengths", Mode::TDistance, 0.977f, 0.01f},
      {"distance by the arc-length table", Mode::PresampledDistance, 10.0f, 0.05f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Mover(CurvedTrack(Make("Track"), {{0, 0, 0}, {0, 0, 0.5f}, {0, 0, 1}, {0, 0, 40}}), c.mode);
    mover->Setup();
    StepSeconds(1.0f, 0.05f);
    EXPECT_NEAR(target->transform()->position().z, c.zAfterOneSecond, c.tolerance);
  }
}

TEST_F(CurveAlignedMovementControllerTest, OffsetsMoveAlongTheSideAndTheNormal) {
  Mover(StraightTrack(Make("Track"), {{0, 0, 0}, {0, 0, 40}}));
  mover->Setup();
  mover->MoveDeltaXLocal(1.0f);  // 2 units per unit of delta
  EXPECT_EQ(R(mover->XCurrent), "2");
  mover->YCurrent = 1.0f;
  StepSeconds(1.0f, 0.05f);
  EXPECT_EQ(At(), "(2,1,10)");  // cross(up, forward) is +x

  struct Case {
    float delta;
    const char* x;
  };
  const Case clamps[] = {{5.0f, "2.5"}, {-10.0f, "-2.5"}, {0.5f, "-1.5"}};
  for (const Case& c : clamps) {
    mover->MoveDeltaXLocal(c.delta);
    EXPECT_EQ(R(mover->XCurrent), c.x);
  }

  // The speed factor scales the advance; a second `Setup` starts over, centred.
  mover->SetTSpeedFactor(0.5f);
  StepSeconds(1.0f, 0.05f);
  EXPECT_EQ(R(mover->DistanceCurrent), "15");
  mover->Setup();
  EXPECT_EQ(At(), "(0,0,0)");
  EXPECT_EQ(R(mover->XCurrent) + " " + R(mover->YCurrent) + " " + R(mover->DistanceCurrent), "0 0 0");
}

TEST_F(CurveAlignedMovementControllerTest, HeadingFollowsTheTrackFlattenedToTheGround) {
  Mover(StraightTrack(Make("Track"), {{0, 0, 0}, {10, 10, 0}}));  // rising along +x
  mover->Setup();
  Step(0.05f);
  const Quaternion heading = target->transform()->rotation();
  EXPECT_EQ(Pos(heading * Vector3::forward()), "(1,0,0)");
  EXPECT_EQ(Pos(heading * Vector3::up()), "(0,1,0)");  // no pitch, no roll
}

TEST_F(CurveAlignedMovementControllerTest, TheRunEndsOneFrameAfterTheTrackEnd) {
  Mover(StraightTrack(Make("Track"), {{0, 0, 0}, {0, 0, 10}}));
  mover->Setup();
  StepSeconds(1.0f, 0.05f);
  EXPECT_EQ(R(mover->TCurrent), "1");
  EXPECT_EQ(At(), "(0,0,10)");
  EXPECT_TRUE(mover->CanUpdate);
  const int placements = target->placements;
  Step(0.05f);
  EXPECT_FALSE(mover->CanUpdate);
  StepFrames(3, 0.05f);
  EXPECT_EQ(target->placements, placements);  // ended: nothing placed any more

  // The time scale stops the run too.
  mover->Setup();
  engine::Time::set_timeScale(0.0f);
  StepFrames(5, 0.05f);
  EXPECT_EQ(At(), "(0,0,0)");
  engine::Time::set_timeScale(1.0f);
}

TEST_F(CurveAlignedMovementControllerTest, TheTableIsReachedWhenTheTrackMeasuresItselfShorter) {
  // Two samples per segment measure the curve by its chord (30); the table's 100 samples are longer.
  Mover(CurvedTrack(Make("Track"), {{0, 0, 0}, {10, 0, 10}, {20, 0, 10}, {30, 0, 0}}, 2));
  mover->Setup();
  EXPECT_NEAR(mover->MeshGenerator->TotalLength, 30.0f, 1e-3f);
  ASSERT_EQ(mover->_tLengthList.size(), 100u);
  EXPECT_EQ(R(mover->_tLengthList.front().x) + " " + R(mover->_tLengthList.front().y), "0 0");
  EXPECT_EQ(R(mover->_tLengthList.back().x), "1");
  EXPECT_GT(mover->_tLengthList.back().y, 33.0f);  // the sampled length is kept
  StepSeconds(5.0f, 0.05f);
  EXPECT_EQ(R(mover->TCurrent), "1");
  EXPECT_FALSE(mover->CanUpdate);
  EXPECT_EQ(At(), "(30,0,0)");
}

TEST_F(CurveAlignedMovementControllerTest, BrokenSetupsStayStoppedOrEndWithoutNaN) {
  Mover(nullptr);
  mover->Setup();
  EXPECT_EQ(
      log->Texts(engine::LogLevel::Error),
      std::vector<std::string>{"CurveAlignedMovementController - no MeshGenerator; the mover stays stopped"});
  EXPECT_FALSE(mover->CanUpdate);

  log->Clear();
  mover->MeshGenerator = StraightTrack(Make("Track"), {{0, 0, 0}, {0, 0, 10}});
  mover->Controllable = nullptr;
  mover->Setup();
  EXPECT_EQ(
      log->Texts(engine::LogLevel::Error),
      std::vector<std::string>{"CurveAlignedMovementController - no Controllable; the mover stays stopped"});
  EXPECT_FALSE(mover->CanUpdate);

  // A track of length 0 in every mode: covered at the first update.
  for (Mode mode : {Mode::TSpeed, Mode::TDistance, Mode::PresampledDistance}) {
    SCOPED_TRACE(static_cast<int>(mode));
    Restart();
    Mover(StraightTrack(Make("Track"), {{3, 0, 3}, {3, 0, 3}}), mode);
    mover->SampleCount = 0;
    mover->Setup();
    EXPECT_EQ(mover->TSpeed, 0.0f);
    Step(0.05f);
    EXPECT_EQ(R(mover->TCurrent), "1");
    EXPECT_EQ(At(), "(3,0,3)");
    Step(0.05f);
    EXPECT_FALSE(mover->CanUpdate);
    EXPECT_FALSE(std::isnan(target->transform()->position().x));
    EXPECT_TRUE(
        log->Contains(engine::LogLevel::Warning,
                      "CurveAlignedMovementController - the track has length 0; the run ends at the first "
                      "update"));
  }

  // The track going away mid-run ends the run.
  Restart();
  Mover(StraightTrack(Make("Track"), {{0, 0, 0}, {0, 0, 10}}));
  mover->Setup();
  engine::DestroyImmediate(mover->MeshGenerator->gameObject());
  Step(0.05f);
  EXPECT_FALSE(mover->CanUpdate);
}

TEST_F(CurveAlignedMovementControllerTest, ATemplateCopyDrivesItsOwnTargetOnItsOwnTrack) {
  engine::GameObject* level = engine::CreateTemplate("Level");
  BezierSegment3DMeshGenerator* track =
      StraightTrack(engine::GameObject::Create("Track", level->transform()), {{0, 0, 0}, {0, 0, 10}});
  auto* runner =
      engine::GameObject::Create("Runner", level->transform())->AddComponent<CurveAlignedTestControllable>();
  auto* original = level->AddComponent<CurveAlignedMovementController>();
  original->MeshGenerator = track;
  original->Controllable = runner;
  original->UnitSpeed = 5.0f;
  original->UpdateMode = Mode::TDistance;

  engine::GameObject* copy = engine::Instantiate(level);
  auto* copied = copy->GetComponent<CurveAlignedMovementController>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->Controllable.get(),
            copy->transform()->Find("Runner")->GetComponent<CurveAlignedTestControllable>());
  EXPECT_EQ(copied->MeshGenerator->gameObject(), copy->transform()->Find("Track")->gameObject());
  EXPECT_EQ(copied->UnitSpeed, 5.0f);
  EXPECT_EQ(copied->UpdateMode, Mode::TDistance);
  copied->Setup();
  StepSeconds(1.0f, 0.05f);
  EXPECT_EQ(Pos(copy->transform()->Find("Runner")->position()), "(0,0,5)");
}

}  // namespace
