// The player level: adding points across thresholds, what is written and flushed, the bad
// requirements, loading, the view and the unlock republisher.
#include "interface/progression/ExperienceLevelController.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "interface/progression/ExperienceLevelView.h"
#include "interface/progression/LevelUnlockContentController.h"
#include "interface/progression/tests/ProgressionTestKit.h"

namespace {

using engine::testing::Trace;
using engine::testing::TraceText;
using progression_kit::Journal;
using progression_kit::Logged;
using progression_kit::Num;

// Wakes the level controller on chosen saved values and compares three records of what it then
// does: the events as a trace, the preference writes as a journal, and the log. MakeController
// saves the values, wakes the controller, attaches the tracing listeners and empties the journal,
// so a test sees only its own writes. Tests that loop over cases restart the engine and delete the
// preferences each time, because saved values would otherwise leak into the next case. The view
// tests build on the same fixture and need one Step before the loaded level is shown.
class ExperienceLevelControllerTest : public engine::testing::EngineTest {
 protected:
  /// A controller with `thresholds` woken on what is saved (level and points when given).
  ExperienceLevelController* MakeController(std::vector<int> thresholds, std::optional<int> level = {},
                                            std::optional<int> points = {}) {
    // Saved only when given, so an omitted value leaves the key absent as on a fresh install. Both
    // writes must come before the object is activated, since the controller loads when it wakes.
    if (level) engine::Prefs::SetInt("ExperienceLevel_Level", *level);
    if (points) engine::Prefs::SetInt("ExperienceLevel_Experience", *points);
    auto* data = engine::CreateAsset<ExperienceLevelDataManagerSOList>("Thresholds");
    // Entry i is the number of points that leads from level i to level i + 1, and the last entry
    // also serves the levels after it.
    data->ExperienceLevelThresholdsList = std::move(thresholds);
    engine::GameObject* go = Make("Experience");
    // Keeps the controller asleep until its threshold data is assigned.
    go->SetActive(false);
    auto* c = go->AddComponent<ExperienceLevelController>();
    c->DataManager = engine::Ref<ExperienceLevelDataManagerSOBase>(data);
    go->SetActive(true);
    // The address plus a small number forms the listener's key. Numbers 1 and 2 are taken here and
    // 3 by the unlock test, so a further listener of this fixture needs another one.
    c->OnCurrentLevelChanged.AddListener(
        [](int l, float f) { Trace("Level(" + std::to_string(l) + "," + Num(f) + ")"); },
        ListenerKey::Address(this, 1));
    c->OnCurrentExperienceChanged.AddListener([](float f) { Trace("Exp(" + Num(f) + ")"); },
                                              ListenerKey::Address(this, 2));
    // Reading the journal also empties it. The text is dropped here to remove the writes made
    // above for the saved values.
    Journal(*rt);
    return c;
  }
};

struct AddCase {
  const char* name;
  std::vector<int> thresholds;
  int level, points;  // saved before the controller wakes
  std::vector<int> adds;
  // The points left after the level-ups, clamped to the int range. 2147483600 + 100 stops at
  // 2147483647, exactly that case's requirement, so the level rises with 0 left. In the other
  // direction the total stops at -2147483648, written as -2147483647 - 1 because 2147483648 does
  // not fit an int.
  int wantLevel, wantPoints;
  // Level carries the new level and the filled share of its bar, Exp the share alone. One Exp
  // closes each add, after all of its level-ups.
  const char* events;
  // The writes in order, with "save" marking a flush. Points are written before the level, and
  // only a level-up flushes.
  const char* written;
  // Counted over all adds of the case, so a bad requirement met twice still counts as 1.
  int errors;
};

TEST_F(ExperienceLevelControllerTest, AddingPointsLevelsUpWritesAndAnnounces) {
  // The first case reaches 90 + 50 = 140, pays 100 and keeps 40, which is 40 / 200 = 0.2 of the
  // next bar. In the second, 350 - 100 leaves 250, so the first Level event reports 250 / 200 =
  // 1.25: a share above 1 is normal while more level-ups follow. Then 250 - 200 leaves 50,
  // measured against 200 again because the list has no third entry. Each level-up writes and
  // flushes its own intermediate state.
  const AddCase cases[] = {
      {"one level-up carries the surplus",
       {100, 200},
       0,
       90,
       {50},
       1,
       40,
       "Level(1,0.2) Exp(0.2)",
       "ExperienceLevel_Experience=40 ExperienceLevel_Level=1 save",
       0},
      {"a large add crosses two levels, the last entry standing for later ones",
       {100, 200},
       0,
       0,
       {350},
       2,
       50,
       "Level(1,1.25) Level(2,0.25) Exp(0.25)",
       "ExperienceLevel_Experience=250 ExperienceLevel_Level=1 save ExperienceLevel_Experience=50 "
       "ExperienceLevel_Level=2 save",
       0},
      {"points without a level-up are written at once, unflushed",
       {100, 200},
       1,
       40,
       {10},
       1,
       50,
       "Exp(0.25)",
       "ExperienceLevel_Experience=50",
       0},
      {"exactly the requirement levels up to an empty bar",
       {100, 200},
       0,
       0,
       {100},
       1,
       0,
       "Level(1,0) Exp(0)",
       "ExperienceLevel_Experience=0 ExperienceLevel_Level=1 save",
       0},
      {"a 0 entry stops levelling there, points still add",
       {100, 0, 300},
       1,
       0,
       {50, 50},
       1,
       100,
       "Exp(0) Exp(0)",
       "ExperienceLevel_Experience=50 ExperienceLevel_Experience=100",
       1},
      {"a negative entry stops levelling before it",
       {100, -5},
       0,
       0,
       {250},
       1,
       150,
       "Level(1,0) Exp(0)",
       "ExperienceLevel_Experience=150 ExperienceLevel_Level=1 save",
       1},
      {"an empty list never levels",
       {},
       0,
       0,
       {10, 10},
       0,
       20,
       "Exp(0) Exp(0)",
       "ExperienceLevel_Experience=10 ExperienceLevel_Experience=20",
       1},
      {"a sum past the 32-bit limit saturates",
       {2147483647},
       0,
       2147483600,
       {100},
       1,
       0,
       "Level(1,0) Exp(0)",
       "ExperienceLevel_Experience=0 ExperienceLevel_Level=1 save",
       0},
      {"a negative add below the 32-bit limit saturates",
       {100},
       0,
       -2147483600,
       {-100},
       0,
       -2147483647 - 1,
       "Exp(-21474836)",
       "ExperienceLevel_Experience=-2147483648",
       0},
  };
  for (const AddCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    engine::Prefs::DeleteAll();
    log->Clear();
    ExperienceLevelController* controller = MakeController(c.thresholds, c.level, c.points);
    // Empties the trace, so the comparison below covers the adds alone.
    TraceText(true);
    for (int add : c.adds) controller->AddExperience(add);
    EXPECT_EQ(controller->CurrentLevelIndex(), c.wantLevel);
    EXPECT_EQ(controller->CurrentExperience(), c.wantPoints);
    EXPECT_EQ(TraceText(true), c.events);
    EXPECT_EQ(Journal(*rt), c.written);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), static_cast<std::size_t>(c.errors))
        << Logged(*log, engine::LogLevel::Error);
  }
}

