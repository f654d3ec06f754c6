// LevelManager and TutorialManager: the index rules (tutorial, override, next, restart on
// loss), the restored index, bonus levels, the record sources and logs, and the reset action.
#include "core/levels/LevelManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/gameplay/GameplayManager.h"
#include "core/levels/LevelDataPrefabSO.h"
#include "core/levels/TutorialManager.h"
#include "core/testing/GameSceneTest.h"
#include "engine/prefs/Prefs.h"
#include "engine/testing/EngineTest.h"

namespace {

using core_testing::GameSceneTest;
using core_testing::TestLevelSO;
using engine::LogLevel;

// A generator that makes a fresh one-template record per index.
class TestGenerator : public LevelGeneratorBaseSO {
 public:
  // The indices asked for, in call order, so tests can tell when the generator was used and when
  // it was not.
  std::vector<int> asked;
  std::shared_ptr<LevelDataBaseSerializable> GenerateLevel(int levelIndex) override {
    asked.push_back(levelIndex);
    return std::make_shared<LevelDataPrefabSerializable>();
  }
};

// Builds the level objects by hand so that index rules can be tested by direct calls. Pointers
// stay null until Build runs, and tutorial stays null when Build is told to leave it out.
class LevelManagerTest : public engine::testing::EngineTest {
 protected:
  GameplayManager* manager = nullptr;
  LevelManager* levels = nullptr;
  TutorialManager* tutorial = nullptr;
  LevelDataManager* data = nullptr;

