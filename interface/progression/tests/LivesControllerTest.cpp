// Lives as event traces: sets up and down, losing with the switch off and at zero, the bridge's
// refill at each level start and its game over at zero, refused or not.
#include "interface/progression/LivesController.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "core/testing/GameSceneTest.h"
#include "engine/render/Material.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "interface/progression/ColorRuntimeBridgeLives.h"
#include "interface/progression/LivesBridge.h"
#include "interface/progression/LivesView.h"
#include "interface/progression/tests/ProgressionTestSupport.h"

namespace {

using namespace progression_testing;

/// Traces "Changed(a>b)" and "Lost(n)" of `lives`.
void TraceLives(LivesController& lives) {
  // Keys 1 and 2 are used here; the bridge fixture attaches its two game listeners under 3 and 4.
  lives.OnLivesChanged.AddListener(
      [](int a, int b) { Trace("Changed(" + std::to_string(a) + ">" + std::to_string(b) + ")"); }, Key(1));
  lives.OnLifeLost.AddListener([](int n) { Trace("Lost(" + std::to_string(n) + ")"); }, Key(2));
}

class LivesControllerTest : public engine::testing::EngineTest {};

struct LivesCase {
  const char* name;
  int current;
  bool canLose;
  std::function<void(LivesController&)> act;
  std::string trace;
  // Whether the count equals the full number exactly. Going from 3 to 5 gives false, so having
  // more than the full number does not count as having all.
  bool hasAll;
};
void PrintTo(const LivesCase& c, std::ostream* os) { *os << c.name; }
class LivesCases : public LivesControllerTest, public ::testing::WithParamInterface<LivesCase> {};

TEST_P(LivesCases, RaisesChangesAndLosses) {
  const LivesCase& c = GetParam();
  auto* lives = Make("Lives")->AddComponent<LivesController>();
  // Writing the field directly raises no event. Only the setter methods announce, so the trace
  // holds nothing but the effect of `act`.
  lives->CurrentLives = c.current;
  lives->CanLoseLives = c.canLose;
  TraceLives(*lives);
  c.act(*lives);
  EXPECT_EQ(TraceText(), c.trace);
  EXPECT_EQ(lives->HasAllLives(), c.hasAll);
  EXPECT_EQ(Problems(), "");
}

// Changed comes first and is raised even for an equal count; Lost follows only when the count fell
// and carries the new count, not the number lost. LoseALife has two silent exits, the switch being
// off and a count of 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, LivesCases,
    ::testing::Values(
        LivesCase{"ThreeToZeroChangesThenLoses", 3, true, [](auto& l) { l.SetNewLives(0); },
                  "Changed(3>0) Lost(0)", false},
        LivesCase{"ThreeToFiveOnlyChanges", 3, true, [](auto& l) { l.SetNewLives(5); }, "Changed(3>5)",
                  false},
        LivesCase{"SameCountStillAnnouncesTheChange", 3, true, [](auto& l) { l.SetNewLives(3); },
                  "Changed(3>3)", true},
        LivesCase{"LoseALifeTakesOne", 3, true, [](auto& l) { l.LoseALife(); }, "Changed(3>2) Lost(2)",
                  false},
        LivesCase{"LoseALifeWithTheSwitchOffDoesNothing", 3, false, [](auto& l) { l.LoseALife(); }, "", true},
        LivesCase{"LoseALifeAtZeroDoesNothing", 0, true, [](auto& l) { l.LoseALife(); }, "", false},
        LivesCase{"ResetRefills", 1, true, [](auto& l) { l.ResetLives(); }, "Changed(1>3)", true}),
    [](const auto& info) { return std::string(info.param.name); });

/// A level with lives and their bridge; the trace holds the lives and the level's end. The bridge listens
/// first, so its refill and game over come before the trace's own entries of the same event.
class LivesBridgeTest : public core_testing::GameSceneTest {
 public:
  LivesController* lives = nullptr;
  // Refuses the game over while `prevented` is set, and counts in `asked` how often it was
  // consulted.
  core_testing::TestPreventCondition* veto = nullptr;

