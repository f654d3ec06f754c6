// The rigid-body curve mover: a run along a builder's track to its end, the run-out with its
// speed events and end event, sideways limits, jumps, stop and restart, and broken set-ups.
#include "levels/builders/GenericCurveMovementController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/events/ListenerKey.h"
#include "engine/object/Destroy.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineTest.h"
#include "levels/builders/tests/CurveTrackFixture.h"

namespace {

using Mover = GenericCurveMovementController;
using curve_testing::Pos;
using curve_testing::R;
using curve_testing::StraightTrack;
using engine::FormatNumber;
using engine::Vector3;
using engine::testing::Trace;
using engine::testing::TraceText;

// A quarter second is exact in binary, so at 10 units per second a frame adds exactly 2.5 and
// positions can be compared as text.
constexpr float kFrame = 0.25f;

// A track fraction to 4 decimals: the progress of n/16 steps is exact there.
std::string T4(float t) { return FormatNumber(std::round(t * 10000.0f) / 10000.0f + 0.0f); }

// A builder whose track runs 40 along +z in two segments, and a kinematic player with the mover;
// the mover's events go to the trace.
class CurveMoverScene : public engine::testing::EngineTest {
 protected:
  GenericCurveLevelController* builder = nullptr;
  BezierSegment3DMeshGenerator* track = nullptr;
  engine::GameObject* player = nullptr;
  engine::Rigidbody* body = nullptr;
  Mover* mover = nullptr;
  // Follows the middle line of the track: a sideways offset moves the player but not this
  // transform.
  engine::Transform* centre = nullptr;
  engine::Transform* heading = nullptr;

  // Leaves the mover without a call to its Setup, so each test can still change speeds, run-out
  // times and limits before the run starts.
  void SetUp() override {
    builder = Make("CurveBuilder")->AddComponent<GenericCurveLevelController>();
    track = StraightTrack(Make("Track"), {{0, 0, 0}, {0, 0, 20}, {0, 0, 40}});
    track->GenerateMesh();
    builder->MeshGenerator = track;
    player = Make("Player");
    body = player->AddComponent<engine::Rigidbody>();
    body->set_isKinematic(true);
    body->set_useGravity(false);
    mover = player->AddComponent<Mover>();
    centre = Make("Centre")->transform();
    heading = Make("Heading")->transform();
    mover->_curveAlignedTransformCenteredPosition = centre;
    mover->_curveAlignedTransformRotation = heading;
    // The listeners all write to the one trace, so a single string checks the values of the events
    // as well as their order.
    mover->OnProgressChanged.AddListener([](float t) { Trace("P(" + T4(t) + ")"); },
                                         ListenerKey::Owned(player, 1));
    mover->OnMovementSpeedFactorChanged.AddListener([](float f) { Trace("S(" + R(f) + ")"); },
                                                    ListenerKey::Owned(player, 2));
    mover->OnReachTrackEnd.AddListener([] { Trace("End"); });
    mover->OnStopped.AddListener([] { Trace("Stopped"); });
  }

  std::string At() const { return Pos(player->transform()->position()); }
  // Steps `n` frames of `kFrame` seconds, returning the player's position after each.
  std::vector<std::string> Frames(int n) {
    // Entry i is the position after i + 1 frames. Many tests ignore the result and call this only
    // to let time pass.
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
      Step(kFrame);
      out.push_back(At());
    }
    return out;
  }
  // "P(0.063) P(0.125) … P(1)": the progress of `n` equal steps to the end.
  static std::string Progress(int n) {
    std::string out;
    // Counting starts at 1, so the P(0) raised by Setup is not part of the text and tests put it
    // in front themselves. Progress(8) begins with P(0.125) and ends with P(1).
    for (int i = 1; i <= n; ++i) out += (i > 1 ? " " : "") + ("P(" + T4(static_cast<float>(i) / n) + ")");
    return out;
  }
};

