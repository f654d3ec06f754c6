// The positioning flight: timing and event order, start/end rules in world and screen space,
// Complete, clocks, and the faults of bad durations, lost references and re-entrant listeners.
#include "components/tweens/GenericPositioningController.h"

#include <gtest/gtest.h>

#include <ostream>

#include "components/tweens/tests/TimedTweenTestSupport.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Vector3;
using engine::testing::Trace;
using engine::testing::TraceText;

// Starts flights by enabling the controller and checks positions, event order and logged problems
// frame by frame. MakeFlight hands out a configured but disabled controller, so a test can still
// change fields and add listeners; set_enabled(true) then runs the first step within the call.
// TraceEvents writes the events to the shared trace, and FramesTrace cuts that trace into one
// section per frame. A flight of 0.25 s needs four frames after the enabling call, each worth 1 on
// the x axis.
class GenericPositioningControllerTest : public TimedTweenTest {
 protected:
  // A world-space flight from (0,0,0) to (4,0,0) over 0.25 s on a straight curve, not yet started.
  GenericPositioningController* MakeFlight(const char* name = "Flyer") {
    engine::GameObject* go = Make(name);
    // The object is inactive while the component is added, and the component is disabled before
    // the object wakes, so no flight starts with the default fields.
    go->SetActive(false);
    auto* c = go->AddComponent<GenericPositioningController>();
    c->set_enabled(false);
    go->SetActive(true);
    c->IsScreenSpace = false;
    c->Duration = 0.25f;
    c->PositionLerpCurve = Linear();
    c->EndPosition = {4.0f, 0.0f, 0.0f};
    return c;
  }
  // Traces every event; the progress entry also shows where the moved object is then.
  void TraceEvents(GenericPositioningController* c) {
    // The position is read at the moment of the event, which shows whether the object was moved
    // before or after the progress was announced.
    c->OnCurrentNormalizedDurationFactorChanged.AddListener(
        [c](float p) { Trace("p" + Num(p) + "@x" + Num(c->transform()->position().x)); });
    c->OnStarted.AddListener([] { Trace("started"); });
    c->OnStartedWithSelfReference.AddListener(
        [c](engine::Ref<GenericPositioningController> self) {
          Trace(self.get() == c ? "startedSelf" : "other");
        },
        ListenerKey::Owned(c, 1));
    c->OnCompleted.AddListener([] { Trace("completed"); });
    c->OnCompletedWithSelfReference.AddListener(
        [c](engine::Ref<GenericPositioningController> self) {
          Trace(self.get() == c ? "completedSelf" : "other");
        },
        ListenerKey::Owned(c, 2));
  }
  // The first section holds what was traced before any step, such as the events fired while
  // enabling. A frame without events shows as "-", so silence is checked too.
  std::string FramesTrace(int frames) {
    std::string out = TraceText(true);
    for (int i = 0; i < frames; ++i) {
      Step(kFrame);
      const std::string frame = TraceText(true);
      out += " | " + (frame.empty() ? std::string("-") : frame);
    }
    return out;
  }
};

TEST_F(GenericPositioningControllerTest, FillsItsTargetsFromItsOwnObjectAndTheFirstRectangleBelow) {
  engine::GameObject* go = Make("Popup");
  // The label must exist before the controller is added, because the targets are checked right
  // after with no frame in between. Popup has no rectangle of its own, so the search has to go
  // down to the child.
  engine::RectTransform* label =
      engine::RectTransform::Ensure(engine::GameObject::Create("Label", go->transform()));
  auto* c = go->AddComponent<GenericPositioningController>();
  EXPECT_EQ(c->MyTransform.get(), go->transform());
  EXPECT_EQ(c->MyRectTransform.get(), label);
  EXPECT_TRUE(c->IsScreenSpace);
  EXPECT_TRUE(c->UseScaledTime);
  EXPECT_EQ(c->Duration, 1.0f);
}

TEST_F(GenericPositioningControllerTest, EnableRunsTheFirstStepAtOnceAndProgressRunsAFrameAhead) {
  GenericPositioningController* c = MakeFlight();
  // Starting away from the flight's start point shows that the progress reset and the start events
  // come before the first position is written: they still see x = 9.
  c->transform()->set_position({9.0f, 0.0f, 0.0f});
  TraceEvents(c);
  c->set_enabled(true);
  // Each step places the object for the current progress and then announces the next one, hence
  // p0.25 at x = 0 and p1 at x = 3. The fourth frame places x = 4 and completes, and the fifth is
  // silent.
  EXPECT_EQ(
      FramesTrace(5),
      "p0@x9 started startedSelf p0.25@x0 | p0.5@x1 | p0.75@x2 | p1@x3 | p1@x4 completed completedSelf | -");
  EXPECT_EQ(c->CurrentNormalizedDurationFactor(), 1.0f);
  EXPECT_EQ(Problems(), "");
}

