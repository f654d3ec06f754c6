// StartCountdownView through a real level: the timelines of label, events and time scale frame
// by frame, the pop-up mode, the canvases, and the time scale when the level stops, pauses or the
// view goes away during the countdown.
#include "interface/hud/StartCountdownView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/testing/GameSceneTest.h"
#include "engine/device/Format.h"
#include "engine/object/Destroy.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "interface/texts/FloatingText.h"
#include "interface/texts/FloatingTextUI.h"

namespace {

using engine::testing::Trace;
using engine::testing::TraceText;

// Plays the start countdown inside a loaded level and compares what happens with a written
// timeline. LoadCountdown builds the view with its label and canvases and listens to its three
// events. StartLevel notes the starting time, label and time scale before the level is set up, and
// RunUntil then steps frames. Events enter the trace as they fire, while Poll adds label and time
// scale changes after a step, so within one frame events come first. Times are real seconds since
// t0, because the countdown itself freezes scaled time.
constexpr float kFrame = 1.0f / 64.0f;  // exact in binary, so frame sums are exact

// Rounding to four decimals keeps the expected texts short: one frame, 0.015625 s, is written as
// 0.0156.
std::string Num(double v) {
  return engine::FormatNumber(static_cast<float>(std::round(v * 10000.0) / 10000.0));
}

class StartCountdownViewTest : public core_testing::GameSceneTest {
 public:  // case tables drive it
  StartCountdownViewTest() { behaviourCount = 0; }
  /// Loads the scene with a countdown on a label, `shape` applied before anything wakes.
  void LoadCountdown(const std::function<void(StartCountdownView&)>& shape = {}) {
    traceEvents = false;
    configure = [this, shape] {
      using engine::GameObject;
      GameObject* canvasObject = GameObject::Create("CountdownCanvas");
      canvas = canvasObject->AddComponent<engine::Canvas>();
      // Both canvases start hidden, so finding them enabled later proves that the countdown showed
      // them.
      canvas->set_enabled(false);
      label = GameObject::Create("Label", canvasObject->transform())->AddComponent<engine::Text>();
      block = GameObject::Create("BlockInput")->AddComponent<engine::Canvas>();
      block->set_enabled(false);
      view = GameObject::Create("StartCountdownView")->AddComponent<StartCountdownView>();
      view->CountdownCanvas = engine::Ref<engine::Canvas>(canvas);
      view->BlockInputCanvas = engine::Ref<engine::Canvas>(block);
      view->Text = engine::Ref<engine::Text>(label);
      // Runs after the default wiring, so a case can override any of the values set above.
      if (shape) shape(*view);
    };
    Load();
    // The listeners need the loaded view, yet must be in place before StartLevel, since the start
    // event fires inside GoToSetup.
    view->OnCountdownStart.AddListener([this] { Trace("Start@" + Now()); });
    view->OnCountdownEnd.AddListener([this] { Trace("End@" + Now()); });
    view->OnTimerChanged.AddListener([this](int n) { Trace("Timer(" + std::to_string(n) + ")@" + Now()); });
  }

  /// Starts the level (the countdown begins inside) and notes what it shows at once.
  void StartLevel() {
    // Time, label and scale are noted before GoToSetup; taken afterwards, the first number and the
    // drop to scale 0 would already be the known values and Poll would not trace them.
    t0 = engine::Time::unscaledTime();
    lastLabel = label->text();
    lastScale = engine::Time::timeScale();
    manager->GoToSetup();
    Poll();
  }

  /// Real seconds since the level started.
  std::string Now() const { return Num(engine::Time::unscaledTime() - t0); }

  /// Traces a changed label as "'text'@t" and a changed time scale as "scale(s)@t".
  void Poll() {
    // The label is compared before the scale, so when both change in one frame the text comes
    // first in the trace, whatever order the view used.
    if (label->text() != lastLabel) {
      lastLabel = label->text();
      Trace("'" + lastLabel + "'@" + Now());
    }
    if (engine::Time::timeScale() != lastScale) {
      lastScale = engine::Time::timeScale();
      Trace("scale(" + Num(lastScale) + ")@" + Now());
    }
  }

