// The travelled-distance counter: one event per whole target distance with the remainder carried,
// several events for a long frame, per-axis weights, the tracking switch, and the designer
// values or moves that would otherwise never leave the counting loop.
#include "components/relays/DistancePassedTriggerController.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "components/relays/tests/RelaysTestSupport.h"

namespace relays_testing {
namespace {

using engine::GameObject;
using engine::Vector3;

// Drives a counter by moving its target between frames and reads the result from the trace and
// from CurrentDistance. Counter builds a fresh pair and runs one frame, so that the measurement
// starts at (1, 0, 0); MoveTo then gives one frame of travel per call. Each event prints the
// position through this function, followed by "Wired" from the second event.
std::string Pos(const Vector3& p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%g,%g,%g)", p.x, p.y, p.z);
  return text;
}

class DistancePassedTriggerControllerTest : public engine::testing::EngineTest {
 protected:
  /// A target at (1, 0, 0) and a counter that has started on it.
  DistancePassedTriggerController* Counter(float targetDistance = 2, Vector3 axisScale = {1, 1, 1}) {
    target = Make("Target");
    target->transform()->set_position({1, 0, 0});
    auto* c = Make("Counter")->AddComponent<DistancePassedTriggerController>();
    c->TargetTransform = engine::Ref<engine::Transform>(target->transform());
    c->TargetDistance = targetDistance;
    c->DistanceAxisScale = axisScale;
    c->OnDistancePassed.AddListener([](Vector3 p) { Trace("Passed" + Pos(p)); }, Key(1));
    TraceOn(c->OnDistancePassedOstrelEvent, "Wired");
    Step();  // starts from the target's position
    return c;
  }
  /// Moves the target to `p` and runs one frame.
  void MoveTo(Vector3 p) {
    target->transform()->set_position(p);
    Step();
  }
  GameObject* target = nullptr;
};

// Distances are counted from x = 1. The jump to 6 travels 5: 5 > 2 raises and leaves 3, 3 > 2
// raises and leaves 1, which stops the loop. Both events carry the final position, not points
// along the way.
TEST_F(DistancePassedTriggerControllerTest, OneEventPerWholeDistanceWithTheRemainderCarried) {
  struct Case {
    const char* name;
    Vector3 axisScale;
    std::vector<Vector3> moves;
    const char* expected;
    float remainder;
  };
  // The comparison is strict, so a travel of exactly 2 stays in the counter. The way there and
  // back is 3 + 3: the first 3 leaves 1, the second makes 4, which raises once and leaves 2. With
  // an x weight of 2, a move of 1.5 counts as 3.
  const Case cases[] = {
      {"a jump of 5 raises twice and keeps 1",
       {1, 1, 1},
       {{6, 0, 0}},
       "Passed(6,0,0) Wired Passed(6,0,0) Wired",
       1},
      {"exactly the distance is not yet passed", {1, 1, 1}, {{3, 0, 0}}, "", 2},
      {"remainders add up over frames",
       {1, 1, 1},
       {{2.5f, 0, 0}, {4, 0, 0}, {5.5f, 0, 0}},
       "Passed(4,0,0) Wired Passed(5.5,0,0) Wired",
       0.5f},
      {"travel back counts too",
       {1, 1, 1},
       {{4, 0, 0}, {1, 0, 0}},
       "Passed(4,0,0) Wired Passed(1,0,0) Wired",
       2},
      {"a zero axis is ignored", {1, 0, 1}, {{1, 10, 0}, {1, 10, 2.5f}}, "Passed(1,10,2.5) Wired", 0.5f},
      {"weighted axes", {2, 1, 1}, {{2.5f, 0, 0}}, "Passed(2.5,0,0) Wired", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DistancePassedTriggerController* counter = Counter(2, c.axisScale);
    for (const Vector3& p : c.moves) MoveTo(p);
    EXPECT_EQ(TraceText(true), c.expected);
    // The remainder comes from repeated float subtraction, so a small tolerance is allowed.
    EXPECT_NEAR(counter->CurrentDistance, c.remainder, 1e-5f);
    engine::DestroyImmediate(counter->gameObject());
    engine::DestroyImmediate(target);
  }
  EXPECT_EQ(Problems(), "");
}

// Turning tracking on again must start from where the target is then; otherwise the 9 units moved
// while it was off would be counted at once.
TEST_F(DistancePassedTriggerControllerTest, TrackingSwitchRestartsTheMeasurementFromTheTarget) {
  DistancePassedTriggerController* counter = Counter();
  counter->set_CanTrack(false);
  MoveTo({10, 0, 0});  // not counted
  EXPECT_EQ(counter->CurrentDistance, 0.0f);
  counter->set_CanTrack(true);  // from (10, 0, 0)
  MoveTo({11, 0, 0});
  EXPECT_FLOAT_EQ(counter->CurrentDistance, 1.0f);
  target->transform()->set_position({20, 0, 0});
  // 9 more units on the 1 already held make 10, which raises at 10, 8, 6 and 4 and leaves 2. A
  // restart here would have moved the starting point to 20 and raised nothing.
  counter->set_CanTrack(true);  // the same value: the starting point stays (11, 0, 0)
  Step();
  EXPECT_EQ(TraceText(),
            "Passed(20,0,0) Wired Passed(20,0,0) Wired Passed(20,0,0) Wired Passed(20,0,0) Wired");
  EXPECT_FLOAT_EQ(counter->CurrentDistance, 2.0f);
}

// Subtracting zero or a negative distance would never bring the counter down, so such a value must
// raise nothing and warn once, however many frames pass.
TEST_F(DistancePassedTriggerControllerTest, UnusableTargetDistanceWarnsOnceAndRaisesNothing) {
  for (float bad : {0.0f, -2.0f}) {
    SCOPED_TRACE(bad);
    DistancePassedTriggerController* counter = Counter(bad);
    MoveTo({5, 0, 0});
    MoveTo({9, 0, 0});
    EXPECT_EQ(TraceText(true), "");
    EXPECT_EQ(log->entries().size(), 1u);
    EXPECT_NE(Problems().find("TargetDistance " + std::to_string(bad) + " must be greater than 0"),
              std::string::npos);
    counter->TargetDistance = 2;  // fixed by the designer: counting goes on with the 8 travelled
    // The target does not move in this frame. The 4 + 4 units collected before are worked off now:
    // 8, 6 and 4 each raise, and 2 remains.
    MoveTo({9, 0, 0});
    EXPECT_EQ(TraceText(true), "Passed(9,0,0) Wired Passed(9,0,0) Wired Passed(9,0,0) Wired");
    engine::DestroyImmediate(counter->gameObject());
    engine::DestroyImmediate(target);
    // The next value expects exactly one log entry, so the log must start empty.
    log->Clear();
  }
}

// Guards the counting loop against travel it could not work off in steps of TargetDistance; a test
// that returns at all is part of the proof.
TEST_F(DistancePassedTriggerControllerTest, HugeOrOverflowingMovesDoNotHangTheFrame) {
  struct Case {
    const char* name;
    Vector3 to;
    const char* warning;
  };
  const Case cases[] = {
      {"overflowing length", {3e38f, 3e38f, 0}, "travelled distance is not finite"},
      {"below the counter's precision", {1e9f, 0, 0}, "travelled distance too large for TargetDistance"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DistancePassedTriggerController* counter = Counter();
    MoveTo(c.to);
    EXPECT_NE(Problems().find(c.warning), std::string::npos) << Problems();
    // Shows that the excess was dropped and not kept for the next frame; a NaN would fail this
    // comparison too.
    EXPECT_LE(counter->CurrentDistance, 2.0f);
    engine::DestroyImmediate(counter->gameObject());
    engine::DestroyImmediate(target);
    log->Clear();
    TraceText(true);
  }
}

// The move of 8 would raise three times, but the first event destroys the counter. Neither its
// "Wired" event nor a further round may follow.
TEST_F(DistancePassedTriggerControllerTest, ListenerDestroyingTheCounterEndsTheFrameCleanly) {
  DistancePassedTriggerController* counter = Counter();
  counter->OnDistancePassed.AddListener(
      [counter](Vector3) { engine::DestroyImmediate(counter->gameObject()); }, Key(2));
  MoveTo({9, 0, 0});
  EXPECT_EQ(TraceText(), "Passed(9,0,0)");
  EXPECT_EQ(Problems(), "");
}

// Leaves the target unset and runs several frames; comparing the whole log text shows that the
// warning is not repeated.
TEST_F(DistancePassedTriggerControllerTest, MissingTargetWarnsOnce) {
  auto* c = Make("Counter")->AddComponent<DistancePassedTriggerController>();
  StepFrames(3);
  EXPECT_EQ(Problems(), "DistancePassedTriggerController - no TargetTransform; no distance is counted\n");
  EXPECT_EQ(c->CurrentDistance, 0.0f);
}

}  // namespace
}  // namespace relays_testing