TEST_F(GenericPositioningControllerTest, CompleteMidFlightLandsAndReportsOnceThenTheRunStaysSilent) {
  GenericPositioningController* c = MakeFlight();
  c->set_enabled(true);
  Step(kFrame);
  // Listening begins after the first frame, so the trace holds nothing but what Complete() and the
  // frames after it cause.
  TraceEvents(c);
  c->Complete();
  EXPECT_EQ(FramesTrace(5), "p1@x4 completed completedSelf | - | - | - | - | -");
  EXPECT_EQ(c->runningRoutineCount(), 0u);
}

TEST_F(GenericPositioningControllerTest, CompleteAfterLandingReportsTheCompletionAgain) {
  GenericPositioningController* c = MakeFlight();
  c->set_enabled(true);
  StepFrames(5);
  TraceEvents(c);
  // The flight landed on the fourth of the five frames. Complete() has no once-per-flight guard:
  // it announces progress and completion again on a finished flight.
  c->Complete();
  EXPECT_EQ(TraceText(), "p1@x4 completed completedSelf");
}

TEST_F(GenericPositioningControllerTest, ReEnablingStartsANewFlightWithoutASecondRunBesideIt) {
  GenericPositioningController* c = MakeFlight();
  c->set_enabled(true);
  StepFrames(2);
  c->set_enabled(false);
  TraceEvents(c);
  c->set_enabled(true);
  // A leftover run from the first enabling would show here as a count of 2 and in the trace as
  // doubled entries.
  EXPECT_EQ(c->runningRoutineCount(), 1u);
  // The new flight begins while the object still stands at x = 2, where the old one left it, and
  // its first step takes it back to 0.
  EXPECT_EQ(
      FramesTrace(4),
      "p0@x2 started startedSelf p0.25@x0 | p0.5@x1 | p0.75@x2 | p1@x3 | p1@x4 completed completedSelf");
}

TEST_F(GenericPositioningControllerTest, CompleteFromAStartListenerEndsTheFlightOnce) {
  GenericPositioningController* c = MakeFlight();
  // Complete() runs here inside set_enabled(true), before the first position step. The starting
  // code has to notice that the flight is over once the listeners return, or it would go on and
  // complete a second time.
  c->OnStartedWithSelfReference.AddListener(
      [](engine::Ref<GenericPositioningController> self) { self->Complete(); }, ListenerKey::Owned(c, 9));
  int completions = 0;
  c->OnCompleted.AddListener([&] { ++completions; });
  c->set_enabled(true);
  StepFrames(6);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Vec(c->transform()->position()), "(4,0,0)");
}

TEST_F(GenericPositioningControllerTest, ACompletionListenerMayDisableAndHideThePooledObject) {
  GenericPositioningController* c = MakeFlight();
  // The listener switches off the controller and its object while the controller is still raising
  // the event, as a pool does when it takes an object back. The landing position must already be
  // written by then and must survive the shutdown.
  c->OnCompletedWithSelfReference.AddListener(
      [](engine::Ref<GenericPositioningController> self) {
        self->set_enabled(false);
        self->gameObject()->SetActive(false);
      },
      ListenerKey::Owned(c, 9));
  c->set_enabled(true);
  StepFrames(6);
  EXPECT_FALSE(c->gameObject()->activeSelf());
  EXPECT_EQ(Vec(c->transform()->position()), "(4,0,0)");
  EXPECT_EQ(Problems(), "");
}

TEST_F(GenericPositioningControllerTest, AnOffsetEndKeepsItsDisplacementFromAMovingStart) {
  GenericPositioningController* c = MakeFlight();
  engine::GameObject* anchor = Make("Anchor");
  c->UseStartTransform = true;
  c->StartTransform = anchor->transform();
  c->StartPositionOffset = {0.0f, 1.0f, 0.0f};
  // The end is the start plus (4,0,0), and the start is the anchor plus (0,1,0), so both ends move
  // with the anchor.
  c->UseOffsetFromStart = true;
  c->DeltaPositionOffset = {4.0f, 0.0f, 0.0f};
  c->set_enabled(true);
  std::string trace = Vec(c->transform()->position());
  for (int i = 0; i < 4; ++i) {
    // The anchor moves before each step, so the step must read it anew. With an end fixed at
    // enabling, the first step would give z = 10 * 0.75 = 7.5 instead of 10.
    anchor->transform()->set_position({0.0f, 0.0f, 10.0f * static_cast<float>(i + 1)});
    Step(kFrame);
    trace += " " + Vec(c->transform()->position());
  }
  EXPECT_EQ(trace, "(0,1,0) (1,1,10) (2,1,20) (3,1,30) (4,1,40)");
}