// Both adds meet the 0 entry but a single message is expected, as an exact match of the text
// shows. The points still grow, and the factor is 0 instead of the result of a division by zero.
TEST_F(ExperienceLevelControllerTest, ABadRequirementIsReportedOncePerController) {
  ExperienceLevelController* c = MakeController({0});
  c->AddExperience(5);
  c->AddExperience(5);
  EXPECT_EQ(Logged(*log, engine::LogLevel::Error),
            "ExperienceLevelController - the requirement of level 0 is not positive (0); the level stays");
  EXPECT_EQ(c->CurrentExperienceFactor(), 0.0f);
}

// Only the level is mended: -3 becomes 0 while the 20 points stay. A level past the list, such as
// 3 with two thresholds, is kept as saved and gives no warning.
TEST_F(ExperienceLevelControllerTest, LoadingReadsBothKeysAndMendsANegativeLevel) {
  struct Case {
    const char* name;
    std::optional<int> level, points;
    int wantLevel, wantPoints;
    const char* warning;
  } cases[] = {
      {"fresh install", {}, {}, 0, 0, ""},
      {"saved level and points", 3, 70, 3, 70, ""},
      {"a negative level reads as 0", -3, 20, 0, 20,
       "ExperienceLevelController - saved level -3 is negative; level 0 is used"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    engine::Prefs::DeleteAll();
    log->Clear();
    ExperienceLevelController* controller = MakeController({100, 200}, c.level, c.points);
    EXPECT_EQ(controller->CurrentLevelIndex(), c.wantLevel);
    EXPECT_EQ(controller->CurrentExperience(), c.wantPoints);
    EXPECT_EQ(Logged(*log, engine::LogLevel::Warning), c.warning);
    EXPECT_EQ(TraceText(true), "");  // loading announces nothing
  }
}

TEST_F(ExperienceLevelControllerTest, ResetWritesZerosFlushedAndAnnouncesNothing) {
  ExperienceLevelController* c = MakeController({100, 200}, 1, 40);
  // Writes both zeros and flushes in the same call. Because no event is raised, a view keeps its
  // old numbers until the next add.
  c->ResetSavedData();
  EXPECT_EQ(c->CurrentLevelIndex(), 0);
  EXPECT_EQ(c->CurrentExperience(), 0);
  EXPECT_EQ(Journal(*rt), "ExperienceLevel_Experience=0 ExperienceLevel_Level=0 save");
  EXPECT_EQ(TraceText(true), "");
}

TEST_F(ExperienceLevelControllerTest, StartAndEndOfTheCurrentLevel) {
  ExperienceLevelController* c = MakeController({100, 200}, 0, 0);
  EXPECT_EQ(c->CurrentLevelExperienceStart(), 0);
  EXPECT_EQ(c->CurrentLevelExperienceEnd(), 100);
  // Level 5 lies past the two entries, so start and end both read the last one, 200. Level 0 has
  // no entry before it and starts at 0.
  c->set_CurrentLevelIndex(5);
  EXPECT_EQ(c->CurrentLevelExperienceStart(), 200);
  EXPECT_EQ(c->CurrentLevelExperienceEnd(), 200);
  EXPECT_EQ(Journal(*rt), "");  // the setters neither save nor notify
  EXPECT_EQ(TraceText(true), "");
}

TEST_F(ExperienceLevelControllerTest, InstanceIsFoundInTheSceneAndNeverCreated) {
  // Asked before a controller exists as well, so the second lookup also shows that an empty answer
  // is not remembered.
  EXPECT_FALSE(ExperienceLevelController::Instance());
  ExperienceLevelController* c = MakeController({100});
  EXPECT_EQ(ExperienceLevelController::Instance().get(), c);
}

class ExperienceLevelViewTest : public ExperienceLevelControllerTest {
 protected:
  // The view's object is already active when the references are assigned. That works because the
  // view first draws in the Step that follows, so callers must not step before this returns.
  ExperienceLevelView* MakeView(ExperienceLevelController* c) {
    engine::GameObject* go = Make("View");
    auto* v = go->AddComponent<ExperienceLevelView>();
    current = Make("Current", go->transform())->AddComponent<engine::RichText>();
    next = Make("Next", go->transform())->AddComponent<engine::RichText>();
    slider = Make("Bar", go->transform())->AddComponent<engine::Slider>();
    v->Controller = engine::Ref<ExperienceLevelController>(c);
    v->TextCurrentLevel = engine::Ref<engine::RichText>(current);
    v->TextNextLevel = engine::Ref<engine::RichText>(next);
    v->Slider = engine::Ref<engine::Slider>(slider);
    return v;
  }
  // Reads as "current/next@fill". The labels count from 1, so level index 0 shows as "1/2".
  std::string Shown() const { return current->text() + "/" + next->text() + "@" + Num(slider->value()); }
  engine::RichText* current = nullptr;
  engine::RichText* next = nullptr;
  engine::Slider* slider = nullptr;
};

TEST_F(ExperienceLevelViewTest, ShowsTheLoadedLevelAtStartThenFollowsTheEvents) {
  struct Case {
    const char* name;
    std::optional<int> level, points;
    const char* atStart;
  } cases[] = {
      {"fresh install", {}, {}, "1/2@0"},
      {"saved level 1 with 50 of 200", 1, 50, "2/3@0.25"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    engine::Prefs::DeleteAll();
    ExperienceLevelController* controller = MakeController({100, 200}, c.level, c.points);
    MakeView(controller);
    Step();
    EXPECT_EQ(Shown(), c.atStart);
  }
  // The loop's last case is still alive here: level 1 with 50 of 200 points. Adding 100 gives 150
  // / 200 = 0.75; adding 60 more gives 210, which pays 200 and leaves 10 / 200 = 0.05 on level 2.
  ExperienceLevelController* controller = ExperienceLevelController::Instance().get();
  controller->AddExperience(100);
  EXPECT_EQ(Shown(), "2/3@0.75");
  controller->AddExperience(60);
  EXPECT_EQ(Shown(), "3/4@0.05");
  controller->ResetSavedData();  // announces nothing: the old numbers stay until the next event
  EXPECT_EQ(Shown(), "3/4@0.05");
}

TEST_F(ExperienceLevelViewTest, AViewWithoutControllerReportsOnce) {
  ExperienceLevelView* v = MakeView(nullptr);
  Step();
  // The view has no reference and the scene holds no controller. The exact text would not match if
  // the message came twice.
  EXPECT_EQ(Logged(*log, engine::LogLevel::Error),
            "No ExperienceLevelController in the scene; the level view skipped");
  (void)v;
}

TEST_F(ExperienceLevelViewTest, UnlockControllerAnnouncesTheLoadedLevelOnceThenEachLevelUp) {
  ExperienceLevelController* c = MakeController({100, 200}, 2, 0);
  auto* unlock = Make("Unlock")->AddComponent<LevelUnlockContentController>();
  unlock->ExperienceLevelController = engine::Ref<ExperienceLevelController>(c);
  unlock->OnExperienceLevelChanged.AddListener([](int l) { Trace("Unlock(" + std::to_string(l) + ")"); },
                                               ListenerKey::Address(this, 3));
  Step();
  EXPECT_EQ(TraceText(true), "Unlock(2)");
  // From level 2 each step costs 200, the last entry: 450 - 200 = 250 gives 1.25, then 50 gives
  // 0.25. Each Unlock comes directly after its own Level, before the next level-up is announced,
  // so a listener never sees levels skipped or bundled.
  c->AddExperience(450);
  EXPECT_EQ(TraceText(true), "Level(3,1.25) Unlock(3) Level(4,0.25) Unlock(4) Exp(0.25)");
}

TEST_F(ExperienceLevelViewTest, UnlockDataIsFoundByExactID) {
  auto* data = engine::CreateAsset<LevelUnlockContentDataManager>("Unlocks");
  // Keeps the raw pointers in list order, so the checks can tell the two "Hat" records apart. The
  // first match wins, which means records[2] is never returned.
  std::vector<LevelUnlockContentDataSO*> records;
  for (const char* id : {"Hat", "Cape", "Hat", ""}) {
    auto* r = engine::CreateAsset<LevelUnlockContentDataSOPrefab>(id);
    r->ID = id;
    records.push_back(r);
    data->DataList.push_back(engine::Ref<LevelUnlockContentDataSO>(r));
  }
  data->DataList.push_back({});  // a missing entry is passed over
  EXPECT_EQ(data->GetDataByID("Hat").get(), records[0]);
  EXPECT_EQ(data->GetDataByID("Cape").get(), records[1]);
  EXPECT_EQ(data->GetDataByID("").get(), records[3]);
  // Case matters, and an unknown ID gives an empty reference. Both searches run through the whole
  // list, including the empty entry at its end, which must not be dereferenced.
  EXPECT_FALSE(data->GetDataByID("hat"));
  EXPECT_FALSE(data->GetDataByID("Boots"));
}

}  // namespace
