// Lives as event traces: sets up and down, losing with the switch off and at zero, the bridge's
// refill at each level start and its game over at zero, refused or not.
#include "interface/progression/LivesController.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "core/testing/GameSceneTest.h"
#include "interface/progression/LivesBridge.h"
#include "interface/progression/tests/ProgressionTestSupport.h"

namespace {

using namespace progression_testing;

/// Traces "Changed(a>b)" and "Lost(n)" of `lives`.
void TraceLives(LivesController& lives) {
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
  bool hasAll;
};
void PrintTo(const LivesCase& c, std::ostream* os) { *os << c.name; }
class LivesCases : public LivesControllerTest, public ::testing::WithParamInterface<LivesCase> {};

TEST_P(LivesCases, RaisesChangesAndLosses) {
  const LivesCase& c = GetParam();
  auto* lives = Make("Lives")->AddComponent<LivesController>();
  lives->CurrentLives = c.current;
  lives->CanLoseLives = c.canLose;
  TraceLives(*lives);
  c.act(*lives);
  EXPECT_EQ(TraceText(), c.trace);
  EXPECT_EQ(lives->HasAllLives(), c.hasAll);
  EXPECT_EQ(Problems(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LivesCases,
    ::testing::Values(
        LivesCase{"ThreeToZeroChangesThenLoses", 3, true, [](auto& l) { l.SetNewLives(0); },
                  "Changed(3>0) Lost(0)", false},
        LivesCase{"ThreeToFiveOnlyChanges", 3, true, [](auto& l) { l.SetNewLives(5); }, "Changed(3>5)", false},
        LivesCase{"SameCountStillAnnouncesTheChange", 3, true, [](auto& l) { l.SetNewLives(3); },
                  "Changed(3>3)", true},
        LivesCase{"LoseALifeTakesOne", 3, true, [](auto& l) { l.LoseALife(); }, "Changed(3>2) Lost(2)", false},
        LivesCase{"LoseALifeWithTheSwitchOffDoesNothing", 3, false, [](auto& l) { l.LoseALife(); }, "", true},
        LivesCase{"LoseALifeAtZeroDoesNothing", 0, true, [](auto& l) { l.LoseALife(); }, "", false},
        LivesCase{"ResetRefills", 1, true, [](auto& l) { l.ResetLives(); }, "Changed(1>3)", true}),
    [](const auto& info) { return std::string(info.param.name); });

/// A level with lives and their bridge; the trace holds the lives and the level's end. The bridge listens
/// first, so its refill and game over come before the trace's own entries of the same event.
class LivesBridgeTest : public core_testing::GameSceneTest {
 public:
  LivesController* lives = nullptr;
  core_testing::TestPreventCondition* veto = nullptr;

  void SetUp() override {
    traceEvents = false;
    behaviourCount = 0;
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
  EXPECT_EQ(lives->CurrentLives, 0);
  manager->GoToSetup();
  EXPECT_EQ(TraceText(true), "Changed(0>3) GameStart(0)");
  lives->LoseALife();
  lives->LoseALife();
  EXPECT_EQ(TraceText(true), "Changed(3>2) Lost(2) Changed(2>1) Lost(1)");
  lives->LoseALife();
  EXPECT_EQ(TraceText(true), "Changed(1>0) GameOver(0) Lost(0)");
  EXPECT_TRUE(manager->IsGameLost());
  lives->LoseALife();
  EXPECT_EQ(TraceText(true), "");
}

TEST_F(LivesBridgeTest, RefusedGameOverIsAskedOnceAndTheLevelGoesOnAtZero) {
  manager->GoToSetup();
  TraceText(true);
  veto->prevented = true;
  lives->SetNewLives(0);
  EXPECT_EQ(TraceText(true), "Changed(3>0) Lost(0)");
  EXPECT_EQ(veto->asked, 1);
  EXPECT_TRUE(manager->IsInGameplay());
  EXPECT_EQ(lives->CurrentLives, 0);
  lives->LoseALife();
  EXPECT_EQ(TraceText(true), "");
  EXPECT_EQ(veto->asked, 1);
  EXPECT_NE(Problems().find("GameOver() - OverridePreventLose is true"), std::string::npos);
}

TEST_F(LivesBridgeTest, ReplayStartsWithFullLivesAgain) {
  manager->GoToSetup();
  lives->LoseALife();
  lives->SetNewLives(0);
  logic->ChangeState<GameStatePostOver>();
  StepFrames(3);
  TraceText(true);
  if (!manager->IsInGameplay()) manager->GoToSetup();
  EXPECT_EQ(lives->CurrentLives, 3);
  EXPECT_TRUE(lives->HasAllLives());
}

}  // namespace
