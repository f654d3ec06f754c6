// One whole road through the game scene as an event trace: restore, set-up from the menu,
// play, pause and resume, win, post-over, the next level one frame later, a loss and its replay.
#include <gtest/gtest.h>

#include <string>

#include "core/testing/GameSceneTest.h"
#include "engine/runtime/Time.h"

namespace {

using core_testing::GameSceneTest;
using core_testing::Short;
using engine::testing::Trace;
using engine::testing::TraceText;

class LevelRoadTest : public GameSceneTest {};

TEST_F(LevelRoadTest, LevelAfterLevelInTheExactEventOrder) {
  savedIndex = 3;
  Load(false);
  EXPECT_EQ(TraceText(true), "Index(3) Changed(->Menu) Post(->Menu) MenuEntered(false) StateChanged(->Menu)");
  // A post listener registered after the manager's: it hears the Setup pair after the nested step to
  // Gameplay.
  logic->OnPostStateChanged.AddListener(
      [](engine::Ref<State> a, engine::Ref<State> b) {
        // The manager changes to Gameplay from within its own post listener, so this one hears the
        // inner change first. When LatePost(Menu>Setup) arrives, the current state is already
        // Gameplay.
        Trace("LatePost(" + Short(a) + ">" + Short(b) + ")");
      },
      ListenerKey::Address(this, 99));

  manager->GoToSetup();
  EXPECT_EQ(
      TraceText(true),
      "Changed(Menu>Setup) Index(3) SetupDone(false,false) SessionStart MenuExited StateChanged(Menu>Setup) "
      "Post(Menu>Setup) "
      "Changed(Setup>Gameplay) GameStart(3) B1.Setup B2.Setup StateChanged(Setup>Gameplay) "
      "Post(Setup>Gameplay) LatePost(Setup>Gameplay) "
      "LatePost(Menu>Setup)");
  EXPECT_EQ(Parses(3), 2);  // picked at restore and again at set-up

  logic->ChangeState<GameStatePaused>();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  logic->ChangeState<GameStateGameplay>();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(
      TraceText(true),
      "Changed(Gameplay>Paused) B1.Pause B2.Pause StateChanged(Gameplay>Paused) Post(Gameplay>Paused) "
      "LatePost(Gameplay>Paused) "
      "Changed(Paused>Gameplay) B1.Resume B2.Resume StateChanged(Paused>Gameplay) Post(Paused>Gameplay) "
      "LatePost(Paused>Gameplay)");

  // LatePost comes before GameStop: the stop calls wait until every post listener has heard of
  // LevelWon.
  manager->GameWon();
  logic->ChangeState<GameStatePostOver>();
  EXPECT_EQ(TraceText(true),
            "GameWon(3) Changed(Gameplay>LevelWon) StateChanged(Gameplay>LevelWon) Post(Gameplay>LevelWon) "
            "LatePost(Gameplay>LevelWon) GameStop B1.Stop B2.Stop "
            "Changed(LevelWon>PostOver) B1.Unsetup(false) B2.Unsetup(false) Unsetup(false) "
            "StateChanged(LevelWon>PostOver) Post(LevelWon>PostOver) LatePost(LevelWon>PostOver)");

  // One frame covers both changes, PostOver to Setup and Setup to Gameplay, with the index going
  // from 3 to 4.
  Step();
  EXPECT_EQ(TraceText(true),
            "Changed(PostOver>Setup) Index(4) SetupDone(true,true) StateChanged(PostOver>Setup) "
            "Post(PostOver>Setup) "
            "Changed(Setup>Gameplay) GameStart(4) B1.Setup B2.Setup StateChanged(Setup>Gameplay) "
            "Post(Setup>Gameplay) LatePost(Setup>Gameplay) "
            "LatePost(PostOver>Setup)");
  // The new index is already stored when the level starts, not only when it ends.
  EXPECT_EQ(engine::Prefs::GetInt("PPKey_CurrentLevel", -1), 4);
  EXPECT_EQ(Parses(4), 1);

  // The trace is not read until after the frame, so one string covers the loss, the unset and the
  // replay. SessionStart and the two false flags set this set-up apart from the one after the win.
  manager->GameOver();
  logic->ChangeState<GameStatePostOver>();
  Step();
  EXPECT_EQ(
      TraceText(true),
      "GameOver(4) Changed(Gameplay>GameOver) StateChanged(Gameplay>GameOver) Post(Gameplay>GameOver) "
      "LatePost(Gameplay>GameOver) GameStop B1.Stop B2.Stop "
      "Changed(GameOver>PostOver) B1.Unsetup(false) B2.Unsetup(false) Unsetup(false) "
      "StateChanged(GameOver>PostOver) Post(GameOver>PostOver) LatePost(GameOver>PostOver) "
      "Changed(PostOver>Setup) Index(4) SetupDone(false,false) SessionStart StateChanged(PostOver>Setup) "
      "Post(PostOver>Setup) "
      "Changed(Setup>Gameplay) GameStart(4) B1.Setup B2.Setup StateChanged(Setup>Gameplay) "
      "Post(Setup>Gameplay) LatePost(Setup>Gameplay) "
      "LatePost(PostOver>Setup)");
  // The replay parses level 4 again, even though the index did not change.
  EXPECT_EQ(Parses(4), 2);
  EXPECT_EQ(log->ExpectNothingUnexpected(), "");
}

// The tutorial road: level 0 as the tutorial until it is won, once more as an ordinary level, then on.
TEST_F(LevelRoadTest, TutorialReplaysLevelZeroUntilWonThenOnceMoreAsAnOrdinaryLevel) {
  // The tutorial takes precedence over the saved index: the first set-up plays level 0 instead of
  // 12.
  savedIndex = 12;
  withTutorial = true;
  Load();
  // Must be called during Gameplay. It ends the level, passes through PostOver and returns with
  // the next level already in Gameplay.
  auto playAndEnd = [this](bool win) {
    if (win) {
      manager->GameWon();
    } else {
      manager->GameOver();
    }
    logic->ChangeState<GameStatePostOver>();
    Step();
  };
  manager->GoToSetup();
  EXPECT_EQ(levels->CurrentLevelIndex(), 0);
  EXPECT_TRUE(tutorial->IsPlayingTutorial);
  // A loss leaves the stored flag at 0, so level 0 comes back as the tutorial.
  playAndEnd(false);
  EXPECT_EQ(levels->CurrentLevelIndex(), 0);
  EXPECT_TRUE(tutorial->IsPlayingTutorial);
  EXPECT_EQ(engine::Prefs::GetInt("PPKey_DidPlayTutorial", 0), 0);
  // The win stores the flag and ends the tutorial, but the index stays at 0 for the ordinary
  // round.
  playAndEnd(true);
  EXPECT_EQ(engine::Prefs::GetInt("PPKey_DidPlayTutorial", 0), 1);
  EXPECT_EQ(levels->CurrentLevelIndex(), 0);
  EXPECT_FALSE(tutorial->IsPlayingTutorial);
  // Only this second win, now on an ordinary level, moves the index from 0 to 1.
  playAndEnd(true);
  EXPECT_EQ(levels->CurrentLevelIndex(), 1);
  EXPECT_FALSE(tutorial->IsPlayingTutorial);
}

}  // namespace