  // A gameplay manager (the tutorial listens to it), the level manager with `n` levels, and
  // optionally the tutorial; the game machine is left out, so no frame is stepped.
  void Build(int n, bool withTutorial) {
    // Has to exist before a TutorialManager is added, because that component's Awake subscribes to
    // this one's win event.
    manager = Make("GameplayManager")->AddComponent<GameplayManager>();
    levels = Make("LevelManager")->AddComponent<LevelManager>();
    data = engine::CreateAsset<LevelDataManager>("Levels");
    for (int i = 0; i < n; ++i) {
      auto* asset = engine::CreateAsset<TestLevelSO>();
      asset->Record->LevelDataAreaString = "level " + std::to_string(i);
      data->LevelData.push_back(engine::Ref<LevelDataBaseSO>(asset));
    }
    levels->LevelDataManager = data;
    // Adding the component loads the tutorial flag at once, so a test that wants a stored flag
    // must write it before calling Build.
    if (withTutorial) tutorial = Make("TutorialManager")->AddComponent<TutorialManager>();
  }
};

// ---- Index rules ----

struct IndexStep {
  // What the step does: Init restores the index, Lost and Next are set-ups after a loss or a win,
  // Won raises the win event and Override sets the pending jump.
  enum Op { Init, Lost, Next, Won, Override } op;
  int arg;           // the override
  int index;         // expected index after the step
  int playing = -1;  // expected IsPlayingTutorial (−1: no tutorial)
};

// A whole scenario: the saved state before the start, then steps that build on one another.
struct IndexCase {
  const char* name;
  // Empty means that no index is stored, which is different from a stored 0.
  std::optional<int> saved;
  bool restartOnLose;
  // NoTutorial leaves the component out of the scene, while Played keeps it there with its flag
  // already saved as 1.
  enum { NoTutorial, Unplayed, Played } tutorial;
  std::vector<IndexStep> steps;
};

// In the unplayed tutorial row, the saved 12 is restored and the first set-up goes to 0. Losing
// stays at 0, and winning changes the flag but not the index. The next set-up repeats level 0 with
// IsPlayingTutorial off, and the one after reaches 1. In the row with both rules, the override of
// 5 waits through both visits to level 0, is then used once, and the following step gives 6.
const IndexCase kIndexRules[] = {
    {"NoSavedIndexStartsAtZero",
     std::nullopt,
     true,
     IndexCase::NoTutorial,
     {{IndexStep::Init, 0, 0}, {IndexStep::Lost, 0, 0}}},
    {"RestartOffGoesBackToZero",
     7,
     false,
     IndexCase::NoTutorial,
     {{IndexStep::Init, 0, 7}, {IndexStep::Lost, 0, 0}}},
    {"RestartOnReplaysAndNextAdvances",
     7,
     true,
     IndexCase::NoTutorial,
     {{IndexStep::Init, 0, 7}, {IndexStep::Lost, 0, 7}, {IndexStep::Next, 0, 8}}},
    {"OverrideJumpsOnce",
     3,
     true,
     IndexCase::NoTutorial,
     {{IndexStep::Init, 0, 3},
      {IndexStep::Override, 20, 3},
      {IndexStep::Lost, 0, 20},
      {IndexStep::Lost, 0, 20},
      {IndexStep::Next, 0, 21}}},
    {"NegativeSaveStartsAtZero", -3, true, IndexCase::NoTutorial, {{IndexStep::Init, 0, 0}}},
    {"TutorialPlaysZeroUntilWonThenOnceMore",
     12,
     true,
     IndexCase::Unplayed,
     {{IndexStep::Init, 0, 12, 0},
      {IndexStep::Lost, 0, 0, 1},
      {IndexStep::Lost, 0, 0, 1},
      {IndexStep::Won, 0, 0, 1},
      {IndexStep::Next, 0, 0, 0},
      {IndexStep::Next, 0, 1, 0}}},
    {"TutorialGoesBeforeTheOverride",
     12,
     true,
     IndexCase::Unplayed,
     {{IndexStep::Init, 0, 12, 0},
      {IndexStep::Override, 5, 12, 0},
      {IndexStep::Next, 0, 0, 1},
      {IndexStep::Won, 0, 0, 1},
      {IndexStep::Next, 0, 0, 0},
      {IndexStep::Next, 0, 5, 0},
      {IndexStep::Next, 0, 6, 0}}},
    {"PlayedTutorialChangesNothing",
     12,
     true,
     IndexCase::Played,
     {{IndexStep::Init, 0, 12, 0}, {IndexStep::Lost, 0, 12, 0}, {IndexStep::Next, 0, 13, 0}}},
};

class IndexRuleTest : public LevelManagerTest, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(IndexRuleTest, IndexAfterEachStep) {
  const IndexCase& c = GetParam();
  // Both preferences are written before Build, since the tutorial flag is read when its component
  // is added.
  if (c.saved) engine::Prefs::SetInt(LevelManager::PPKey_CurrentLevel, *c.saved);
  if (c.tutorial == IndexCase::Played) engine::Prefs::SetInt(TutorialManager::PPKey_DidPlayTutorial, 1);
  Build(30, c.tutorial != IndexCase::NoTutorial);
  levels->RestartLevelOnLose = c.restartOnLose;
  // The steps share one manager, so each expected index depends on the steps before it.
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    const IndexStep& s = c.steps[i];
    SCOPED_TRACE("step " + std::to_string(i));
    switch (s.op) {
      case IndexStep::Init:
        levels->Initialize();
        break;
      case IndexStep::Lost:
        levels->SetNewCurrentLevelIndex(false);
        break;
      case IndexStep::Next:
        levels->SetNewCurrentLevelIndex(true);
        break;
      case IndexStep::Won:
        // Raises the event directly, standing in for a won game; this reaches the tutorial's
        // listener without a running state machine.
        manager->OnGameWon.Invoke(levels->CurrentLevelIndex());
        break;
      case IndexStep::Override:
        levels->OverrideNextLevelIndex = s.arg;
        break;
    }
    EXPECT_EQ(levels->CurrentLevelIndex(), s.index);
    // The saved value must follow the live one after each step. The default of -99 is no expected
    // index, so a missing key cannot pass for a match.
    EXPECT_EQ(engine::Prefs::GetInt(LevelManager::PPKey_CurrentLevel, -99), s.index);
    if (s.playing >= 0) {
      EXPECT_EQ(tutorial->IsPlayingTutorial, s.playing == 1);
    }
  }
  // No row may end with an override still pending; it goes back to -1 once used.
  EXPECT_EQ(levels->OverrideNextLevelIndex, -1);
}

// Row names become test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(LevelManager, IndexRuleTest, ::testing::ValuesIn(kIndexRules),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelManagerTest, NegativeSavedIndexIsRestoredAsZeroWithAWarning) {
  engine::Prefs::SetInt(LevelManager::PPKey_CurrentLevel, -3);
  Build(3, false);
  levels->Initialize();
  EXPECT_EQ(levels->CurrentLevelIndex(), 0);
  // The text quotes the stored value, not the corrected one, so it must be composed before the 0
  // is assigned.
  EXPECT_EQ(log->Texts(LogLevel::Warning),
            std::vector<std::string>{"PPKey_CurrentLevel holds -3; starting at level index 0"});
  EXPECT_EQ(log->Count(LogLevel::Error), 0u);
}