TEST_F(CurveMoverScene, RunsToTheTrackEndThenRunsOutAndSlowsToAStop) {
  EXPECT_EQ(mover->_myRigidbody.get(), body);
  EXPECT_EQ(mover->_myTransform.get(), player->transform());
  mover->_movementTimeAfterFinishLineConstant = 1;
  mover->_movementTimeAfterFinishLineSlowdownToStop = 1;
  // A place off the track makes both checks meaningful: staying here shows an idle mover, and the
  // later (0,0,0) shows that Setup did the placing.
  player->transform()->set_position(Vector3(5, 5, 5));
  Step(kFrame);
  EXPECT_EQ(At(), "(5,5,5)") << "stopped until Setup";

  mover->Setup(builder);
  // Setup reports the start and places the player at once, without a frame. Passing true also
  // empties the trace, so each later check sees only the events since the one before it.
  EXPECT_EQ(TraceText(true), "P(0)");
  EXPECT_EQ(At(), "(0,0,0)");
  EXPECT_EQ(Pos(body->position()), "(0,0,0)");
  ASSERT_EQ(mover->_tLengthList.size(), 100u);
  // The y of a table entry is a distance along the track, so the last entry has to equal the whole
  // length.
  EXPECT_EQ(mover->_tLengthList.back().y, track->TotalLength);

  // 10 units per second: 2.5 per frame, 16 frames to the end.
  const std::vector<std::string> onTrack = Frames(16);
  EXPECT_EQ(onTrack[0], "(0,0,2.5)");
  // The eighth frame, 8 x 2.5 = 20, lands on the joint of the two segments; crossing it must not
  // change the speed.
  EXPECT_EQ(onTrack[7], "(0,0,20)");
  EXPECT_EQ(onTrack[15], "(0,0,40)");
  EXPECT_EQ(TraceText(true), Progress(16));
  EXPECT_FLOAT_EQ(mover->DistanceCurrent(), track->TotalLength);
  // The switch to the run-out happens in the same frame that reaches 40, so the next frame already
  // moves beyond the track.
  EXPECT_TRUE(mover->_isMovingForwardAfterFinishLine);

  // One second at full run-out speed, then one second slowing down linearly, then the end.
  EXPECT_EQ(Frames(4), (std::vector<std::string>{"(0,0,42.5)", "(0,0,45)", "(0,0,47.5)", "(0,0,50)"}));
  // While the run-out speed is constant, neither progress nor speed factor is reported.
  EXPECT_EQ(TraceText(true), "");
  // The factor is applied before it drops: the frames move 2.5 x 1, 0.75, 0.5 and 0.25, that is
  // 2.5, 1.875, 1.25 and 0.625, which leads from 50 to 56.25.
  EXPECT_EQ(Frames(4),
            (std::vector<std::string>{"(0,0,52.5)", "(0,0,54.375)", "(0,0,55.625)", "(0,0,56.25)"}));
  EXPECT_EQ(TraceText(true), "S(1) S(0.75) S(0.5) S(0.25)");
  // The first of these frames raises S(0) and End without moving. The other two must add nothing,
  // so the end is reported once.
  EXPECT_EQ(Frames(3), (std::vector<std::string>{"(0,0,56.25)", "(0,0,56.25)", "(0,0,56.25)"}));
  EXPECT_EQ(TraceText(true), "S(0) End");
  EXPECT_FALSE(mover->CanUpdate());

  // The centre-line transform stays at the track's end; both face along the track.
  EXPECT_EQ(Pos(centre->position()), "(0,0,40)");
  EXPECT_EQ(Pos(centre->forward()) + Pos(heading->forward()), "(0,0,1)(0,0,1)");
  EXPECT_EQ(Problems(), "");
}

TEST_F(CurveMoverScene, WithoutRunOutTimesTheRunEndsOnTheFrameAfterTheEnd) {
  mover->_unitSpeed = 0;  // Setup starts from the initial speed
  mover->_initialUnitSpeed = 20;
  mover->Setup(builder);
  EXPECT_EQ(mover->UnitSpeed(), 20);
  // At 20 units per second a frame covers 5, so 8 frames reach 40. With no run-out, the ninth only
  // raises the closing events.
  Frames(8);
  EXPECT_EQ(At(), "(0,0,40)");
  EXPECT_EQ(TraceText(true), "P(0) " + Progress(8));
  Frames(1);
  EXPECT_EQ(At(), "(0,0,40)");
  EXPECT_EQ(TraceText(true), "S(0) End");
  Frames(3);
  EXPECT_EQ(TraceText(true), "");
}

