// One level with every feedback piece: the countdown freezes the level while it is set up and
// counted in, progress reports its points with a sound each, and a win without a lost life plays
// the perfect-win sound and the success haptic; the replay counts in again.
#include <gtest/gtest.h>

#include <string>

#include "engine/device/Format.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "interface/hud/StartCountdownView.h"
#include "interface/progression/CompletionStarsController.h"
#include "interface/progression/ProgressBridge.h"
#include "interface/progression/ProgressView.h"
#include "interface/progression/tests/FeedbackTestSupport.h"

namespace {

using engine::testing::Trace;
using engine::testing::TraceText;
using feedback_testing::Haptics;
using feedback_testing::Played;

constexpr float kFrame = 1.0f / 64.0f;

std::string Scale() { return engine::FormatNumber(engine::Time::timeScale()); }

class LevelFeedbackRoadTest : public feedback_testing::FeedbackSceneTest {
 protected:
  StartCountdownView* countdown = nullptr;
  engine::Text* countdownLabel = nullptr;
  engine::Slider* bar = nullptr;
  engine::Text* percent = nullptr;

  void LoadLevel() {
    configureFeedback = [this] {
      using engine::GameObject;
      GameObject::Create("ProgressBridge")->AddComponent<ProgressBridge>();
      GameObject* hud = GameObject::Create("HUD");
      auto* view = hud->AddComponent<ProgressView>();
      bar = GameObject::Create("Bar", hud->transform())->AddComponent<engine::Slider>();
      percent = GameObject::Create("Percent", hud->transform())->AddComponent<engine::Text>();
      view->ProgressSlider = engine::Ref<engine::Slider>(bar);
      view->ProgressText = engine::Ref<engine::Text>(percent);
      countdownLabel = GameObject::Create("Countdown", hud->transform())->AddComponent<engine::Text>();
      countdown = GameObject::Create("StartCountdownView")->AddComponent<StartCountdownView>();
      countdown->Text = engine::Ref<engine::Text>(countdownLabel);
    };
    LoadFeedback(false);
    behaviours[0]->onSetup = [] { Trace("scale " + Scale()); };
    countdown->OnCountdownStart.AddListener([] { Trace("CountdownStart"); });
    countdown->OnCountdownEnd.AddListener([] { Trace("CountdownEnd scale " + Scale()); });
    progress->OnReportProgressPointPassed.AddListener([] { Trace("Point"); }, ListenerKey::Address(this, 1));
  }
};

TEST_F(LevelFeedbackRoadTest, CountedInLevelWithPointsAndAPerfectWin) {
  LoadLevel();
  manager->GoToSetup();
  // The countdown starts inside the level start, before the behaviours are set up.
  EXPECT_EQ(TraceText(true), "CountdownStart B1.Setup scale 0");
  EXPECT_EQ(countdownLabel->text(), "3");
  EXPECT_EQ(Played(), "start");
  EXPECT_EQ(lives->CurrentLives, 3);

  // Frozen while counting: the level's scaled time stands still.
  const float levelTime = engine::Time::time();
  StepSeconds(2.0f, kFrame);
  EXPECT_EQ(engine::Time::time(), levelTime);
  EXPECT_EQ(countdownLabel->text(), "GO!");
  StepSeconds(0.75f, kFrame);
  EXPECT_EQ(TraceText(true), "CountdownEnd scale 1");

  progress->SetProgress(0.3f);
  progress->SetProgress(0.4f);
  progress->SetProgress(0.6f);
  EXPECT_EQ(TraceText(true), "Point Point");
  EXPECT_EQ(Played(), "point point");
  EXPECT_EQ(percent->text(), "60%");

  manager->GameWon();
  EXPECT_EQ(Played(), "perfect");
  EXPECT_EQ(Haptics(), "Success");
  EXPECT_EQ(Problems(), "");
}

TEST_F(LevelFeedbackRoadTest, ReplayAfterALossCountsInAgainWithFullLivesAndClearedProgress) {
  LoadLevel();
  manager->GoToSetup();
  StepSeconds(2.75f, kFrame);
  progress->SetProgress(0.6f);
  lives->LoseALife();
  lives->LoseALife();
  lives->LoseALife();  // the last: the lives bridge ends the level
  EXPECT_EQ(Current(), "GameOver");
  EXPECT_EQ(Played(), "start point lifeLost lifeLost over");
  EXPECT_EQ(Haptics(), "Warning Warning Failure");
  EXPECT_EQ(percent->text(), "60%");
  TraceText(true);

  manager->DoResetLevelKeepScore();
  StepFrames(2, kFrame);
  EXPECT_EQ(TraceText(true), "B1.Unsetup(false) CountdownStart B1.Setup scale 0");
  EXPECT_EQ(Scale(), "0");
  EXPECT_EQ(percent->text(), "0%");
  EXPECT_EQ(lives->CurrentLives, 3);
  EXPECT_EQ(Played(), "start");
  progress->SetProgress(0.3f);
  EXPECT_EQ(TraceText(true), "Point");  // passed again in the new level
  StepSeconds(2.75f, kFrame);
  EXPECT_EQ(TraceText(true), "CountdownEnd scale 1");
  EXPECT_EQ(Problems(), "");
}

}  // namespace