  /// Frames of `dt` until `seconds` of real time since the level started, polling after each.
  void RunUntil(double seconds, float dt = kFrame) {
    // The small tolerance stops a sum of inexact frames, such as 0.3 s, from falling a hair short
    // of the target and costing one more frame.
    while (engine::Time::unscaledTime() - t0 < seconds - 1e-6) {
      Step(dt);
      Poll();
    }
  }

  StartCountdownView* view = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::Canvas* block = nullptr;
  engine::Text* label = nullptr;
  double t0 = 0.0;
  std::string lastLabel;
  float lastScale = 1.0f;
};

struct TimelineCase {
  const char* name;
  std::function<void(StartCountdownView&)> shape;
  float frame;
  const char* timeline;
  const char* problems;
};

// With the defaults the first number stands for 0.75 s and the later ones for 0.5 s: 0.75, 1.25,
// then GO! at 1.75. Time runs again 0.5 s later, at 2.25, and the end follows after another 0.5 s,
// at 2.75.
const TimelineCase kTimelines[] = {
    {"defaults",
     {},
     kFrame,
     "Start@0 '3'@0 scale(0)@0 Timer(2)@0.75 '2'@0.75 Timer(1)@1.25 '1'@1.25 Timer(0)@1.75 'GO!'@1.75 "
     "scale(1)@2.25 End@2.75",
     ""},
    {"3 to 3: one number, then GO!",
     [](StartCountdownView& v) {
       // Timer reports the number after the one shown, so it gives 2 although the next step is
       // already GO!.
       v.StartNumber = 3;
       v.MinNumber = 3;
     },
     kFrame, "Start@0 '3'@0 scale(0)@0 Timer(2)@0.75 'GO!'@0.75 scale(1)@1.25 End@1.75", ""},
    {"1 to 2: the first number only",
     [](StartCountdownView& v) {
       // A start below the minimum still shows its own number once; Timer(0) then arrives together
       // with GO!.
       v.StartNumber = 1;
       v.MinNumber = 2;
     },
     kFrame, "Start@0 '1'@0 scale(0)@0 Timer(0)@0.75 'GO!'@0.75 scale(1)@1.25 End@1.75", ""},
    {"text mode with two entries: the counter still starts at StartNumber - 1",
     [](StartCountdownView& v) {
       // The list sets the number of steps but not the counter: StartNumber is still 3, so the two
       // entries report Timer(2) and Timer(1) and no Timer(0).
       v.UseCustomTextList = true;
       v.CustomTextList = {"Ready", "Set"};
       v.GoText = "Go";
     },
     kFrame,
     "Start@0 'Ready'@0 scale(0)@0 Timer(2)@0.75 'Set'@0.75 Timer(1)@1.25 'Go'@1.25 scale(1)@1.75 End@2.25",
     ""},
    {"text mode with an empty list counts in numbers",
     [](StartCountdownView& v) {
       v.UseCustomTextList = true;
       v.StartNumber = 2;
     },
     kFrame,
     "Start@0 '2'@0 scale(0)@0 Timer(1)@0.75 '1'@0.75 Timer(0)@1.25 'GO!'@1.25 scale(1)@1.75 End@2.25",
     "StartCountdownView - UseCustomTextList is set but CustomTextList is empty; counting in numbers\n"},
    {"no wait before the time runs: in the frame of GO!",
     [](StartCountdownView& v) { v.GoTimeBeforeUnscaleTime = 0.0f; }, kFrame,
     "Start@0 '3'@0 scale(0)@0 Timer(2)@0.75 '2'@0.75 Timer(1)@1.25 '1'@1.25 Timer(0)@1.75 'GO!'@1.75 "
     "scale(1)@1.75 End@2.25",
     ""},
    {"no wait after the time runs: the end in the same frame",
     [](StartCountdownView& v) { v.GoTimeAfterUnscaleTime = 0.0f; }, kFrame,
     "Start@0 '3'@0 scale(0)@0 Timer(2)@0.75 '2'@0.75 Timer(1)@1.25 '1'@1.25 Timer(0)@1.75 'GO!'@1.75 "
     "End@2.25 scale(1)@2.25",
     ""},
    {"frames of 0.3 s: a step lasts two frames and its surplus of 0.1 s carries into the next",
     {},
     0.3f,
     "Start@0 '3'@0 scale(0)@0 Timer(2)@0.9 '2'@0.9 Timer(1)@1.5 '1'@1.5 Timer(0)@2.1 'GO!'@2.1 scale(1)@2.7 "
     "End@3.3",
     ""},
};

TEST_F(StartCountdownViewTest, TimelinesOfLabelEventsAndTimeScale) {
  for (const TimelineCase& c : kTimelines) {
    SCOPED_TRACE(c.name);
    Restart();
    log->Clear();
    LoadCountdown(c.shape);
    StartLevel();
    // Four seconds lie beyond the last end in the table, 3.3 s, so events arriving late would show
    // up as well.
    RunUntil(4.0, c.frame);
    EXPECT_EQ(TraceText(true), c.timeline);
    EXPECT_FALSE(view->IsCounting());
    EXPECT_EQ(Problems(), c.problems);
  }
}

TEST_F(StartCountdownViewTest, CanvasesAreShownExactlyWhileCounting) {
  LoadCountdown();
  StartLevel();
  EXPECT_TRUE(canvas->enabled());
  EXPECT_TRUE(block->enabled());
  EXPECT_TRUE(view->IsCounting());
  // Stops one frame before the end, which pins the hiding of the canvases to the very frame of the
  // end event.
  RunUntil(2.75 - kFrame);
  EXPECT_TRUE(canvas->enabled());
  EXPECT_TRUE(block->enabled());
  RunUntil(2.75);
  EXPECT_FALSE(canvas->enabled());
  EXPECT_FALSE(block->enabled());
  EXPECT_FALSE(view->IsCounting());
  EXPECT_EQ(label->text(), "GO!");  // the label keeps its last step
}

TEST_F(StartCountdownViewTest, LevelIsSetUpUnderTimeScaleZero) {
  behaviourCount = 1;
  LoadCountdown();
  // The behaviour can be reached only after loading, and its hook must be set before the level
  // starts.
  behaviours[0]->onSetup = [] { Trace("Setup scale(" + Num(engine::Time::timeScale()) + ")"); };
  StartLevel();
  // Setup already reads a scale of 0. The later scale(0)@0 is the same change, noticed by Poll
  // once GoToSetup has returned.
  EXPECT_EQ(TraceText(true), "Start@0 B1.Setup Setup scale(0) '3'@0 scale(0)@0");
}

TEST_F(StartCountdownViewTest, PopUpModeSpawnsOnePopUpPerStepAtTheRoot) {
  engine::RectTransform* root = nullptr;
  LoadCountdown([&root](StartCountdownView& v) {
    using engine::GameObject;
    GameObject* ui = GameObject::Create("FloatingTextUI");
    ui->AddComponent<FloatingTextUI>();
    root = engine::RectTransform::Ensure(GameObject::Create("PopUpRoot"));
    GameObject* popUp = engine::CreateTemplate("CountdownPopUp");
    engine::RectTransform::Ensure(popUp);
    auto* text = GameObject::Create("Label", popUp->transform())->AddComponent<engine::Text>();
    auto* popUpCanvas = popUp->AddComponent<engine::Canvas>();
    auto* floating = popUp->AddComponent<FloatingText>();
    floating->MyCanvas = engine::Ref<engine::Canvas>(popUpCanvas);
    floating->set_enabled(false);
    floating->Duration = 0.25f;
    // The countdown holds the time scale at 0, so a pop-up running on scaled time would not
    // advance.
    floating->UseUnscaledTime = true;
    floating->Text = engine::Ref<engine::Text>(text);
    v.UseFloatingText = true;
    v.FloatingTextRoot = engine::Ref<engine::RectTransform>(root);
    v.FloatingTextPrefab = engine::Ref<engine::GameObject>(popUp);
  });
  std::set<int> seen;
  std::string popUps;
  auto collect = [&] {
    for (int i = 0; i < root->childCount(); ++i) {
      engine::Transform* child = root->GetChild(i);
      // A pop-up can stay under the root for several frames; remembering its instance ID counts it
      // once, at the time it was first seen.
      if (!seen.insert(child->gameObject()->GetInstanceID()).second) continue;
      popUps += (popUps.empty() ? "" : " ") +
                child->gameObject()->GetComponentInChildren<engine::Text>()->text() + "@" + Now();
    }
  };
  StartLevel();
  collect();
  while (engine::Time::unscaledTime() - t0 < 3.0) {
    Step(kFrame);
    collect();
  }
  EXPECT_EQ(popUps, "3@0 2@0.75 1@1.25 GO!@1.75");
  EXPECT_EQ(label->text(), "");     // the label is not used
  EXPECT_FALSE(canvas->enabled());  // nor its canvas
  EXPECT_EQ(Problems(), "");
}

TEST_F(StartCountdownViewTest, PopUpModeWithoutPopUpServiceReportsOnceAndStillCounts) {
  LoadCountdown([](StartCountdownView& v) { v.UseFloatingText = true; });
  StartLevel();
  RunUntil(3.0);
  EXPECT_EQ(TraceText(true),
            "Start@0 scale(0)@0 Timer(2)@0.75 Timer(1)@1.25 Timer(0)@1.75 scale(1)@2.25 End@2.75");
  // Four steps want a pop-up, three numbers and GO!, yet the missing service is logged a single
  // time.
  EXPECT_EQ(Problems(), "No FloatingTextUI in the scene; countdown pop-up skipped\n");
}

struct InterruptCase {
  const char* name;
  std::function<void(StartCountdownViewTest&)> act;  // at 1 s
  const char* timeline;                              // from 1 s to 3 s
};

// At 1 s the label shows 2 and the time scale is 0. Each case but the last must release the scale
// at once and leave the rest of the run silent.
const InterruptCase kInterrupts[] = {
    {"a win stops it and lets time run", [](StartCountdownViewTest& t) { t.manager->GameWon(); },
     "scale(1)@1"},
    {"a loss stops it and lets time run", [](StartCountdownViewTest& t) { t.manager->GameOver(); },
     "scale(1)@1"},
    {"quitting to the menu stops it and lets time run",
     [](StartCountdownViewTest& t) { t.manager->GoToMenu(); }, "scale(1)@1"},
    {"quitting to the menu from a pause: the pause's end lets time run",
     [](StartCountdownViewTest& t) {
       // Pausing first puts a second holder on the zero time scale, so leaving for the menu has to
       // release it for both.
       t.logic->ChangeState<GameStatePaused>();
       t.manager->GoToMenu();
     },
     "scale(1)@1"},
    {"a deactivated view lets time run",
     [](StartCountdownViewTest& t) { t.view->gameObject()->SetActive(false); }, "scale(1)@1"},
    {"a destroyed view lets time run",
     [](StartCountdownViewTest& t) { engine::DestroyImmediate(t.view->gameObject()); }, "scale(1)@1"},
    {"a disabled view still counts", [](StartCountdownViewTest& t) { t.view->set_enabled(false); },
     "Timer(1)@1.25 '1'@1.25 Timer(0)@1.75 'GO!'@1.75 scale(1)@2.25 End@2.75"},
};

TEST_F(StartCountdownViewTest, StoppedBeforeTimeRunsAgainItLetsTimeRun) {
  for (const InterruptCase& c : kInterrupts) {
    SCOPED_TRACE(c.name);
    Restart();
    log->Clear();
    LoadCountdown();
    StartLevel();
    RunUntil(1.0);
    // Throws away what was traced before the interruption, so that the comparison covers only what
    // follows it.
    TraceText(true);
    c.act(*this);
    // Polled before another frame runs: the scale must change within the call itself, hence
    // scale(1)@1. In the case that destroys the view, its pointer is dead by now, so the rest of
    // the loop reads label, clock and log.
    Poll();
    RunUntil(3.0);
    EXPECT_EQ(TraceText(true), c.timeline);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Problems(), "");
  }
}