TEST_F(CurveMoverScene, SidewaysMovesAreClampedAndFollowTheTrackAndTheRunOut) {
  struct Case {
    float factor;
    float start;
    float delta;
    float end;
  };
  // The expected end is start + factor x delta, held within the default limits of -2.5 and 2.5.
  // For example 1 + 2 x -0.25 = 0.5, while -2 + 2 x -0.5 = -3 is cut to -2.5.
  for (const Case& c : std::vector<Case>{{8, 0, 0.1f, 0.8f},
                                         {8, 0, 1, 2.5f},
                                         {8, 0, -1, -2.5f},
                                         {8, 2.5f, 0.5f, 2.5f},
                                         {2, 1, -0.25f, 0.5f},
                                         {2, -2, -0.5f, -2.5f}}) {
    SCOPED_TRACE(std::to_string(c.factor) + " " + std::to_string(c.start) + " " + std::to_string(c.delta));
    mover->_xDeltaFactor = c.factor;
    mover->SetXCurrent(c.start);
    mover->MoveDeltaXLocal(c.delta);
    // The new offset can be read at once, before Setup and without a frame; only the player's
    // position waits for the next step.
    EXPECT_FLOAT_EQ(mover->XCurrent(), c.end);
  }
  mover->SetXCurrent(3);
  EXPECT_FLOAT_EQ(mover->XCurrent(), 2.5f);
  // Setting the offset directly obeys the same limits as moving it, and the value left here lets
  // the check after Setup show a real reset.
  mover->SetXCurrent(-9);
  EXPECT_FLOAT_EQ(mover->XCurrent(), -2.5f);

  mover->_xDeltaFactor = 8;
  mover->_movementTimeAfterFinishLineConstant = 1;
  mover->Setup(builder);
  EXPECT_FLOAT_EQ(mover->XCurrent(), 0.0f) << "Setup centres";
  mover->MoveDeltaXLocal(0.1f);
  Frames(1);
  EXPECT_EQ(At(), "(0.8,0,2.5)");
  EXPECT_EQ(Pos(centre->position()), "(0,0,2.5)");
  Frames(15);
  // The 16 frames so far end at 40. The input asks for 0.8 - 8 = -7.2, which is cut to -2.5, and
  // the next frame applies it together with the first 2.5 of run-out.
  mover->MoveDeltaXLocal(-1);  // also during the run-out
  Frames(1);
  EXPECT_EQ(At(), "(-2.5,0,42.5)");
  EXPECT_EQ(Problems(), "");
}

TEST_F(CurveMoverScene, JumpsStopAndRestart) {
  mover->Setup(builder);
  TraceText(true);
  // A jump places the player immediately, without a frame. Distances are held between 0 and the
  // track length of 40, so -5 gives the start and 100 the end.
  mover->UpdateToDistance(20);
  EXPECT_EQ(At(), "(0,0,20)");
  mover->UpdateToDistance(-5);
  EXPECT_EQ(At(), "(0,0,0)");
  EXPECT_FLOAT_EQ(mover->DistanceCurrent(), 0.0f);
  mover->UpdateToDistance(100);
  EXPECT_EQ(At(), "(0,0,40)");
  // Having jumped to the end does not finish the run: the mover can be sent back to 10 and
  // continues from there below.
  mover->UpdateToDistance(10);
  EXPECT_EQ(TraceText(true), "") << "jumps raise no event";

  // The time scale stops the mover with everything else.
  engine::Time::set_timeScale(0);
  Frames(2);
  EXPECT_EQ(At(), "(0,0,10)");
  // The scale is set for the whole engine, so it has to be back at 1 before the following checks;
  // otherwise a still player would prove nothing about Stop.
  engine::Time::set_timeScale(1);

  mover->Stop();
  // Both frames report 10 / 40 = 0.25, because the distance did not change.
  EXPECT_EQ(TraceText(true), "P(0.25) P(0.25) Stopped") << "frames without time still report the progress";
  Frames(2);
  EXPECT_EQ(At(), "(0,0,10)");
  // Two conditions hold the mover after Stop. Even a zero sideways input sets _canMove, but
  // movement resumes only when CanUpdate is switched on as well.
  mover->MoveDeltaXLocal(0);
  EXPECT_TRUE(mover->_canMove) << "a sideways input releases the run";
  Frames(1);
  EXPECT_EQ(At(), "(0,0,10)") << "but the update stays off";
  mover->set_CanUpdate(true);
  Frames(1);
  // The run continues from the distance where it was stopped, 10 + 2.5, and not from the start.
  EXPECT_EQ(At(), "(0,0,12.5)");

  mover->set_UnitSpeed(4);
  EXPECT_EQ(mover->UnitSpeed(), 4);
  mover->_tSpeedFactor = 0.5f;
  // The speed is multiplied by the factor: 4 x 0.5 x 0.25 = 0.5 per frame, so two frames lead from
  // 12.5 to 13.5.
  Frames(2);
  EXPECT_EQ(At(), "(0,0,13.5)");
  EXPECT_EQ(Problems(), "");
}

