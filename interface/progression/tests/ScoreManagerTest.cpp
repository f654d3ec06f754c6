// The three scores as event traces: records, the gated and ungated adds, the display that never
// passes the current score, saturation at the limits, what is stored, and the view's labels,
// badge and pop-ups.
#include "interface/progression/ScoreManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>

#include "engine/prefs/Prefs.h"
#include "interface/progression/ScoreBridge.h"
#include "interface/progression/ScoreView.h"
#include "interface/progression/tests/ProgressionTestSupport.h"
#include "interface/texts/FloatingTextUI.h"
#include "interface/texts/tests/PopUpTestSupport.h"

namespace {

using namespace progression_testing;

/// Traces every event of `s`: "Cur(n)", "Max(n)", "Rec(b)", "At(n@x,y)", "Disp(n)".
void TraceScores(ScoreManager& s) {
  s.OnCurrentScoreChanged.AddListener([](int v) { Trace("Cur(" + std::to_string(v) + ")"); }, Key(1));
  s.OnMaxScoreChanged.AddListener([](int v) { Trace("Max(" + std::to_string(v) + ")"); }, Key(2));
  s.OnCurrentScoreChangedNewRecordReached.AddListener(
      [](bool r) { Trace(std::string("Rec(") + (r ? "true" : "false") + ")"); }, Key(3));
  s.OnScoreAddedAtPosition.AddListener(
      [](int v, engine::Vector2 p) {
        Trace("At(" + std::to_string(v) + "@" + std::to_string(static_cast<int>(p.x)) + "," +
              std::to_string(static_cast<int>(p.y)) + ")");
      },
      Key(4));
  s.OnDisplayScoreChanged.AddListener([](int v) { Trace("Disp(" + std::to_string(v) + ")"); }, Key(5));
}

class ScoreManagerTest : public PopUpTest {
 public:
  using PopUpTest::Make;
  ScoreManager* score = nullptr;
  ScoreBridge* bridge = nullptr;
  /// The manager with the given scores, traced, and a bridge that never starts (no frame is stepped).
  void MakeManager(int max, int current, int display, bool withBridge = true) {
    score = Make("Score")->AddComponent<ScoreManager>();
    if (withBridge) bridge = Make("ScoreBridge")->AddComponent<ScoreBridge>();
    score->MaxScore = max;
    score->CurrentScore = current;
    score->DisplayScore = display;
    TraceScores(*score);
    Journal();
  }
};

struct ScoreCase {
  const char* name;
  int max, current, display;
  bool scoringAllowed;
  std::function<void(ScoreManager&, ScoreBridge&)> act;
  std::string trace;  // "events | journal | current display max"
};
void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.name; }
class ScoreCases : public ScoreManagerTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoreCases, EventsStoreAndScores) {
  const ScoreCase& c = GetParam();
  MakeManager(c.max, c.current, c.display);
  score->IsScoringAllowed = c.scoringAllowed;
  c.act(*score, *bridge);
  EXPECT_EQ(TraceText() + " | " + Journal() + " | " + std::to_string(score->CurrentScore) + " " +
                std::to_string(score->DisplayScore) + " " + std::to_string(score->MaxScore),
            c.trace);
  EXPECT_EQ(Problems(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreCases,
    ::testing::Values(
        ScoreCase{"DisplayStopsAtTheCurrentScore", 0, 30, 0, true, [](auto& s, auto&) { s.SetDisplayScore(50); },
                  "Disp(30) |  | 30 30 0"},
        ScoreCase{"UnchangedDisplayIsAnnouncedAgain", 0, 10, 10, true,
                  [](auto& s, auto&) { s.SetDisplayScore(10); }, "Disp(10) |  | 10 10 0"},
        ScoreCase{"EqualToTheBestIsNoRecord", 100, 0, 0, true, [](auto& s, auto&) { s.SetCurrentScore(100); },
                  "Cur(100) Rec(false) |  | 100 0 100"},
        ScoreCase{"BeatingTheBestStoresItWithoutFlush", 100, 0, 0, true,
                  [](auto& s, auto&) { s.SetCurrentScore(120); },
                  "Cur(120) Max(120) Rec(true) | Set PPKey_MaxScore=120 | 120 0 120"},
        ScoreCase{"NextChangeBelowTheNewBestIsNoRecord", 100, 0, 0, true,
                  [](auto& s, auto&) {
                    s.SetCurrentScore(120);
                    s.SetCurrentScore(110);
                  },
                  "Cur(120) Max(120) Rec(true) Cur(110) Rec(false) | Set PPKey_MaxScore=120 | 110 0 120"},
        ScoreCase{"NegativePositionedAddLowersWithoutPopUp", 100, 10, 0, true,
                  [](auto& s, auto&) { s.AddToCurrentScore(-5, {3, 4}); }, "Cur(5) Rec(false) |  | 5 0 100"},
        ScoreCase{"PositionedAddAnnouncesWhere", 100, 10, 0, true,
                  [](auto& s, auto&) { s.AddToCurrentScore(5, {3, 4}); },
                  "Cur(15) Rec(false) At(5@3,4) |  | 15 0 100"},
        ScoreCase{"PositionedAddIsGated", 100, 10, 0, false, [](auto& s, auto&) { s.AddToCurrentScore(5, {3, 4}); },
                  " |  | 10 0 100"},
        ScoreCase{"PlainAddIsNotGated", 100, 10, 0, false, [](auto& s, auto&) { s.AddToCurrentScore(5); },
                  "Cur(15) Rec(false) |  | 15 0 100"},
        ScoreCase{"LoweringTheScoreLeavesTheDisplay", 100, 10, 10, true, [](auto& s, auto&) { s.SetCurrentScore(4); },
                  "Cur(4) Rec(false) |  | 4 10 100"},
        ScoreCase{"AddsStopAtTheUpperLimit", INT_MAX, INT_MAX - 1, 0, true,
                  [](auto& s, auto&) { s.AddToCurrentScore(10, {0, 0}); },
                  "Cur(2147483647) Rec(false) At(10@0,0) |  | 2147483647 0 2147483647"},
        ScoreCase{"AddsStopAtTheLowerLimit", 0, INT_MIN + 1, INT_MIN + 1, true,
                  [](auto& s, auto&) { s.AddToCurrentScore(-10); },
                  "Cur(-2147483648) Rec(false) |  | -2147483648 -2147483647 0"},
        ScoreCase{"ResetOfTheBestStoresZero", 100, 0, 0, true, [](auto& s, auto&) { s.ResetMaxScore(); },
                  "Max(0) | Set PPKey_MaxScore=0 | 0 0 0"},
        ScoreCase{"DisplayStepWithTheDisplayThereDoesNothing", 0, 10, 10, true,
                  [](auto&, auto& b) { b.AddDelayedValueToScore(); }, " |  | 10 10 0"},
        ScoreCase{"DisplayStepMovesOneStep", 0, 10, 8, true, [](auto&, auto& b) { b.AddDelayedValueToScore(); },
                  "Disp(9) |  | 10 9 0"},
        ScoreCase{"DisplayStepStopsAtTheCurrentScore", 0, 10, 8, true,
                  [](auto&, auto& b) {
                    b.ScoreDelayedValue = 7;
                    b.AddDelayedValueToScore();
                  },
                  "Disp(10) |  | 10 10 0"},
        ScoreCase{"DisplayStepDoesNotOverflow", 0, INT_MAX, 5, true,
                  [](auto&, auto& b) {
                    b.ScoreDelayedValue = INT_MAX;
                    b.ScoreFactorDefault = 3;
                    b.AddDelayedValueToScore();
                  },
                  "Disp(2147483647) |  | 2147483647 2147483647 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScoreManagerTest, BestScoreIsLoadedAtWakeAndThatEventIsMissedByLaterListeners) {
  engine::Prefs::SetInt("PPKey_MaxScore", 77);
  score = Make("Score")->AddComponent<ScoreManager>();
  TraceScores(*score);
  EXPECT_EQ(score->MaxScore, 77);
  EXPECT_EQ(TraceText(), "");
  score->LoadMaxScore();
  EXPECT_EQ(TraceText(), "Max(77)");
}

/// A view with every plain label, the badge, the pop-up service and a bouncing counter.
class ScoreViewTest : public ScoreManagerTest {
 public:
  ScoreView* view = nullptr;
  engine::Text *menu = nullptr, *over = nullptr, *gameplay = nullptr;
  engine::GameObject* badge = nullptr;
  engine::RectTransform* canvas = nullptr;
  engine::RectTransform* target = nullptr;

  void Build(bool withPopUps = true) {
    engine::Prefs::SetInt("PPKey_MaxScore", 40);
    MakeManager(40, 0, 0, false);
    canvas = MakeCanvas();
    Step();
    target = MakeRect("Target", canvas, {100.0f, 1800.0f, 0.0f});
    if (withPopUps) {
      auto* service = Make("FloatingTextUI")->AddComponent<FloatingTextUI>();
      service->FloatingTextWordPrefab = engine::Ref<engine::GameObject>(MakeWordTemplate("Word"));
      service->FloatingTextScreenMiddleRoot = engine::Ref<engine::RectTransform>(canvas);
    }
    view = Make("ScoreView")->AddComponent<ScoreView>();
    menu = Make("Menu")->AddComponent<engine::Text>();
    over = Make("Over")->AddComponent<engine::Text>();
    gameplay = Make("Gameplay")->AddComponent<engine::Text>();
    badge = Make("Badge");
    view->HighScoreMenuText = engine::Ref<engine::Text>(menu);
    view->HighScoreGameOver = engine::Ref<engine::Text>(over);
    view->CurrentScoreGameplay = engine::Ref<engine::Text>(gameplay);
    view->NewRecordGameOver = engine::Ref<engine::GameObject>(badge);
    view->FloatingTextScorePrefab = engine::Ref<engine::GameObject>(MakeWordTemplate("Points"));
    view->ScoreFloatingTextTargetTransform = engine::Ref<engine::RectTransform>(target);
    view->UseGameplayScoreScalingOnChange = true;
    view->CurrentScoreGameplayTransform = engine::Ref<engine::Transform>(gameplay->transform());
    view->ScoreScalingCurve = Linear();
    view->ScoreScalingAmplitude = 2.0f;
    Step();  // the view starts
  }
  /// Labels of the pop-ups under the canvas.
  std::string PopUps() const {
    std::string out;
    for (int i = 0; i < canvas->childCount(); ++i) {
      engine::GameObject* go = canvas->GetChild(i)->gameObject();
      if (!go->GetComponent<FloatingText>()) continue;
      out += (out.empty() ? "" : " ") + LabelOf(go) + "@" + Vec(go->transform()->position());
    }
    return out;
  }
};

TEST_F(ScoreViewTest, LabelsBadgeAndBounceFollowTheScores) {
  Build();
  EXPECT_EQ(menu->text() + "/" + over->text(), "40/40");
  score->SetCurrentScore(50);
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_EQ(menu->text() + "/" + over->text(), "50/50");
  score->SetCurrentScore(45);
  EXPECT_FALSE(badge->activeSelf());
  score->SetDisplayScore(30);
  EXPECT_EQ(gameplay->text(), "30");
  // The bounce: amplitude 2 × the straight curve, from t = 0, ending on scale one.
  EXPECT_EQ(Samples([&] { return Num(gameplay->transform()->localScale().x); }, 5), "0 0.5 1 1.5 1 1");
}

TEST_F(ScoreViewTest, PositionedAddPopsUpThePointsAndOtherAddsDoNot) {
  Build();
  view->FloatingTextStartOffset = {0.0f, 10.0f, 0.0f};
  score->AddToCurrentScore(5, {300, 400});
  score->AddToCurrentScore(-2, {300, 400});
  score->AddToCurrentScore(9);
  EXPECT_EQ(PopUps(), "+5@(300,410,0)");
  EXPECT_EQ(Problems(), "");
}

TEST_F(ScoreViewTest, WithoutPopUpServiceTheScoreStillCountsAndTheSkipIsReportedOnce) {
  Build(false);
  score->AddToCurrentScore(5, {300, 400});
  score->AddToCurrentScore(5, {300, 400});
  EXPECT_EQ(score->CurrentScore, 10);
  EXPECT_EQ(Problems(), "No FloatingTextUI in the scene; the scored-points pop-up skipped\n");
}

TEST_F(ScoreViewTest, ViewWithoutManagerDisablesItself) {
  auto* lone = Make("Lone")->AddComponent<ScoreView>();
  Step();
  EXPECT_FALSE(lone->enabled());
}

}  // namespace