  void SetUp() override {
    traceEvents = false;
    behaviourCount = 0;
    // Load runs this function, so it must be assigned before Load, and `lives` and `veto` are null
    // until then. The tracing listeners below can therefore be attached only after loading, behind
    // the bridge's own.
    configure = [this] {
      lives = engine::GameObject::Create("Lives")->AddComponent<LivesController>();
      engine::GameObject::Create("LivesBridge")->AddComponent<LivesBridge>();
      veto = engine::GameObject::Create("Veto")->AddComponent<core_testing::TestPreventCondition>();
      manager->GameOverPreventConditionList.push_back(engine::Ref<GameOverPreventConditionBase>(veto));
    };
    Load();
    TraceLives(*lives);
    manager->OnGameOver.AddListener([](int i) { Trace("GameOver(" + std::to_string(i) + ")"); }, Key(3));
    manager->OnGameStart.AddListener([](int i) { Trace("GameStart(" + std::to_string(i) + ")"); }, Key(4));
  }
};

TEST_F(LivesBridgeTest, LevelStartRefillsAndTheLastLifeEndsTheLevel) {
  // A loaded scene has no lives yet; the bridge fills them when the level starts, hence the change
  // from 0 to 3.
  EXPECT_EQ(lives->CurrentLives, 0);
  manager->GoToSetup();
  EXPECT_EQ(TraceText(true), "Changed(0>3) GameStart(0)");
  lives->LoseALife();
  lives->LoseALife();
  EXPECT_EQ(TraceText(true), "Changed(3>2) Lost(2) Changed(2>1) Lost(1)");
  lives->LoseALife();
  // The game over sits between the two life events: the bridge acts on the loss and hears it
  // before the trace does, so the level has already ended when Lost(0) is recorded.
  EXPECT_EQ(TraceText(true), "Changed(1>0) GameOver(0) Lost(0)");
  EXPECT_TRUE(manager->IsGameLost());
  // At zero the call raises nothing, so the bridge cannot ask for a second game over.
  lives->LoseALife();
  EXPECT_EQ(TraceText(true), "");
}

TEST_F(LivesBridgeTest, RefusedGameOverIsAskedOnceAndTheLevelGoesOnAtZero) {
  manager->GoToSetup();
  TraceText(true);
  veto->prevented = true;
  // Dropping three lives in one call is a single loss, so the condition is asked once and not once
  // per life. After the refusal the count stays at 0, and the further LoseALife below is silent
  // and does not ask again.
  lives->SetNewLives(0);
  EXPECT_EQ(TraceText(true), "Changed(3>0) Lost(0)");
  EXPECT_EQ(veto->asked, 1);
  EXPECT_TRUE(manager->IsInGameplay());
  EXPECT_EQ(lives->CurrentLives, 0);
  lives->LoseALife();
  EXPECT_EQ(TraceText(true), "");
  EXPECT_EQ(veto->asked, 1);
  // The refusal leaves a message in the log, so the text is searched for instead of expecting an
  // empty log.
  EXPECT_NE(Problems().find("GameOver() - OverridePreventLose is true"), std::string::npos);
}

TEST_F(LivesBridgeTest, ReplayStartsWithFullLivesAgain) {
  manager->GoToSetup();
  lives->LoseALife();
  lives->SetNewLives(0);
  logic->ChangeState<GameStatePostOver>();
  StepFrames(3);
  TraceText(true);
  // The level may already be running again after these frames. If not, it is started by hand; both
  // ways pass through a level start, which is where the refill happens.
  if (!manager->IsInGameplay()) manager->GoToSetup();
  EXPECT_EQ(lives->CurrentLives, 3);
  EXPECT_TRUE(lives->HasAllLives());
}

TEST_F(LivesControllerTest, FourIconsWithTwoLivesShowTwoWhiteAndTwoRed) {
  auto* lives = Make("Lives")->AddComponent<LivesController>();
  auto* view = Make("LivesView")->AddComponent<LivesView>();
  std::vector<engine::Image*> icons;
  for (int i = 0; i < 4; ++i) {
    icons.push_back(Make("Icon" + std::to_string(i))->AddComponent<engine::Image>());
    // Grey is neither of the two colours the view paints, so an icon that was never drawn shows up
    // as "?" below.
    icons.back()->set_color({0.5f, 0.5f, 0.5f, 1.0f});
    view->LivesImageList.push_back(engine::Ref<engine::Image>(icons.back()));
  }
  Step();
  EXPECT_EQ(icons[0]->color(), engine::Color(0.5f, 0.5f, 0.5f, 1.0f));  // nothing drawn before a change
  // The icons are coloured within this call. Those with an index below the count turn white and
  // the rest red, so a count of 2 gives white for 0 and 1, red for 2 and 3.
  lives->SetNewLives(2);
  std::string colours;
  for (engine::Image* icon : icons)
    colours += icon->color() == engine::Color(1, 1, 1, 1)   ? "W"
               : icon->color() == engine::Color(1, 0, 0, 1) ? "R"
                                                            : "?";
  EXPECT_EQ(colours, "WWRR");
}

