// GameplayManager on a loaded game scene: the seven set-up paths, the lifecycle calls and
// their events, pause, win and loss with vetoes, the one-frame step after PostOver, keep-score
// requests and the menu rules.
#include "core/gameplay/GameplayManager.h"

#include <gtest/gtest.h>

#include <string>

#include "core/gameplay/GameOverPreventConditionLevelIndex.h"
#include "core/testing/GameSceneTest.h"
#include "engine/runtime/Time.h"

namespace {

using core_testing::GameSceneTest;
using core_testing::TestPreventCondition;
using core_testing::TraceBehaviour;
using engine::LogLevel;
using engine::testing::TraceText;

// Both strings are padded with spaces so that an event matches only as a whole entry: "Setup" is
// not found in "B1.Setup". Several events in one string match only when they stand next to each
// other in that order.
bool Has(const std::string& trace, const std::string& event) {
  return (" " + trace + " ").find(" " + event + " ") != std::string::npos;
}
// The events of one kind in a trace ("Index(" gives "Index(3) Index(4)").
std::string Only(const std::string& trace, const std::string& prefix) {
  std::string out;
  std::size_t pos = 0;
  while (pos < trace.size()) {
    std::size_t end = trace.find(' ', pos);
    // The last entry has no space after it. Without this line, end + 1 would wrap from npos to 0
    // and the loop would start over for ever.
    if (end == std::string::npos) end = trace.size();
    std::string e = trace.substr(pos, end - pos);
    // rfind with position 0 tests only the start of the entry, so "Index(" picks "Index(3)" and
    // skips an entry that holds the text further in.
    if (e.rfind(prefix, 0) == 0) out += (out.empty() ? "" : " ") + e;
    pos = end + 1;
  }
  return out;
}

// ---- The seven set-up paths ----

struct SetupPathCase {
  const char* name;
  // The level index the scene restores on loading, before `prepare` runs.
  int savedIndex;
  bool bonusLevels;
  void (*prepare)(GameSceneTest&);  // runs before the trace is cleared
  void (*act)(GameSceneTest&);      // leads to the set-up being observed
  const char* indexEvents;          // index assignments during `act`
  const char* setupDone;
  // Whether SessionStart is raised during `act`; a replayed level has it even when its second
  // SetupDone flag is true.
  bool sessionStart;
  int finalIndex;
};

// One call is enough: the manager goes on from Setup to Gameplay inside the same call.
void PlayToGameplay(GameSceneTest& t) { t.manager->GoToSetup(); }
// GameWon stops at LevelWon, so PostOver has to be requested here. The set-up that follows is left
// to the next frame.
void WinToPostOver(GameSceneTest& t) {
  t.manager->GoToSetup();
  t.manager->GameWon();
  t.logic->ChangeState<GameStatePostOver>();
}
void NextFrame(GameSceneTest& t) { t.Step(); }
void Nothing(GameSceneTest&) {}

const SetupPathCase kSetupPaths[] = {
    {"ResetLevelKeepScore", 3, false, &PlayToGameplay,
     [](GameSceneTest& t) {
       // The request only brings the game to PostOver. The set-up comes in the next frame, so both
       // belong to the observed part.
       t.manager->DoResetLevelKeepScore();
       t.Step();
     },
     "Index(3)", "SetupDone(false,true)", true, 3},
    {"NextLevelKeepScore", 3, false, &PlayToGameplay,
     [](GameSceneTest& t) {
       t.manager->DoNextLevelKeepScore();
       t.Step();
     },
     "Index(4)", "SetupDone(true,true)", false, 4},
    {"SetupFromPostOverAfterWin", 3, false, &WinToPostOver, &NextFrame, "Index(4)", "SetupDone(true,true)",
     false, 4},
    {"IndexAdvancedOnLeavingPostOver", 3, false,
     [](GameSceneTest& t) {
       // With the automatic step off and the menu as custom state, ProgressToNextState goes to the
       // menu and moves the index from 3 to 4 there. That happens before the trace is cleared, so
       // the observed set-up shows no index event but still reports SetupDone(true,true).
       t.manager->ShouldAutoGoToNextState = false;
       t.manager->CustomStateAfterOver = engine::Ref<State>(t.menu);
       WinToPostOver(t);
       t.manager->ProgressToNextState();
     },
     &PlayToGameplay, "", "SetupDone(true,true)", false, 4},
    {"OtherSetupOnBonusLevel", 4, true, &Nothing, &PlayToGameplay, "Index(5)", "SetupDone(true,true)", false,
     5},
    {"OtherSetupOnOrdinaryLevel", 3, true, &Nothing, &PlayToGameplay, "Index(3)", "SetupDone(false,false)",
     true, 3},
    {"OtherSetupWithAdvancedFlag", 3, false,
     [](GameSceneTest& t) { t.manager->SetFromOverWonToMenuLevelFlag(); }, &PlayToGameplay, "",
     "SetupDone(true,true)", false, 3},
};

class SetupPathTest : public GameSceneTest, public ::testing::WithParamInterface<SetupPathCase> {};

TEST_P(SetupPathTest, FlagsIndexStepAndSessionStart) {
  const SetupPathCase& c = GetParam();
  savedIndex = c.savedIndex;
  // This runs inside Load, once `levels` exists. Capturing the case by reference works because the
  // parameter outlives the test body.
  configure = [this, &c] { levels->UseBonusLevels = c.bonusLevels; };
  Load();
  c.prepare(*this);
  // Reading with true also empties the trace, so what follows holds only the events of `act`.
  TraceText(true);
  c.act(*this);
  const std::string trace = TraceText(true);
  EXPECT_EQ(Only(trace, "Index("), c.indexEvents) << trace;
  EXPECT_EQ(Only(trace, "SetupDone("), c.setupDone) << trace;
  EXPECT_EQ(Has(trace, "SessionStart"), c.sessionStart) << trace;
  EXPECT_EQ(levels->CurrentLevelIndex(), c.finalIndex);
  EXPECT_EQ(Current(), "Gameplay");
  EXPECT_EQ(log->ExpectNothingUnexpected(), "");
}

// The case name becomes the test name's suffix, so each name must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(GameplayManager, SetupPathTest, ::testing::ValuesIn(kSetupPaths),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Lifecycle and events ----

class GameplayManagerTest : public GameSceneTest {};

// The manager joins after the initial state was entered, so MenuEntered and StateChanged come
// after Post here. In ordinary changes Post is the last of them.
TEST_F(GameplayManagerTest, GameMachineRestoresTheIndexBeforeTheInitialStateAndTheManagerReplaysIt) {
  savedIndex = 3;
  // With false, the events of loading stay in the trace; a plain Load() starts the test with an
  // empty one.
  Load(false);
  EXPECT_EQ(TraceText(true), "Index(3) Changed(->Menu) Post(->Menu) MenuEntered(false) StateChanged(->Menu)");
  EXPECT_EQ(Parses(3), 1);
  EXPECT_TRUE(manager->IsInMenu());
  EXPECT_EQ(GameplayManager::Instance(), engine::Ref<GameplayManager>(manager));
  EXPECT_EQ(GameLogic::Instance(), engine::Ref<GameLogic>(logic));
}

// No level was won before, so the same index is assigned again and both SetupDone flags are false.
// The step to Gameplay begins only after Post(Menu>Setup), and behaviours are set up after
// GameStart.
TEST_F(GameplayManagerTest, FirstSetupFromMenuKeepsTheIndexAndSetsUpEveryBehaviourInListOrder) {
  savedIndex = 3;
  Load();
  manager->GoToSetup();
  EXPECT_EQ(
      TraceText(true),
      "Changed(Menu>Setup) Index(3) SetupDone(false,false) SessionStart MenuExited StateChanged(Menu>Setup) "
      "Post(Menu>Setup) Changed(Setup>Gameplay) GameStart(3) B1.Setup B2.Setup StateChanged(Setup>Gameplay) "
      "Post(Setup>Gameplay)");
  // The default of -1 makes a missing key fail the check instead of passing for a stored level.
  EXPECT_EQ(engine::Prefs::GetInt("PPKey_CurrentLevel", -1), 3);
  EXPECT_TRUE(manager->DidSetupStateComeFromMenu());
  EXPECT_TRUE(manager->IsInGameplay());
}

// Entering Setup as the initial state chooses the level, but the step to Gameplay that follows a
// change into Setup does not happen.
TEST_F(GameplayManagerTest, InitialSetupStateIsSetUpButNotLeftUntilSomethingChangesIt) {
  savedIndex = 2;
  initialState = "GameStateSetup";
  Load(false);
  EXPECT_EQ(TraceText(true),
            "Index(2) Changed(->Setup) Post(->Setup) Index(2) SetupDone(false,false) SessionStart "
            "StateChanged(->Setup)");
  // Several frames are run to show that no delayed step is pending either.
  StepFrames(3);
  EXPECT_EQ(Current(), "Setup");
  EXPECT_EQ(TraceText(true), "");
}

TEST_F(GameplayManagerTest, WonLevelAdvancesIndexOnNextSetup) {
  savedIndex = 2;
  Load();
  manager->GoToSetup();
  TraceText(true);
  // GameStop and the behaviours' Stop come after the change to LevelWon is complete, so they
  // already see the new state.
  manager->GameWon();
  EXPECT_EQ(TraceText(true),
            "GameWon(2) Changed(Gameplay>LevelWon) StateChanged(Gameplay>LevelWon) Post(Gameplay>LevelWon) "
            "GameStop "
            "B1.Stop B2.Stop");
  EXPECT_TRUE(manager->IsGameWon());
  EXPECT_TRUE(manager->IsGameStateFinished());
  // Unsetup belongs to entering PostOver, not to the win itself. The index is still 2 here.
  logic->ChangeState<GameStatePostOver>();
  EXPECT_EQ(TraceText(true),
            "Changed(LevelWon>PostOver) B1.Unsetup(false) B2.Unsetup(false) Unsetup(false) "
            "StateChanged(LevelWon>PostOver) Post(LevelWon>PostOver)");
  EXPECT_TRUE(manager->WasGameWon());
  // The frame step moves the index from 2 to 3 and runs on through Setup into Gameplay.
  Step();
  EXPECT_EQ(TraceText(true),
            "Changed(PostOver>Setup) Index(3) SetupDone(true,true) StateChanged(PostOver>Setup) "
            "Post(PostOver>Setup) "
            "Changed(Setup>Gameplay) GameStart(3) B1.Setup B2.Setup StateChanged(Setup>Gameplay) "
            "Post(Setup>Gameplay)");
}

TEST_F(GameplayManagerTest, LostBonusLevelIsStillFollowedByTheNextLevel) {
  savedIndex = 4;
  configure = [this] { levels->UseBonusLevels = true; };
  Load();
  // Without the override, the set-up would skip the bonus level and go from 4 to 5 at once, as in
  // the OtherSetupOnBonusLevel case.
  levels->OverrideNextLevelIndex = 4;  // play index 4 itself
  manager->GoToSetup();
  ASSERT_EQ(levels->CurrentLevelIndex(), 4);
  ASSERT_TRUE(levels->IsBonusLevel());
  manager->GameOver();
  logic->ChangeState<GameStatePostOver>();
  TraceText(true);
  Step();
  const std::string trace = TraceText(true);
  // An ordinary lost level is assigned its own index again; after a bonus level the index goes
  // from 4 to 5 and the flags are those of a win.
  EXPECT_EQ(Only(trace, "Index("), "Index(5)");
  EXPECT_EQ(Only(trace, "SetupDone("), "SetupDone(true,true)");
  EXPECT_FALSE(Has(trace, "SessionStart"));
}

TEST_F(GameplayManagerTest, LostLevelIsReplayedAsANewSession) {
  savedIndex = 6;
  Load();
  manager->GoToSetup();
  manager->GameOver();
  EXPECT_TRUE(manager->IsGameLost());
  logic->ChangeState<GameStatePostOver>();
  TraceText(true);
  Step();
  const std::string trace = TraceText(true);
  EXPECT_EQ(Only(trace, "Index("), "Index(6)");
  // Both flags are false after a loss. A keep-score reset replays the same index too, but with the
  // second flag true.
  EXPECT_EQ(Only(trace, "SetupDone("), "SetupDone(false,false)");
  EXPECT_TRUE(Has(trace, "SessionStart"));
}

TEST_F(GameplayManagerTest, ResetKeepScoreDuringGameplayUnsetsWithoutStopping) {
  savedIndex = 1;
  Load();
  manager->GoToSetup();
  TraceText(true);
  // The change goes straight from Gameplay to PostOver, so neither GameStop nor Stop is raised and
  // Unsetup is the only ending call a behaviour gets.
  manager->DoResetLevelKeepScore();
  EXPECT_EQ(TraceText(true),
            "Changed(Gameplay>PostOver) B1.Unsetup(false) B2.Unsetup(false) Unsetup(false) "
            "StateChanged(Gameplay>PostOver) Post(Gameplay>PostOver)");
  Step();
  const std::string trace = TraceText(true);
  // The first flag is false because the index stays at 1; the second sets this replay apart from
  // one after a loss.
  EXPECT_EQ(Only(trace, "SetupDone("), "SetupDone(false,true)");
  EXPECT_TRUE(Has(trace, "SessionStart"));
  EXPECT_EQ(levels->CurrentLevelIndex(), 1);
}

TEST_F(GameplayManagerTest, PauseStopsTimeAndResumeOnlyBackToGameplay) {
  Load();
  manager->GoToSetup();
  TraceText(true);
  // Pausing keeps the level set up: the behaviours get Pause, with no Stop or Unsetup.
  logic->ChangeState<GameStatePaused>();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_EQ(TraceText(true),
            "Changed(Gameplay>Paused) B1.Pause B2.Pause StateChanged(Gameplay>Paused) Post(Gameplay>Paused)");
  logic->ChangeState<GameStateGameplay>();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(
      TraceText(true),
      "Changed(Paused>Gameplay) B1.Resume B2.Resume StateChanged(Paused>Gameplay) Post(Paused>Gameplay)");
  // Paused left for PostOver: time runs again, nothing resumes, everything is unset.
  logic->ChangeState<GameStatePaused>();
  // Drops the events of the second pause, so that the next check covers only the way out of it.
  TraceText(true);
  logic->ChangeState<GameStatePostOver>();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(TraceText(true),
            "Changed(Paused>PostOver) B1.Unsetup(false) B2.Unsetup(false) Unsetup(false) "
            "StateChanged(Paused>PostOver) Post(Paused>PostOver)");
}

// The loaded scene stands in the menu, where both calls return without an event, a state change or
// a message.
TEST_F(GameplayManagerTest, EndingALevelOutsideGameplayIsIgnoredWithoutALog) {
  Load();
  TraceText(true);
  manager->GameWon();
  manager->GameOver();
  EXPECT_EQ(TraceText(true), "");
  EXPECT_EQ(Current(), "Menu");
  EXPECT_EQ(log->ExpectNothingUnexpected(), "");
}

// Each refusing row has a single reason to refuse, so the table shows the order in which the
// reasons are checked.
struct VetoCase {
  const char* name;
  bool overrideFlag;
  bool firstPrevents;
  bool secondPrevents;
  bool lost;
  // How often the second condition is asked. It stays 0 when the flag or the first condition has
  // already refused, since the check ends at the first refusal.
  int secondAsked;
};
const VetoCase kVetoes[] = {
    {"NoVeto", false, false, false, true, 1},
    {"OverrideFlag", true, false, false, false, 0},
    {"FirstCondition", false, true, false, false, 0},
    {"SecondCondition", false, false, true, false, 1},
};

class GameOverVetoTest : public GameSceneTest, public ::testing::WithParamInterface<VetoCase> {};

TEST_P(GameOverVetoTest, RefusedGameOverLogsTheSharedTextAndTheLevelGoesOn) {
  const VetoCase& v = GetParam();
  TestPreventCondition* first = nullptr;
  TestPreventCondition* second = nullptr;
  // The pointers are filled while Load runs, so `first` and `second` may be used only after it.
  configure = [&] {
    manager->OverridePreventLose = v.overrideFlag;
    first = engine::GameObject::Create("Veto1")->AddComponent<TestPreventCondition>();
    second = engine::GameObject::Create("Veto2")->AddComponent<TestPreventCondition>();
    manager->GameOverPreventConditionList = {first, second};
  };
  Load();
  first->prevented = v.firstPrevents;
  second->prevented = v.secondPrevents;
  manager->GoToSetup();
  // Messages from loading and set-up are dropped, since the log is compared as a whole below.
  log->Clear();
  TraceText(true);
  manager->GameOver();
  EXPECT_EQ(manager->IsGameLost(), v.lost);
  EXPECT_EQ(second->asked, v.secondAsked);
  if (v.lost) {
    EXPECT_EQ(log->ExpectNothingUnexpected(), "");
    return;
  }
  EXPECT_EQ(TraceText(true), "");
  // The text names OverridePreventLose even when a condition refused, so the log alone does not
  // tell which reason applied.
  ASSERT_EQ(log->Texts(LogLevel::Error),
            std::vector<std::string>{"GameOver() - OverridePreventLose is true"});
  EXPECT_EQ(log->entries().back().contextName, "GameplayManager");
  EXPECT_TRUE(manager->IsInGameplay());
}

INSTANTIATE_TEST_SUITE_P(GameplayManager, GameOverVetoTest, ::testing::ValuesIn(kVetoes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameplayManagerTest, LevelIndexVetoProtectsTheFirstLevels) {
  savedIndex = 2;
  configure = [this] {
    // The limit is inclusive: with 2, a loss on level 2 is refused.
    levels->MaxLevelIndexToPreventGameOver = 2;
    manager->GameOverPreventConditionList = {
        engine::GameObject::Create("Veto")->AddComponent<GameOverPreventConditionLevelIndex>()};
  };
  Load();
  manager->GoToSetup();
  manager->GameOver();
  EXPECT_TRUE(manager->IsInGameplay());
  // The limit is read again at each GameOver. With 1, level 2 lies above it and the loss goes
  // through.
  levels->MaxLevelIndexToPreventGameOver = 1;
  manager->GameOver();
  EXPECT_TRUE(manager->IsGameLost());
}

TEST_F(GameplayManagerTest, NextStepActsOnlyIfPostOverIsStillCurrent) {
  Load();
  manager->GoToSetup();
  manager->GameWon();
  logic->ChangeState<GameStatePostOver>();
  // This set-up already uses up the win and advances the index. A step still pending from PostOver
  // would start yet another set-up in the next frame.
  manager->GoToSetup();  // a scene control leaves PostOver in the same frame
  ASSERT_TRUE(manager->IsInGameplay());
  TraceText(true);
  Step();
  EXPECT_EQ(TraceText(true), "");
  EXPECT_EQ(levels->CurrentLevelIndex(), 1);
}

TEST_F(GameplayManagerTest, KeepScoreRequestSurvivesARefusedChange) {
  savedIndex = 5;
  Load();
  manager->GoToSetup();
  manager->GameWon();
  logic->ChangeState<GameStatePostOver>();
  log->Clear();
  // The request is kept although the change is refused, and the frame step already pending from
  // PostOver picks it up.
  manager->DoResetLevelKeepScore();  // PostOver is current already: the change is refused
  EXPECT_EQ(log->Texts(LogLevel::Warning),
            std::vector<std::string>{"Discarded attempt to change to the same state: GameStatePostOver"});
  TraceText(true);
  Step();
  const std::string trace = TraceText(true);
  // The pending replay wins over the won level's advance.
  EXPECT_EQ(Only(trace, "Index("), "Index(5)");
  EXPECT_EQ(Only(trace, "SetupDone("), "SetupDone(false,true)");
  EXPECT_TRUE(Has(trace, "SessionStart"));
}

TEST_F(GameplayManagerTest, WithoutAutoStepPostOverWaitsForProgressToNextState) {
  Load();
  manager->ShouldAutoGoToNextState = false;
  manager->GoToSetup();
  manager->GameWon();
  logic->ChangeState<GameStatePostOver>();
  StepFrames(3);
  EXPECT_EQ(Current(), "PostOver");
  // Called by hand, the step runs at once: the game is in Gameplay when the call returns, with no
  // frame in between.
  manager->ProgressToNextState();
  EXPECT_EQ(Current(), "Gameplay");
  EXPECT_EQ(levels->CurrentLevelIndex(), 1);
}

TEST_F(GameplayManagerTest, CustomStateAfterOverAdvancesTheIndexOnceAfterAWin) {
  savedIndex = 2;
  Load();
  manager->ShouldAutoGoToNextState = false;
  manager->CustomStateAfterOver = engine::Ref<State>(menu);
  manager->GoToSetup();
  manager->GameWon();
  logic->ChangeState<GameStatePostOver>();
  TraceText(true);
  // The index goes from 2 to 3 while PostOver is still current, before the change to the menu
  // begins.
  manager->ProgressToNextState();
  EXPECT_EQ(
      TraceText(true),
      "Index(3) Changed(PostOver>Menu) MenuEntered(false) StateChanged(PostOver>Menu) Post(PostOver>Menu)");
  manager->GoToSetup();
  const std::string trace = TraceText(true);
  // A second advance would give 4. The set-up leaves the index alone but still reports the earlier
  // advance with SetupDone(true,true).
  EXPECT_EQ(Only(trace, "Index("), "");
  EXPECT_EQ(Only(trace, "SetupDone("), "SetupDone(true,true)");
  EXPECT_EQ(levels->CurrentLevelIndex(), 3);
}

TEST_F(GameplayManagerTest, MenuFromLevelWonChoosesNothingAndNeitherDoesTheSetupAfterIt) {
  savedIndex = 2;
  // This setting moves the choice of level from the Setup state to entering the menu.
  configure = [this] { manager->ShouldSetupGameplayInMenu = true; };
  Load();
  manager->GoToSetup();
  manager->GameWon();
  TraceText(true);
  // The menu is entered straight from LevelWon, so PostOver and its Unsetup calls are skipped and
  // no MenuEntered is raised.
  logic->ChangeState<GameStateMenu>();
  EXPECT_EQ(TraceText(true), "Changed(LevelWon>Menu) StateChanged(LevelWon>Menu) Post(LevelWon>Menu)");
  manager->GoToSetup();
  const std::string trace = TraceText(true);
  EXPECT_EQ(Only(trace, "Index("), "");
  EXPECT_EQ(Only(trace, "SetupDone("), "");
  EXPECT_TRUE(Has(trace, "MenuExited"));
  // With no choice made in the menu or in Setup, the game starts level 2 again although it was
  // won.
  EXPECT_TRUE(Has(trace, "GameStart(2)"));
}

TEST_F(GameplayManagerTest, SetupInMenuChoosesTheLevelOnEnteringTheMenu) {
  savedIndex = 4;
  configure = [this] {
    manager->ShouldSetupGameplayInMenu = true;
    // The hook runs right after B1's own Setup entry and records the flag while the set-up pass is
    // under way.
    behaviours[0]->onSetup = [this] {
      engine::testing::Trace(std::string("fromMenu=") + (manager->DidCallSetupFromMenu() ? "true" : "false"));
    };
  };
  Load(false);
  // Index(4) appears twice: once when the saved index is restored and once when entering the menu
  // chooses the level.
  EXPECT_EQ(
      TraceText(true),
      "Index(4) Changed(->Menu) Post(->Menu) Index(4) SetupDone(false,false) SessionStart MenuEntered(true) "
      "StateChanged(->Menu)");
  manager->GoToSetup();
  // No Index or SetupDone appears between the menu and Gameplay, since the level was chosen
  // beforehand.
  EXPECT_EQ(
      TraceText(true),
      "Changed(Menu>Setup) MenuExited StateChanged(Menu>Setup) Post(Menu>Setup) Changed(Setup>Gameplay) "
      "GameStart(4) B1.Setup fromMenu=true B2.Setup StateChanged(Setup>Gameplay) Post(Setup>Gameplay)");
  // The flag holds only during the set-up pass and is false again once GoToSetup returns.
  EXPECT_FALSE(manager->DidCallSetupFromMenu());
}

TEST_F(GameplayManagerTest, GoToMenuUnsetsAsQuittingFromAnyState) {
  Load();
  manager->GoToSetup();
  TraceText(true);
  // Unsetup comes before the state change, so behaviours are unset while Gameplay is still
  // current. On the way to PostOver they are unset after Changed.
  manager->GoToMenu();
  EXPECT_EQ(
      TraceText(true),
      "B1.Unsetup(true) B2.Unsetup(true) Unsetup(true) Changed(Gameplay>Menu) StateChanged(Gameplay>Menu) "
      "Post(Gameplay>Menu)");
  EXPECT_TRUE(manager->IsInMenu());
}

TEST_F(GameplayManagerTest, BehaviourAddedDuringSetupIsSetUpInTheSamePass) {
  Load();
  behaviours[0]->onSetup = [this] {
    // The size check lets only the first pass add one. Adding may move the list's storage, so the
    // pass must not hold iterators or references across a Setup call.
    if (manager->GameplayBehaviourList.size() == 2)
      manager->GameplayBehaviourList.push_back(engine::Ref<GameplayBehaviourBase>(NewBehaviour("Late")));
  };
  manager->GoToSetup();
  EXPECT_TRUE(Has(TraceText(true), "B1.Setup B2.Setup Late.Setup"));
}

TEST_F(GameplayManagerTest, EmptyListEntryIsSkippedWithAnError) {
  configure = [this] {
    // The empty entry goes between B1 and B2, which makes it entry 1, counted from zero as in the
    // message.
    manager->GameplayBehaviourList.insert(manager->GameplayBehaviourList.begin() + 1,
                                          engine::Ref<GameplayBehaviourBase>());
  };
  Load();
  log->Clear();
  manager->GoToSetup();
  // B2 follows B1 directly, so the empty entry does not end the pass.
  EXPECT_TRUE(Has(TraceText(true), "B1.Setup B2.Setup"));
  EXPECT_EQ(log->Texts(LogLevel::Error),
            std::vector<std::string>{"GameplayManager.GameplayBehaviourList entry 1 is empty; skipped"});
}

}  // namespace