TEST_F(LevelManagerTest, TutorialFlagIsReadAsPlayedOnlyWhenItIsOne) {
  // Supplies the gameplay manager that the tutorial components below subscribe to when they wake;
  // no level is needed.
  Build(0, false);
  // The values 2 and -1 show that the flag is compared with 1 and not merely tested for being
  // non-zero.
  for (int stored : {0, 1, 2, -1}) {
    SCOPED_TRACE(stored);
    engine::Prefs::SetInt(TutorialManager::PPKey_DidPlayTutorial, stored);
    // A new component per value, because the flag is loaded when the component wakes.
    auto* t = Make("T")->AddComponent<TutorialManager>();
    EXPECT_EQ(t->DidPlayTutorial, stored == 1);
  }
  // Wakes with the last stored value, -1, so it starts as not played and the change to 1 below is
  // a real one.
  auto* t = Make("T")->AddComponent<TutorialManager>();
  t->SetDidPlayTutorial(true);
  EXPECT_EQ(engine::Prefs::GetInt(TutorialManager::PPKey_DidPlayTutorial, -1), 1);
  t->ClearSave();
  EXPECT_EQ(engine::Prefs::GetInt(TutorialManager::PPKey_DidPlayTutorial, -1), 0);
  EXPECT_TRUE(t->ShouldPlayTutorial());
  t->UseTutorial = false;
  EXPECT_FALSE(t->ShouldPlayTutorial());
}

// ---- Bonus levels ----

struct BonusCase {
  // One row: the two settings, the index asked about, the expected answer, and whether the modulus
  // must be refused.
  bool useBonus;
  int mod;
  int index;
  bool bonus;
  bool error;
};
// With a modulus of 5, index 4 gives 5 % 5 = 0 and is a bonus level, while index 5 gives 6 % 5 = 1
// and is not. A modulus of 1 or -1 makes each level a bonus level, as the remainder is then 0. The
// first row has the right index but the feature is off, so the modulus is not looked at.
const BonusCase kBonus[] = {
    {false, 5, 4, false, false}, {true, 5, 4, true, false},  {true, 5, 5, false, false},
    {true, 5, 9, true, false},   {true, 5, 0, false, false}, {true, 1, 0, true, false},
    {true, 1, 7, true, false},   {true, -1, 3, true, false}, {true, 0, 4, false, true},
    {true, 0, 9, false, true},
};

TEST_F(LevelManagerTest, BonusLevelsEveryModthLevel) {
  Build(1, false);
  for (const BonusCase& c : kBonus) {
    SCOPED_TRACE("mod " + std::to_string(c.mod) + " index " + std::to_string(c.index));
    // A new manager per row, because the one-time report is remembered by the component and would
    // hide the error in the second zero row.
    auto* lm = Make("LM")->AddComponent<LevelManager>();
    lm->UseBonusLevels = c.useBonus;
    lm->BonusLevelMod = c.mod;
    log->Clear();
    EXPECT_EQ(lm->IsIndexBonusLevel(c.index), c.bonus);
    // Asked twice on purpose: the answer must repeat while the error log still holds a single
    // entry.
    EXPECT_EQ(lm->IsIndexBonusLevel(c.index), c.bonus);
    // A refused modulus is reported once per manager, not at every question.
    EXPECT_EQ(log->Texts(LogLevel::Error),
              c.error ? std::vector<std::string>{"LevelManager.BonusLevelMod is 0; no level is a bonus level"}
                      : std::vector<std::string>{});
  }
}

// ---- Records, sources and logs ----

TEST_F(LevelManagerTest, AssignmentSavesPicksLogsAndAnnounces) {
  // Starts with an empty list so that the template level added below is its sole entry; index 6
  // then maps to 6 % 1 = 0.
  Build(0, false);
  auto* asset = engine::CreateAsset<LevelDataPrefabSO>("Prefab level");
  data->LevelData.push_back(engine::Ref<LevelDataBaseSO>(asset));
  std::vector<int> announced;
  levels->OnCurrentLevelIndexChanged.AddListener(
      [&](int i) {
        announced.push_back(i);
        // Checked inside the listener, which proves that the record is in place before the event
        // is raised.
        EXPECT_EQ(levels->CurrentLevelData.get(), asset->LevelData.get());
      },
      ListenerKey::Address(this));
  log->Clear();
  levels->set_CurrentLevelIndex(6);
  // The texts and their order are fixed here: one for the list branch, one after the pick, and the
  // record's type name, which is logged only when there is a record.
  EXPECT_EQ(log->Texts(LogLevel::Info),
            (std::vector<std::string>{"2", "1111111111", "LevelDataPrefabSerializable"}));
  EXPECT_EQ(levels->LevelDataSOSource, engine::Ref<LevelDataBaseSO>(asset));
  // Assigns the same index again to show that an unchanged value is announced as well.
  levels->set_CurrentLevelIndex(6);
  EXPECT_EQ(announced, (std::vector<int>{6, 6}));
  EXPECT_EQ(engine::Prefs::GetInt(LevelManager::PPKey_CurrentLevel, -1), 6);
}