TEST_F(LivesControllerTest, ViewWithoutControllerDisablesItself) {
  auto* view = Make("LivesView")->AddComponent<LivesView>();
  // The view looks for its controller by the first frame and switches itself off when there is
  // none.
  Step();
  EXPECT_FALSE(view->enabled());
}

/// A flash of 1 s over one material, danger red and OK green, frames of 1/8 s.
class LivesFlashTest : public engine::testing::EngineTest {
 public:
  LivesController* lives = nullptr;
  ColorRuntimeBridgeLives* flash = nullptr;
  engine::Material* body = nullptr;
  void SetUp() override {
    lives = Make("Lives")->AddComponent<LivesController>();
    // Set directly to leave room for losses: at 0, LoseALife would do nothing and no flash would
    // start.
    lives->CurrentLives = 3;
    flash = Make("Flash")->AddComponent<ColorRuntimeBridgeLives>();
    flash->BlinkingDuration = 1.0f;
    body = engine::Material::Create(nullptr, "Body");
    flash->AddExtraBlinkSet(body, {1, 0, 0, 1}, {0, 1, 0, 1});
    // Lets the components wake and the flash attach to the lives before a test takes one away.
    Step(0.125f);
  }
  /// "R" for the danger colour, "G" for the OK colour, "~" for a blend between them.
  std::string Shade() const {
    const engine::Color c = body->color();
    if (c == engine::Color(1, 0, 0, 1)) return "R";
    if (c == engine::Color(0, 1, 0, 1)) return "G";
    return "~";
  }
  // Returns n + 1 letters, as the shade before the first frame is included. The first letter
  // therefore shows what the preceding call did by itself.
  std::string Frames(int n) {
    std::string out = Shade();
    for (int i = 0; i < n; ++i) {
      Step(0.125f);
      out += Shade();
    }
    return out;
  }
};

// The flash starts inside the loss (t = 0): red for the first 85 %, a blend at t = 7/8, green at the end.
TEST_F(LivesFlashTest, DangerColourHoldsThenBlendsToOk) {
  EXPECT_EQ(Shade(), "G");
  lives->LoseALife();
  // The letters stand for t = 0, 1/8, 2/8 and so on. Seven of them, up to 6/8 = 0.75, lie before
  // 0.85 and are red; 7/8 = 0.875 is a blend; 8/8 and the frame after it are green.
  EXPECT_EQ(Frames(9), "RRRRRRR~GG");
}

TEST_F(LivesFlashTest, LossDuringAFlashRestartsIt) {
  lives->LoseALife();
  // Six frames bring the first flash to t = 0.75, where the next frame would already blend.
  // Getting the full run of seven red letters again shows that the second loss set the time back
  // to 0.
  StepFrames(6, 0.125f);
  lives->LoseALife();
  EXPECT_EQ(Frames(9), "RRRRRRR~GG");
}

TEST_F(LivesFlashTest, FlashIsFrozenAtTimeScaleZero) {
  lives->LoseALife();
  // Stops at t = 0.25, inside the red part. After the freeze the remaining letters are 2/8 to 6/8
  // red, 7/8 blended and two green, so the twenty frozen frames have added nothing to the flash
  // time.
  StepFrames(2, 0.125f);
  engine::Time::set_timeScale(0.0f);
  EXPECT_EQ(Frames(20), std::string(21, 'R'));
  engine::Time::set_timeScale(1.0f);
  EXPECT_EQ(Frames(7), "RRRRR~GG");
}

TEST_F(LivesFlashTest, SetsAtTheEndAndLifeGainsDoNotFlash) {
  // Blue belongs to neither end of the flash, so a following "G" proves that the reset really
  // painted the material.
  body->set_color({0, 0, 1, 1});
  flash->ResetBlinkingColor();
  EXPECT_EQ(Shade(), "G");
  // Raising the count from 3 to 5 announces a change but no loss, and the flash reacts to losses
  // only.
  lives->SetNewLives(5);
  EXPECT_EQ(Frames(1), "GG");
  // At exactly 85 % the gradient is still pure red; the blend to green begins after this point.
  EXPECT_EQ(flash->ExtraBlinkSetList[0].Gradient->Evaluate(0.85f), engine::Color(1, 0, 0, 1));
}

}  // namespace
