// The tween wrappers on real tweens stepped frame by frame: every command from every state of the
// three wrappers, sequences joined and appended, the canvas-size preprocessor, designer reactions
// kept, the one-shot callback, and a missing tween component.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/tweens/TwindleControllers.h"
#include "components/tweens/TwindlePreprocessors.h"
#include "engine/input/Screen.h"
#include "engine/object/Destroy.h"
#include "engine/object/Transform.h"
#include "engine/testing/EngineTest.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::TweenAnimation;
using engine::testing::Trace;
using engine::testing::TraceText;
using Loc = QlfTWindleStateLocation;
using Play = QlfTWindleStatePlayback;

// A location other than Start or Between reads as End, so a new enum value would need its own
// branch here.
const char* LocName(Loc l) { return l == Loc::Start ? "Start" : l == Loc::Between ? "Between" : "End"; }
const char* PlayName(Play p) {
  return p == Play::NotPlaying ? "NotPlaying" : p == Play::Playing ? "Playing" : "Paused";
}

// The states from which the table issues its commands; Reach turns each into real plays and
// frames.
enum class From { Start, Playing, Paused, End };
// The failure trace prints both enums as numbers, so their order is the key to reading it: "2 4"
// is ReverseDirection from Paused.
enum class Cmd {
  PlayForward,
  PlayBackward,
  Pause,
  Resume,
  ReverseDirection,
  ReverseAny,
  SetToStart,
  SetToEnd
};

// Drives three wrapper types through one shared table of commands and expected states. For each
// row RunTable builds a panel and a wrapper, brings them to the starting state with Reach, issues
// the command with Run and compares the State text twice: at once, and again after two seconds of
// frames. The helpers are templates, so a wrapper only needs the same command and state methods to
// be run through the table.
class QlfTwindleTest : public engine::testing::EngineTest {
 protected:
  // Eight frames make one second, and 0.125 is exact in binary, so adding up frames brings in no
  // rounding error.
  static constexpr float kFrame = 0.125f;

  // A panel moving from x 0 to x 10 over 1 s, linearly, made inactive so wrappers can be wired first.
  TweenAnimation* Panel(const std::string& name = "Panel") {
    GameObject* go = Make(name);
    go->SetActive(false);
    auto* a = go->AddComponent<TweenAnimation>();
    a->animationType = engine::TweenAnimationType::LocalMove;
    // Over one linear second x is ten times the progress, so a panel at 5 is exactly half way.
    a->endValueV3 = {10, 0, 0};
    a->duration = 1.0f;
    a->easeType = engine::Ease::Linear;
    return a;
  }
  static float X(TweenAnimation* a) { return a->transform()->localPosition().x; }

  // There is no default branch, so a compiler that checks enum switches can point out a command
  // added to Cmd but not handled here.
  template <class W>
  static void Run(W* w, Cmd c) {
    switch (c) {
      case Cmd::PlayForward:
        return w->PlayForward();
      case Cmd::PlayBackward:
        return w->PlayBackward();
      case Cmd::Pause:
        return w->Pause();
      case Cmd::Resume:
        return w->Resume();
      case Cmd::ReverseDirection:
        return w->ReverseDirection();
      // Unlike ReverseDirection, this one also works from rest: from Start it plays forward and
      // from End backward, where ReverseDirection only logs an error. From Paused it starts
      // playing again, while ReverseDirection turns the direction and stays paused.
      case Cmd::ReverseAny:
        return w->ReverseAnyStateAndPlay();
      case Cmd::SetToStart:
        return w->SetToStart();
      case Cmd::SetToEnd:
        return w->SetToEnd();
    }
  }
  // Gives location, playback and, only when the direction is backward, a suffix: "Between/Playing"
  // going forward, "Between/Playing/back" going back.
  template <class W>
  static std::string State(W* w) {
    return std::string(LocName(w->LocationState())) + "/" + PlayName(w->PlaybackState()) +
           (w->IsForward() ? "" : "/back");
  }
  // Brings a fresh wrapper to a state through its commands and real frames.
  template <class W>
  void Reach(W* w, From from) {
    // Start is the state of a wrapper that has had no command, so nothing may be played here.
    if (from == From::Start) return;
    w->PlayForward();
    // Ten frames are 1.25 s, past the one-second duration, so the tween has surely ended; four
    // frames leave it at x 5.
    StepFrames(from == From::End ? 10 : 4, kFrame);  // 0.5 s: half way
    // Pausing comes after the frames, which is why the paused rows that stay paused expect x 5.
    if (from == From::Paused) w->Pause();
  }