TEST_F(LevelManagerTest, EmptyListStillAnnouncesWithoutARecord) {
  Build(0, false);
  int announced = 0;
  levels->OnCurrentLevelIndexChanged.AddListener([&](int) { ++announced; }, ListenerKey::Address(this));
  log->Clear();
  levels->set_CurrentLevelIndex(2);
  EXPECT_EQ(levels->CurrentLevelData, nullptr);
  // The type name is missing from the log because there is no record to name.
  EXPECT_EQ(log->Texts(LogLevel::Info), (std::vector<std::string>{"2", "1111111111"}));
  EXPECT_EQ(log->Texts(LogLevel::Error),
            std::vector<std::string>{"LevelDataManager.LevelData list is empty, returning null!"});
  EXPECT_EQ(announced, 1);
}

TEST_F(LevelManagerTest, DataThenGeneratorUsesTheListThenTheGenerator) {
  // Three list levels make 2 the last index served by the list and 3 the first one served by the
  // generator.
  Build(3, false);
  auto* generator = engine::CreateAsset<TestGenerator>("Generator");
  levels->LevelGenerator = generator;
  levels->LevelSourceType = LevelSourceType::DataThenGenerator;
  levels->set_CurrentLevelIndex(2);
  EXPECT_TRUE(levels->LevelDataSOSource);
  // The generator must not even be asked while the list can serve the index.
  EXPECT_TRUE(generator->asked.empty());
  levels->set_CurrentLevelIndex(3);
  EXPECT_FALSE(levels->LevelDataSOSource);
  EXPECT_NE(levels->CurrentLevelData, nullptr);
  EXPECT_EQ(generator->asked, std::vector<int>{3});
  levels->LevelSourceType = LevelSourceType::Generator;
  // Index 0 lies inside the list, yet the Generator source passes the list by.
  levels->set_CurrentLevelIndex(0);
  EXPECT_EQ(generator->asked, (std::vector<int>{3, 0}));
  EXPECT_EQ(log->Count(LogLevel::Error), 0u);
}

TEST_F(LevelManagerTest, MissingSourcesGiveNoRecordWithAnError) {
  // The list is filled, but the Generator source must not fall back to it when no generator is
  // set.
  Build(3, false);
  levels->LevelSourceType = LevelSourceType::Generator;
  levels->set_CurrentLevelIndex(1);
  EXPECT_EQ(levels->CurrentLevelData, nullptr);
  levels->LevelSourceType = LevelSourceType::LoopData;
  levels->LevelDataManager = nullptr;
  levels->set_CurrentLevelIndex(1);
  EXPECT_EQ(levels->CurrentLevelData, nullptr);
  // Both errors are expected in the order of the assignments, one for each missing source.
  EXPECT_EQ(log->Texts(LogLevel::Error),
            (std::vector<std::string>{"LevelManager.LevelGenerator is not set; no level record",
                                      "LevelManager.LevelDataManager is not set; no level record"}));
}

// ---- The reset action on a running game ----

struct ResetCase {
  const char* name;
  // Brings the loaded game into the starting state; a plain function pointer suffices because the
  // lambdas capture nothing.
  void (*reach)(GameSceneTest&);
  // The state the game rests in after the reset, which can lie beyond the state the reset asks
  // for.
  const char* finalState;
};
// The rows that ask for set-up expect "Gameplay", since set-up has already led on by the time the
// state is read. The post-over row matches no branch of the reset, so its state stays as it was
// while the index still becomes 0.
const ResetCase kResets[] = {
    {"FromMenuToSetup", [](GameSceneTest&) {}, "Gameplay"},
    {"FromGameplayToPostOver", [](GameSceneTest& t) { t.manager->GoToSetup(); }, "PostOver"},
    {"FromPausedToPostOver",
     [](GameSceneTest& t) {
       t.manager->GoToSetup();
       t.logic->ChangeState<GameStatePaused>();
     },
     "PostOver"},
    {"FromLevelWonThroughMenuToSetup",
     [](GameSceneTest& t) {
       t.manager->GoToSetup();
       t.manager->GameWon();
     },
     "Gameplay"},
    {"FromPostOverNothingMore",
     [](GameSceneTest& t) {
       t.manager->GoToSetup();
       t.manager->DoResetLevelKeepScore();
     },
     "PostOver"},
};

class ResetIndexTest : public GameSceneTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(ResetIndexTest, ResetToZeroMovesTheGameOn) {
  // Set before Load so that the game starts from a non-zero index; otherwise the final 0 would
  // prove nothing.
  savedIndex = 6;
  Load();
  GetParam().reach(*this);
  levels->ResetCurrentLevelIndexTo0();
  EXPECT_EQ(Current(), GetParam().finalState);
  // Checked after the state changes, so it also covers what those changes did to the index.
  EXPECT_EQ(levels->CurrentLevelIndex(), 0);
  EXPECT_EQ(log->ExpectNothingUnexpected(), "");
}

INSTANTIATE_TEST_SUITE_P(LevelManager, ResetIndexTest, ::testing::ValuesIn(kResets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