TEST_F(StartCountdownViewTest, StoppedCountdownHidesItsCanvasesAndDoesNotEnd) {
  LoadCountdown();
  StartLevel();
  RunUntil(1.0);
  manager->GameWon();
  EXPECT_FALSE(canvas->enabled());
  EXPECT_FALSE(block->enabled());
  EXPECT_FALSE(view->IsCounting());
  // Takes in the change of scale caused by the win, which the next line discards; an empty trace
  // afterwards then means no timer, label or end event.
  Poll();
  TraceText(true);
  RunUntil(3.0);
  EXPECT_EQ(TraceText(true), "");
}

TEST_F(StartCountdownViewTest, PauseEndedDuringTheCountdownKeepsTimeFrozenUntilGo) {
  LoadCountdown();
  StartLevel();
  RunUntil(1.0);
  logic->ChangeState<GameStatePaused>();
  RunUntil(1.5);
  logic->ChangeState<GameStateGameplay>();
  Poll();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  RunUntil(3.0);
  EXPECT_EQ(TraceText(true),
            "Start@0 '3'@0 scale(0)@0 Timer(2)@0.75 '2'@0.75 Timer(1)@1.25 '1'@1.25 Timer(0)@1.75 'GO!'@1.75 "
            "scale(1)@2.25 End@2.75");
}