TEST_F(GenericPositioningControllerTest, AnOvershootingCurveStopsAtTheEndPoint) {
  GenericPositioningController* c = MakeFlight();
  c->PositionLerpCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
  c->set_enabled(true);
  // The curve value is held to 1 at most: a quarter of the time gives 0.5 and x = 2, half gives 1
  // and x = 4, and the later 1.5 and 2 stay at 4 instead of reaching 6 and 8.
  EXPECT_EQ(Samples([&] { return Num(c->transform()->position().x); }, 4), "0 2 4 4 4");
}

struct ClockCase {
  const char* name;
  bool useScaledTime;
  const char* expected;
};
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class GenericPositioningControllerClocks : public GenericPositioningControllerTest,
                                           public ::testing::WithParamInterface<ClockCase> {};

TEST_P(GenericPositioningControllerClocks, OnlyAnUnscaledFlightRunsWhileTimeIsStopped) {
  GenericPositioningController* c = MakeFlight();
  c->UseScaledTime = GetParam().useScaledTime;
  engine::Time::set_timeScale(0.0f);
  // A frame passes with the time scale at zero before the flight begins, so no scaled time is left
  // over to move it.
  Step(kFrame);
  c->set_enabled(true);
  EXPECT_EQ(Samples([&] { return Num(c->transform()->position().x); }, 4), GetParam().expected);
}