  // Holds two sets of expectations because a command changes the reported state at once, while the
  // panel needs frames to arrive.
  struct Row {
    From from;
    Cmd cmd;
    const char* now;      // the states right after the command
    const char* settled;  // the states after two more seconds of frames
    float x;              // where the panel stands then
    // What the command itself logs, with its line break; an empty text demands that it logs
    // nothing.
    const char* error;
  };
  // Every command from every state.
  static const std::vector<Row>& Rows() {
    // The location tells whether a play is under way, not just where the panel stands:
    // PlayBackward from Start reports Between at once, although the panel is still at x 0, and
    // settles back on Start. A refused command leaves the state as it was and logs an error;
    // Resume during a play, for example, logs one and the play still runs to x 10.
    static const std::vector<Row> rows = {
        {From::Start, Cmd::PlayForward, "Between/Playing", "End/NotPlaying", 10, ""},
        {From::Start, Cmd::PlayBackward, "Between/Playing/back", "Start/NotPlaying/back", 0, ""},
        {From::Start, Cmd::Pause, "Start/NotPlaying", "Start/NotPlaying", 0, "Cannot pause non-playing\n"},
        {From::Start, Cmd::Resume, "Start/NotPlaying", "Start/NotPlaying", 0, "Cannot resume non-paused\n"},
        {From::Start, Cmd::ReverseDirection, "Start/NotPlaying", "Start/NotPlaying", 0,
         "Cannot reverse non-playing\n"},
        {From::Start, Cmd::ReverseAny, "Between/Playing", "End/NotPlaying", 10, ""},
        {From::Start, Cmd::SetToStart, "Start/NotPlaying", "Start/NotPlaying", 0, ""},
        {From::Start, Cmd::SetToEnd, "End/NotPlaying", "End/NotPlaying", 10, ""},

        {From::Playing, Cmd::PlayForward, "Between/Playing", "End/NotPlaying", 10, ""},
        {From::Playing, Cmd::PlayBackward, "Between/Playing/back", "Start/NotPlaying/back", 0, ""},
        {From::Playing, Cmd::Pause, "Between/Paused", "Between/Paused", 5, ""},
        {From::Playing, Cmd::Resume, "Between/Playing", "End/NotPlaying", 10, "Cannot resume non-paused\n"},
        {From::Playing, Cmd::ReverseDirection, "Between/Playing/back", "Start/NotPlaying/back", 0, ""},
        {From::Playing, Cmd::ReverseAny, "Between/Playing/back", "Start/NotPlaying/back", 0, ""},
        {From::Playing, Cmd::SetToStart, "Start/NotPlaying", "Start/NotPlaying", 0, ""},
        {From::Playing, Cmd::SetToEnd, "End/NotPlaying", "End/NotPlaying", 10, ""},

        {From::Paused, Cmd::PlayForward, "Between/Playing", "End/NotPlaying", 10, ""},
        {From::Paused, Cmd::PlayBackward, "Between/Playing/back", "Start/NotPlaying/back", 0, ""},
        {From::Paused, Cmd::Pause, "Between/Paused", "Between/Paused", 5, "Cannot pause non-playing\n"},
        {From::Paused, Cmd::Resume, "Between/Playing", "End/NotPlaying", 10, ""},
        {From::Paused, Cmd::ReverseDirection, "Between/Paused/back", "Between/Paused/back", 5, ""},
        {From::Paused, Cmd::ReverseAny, "Between/Playing/back", "Start/NotPlaying/back", 0, ""},
        {From::Paused, Cmd::SetToStart, "Start/NotPlaying", "Start/NotPlaying", 0, ""},
        {From::Paused, Cmd::SetToEnd, "End/NotPlaying", "End/NotPlaying", 10, ""},

        {From::End, Cmd::PlayForward, "Between/Playing", "End/NotPlaying", 10, ""},
        {From::End, Cmd::PlayBackward, "Between/Playing/back", "Start/NotPlaying/back", 0, ""},
        {From::End, Cmd::Pause, "End/NotPlaying", "End/NotPlaying", 10, "Cannot pause non-playing\n"},
        {From::End, Cmd::Resume, "End/NotPlaying", "End/NotPlaying", 10, "Cannot resume non-paused\n"},
        {From::End, Cmd::ReverseDirection, "End/NotPlaying", "End/NotPlaying", 10,
         "Cannot reverse non-playing\n"},
        {From::End, Cmd::ReverseAny, "Between/Playing/back", "Start/NotPlaying/back", 0, ""},
        {From::End, Cmd::SetToStart, "Start/NotPlaying", "Start/NotPlaying", 0, ""},
        {From::End, Cmd::SetToEnd, "End/NotPlaying", "End/NotPlaying", 10, ""},
    };
    return rows;
  }