TEST_F(CurveMoverScene, EverySecondRunOutStartsAtTheTrackEnd) {
  mover->_movementTimeAfterFinishLineConstant = 1;
  mover->Setup(builder);
  // Sixteen frames on the track, four of constant run-out from 40 to 50, and one more that raises
  // the closing events.
  Frames(16 + 5);
  EXPECT_EQ(At(), "(0,0,50)");
  EXPECT_EQ(TraceText(true), "P(0) " + Progress(16) + " S(0) End");
  // The same mover is set up again after a finished run. Its second run-out has to begin at 40; a
  // position kept from the first would continue from 50.
  mover->Setup(builder);
  Frames(16);
  EXPECT_EQ(At(), "(0,0,40)");
  Frames(1);
  EXPECT_EQ(At(), "(0,0,42.5)");
}

TEST_F(CurveMoverScene, ZeroUnitSpeedDuringTheRunOutGivesAFullFactorUntilItStops) {
  mover->_movementTimeAfterFinishLineSlowdownToStop = 1;
  mover->Setup(builder);
  Frames(16);
  TraceText(true);
  // Changed only after the track's end is reached, since a speed of 0 on the track would never get
  // there.
  mover->set_UnitSpeed(0);
  Frames(5);
  // With no unit speed to compare with, the reported factor stays 1 instead of falling from 1 to
  // 0.25, and becomes 0 with the end.
  EXPECT_EQ(TraceText(true), "S(1) S(1) S(1) S(1) S(0) End");
  // The distance still follows the slowdown: 2.5 + 1.875 + 1.25 + 0.625 = 6.25 beyond 40. The
  // run-out therefore does not depend on the unit speed.
  EXPECT_EQ(At(), "(0,0,46.25)");
}

TEST_F(CurveMoverScene, FollowsTheHeadingOfATrackAlongX) {
  auto* sideways = StraightTrack(Make("Sideways"), {{0, 0, 0}, {30, 0, 0}});
  sideways->GenerateMesh();
  builder->MeshGenerator = sideways;
  mover->_initialUnitSpeed = 15;
  mover->Setup(builder);
  // Has to come after Setup, which would put the offset back to 0.
  mover->SetXCurrent(2);
  Frames(1);
  // The side of a track heading +x is -z.
  EXPECT_EQ(At(), "(3.75,0,-2)");
  EXPECT_EQ(Pos(centre->position()), "(3.75,0,0)");
  EXPECT_EQ(Pos(heading->forward()), "(1,0,0)");
  EXPECT_EQ(Pos(player->transform()->forward()), "(0,0,1)") << "the body itself is not turned";
  // At 15 units per second a frame covers 3.75, so eight frames in all reach 30, and the offset of
  // 2 is kept to the end.
  Frames(7);
  EXPECT_EQ(At(), "(30,0,-2)");
  Frames(1);
  EXPECT_EQ(TraceText(true), "P(0) P(0.125) P(0.25) P(0.375) P(0.5) P(0.625) P(0.75) P(0.875) P(1) S(0) End");
}

