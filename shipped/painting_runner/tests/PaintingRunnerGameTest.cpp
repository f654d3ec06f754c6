// The shipped painting runner played from the boot scene: the ads of each ending, the continue
// screen, the hints and their keys, and five won levels with their saved progress and a restart.
#include "shipped/painting_runner/tests/PaintingRunnerGame.h"

#include <sstream>

#include "engine/runtime/Time.h"

namespace painting_testing {
namespace {

std::string PictureText(PelorinPaintingController* c) {
  std::ostringstream out;
  out << c->_lastPaintingIndex << ":";
  PelorinPainting* p = c->Paintings[static_cast<std::size_t>(c->_lastPaintingIndex)].get();
  for (auto& piece : p->PaintingPieces) {
    const std::string key = std::string(PelorinPainting::PPKey_PaintingPieceAmount) +
                            std::to_string(c->_lastPaintingIndex) + std::to_string(piece->PieceIndex);
    out << " " << piece->CurrentAmount();
    if (engine::Prefs::GetInt(key, 0) != piece->CurrentAmount())
      out << "(saved " << engine::Prefs::GetInt(key, 0) << ")";
  }
  return out.str();
}

std::string TutorialKeys() {
  return std::to_string(engine::Prefs::GetInt(PelorinTutorialController::PPKey_DidPlayTutorial, -1)) + "/" +
         std::to_string(engine::Prefs::GetInt(PelorinTutorialController::PPKey_DidPlayTutorialTap, -1));
}

TEST_F(PaintingRunnerGame, TitleBeforeTheStartContinueScreenAfter) {
  Boot();
  EXPECT_EQ(StateName(), "GS Gameplay");
  EXPECT_EQ(sdk().RequestsText(), "ShowSplash Login ShowBanner(0)");
  ASSERT_TRUE(StepUntil([&] { return StateName() == "GS Paused"; }, 1));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(Shown("TitleCanvas"));
  EXPECT_TRUE(Shown("TitleHint"));
  EXPECT_FALSE(Shown("ContinueCanvas"));
  StepSeconds(4);
  EXPECT_EQ(sdk().RequestsText(), "ShowSplash Login ShowBanner(0)");  // the title asks no ad
  Click("StartButton");
  EXPECT_EQ(StateName(), "GS Gameplay");
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  Obj("GS Paused")->GetComponent<State>()->ChangeToThisState();
  EXPECT_TRUE(Shown("ContinueCanvas"));
  EXPECT_FALSE(Shown("TitleCanvas"));
  EXPECT_EQ(Problems(), "");
}

TEST_F(PaintingRunnerGame, ContinueScreenAdsAndTryAtTheirRealTimes) {
  BootAndStart();
  sdk().requests.clear();
  // The first level puts an obstacle on the right lane at z 8: it takes the only brush.
  SteerTo(1);
  ASSERT_TRUE(StepUntil([&] { return StateName() == "GS Paused"; }, 3));
  EXPECT_EQ(stack()->GetSegmentAmount(), 1);
  EXPECT_EQ(sdk().RequestsText(), "HideBanner ShowBigNative");
  EXPECT_FALSE(Shown("TryButton"));
  StepSeconds(1.9f);
  EXPECT_FALSE(Shown("TryButton"));
  EXPECT_FALSE(Shown("NoThanksButton"));
  StepSeconds(0.2f);
  EXPECT_TRUE(Shown("TryButton"));
  StepSeconds(0.9f);
  EXPECT_EQ(sdk().RequestsText(), "HideBanner ShowBigNative ShowInterstitial");
  EXPECT_TRUE(Shown("NoThanksButton"));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_EQ(Problems(), "");
}

struct RewardCase {
  const char* name;
  bool ready;
  const char* code;
  const char* state;
};

class PaintingRunnerGameReward : public PaintingRunnerGame,
                                 public ::testing::WithParamInterface<RewardCase> {};

TEST_P(PaintingRunnerGameReward, TryResumesTheRunOnlyOnAnEarnedVideo) {
  const RewardCase& c = GetParam();
  BootAndStart();
  SteerTo(1);
  ASSERT_TRUE(StepUntil([&] { return StateName() == "GS Paused"; }, 3));
  StepSeconds(2.1f);
  sdk().rewardedReady = c.ready;
  sdk().rewardedCode = c.code;
  const float z = player()->transform()->position().z;
  Click("TryButton");
  StepFrames(5);
  EXPECT_EQ(StateName(), c.state);
  StepSeconds(0.5f);
  if (std::string(c.state) == "GS Gameplay") {
    EXPECT_GT(player()->transform()->position().z, z);  // the run goes on with the kept brush
    EXPECT_EQ(stack()->GetSegmentAmount(), 1);
  } else {
    EXPECT_EQ(player()->transform()->position().z, z);
  }
}

INSTANTIATE_TEST_SUITE_P(Codes, PaintingRunnerGameReward,
                         ::testing::Values(RewardCase{"Earned", true, "1", "GS Gameplay"},
                                           RewardCase{"Skipped", true, "0", "GS Paused"},
                                           RewardCase{"NotReady", false, "1", "GS Paused"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaintingRunnerGame, LeavingTheContinueScreenWithinTwoSecondsAsksNothingMore) {
  BootAndStart();
  SteerTo(1);
  ASSERT_TRUE(StepUntil([&] { return StateName() == "GS Paused"; }, 3));
  StepSeconds(1.5f);
  sdk().requests.clear();
  Obj("GS Gameplay")->GetComponent<State>()->ChangeToThisState();
  StepSeconds(3);
  EXPECT_EQ(sdk().RequestsText(), "");
  EXPECT_FALSE(Shown("TryButton"));
}

TEST_F(PaintingRunnerGame, NoThanksLosesTheLevelWithItsAds) {
  BootAndStart();
  SteerTo(1);
  ASSERT_TRUE(StepUntil([&] { return StateName() == "GS Paused"; }, 3));
  sdk().rewardedReady = false;  // a video that never gets ready
  StepSeconds(3.1f);
  sdk().requests.clear();
  Click("NoThanksButton");
  EXPECT_EQ(StateName(), "GS GameOver");
  EXPECT_EQ(player()->CurrentGameState(), PelorinPlayerMainController::GameStateType::Lose);
  EXPECT_TRUE(Shown("LossScreen"));
  EXPECT_EQ(sdk().RequestsText(), "HideBanner ShowBigNative");
  engine::Time::set_timeScale(0);
  StepSeconds(1.4f);
  EXPECT_EQ(sdk().RequestsText(), "HideBanner ShowBigNative");
  StepSeconds(0.2f);
  EXPECT_EQ(sdk().RequestsText(), "HideBanner ShowBigNative ShowInterstitial");
  engine::Time::set_timeScale(1);
  // Try again: the same level comes back, its end type kept.
  Click("RetryButton");
  ASSERT_TRUE(StepUntil([&] { return StateName() == "GS Gameplay"; }, 1));
  EXPECT_EQ(LevelManager::Instance()->CurrentLevelIndex(), 0);
  EXPECT_EQ(Problems(), "");
}

struct EndingCase {
  const char* name;
  int level;
  int lane;
  const char* ads;
};

class PaintingRunnerGameEnding : public PaintingRunnerGame,
                                 public ::testing::WithParamInterface<EndingCase> {};

TEST_P(PaintingRunnerGameEnding, AdsOfTheEndAtTheirRealTimes) {
  const EndingCase& c = GetParam();
  engine::Prefs::SetInt("PPKey_CurrentLevel", c.level);
  BootAndStart();
  sdk().requests.clear();
  ASSERT_TRUE(PlayToWin(c.lane)) << StateName();
  engine::Time::set_timeScale(0);
  StepSeconds(1.3f);
  const std::string early = sdk().RequestsText();
  StepSeconds(0.3f);
  EXPECT_EQ(early + " | " + sdk().RequestsText(), c.ads);
  engine::Time::set_timeScale(1);
  EXPECT_TRUE(Shown("WinScreen"));
}

INSTANTIATE_TEST_SUITE_P(
    Ends, PaintingRunnerGameEnding,
    ::testing::Values(
        // Level 0: the throwing end.
        EndingCase{"Throwing", 0, 0, "HideBanner ShowBigNative | HideBanner ShowBigNative ShowInterstitial"},
        // Level 5 (the multiplier end) on the left lane gathers yellow, red and blue: every block is paid
        // and the end position reached, with the ads.
        EndingCase{"MultiplierEndReached", 5, -1,
                   "HideBanner ShowBigNative | HideBanner ShowBigNative ShowInterstitial"},
        // Level 10 (the multiplier end again in a new scene) on its left lane gathers one yellow brush beside
        // the starting one: two brushes cannot pay three blocks, a win without ads.
        EndingCase{"UnpaidBlock", 10, -1, " | "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaintingRunnerGame, SwipeHintHidesAtTheFirstDragOfEveryLevel) {
  BootAndStart();
  EXPECT_TRUE(Shown("SwipeHint"));
  int firstTouches = 0;
  logic()->OnFirstTouch.AddListener([&] { ++firstTouches; }, ListenerKey::Address(&firstTouches));
  SteerTo(1);
  EXPECT_FALSE(Shown("SwipeHint"));
  ASSERT_TRUE(StepUntil([&] { return StateName() == "GS Paused"; }, 3));
  StepSeconds(3.1f);
  Click("NoThanksButton");
  Click("RetryButton");
  ASSERT_TRUE(StepUntil([&] { return StateName() == "GS Gameplay"; }, 1));
  EXPECT_TRUE(Shown("SwipeHint"));  // level 0 is not won yet
  SteerTo(-1);
  EXPECT_FALSE(Shown("SwipeHint"));
  EXPECT_EQ(firstTouches, 1);  // the scene's first move only
}

struct StoredHintCase {
  const char* name;
  int stored;
  bool hintsShown;
};

class PaintingRunnerGameStoredHints : public PaintingRunnerGame,
                                      public ::testing::WithParamInterface<StoredHintCase> {};

TEST_P(PaintingRunnerGameStoredHints, OnlyAStoredOneMeansDone) {
  const StoredHintCase& c = GetParam();
  engine::Prefs::SetInt(PelorinTutorialController::PPKey_DidPlayTutorial, c.stored);
  engine::Prefs::SetInt(PelorinTutorialController::PPKey_DidPlayTutorialTap, c.stored);
  engine::Prefs::SetInt("PPKey_CurrentLevel", 1);
  BootAndStart();
  EXPECT_EQ(Shown("SwipeHint"), c.hintsShown);
  SteerTo(-1);  // level 1's lane without obstacles
  ASSERT_TRUE(StepUntil(
      [&] { return player()->CurrentGameState() == PelorinPlayerMainController::GameStateType::ThrowEnd; }));
  EXPECT_EQ(Shown("TapHint"), c.hintsShown);
}

INSTANTIATE_TEST_SUITE_P(Stored, PaintingRunnerGameStoredHints,
                         ::testing::Values(StoredHintCase{"One", 1, false}, StoredHintCase{"Two", 2, true},
                                           StoredHintCase{"Zero", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LevelStep {
  int lane;
  const char* afterWin;  // "PPKey_CurrentLevel tutorial keys | picture"
  bool tapHintAtEnd;
};

TEST_F(PaintingRunnerGame, FiveWonLevelsKeepTheirProgressAndARestartResumes) {
  // Each row: the level's lane, then what is saved and shown right after its win.
  const LevelStep steps[] = {
      // Four brushes on picture 0 (needs 2, 2, 3); winning level 0 ends the swipe hint, not the tap hint.
      {0, "0 1/0 | 0: 2 1 1", true},
      // Three more finish picture 0, which stays on screen for the rest of this level.
      {-1, "1 1/1 | 0: 2 2 3", true},
      // The next level shows picture 1 (needs 2, 3, 3, 2); one brush.
      {0, "2 1/1 | 1: 0 0 1 0", false},
      {-1, "3 1/1 | 1: 1 1 2 0", false},
      {0, "4 1/1 | 1: 2 2 2 1", false},
      // The multiplier end paints nothing.
      {-1, "5 1/1 | 1: 2 2 2 1", false},
  };
  BootAndStart();
  for (int i = 0; i < static_cast<int>(std::size(steps)); ++i) {
    ASSERT_EQ(LevelManager::Instance()->CurrentLevelIndex(), i);
    bool tapShown = false;
    SteerTo(steps[i].lane);
    ASSERT_TRUE(StepUntil([&] {
      if (player()->CurrentGameState() == PelorinPlayerMainController::GameStateType::ThrowEnd && !tapShown) {
        tapShown = Shown("TapHint");
        input().Press(engine::Vector2(540, 960));
      }
      return StateName() == "GS LevelWon";
    })) << "level "
        << i;
    input().Release();
    StepSeconds(1);  // the last brushes are still flying
    EXPECT_EQ(tapShown, steps[i].tapHintAtEnd) << "level " << i;
    const std::string now = std::to_string(engine::Prefs::GetInt("PPKey_CurrentLevel", -1)) + " " +
                            TutorialKeys() + " | " + PictureText(pictures());
    EXPECT_EQ(now, steps[i].afterWin) << "level " << i;
    Click("NextButton");
    ASSERT_TRUE(StepUntil([&] { return StateName() == "GS Gameplay"; }, 1));
  }
  ASSERT_EQ(LevelManager::Instance()->CurrentLevelIndex(), 6);
  EXPECT_EQ(engine::Prefs::GetInt("PPKey_CurrentLevel", -1), 6);
  const std::string picture = PictureText(pictures());
  // The player leaves the app (the store is saved at the pause), and it is started again.
  rt->SetPaused(true);
  Step();
  Restart();
  Boot();
  EXPECT_EQ(LevelManager::Instance()->CurrentLevelIndex(), 6);
  EXPECT_EQ(PictureText(pictures()), picture);
  EXPECT_EQ(TutorialKeys(), "1/1");
  EXPECT_FALSE(Shown("SwipeHint"));
  EXPECT_EQ(Problems(), "");
}

}  // namespace
}  // namespace painting_testing