  // Runs every row on a fresh panel and wrapper made by `make`.
  template <class W>
  void RunTable(const std::function<W*(TweenAnimation*)>& make) {
    for (const Row& r : Rows()) {
      // Names the failing row by its two enum numbers, since the checks below are the same for
      // every row.
      SCOPED_TRACE(std::to_string(static_cast<int>(r.from)) + " " + std::to_string(static_cast<int>(r.cmd)));
      TweenAnimation* panel = Panel();
      // The wrapper is made and wired while the panel is inactive, so activation finds it
      // complete.
      W* w = make(panel);
      panel->gameObject()->SetActive(true);
      Step(kFrame);
      Reach(w, r.from);
      // Reach issues commands of its own; clearing here leaves only the tested command's messages
      // for the check against r.error.
      log->Clear();
      Run(w, r.cmd);
      // Read before any frame runs, so this sees the effect of the command alone.
      EXPECT_EQ(State(w), r.now);
      EXPECT_EQ(Problems(), r.error);
      // Sixteen frames are 2 s, twice the full duration, so a play in either direction has ended
      // and only a paused tween can still be Between.
      StepFrames(16, kFrame);
      EXPECT_EQ(State(w), r.settled);
      EXPECT_NEAR(X(panel), r.x, 1e-3f);
      // Removed at once so that neither the panel nor its tween runs on into the next row.
      engine::DestroyImmediate(panel->gameObject());
    }
  }
};

TEST_F(QlfTwindleTest, TweenWrapperCommandsFromEveryState) {
  // The wrapper type is spelled out because a lambda cannot be deduced as a std::function
  // parameter.
  RunTable<QlfTwindleControllerTween>([](TweenAnimation* panel) {
    auto* w = panel->gameObject()->AddComponent<QlfTwindleControllerTween>();
    EXPECT_EQ(w->MyTWindleAnimation.get(), panel);  // the own object's when first placed
    return w;
  });
}

// This wrapper is handed its tween explicitly, where the previous one finds the component on its
// own object.
TEST_F(QlfTwindleTest, StandaloneCommandsFromEveryState) {
  RunTable<QlfTwindleControllerTweenStandalone>([](TweenAnimation* panel) {
    auto* w = panel->gameObject()->AddComponent<QlfTwindleControllerTweenStandalone>();
    w->MyTWindleAnimation = Ref<TweenAnimation>(panel);
    return w;
  });
}

TEST_F(QlfTwindleTest, ComponentDrivenControllerCommandsFromEveryState) {
  RunTable<QlfTwindleController>([](TweenAnimation* panel) {
    auto* w = panel->gameObject()->AddComponent<QlfTwindleController>();
    w->MyTWindleAnimation = Ref<TweenAnimation>(panel);
    // This controller is told to build its tween here, after the assignment it depends on and
    // before the first command.
    w->PrepareTween();
    return w;
  });
}