TEST_F(CurveMoverScene, BrokenSetupsLeaveTheMoverStopped) {
  player->transform()->set_position(Vector3(1, 2, 3));
  // Each failed Setup logs one line, leaves the player where it is and raises no P(0).
  mover->Setup(nullptr);
  builder->MeshGenerator = nullptr;
  mover->Setup(builder);
  Frames(2);
  EXPECT_EQ(At(), "(1,2,3)");
  EXPECT_EQ(TraceText(true), "");
  EXPECT_EQ(Problems(),
            "Curve Movement Controller - no level controller given; the mover stays stopped\n"
            "Curve Movement Controller - the level controller has no track (MeshGenerator); the mover stays "
            "stopped\n");
  // Emptied so that the last check sees only the messages of the second half.
  log->Clear();

  // The track going away mid-run (a template level removed) stops the mover without a word.
  builder->MeshGenerator = track;
  mover->_sampleCount = 1;
  mover->Setup(builder);
  // The count is raised to 2, the least a table needs, and the run still works: two frames reach
  // 5.
  EXPECT_EQ(mover->_tLengthList.size(), 2u);
  Frames(2);
  EXPECT_EQ(At(), "(0,0,5)");
  // The builder still refers to the destroyed track, so the mover has to notice the loss during
  // its own update.
  engine::DestroyImmediate(track->gameObject());
  Frames(3);
  EXPECT_EQ(At(), "(0,0,5)");
  EXPECT_EQ(
      Problems(),
      "Curve Movement Controller - _sampleCount is 1; the arc-length table needs at least 2 entries, 2 are "
      "used\n");
}

TEST_F(CurveMoverScene, CopyKeepsTheDesignerFields) {
  engine::GameObject* holder = engine::CreateTemplate("Runner");
  holder->AddComponent<engine::Rigidbody>();
  // A child of the template, so the copy must point to its own child and not to this one.
  engine::Transform* aligned = engine::GameObject::Create("Aligned", holder->transform())->transform();
  auto* original = holder->AddComponent<Mover>();
  original->_curveAlignedTransformCenteredPosition = aligned;
  original->_curveAlignedTransformRotation = aligned;
  original->_xDeltaFactor = 3;
  // Limits, speed and sample count differ from the defaults of -2.5 to 2.5, 10 and 100, so a field
  // that is not copied shows up as its default.
  original->_xLimits = {-1, 4};
  original->_initialUnitSpeed = 6;
  original->_movementSpeedAfterFinishLine = 7;
  original->_movementTimeAfterFinishLineConstant = 0.5f;
  original->_movementTimeAfterFinishLineSlowdownToStop = 1.5f;
  original->_tSpeedFactor = 2;
  original->_sampleCount = 33;
  original->_canSwerveAfterFinishLine = false;
  engine::GameObject* copyRoot = engine::Instantiate(holder);
  auto* copy = copyRoot->GetComponent<Mover>();
  ASSERT_NE(copy, nullptr);
  // The test never assigns these two references; each copy must hold the body and transform of its
  // own object.
  EXPECT_EQ(copy->_myRigidbody.get(), copyRoot->GetComponent<engine::Rigidbody>());
  EXPECT_EQ(copy->_myTransform.get(), copyRoot->transform());
  EXPECT_EQ(copy->_curveAlignedTransformCenteredPosition.get(), copyRoot->transform()->GetChild(0));
  EXPECT_EQ(copy->_curveAlignedTransformRotation.get(), copyRoot->transform()->GetChild(0));
  EXPECT_EQ(copy->_xDeltaFactor, 3);
  EXPECT_EQ(copy->_xLimits.x, -1);
  EXPECT_EQ(copy->_xLimits.y, 4);
  EXPECT_EQ(copy->InitialUnitSpeed(), 6);
  EXPECT_EQ(copy->_movementSpeedAfterFinishLine, 7);
  EXPECT_EQ(copy->_movementTimeAfterFinishLineConstant, 0.5f);
  EXPECT_EQ(copy->_movementTimeAfterFinishLineSlowdownToStop, 1.5f);
  EXPECT_EQ(copy->_tSpeedFactor, 2);
  EXPECT_EQ(copy->_sampleCount, 33);
  EXPECT_FALSE(copy->_canSwerveAfterFinishLine);
  // Methods are looked up by text, so renaming one without its registration fails here and not at
  // compile time.
  for (const char* method : {"Setup", "MoveDeltaXLocal", "SetXCurrent", "UpdateToDistance", "Stop"})
    EXPECT_TRUE(engine::TypeRegistry::HasMethod(copy, method)) << method;
}

}  // namespace