// The countdown would release time at 2.25, inside the pause from 2 to 2.5, so the scale turns to
// 1 at the resume instead. The end event keeps its own time, 2.75.
TEST_F(StartCountdownViewTest, PauseLastingPastGoKeepsZeroUntilResumed) {
  LoadCountdown();
  StartLevel();
  RunUntil(2.0);
  logic->ChangeState<GameStatePaused>();
  RunUntil(2.5);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);  // the countdown left its 1 to the pause
  logic->ChangeState<GameStateGameplay>();
  Poll();
  RunUntil(3.0);
  EXPECT_EQ(TraceText(true),
            "Start@0 '3'@0 scale(0)@0 Timer(2)@0.75 '2'@0.75 Timer(1)@1.25 '1'@1.25 Timer(0)@1.75 'GO!'@1.75 "
            "scale(1)@2.5 End@2.75");
}

TEST_F(StartCountdownViewTest, EveryLevelStartCountsAgain) {
  LoadCountdown([](StartCountdownView& v) {
    v.StartNumber = 1;
    v.GoTimeAfterUnscaleTime = 0.0f;
  });
  StartLevel();
  // This countdown ends at 1.25 s, so the level is won with none running.
  RunUntil(1.5);
  manager->GameWon();
  manager->DoResetLevelKeepScore();
  Poll();
  TraceText(true);
  // Moves the zero point to the reset. The next start comes one frame later, so the times are
  // shifted by 0.0156: GO! at 0.7656 instead of 0.75.
  t0 = engine::Time::unscaledTime();
  RunUntil(1.5);  // PostOver, then the next set-up one frame later
  EXPECT_EQ(
      TraceText(true),
      "Start@0.0156 '1'@0.0156 scale(0)@0.0156 Timer(0)@0.7656 'GO!'@0.7656 End@1.2656 scale(1)@1.2656");
}

TEST_F(StartCountdownViewTest, InstanceIsTheScenesView) {
  LoadCountdown();
  EXPECT_EQ(StartCountdownView::Instance().get(), view);
}

}  // namespace