TEST_F(QlfTwindleTest, SequencesJoinOrAppendTheirTweens) {
  struct Case {
    QlfTWindleListToSequenceType type;
    float duration;
    const char* afterOneAndAHalf;
  };
  // Two one-second tweens last 1 s when joined and 2 s when appended. At 1.5 s the joined pair has
  // therefore ended, while the appended pair is half way through the second tween.
  const Case cases[] = {{QlfTWindleListToSequenceType::Join, 1.0f, "End/NotPlaying"},
                        {QlfTWindleListToSequenceType::Append, 2.0f, "Between/Playing"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    TweenAnimation* move = Panel();
    // Added after the move, so the appended sequence plays it second; the check for x 10 at 1.5 s
    // rests on that order.
    auto* grow = move->gameObject()->AddComponent<TweenAnimation>();
    grow->animationType = engine::TweenAnimationType::Scale;
    grow->endValueV3 = {2, 2, 2};
    grow->duration = 1.0f;
    grow->easeType = engine::Ease::Linear;
    auto* w = move->gameObject()->AddComponent<QlfTwindleControllerSequence>();
    // An assertion, because the durations and states below mean nothing unless both tweens were
    // collected.
    ASSERT_EQ(w->MyTWindleAnimationList.size(), 2u);  // those on the own object when first placed
    w->SequenceType = c.type;
    move->gameObject()->SetActive(true);
    Step(kFrame);
    EXPECT_FLOAT_EQ(w->MyTween().Duration(), c.duration);
    w->PlayForward();
    // Twelve frames are 1.5 s. The move has finished in both cases, so x is 10 either way and only
    // the state differs.
    StepFrames(12, kFrame);
    EXPECT_EQ(State(w), c.afterOneAndAHalf);
    EXPECT_NEAR(X(move), 10, 1e-3f);
    // Brings the total to 2.5 s, enough for the longer, appended sequence to finish as well.
    StepFrames(8, kFrame);
    EXPECT_EQ(State(w), "End/NotPlaying");
    EXPECT_NEAR(move->transform()->localScale().x, 2, 1e-3f);
    w->PlayBackward();
    // 2.5 s covers the way back through the appended 2 s too.
    StepFrames(20, kFrame);
    EXPECT_EQ(State(w), "Start/NotPlaying/back");
    EXPECT_NEAR(X(move), 0, 1e-3f);
    // The wrapper goes first: its sequence owns the components' tweens, which refuse a kill of their own.
    engine::DestroyImmediate(w);
    engine::DestroyImmediate(move->gameObject());
    EXPECT_EQ(Problems(), "");
  }
}

TEST_F(QlfTwindleTest, CanvasSizeSetsTheEndValueBeforeTheTweenIsBuilt) {
  struct Case {
    bool width;
    float x;
    float y;
  };
  // Only the chosen axis takes the canvas size: width gives (1080, 0), height gives (0, 1920).
  const Case cases[] = {{true, 1080, 0}, {false, 0, 1920}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    // Set again in each pass, because the previous one leaves the screen at 500 by 500.
    engine::Screen::SetResolution(1080, 1920);
    GameObject* root = Make("Canvas");
    root->AddComponent<engine::Canvas>();
    Step(kFrame);
    TweenAnimation* panel = Panel();
    // Must come before the preprocessor is added, which looks for a canvas above it at that
    // moment.
    panel->transform()->SetParent(root->transform(), false);
    auto* pre = panel->gameObject()->AddComponent<QlfTwindlePreprocessorCanvasSize>();
    ASSERT_NE(pre->ReferenceCanvas.get(), nullptr);  // the nearest canvas above it when first placed
    pre->TwIndleAnimation = Ref<TweenAnimation>(panel);
    pre->SetWidth = c.width;
    auto* w = panel->gameObject()->AddComponent<QlfTwindleControllerTween>();
    // The wrapper runs the preprocessor through this list, so the end value is written before the
    // tween reads it.
    w->PreprocessorList.emplace_back(pre);
    w->PrepareLocation = QlfTwindleControllerBase::QlfTWindlePrepareLocation::Start;
    panel->gameObject()->SetActive(true);
    Step(kFrame);
    EXPECT_EQ(panel->endValueV3, engine::Vector3(c.x, c.y, 0));

    // A later change of the canvas does not reach the built tween.
    engine::Screen::SetResolution(500, 500);
    Step(kFrame);
    // Jumps to the end without playing. A tween that followed the resized canvas would stop at
    // 500, not at 1080 or 1920.
    w->SetToEnd();
    EXPECT_NEAR(panel->transform()->localPosition().x, c.x, 1e-2f);
    EXPECT_NEAR(panel->transform()->localPosition().y, c.y, 1e-2f);
    EXPECT_EQ(Problems(), "");
    // The panel is a child of the canvas object and goes with it.
    engine::DestroyImmediate(root);
  }
}

TEST_F(QlfTwindleTest, DesignerReactionsOnTheComponentStayBound) {
  struct Case {
    const char* name;
    // Returns nothing, so play looks the wrapper up on the object again.
    std::function<void(TweenAnimation*)> make;
    std::function<void(GameObject*)> play;
  };
  const Case cases[] = {
      {"tween wrapper", [](TweenAnimation* p) { p->gameObject()->AddComponent<QlfTwindleControllerTween>(); },
       [](GameObject* go) { go->GetComponent<QlfTwindleControllerTween>()->PlayForward(); }},
      {"standalone",
       [](TweenAnimation* p) {
         p->gameObject()->AddComponent<QlfTwindleControllerTweenStandalone>()->MyTWindleAnimation =
             Ref<TweenAnimation>(p);
       },
       [](GameObject* go) { go->GetComponent<QlfTwindleControllerTweenStandalone>()->PlayForward(); }},
      {"component-driven",
       [](TweenAnimation* p) {
         auto* w = p->gameObject()->AddComponent<QlfTwindleController>();
         w->MyTWindleAnimation = Ref<TweenAnimation>(p);
         w->PrepareTween();
       },
       [](GameObject* go) { go->GetComponent<QlfTwindleController>()->PlayForward(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TweenAnimation* panel = Panel();
    // Both listeners are in place before the wrapper exists, so a wrapper that replaced the
    // component's handlers instead of adding to them would lose them and fail the test.
    panel->onComplete.AddListener([] { Trace("designer end"); });
    panel->onRewind.AddListener([] { Trace("designer rewind"); });
    c.make(panel);
    panel->gameObject()->SetActive(true);
    Step(kFrame);
    c.play(panel->gameObject());
    // 1.25 s carries the one-second play past its end, which fires the first reaction.
    StepFrames(10, kFrame);
    // Called on the component itself, not through the wrapper, to show that its own rewind event
    // still reaches the listener.
    panel->Rewind();
    // Reading the trace also empties it, so each wrapper must produce both entries anew.
    EXPECT_EQ(TraceText(true), "designer end designer rewind");
    engine::DestroyImmediate(panel->gameObject());
  }
}

TEST_F(QlfTwindleTest, OnlyTheLastOneShotCallbackRunsAndOnlyOnce) {
  TweenAnimation* panel = Panel();
  auto* w = panel->gameObject()->AddComponent<QlfTwindleControllerTween>();
  panel->gameObject()->SetActive(true);
  // The second function runs if the callback is replaced before it could fire.
  w->SetOnComplete([] { Trace("first"); }, [] { Trace("first dropped"); });
  // Replacing the callback drops the first one on the spot, so "first dropped" is traced before
  // anything plays.
  w->SetOnComplete([] { Trace("second"); });
  w->PlayForward();
  StepFrames(10, kFrame);
  // This second play also reaches its end but adds nothing to the trace, since the callback was
  // used up by the first.
  w->PlayForward();
  StepFrames(10, kFrame);
  EXPECT_EQ(TraceText(true), "first dropped second");
}

TEST_F(QlfTwindleTest, AMissingTweenComponentIsOneErrorAndCommandsDoNothing) {
  GameObject* go = Make("Empty");
  go->SetActive(false);
  auto* tween = go->AddComponent<QlfTwindleControllerTween>();
  auto* standalone = go->AddComponent<QlfTwindleControllerTweenStandalone>();
  auto* driven = go->AddComponent<QlfTwindleController>();
  // The errors are expected from activation alone, one per wrapper; no frame is stepped before
  // they are read.
  go->SetActive(true);
  EXPECT_EQ(Problems(),
            "No MyTWindleAnimation assigned on this object \"Empty\"\n"
            "No MyTWindleAnimation assigned on this object \"Empty\"\n"
            "No MyTWindleAnimation assigned on this object \"Empty\"\n");
  log->Clear();
  // Pause would log "Cannot pause non-playing" on a resting tween; with no tween at all even that
  // stays silent, as the empty log below demands.
  for (Cmd c : {Cmd::PlayForward, Cmd::Pause, Cmd::ReverseAny, Cmd::SetToEnd, Cmd::PlayBackward}) {
    Run(tween, c);
    Run(standalone, c);
    Run(driven, c);
  }
  // No "/back" here although PlayBackward came last, so the direction is left alone too.
  EXPECT_EQ(State(tween), "Start/NotPlaying");
  EXPECT_EQ(State(standalone), "Start/NotPlaying");
  EXPECT_EQ(State(driven), "Start/NotPlaying");
  EXPECT_EQ(Problems(), "");
}

}  // namespace