// The scaled flight still makes its first step on enabling, which puts it at the start point 0,
// and then waits there.
INSTANTIATE_TEST_SUITE_P(TimeBase, GenericPositioningControllerClocks,
                         ::testing::Values(ClockCase{"Scaled", true, "0 0 0 0 0"},
                                           ClockCase{"Unscaled", false, "0 1 2 3 4"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both spaces fly from a start reference (+offset) to an end reference (+offset); the screen-space
// case moves a rectangle of an overlay canvas, whose world positions are screen pixels.
struct SpaceCase {
  const char* name;
  bool screenSpace;
};
void PrintTo(const SpaceCase& c, std::ostream* os) { *os << c.name; }

class GenericPositioningControllerSpaces : public GenericPositioningControllerTest,
                                           public ::testing::WithParamInterface<SpaceCase> {};

TEST_P(GenericPositioningControllerSpaces, FliesBetweenReferencesWithTheirOffsets) {
  const bool screen = GetParam().screenSpace;
  engine::Transform* parent = nullptr;
  if (screen) {
    engine::GameObject* canvas = Make("Canvas");
    canvas->AddComponent<engine::Canvas>();
    parent = canvas->transform();
    Step();  // the overlay canvas takes its place on the screen in its first layout pass
  }
  // Builds one reference point in the space under test. In screen space the object gets a
  // rectangle under the canvas; in world space the parent is null and the plain transform is used.
  auto place = [&](const char* name, Vector3 p) -> engine::Transform* {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    engine::Transform* t = screen ? engine::RectTransform::Ensure(go) : go->transform();
    t->set_position(p);
    return t;
  };
  engine::Transform* from = place("Coin", {100.0f, 200.0f, 0.0f});
  engine::Transform* to = place("Wallet", {500.0f, 900.0f, 0.0f});
  engine::Transform* flyer = place("Flyer", {0.0f, 0.0f, 0.0f});
  // Follows the same order as MakeFlight, so that enabling later starts the flight with all fields
  // set.
  flyer->gameObject()->SetActive(false);
  auto* c = flyer->gameObject()->AddComponent<GenericPositioningController>();
  c->set_enabled(false);
  flyer->gameObject()->SetActive(true);
  c->IsScreenSpace = screen;
  c->Duration = 0.25f;
  c->PositionLerpCurve = Linear();
  c->UseStartTransform = true;
  c->UseEndTransform = true;
  c->StartPositionOffset = {0.0f, 20.0f, 0.0f};
  c->EndPositionOffset = {-100.0f, -80.0f, 0.0f};
  if (screen) {
    // The downcast holds because place() returned the result of RectTransform::Ensure for every
    // object in the screen case.
    c->StartRectTransform = static_cast<engine::RectTransform*>(from);
    c->EndRectTransform = static_cast<engine::RectTransform*>(to);
    // The plain references must be ignored in screen space.
    c->StartTransform = to;
    // The plain references are swapped on purpose: if they were used, the flight would begin at
    // (500,920,0) and end at (0,120,0).
    c->EndTransform = from;
  } else {
    c->StartTransform = from;
    c->EndTransform = to;
  }
  c->set_enabled(true);
  // The start is (100,200) + (0,20) = (100,220) and the end (500,900) + (-100,-80) = (400,820), so
  // each frame adds (75,150). Both spaces must give the same path.
  EXPECT_EQ(Samples([&] { return Vec(flyer->position()); }, 4),
            "(100,220,0) (175,370,0) (250,520,0) (325,670,0) (400,820,0)");
  EXPECT_EQ(Problems(), "");
}

INSTANTIATE_TEST_SUITE_P(Space, GenericPositioningControllerSpaces,
                         ::testing::Values(SpaceCase{"World", false}, SpaceCase{"Screen", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GenericPositioningControllerTest, ZeroDurationLandsAtOnceWithAWarningAndNoNaN) {
  GenericPositioningController* c = MakeFlight();
  c->Duration = 0.0f;
  TraceEvents(c);
  c->set_enabled(true);
  // No frame is stepped: the start events, the landing and the completion all happen inside
  // set_enabled(true), with no progress entry between 0 and 1.
  EXPECT_EQ(TraceText(), "p0@x0 started startedSelf p1@x4 completed completedSelf");
  EXPECT_EQ(c->CurrentNormalizedDurationFactor(), 1.0f);
  EXPECT_EQ(Problems(), "GenericPositioningController - Duration must be positive; the move lands at once\n");
}

TEST_F(GenericPositioningControllerTest, ADestroyedEndReferenceKeepsItsLastPointWithOneWarning) {
  GenericPositioningController* c = MakeFlight();
  engine::GameObject* wallet = Make("Wallet");
  wallet->transform()->set_position({8.0f, 0.0f, 0.0f});
  c->UseEndTransform = true;
  c->EndTransform = wallet->transform();
  c->set_enabled(true);
  Step(kFrame);
  // One frame has passed, so the flyer is at 8 * 0.25 = 2. The remaining steps have to work from
  // the remembered end at 8.
  engine::Destroy(wallet);
  EXPECT_EQ(Samples([&] { return Num(c->transform()->position().x); }, 4), "2 4 6 8 8");
  // Several steps meet the lost reference, but the log gets a single line.
  EXPECT_EQ(
      Problems(),
      "GenericPositioningController - EndTransform is missing; the end stays at its last known point\n");
}

TEST_F(GenericPositioningControllerTest, WithoutAnythingToMoveItWarnsOnceAndStillReports) {
  GenericPositioningController* c = MakeFlight();
  c->IsScreenSpace = true;  // the flyer has no rectangle
  int completions = 0;
  c->OnCompleted.AddListener([&] { ++completions; });
  c->set_enabled(true);
  StepFrames(5);
  // Whoever waits for the completion must not hang because there was nothing to move.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Problems(), "GenericPositioningController - MyRectTransform is missing; nothing moves\n");
}

// A subclass moves something else along the same timing.
class FractionRecorder : public GenericPositioningController {
 public:
  std::string fractions;
  // Overriding this replaces the movement itself, while the timing stays with the base class. The
  // text is cut to four characters, not rounded: 0.250000 becomes 0.25.
  void UpdatePosition(float t) override {
    fractions += (fractions.empty() ? "" : " ") + std::to_string(t).substr(0, 4);
  }
};

TEST_F(GenericPositioningControllerTest, ASubclassReceivesEveryTimeFraction) {
  engine::GameObject* go = Make("Bar");
  go->SetActive(false);
  auto* c = go->AddComponent<FractionRecorder>();
  c->set_enabled(false);
  go->SetActive(true);
  c->Duration = 0.25f;
  c->set_enabled(true);
  StepFrames(5);
  // The 0.00 comes from the enabling call and the next four values from the first four frames. The
  // fifth frame adds nothing, so no step follows the landing.
  EXPECT_EQ(c->fractions, "0.00 0.25 0.50 0.75 1.00");
}

}  // namespace
