// ProgressController: what a set changes and raises (no reduce, thresholds passed once and only
// strictly, flags shorter than thresholds), the reset, the level start, win and loss, and the
// double reset with the bridge.
#include "interface/progression/ProgressController.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/testing/GameSceneTest.h"
#include "engine/data/DataFile.h"
#include "interface/progression/ProgressBridge.h"
#include "interface/progression/tests/ProgressTestSupport.h"

namespace {

using engine::testing::TraceText;
using progress_testing::Flags;
using progress_testing::TraceProgress;

// Drives a real controller through tables of sets and through whole levels, and compares its
// events, flags and value as short texts. The first fixture configures a controller by hand and
// starts it with one frame; the second puts it beside a gameplay manager, so that level starts,
// wins and losses reach it as they do in a game. Both attach trace listeners, and TraceText(true)
// empties the trace as it returns it, so each expectation covers just the events since the
// previous read. The last test follows the flags through loading, copying and saving.
class ProgressControllerTest : public engine::testing::EngineTest {
 protected:
  // The fields are filled before the frame runs, because starting is what compares the two lists.
  // The listeners are attached before it too, so an event raised at the start would show up in the
  // caller's trace.
  ProgressController* MakeProgress(std::vector<float> values, std::vector<ProgressPointFlag> flags,
                                   bool canReduce) {
    auto* progress = Make("Progress")->AddComponent<ProgressController>();
    progress->ProgressPointValues = std::move(values);
    progress->ProgressPointsPassed = std::move(flags);
    progress->CanReduceValue = canReduce;
    TraceProgress(progress);
    Step();  // starts: the flags are fitted to the thresholds
    return progress;
  }
};

// One row: the controller's setup, the sets applied in order, and what must be seen afterwards.
// The flags and the value are read once, after the last set.
struct SetCase {
  const char* name;
  std::vector<float> values;
  std::vector<ProgressPointFlag> flags;
  bool canReduce;
  std::vector<float> sets;
  const char* trace;
  const char* finalFlags;
  // Compared through Num, which rounds to 4 decimals: 0.50001 is scaled to 5000.1, rounded to 5000
  // and reads "0.5".
  const char* finalValue;
  // The whole text of the log for this row; an empty string demands that nothing was reported.
  const char* problems;
};

// Matched as a whole, including the counts and the line break, so it fits only a row with one flag
// and three thresholds.
const char* const kShortWarning =
    "ProgressController - ProgressPointsPassed has 1 flags for 3 thresholds; the missing flags are added as "
    "not passed\n";

// Worked example, the row with short flags: {true} is filled up to 1 0 0. The set of 0.25 lies
// above 0.1 and 0.2, but 0.1 is already flagged, so the single Passed stands for 0.2. The
// threshold 0.3 is not reached, which leaves 1 1 0.
const SetCase kSetCases[] = {
    {"a lower value is ignored without reduce", {}, {}, false, {0.5f, 0.3f}, "Value(0.5)", "", "0.5", ""},
    {"a lower value is taken with reduce",
     {},
     {},
     true,
     {0.5f, 0.3f},
     "Value(0.5) Value(0.3)",
     "",
     "0.3",
     ""},
    {"an equal value is set and raised again",
     {},
     {},
     false,
     {0.5f, 0.5f},
     "Value(0.5) Value(0.5)",
     "",
     "0.5",
     ""},
    {"two thresholds passed by one set report once, then not again",
     {0.25f, 0.5f},
     {false, false},
     false,
     {0.6f, 0.7f},
     "Value(0.6) Passed Value(0.7)",
     "1 1",
     "0.7",
     ""},
    {"a value exactly on a threshold does not pass it",
     {0.5f},
     {false},
     false,
     {0.5f, 0.50001f},
     "Value(0.5) Value(0.5) Passed",
     "1",
     "0.5",
     ""},
    {"thresholds in any order, one passed per set",
     {0.75f, 0.25f},
     {false, false},
     false,
     {0.3f, 0.8f},
     "Value(0.3) Passed Value(0.8) Passed",
     "1 1",
     "0.8",
     ""},
    {"lowering with reduce keeps the flags",
     {0.25f},
     {false},
     true,
     {0.3f, 0.1f, 0.3f},
     "Value(0.3) Passed Value(0.1) Value(0.3)",
     "1",
     "0.3",
     ""},
    {"a flag set by the designer is not reported",
     {0.25f, 0.5f},
     {true, false},
     false,
     {0.3f},
     "Value(0.3)",
     "1 0",
     "0.3",
     ""},
    {"flags shorter than thresholds are filled up with a warning",
     {0.1f, 0.2f, 0.3f},
     {true},
     false,
     {0.25f},
     "Value(0.25) Passed",
     "1 1 0",
     "0.25",
     kShortWarning},
    {"longer flags are cut to the thresholds without a warning",
     {0.5f},
     {false, true, true},
     false,
     {0.6f},
     "Value(0.6) Passed",
     "1",
     "0.6",
     ""},
};

TEST_F(ProgressControllerTest, SetTakesTheValueAndReportsPassedThresholdsOnce) {
  for (const SetCase& c : kSetCases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Must come before MakeProgress: the warning about missing flags is logged while the
    // controller starts, and the row after that one expects an empty log.
    log->Clear();
    ProgressController* progress = MakeProgress(c.values, c.flags, c.canReduce);
    for (float v : c.sets) progress->SetProgress(v);
    EXPECT_EQ(TraceText(true), c.trace);
    EXPECT_EQ(Flags(progress->ProgressPointsPassed), c.finalFlags);
    EXPECT_EQ(progress_testing::Num(progress->ProgressValue), c.finalValue);
    EXPECT_EQ(Problems(), c.problems);
  }
}

// The reset lowers the value from 0.6 to 0 although CanReduceValue is off, so it is not bound by
// the rule that SetProgress keeps.
TEST_F(ProgressControllerTest, ResetClearsValueAndFlagsAndFitsTheFlags) {
  ProgressController* progress = MakeProgress({0.25f, 0.5f}, {false, false}, false);
  progress->SetProgress(0.6f);
  // Drops the events of the set, which passed both thresholds, so that the next read holds the
  // reset alone.
  TraceText(true);
  progress->ProgressPointValues.push_back(0.75f);  // a threshold added at run time
  progress->ResetProgress();
  // A reset raises the value event only; the instant update seen in the level tests belongs to the
  // level start.
  EXPECT_EQ(TraceText(true), "Value(0)");
  EXPECT_EQ(progress->ProgressValue, 0.0f);
  EXPECT_EQ(Flags(progress->ProgressPointsPassed), "0 0 0");
  EXPECT_EQ(
      Problems(),
      "ProgressController - ProgressPointsPassed has 2 flags for 3 thresholds; the missing flags are added "
      "as not passed\n");
  // Only works on cleared state: with the old value 0.6 the set would be ignored, and with the old
  // flag 0.25 would not be reported again. 0.3 lies below the other two thresholds, so one Passed
  // follows.
  progress->SetProgress(0.3f);
  EXPECT_EQ(TraceText(true), "Value(0.3) Passed");
}

// The level's own events, through a real gameplay manager.
class ProgressLevelTest : public core_testing::GameSceneTest {
 protected:
  // Assigned inside the configure callback, so it is valid only after LoadWith and is replaced by
  // each call.
  ProgressController* progress = nullptr;
  void LoadWith(bool bridge) {
    traceEvents = false;
    // One traced behaviour supplies the B1 entries, which place the controller's events within the
    // level's own order.
    behaviourCount = 1;
    configure = [this, bridge] {
      progress = engine::GameObject::Create("Progress")->AddComponent<ProgressController>();
      progress->ProgressPointValues = {0.5f};
      progress->ProgressPointsPassed = {false};
      if (bridge) engine::GameObject::Create("ProgressBridge")->AddComponent<ProgressBridge>();
    };
    Load();
    // Needs the controller that Load has just created, and comes before GoToSetup so that the
    // first level start is traced and then dropped as a whole.
    TraceProgress(progress);
    manager->GoToSetup();
    TraceText(true);  // the first level start
  }
  // The replay needs frames to run through to gameplay again; the tests confirm the arrival with
  // Current().
  void Replay() {
    manager->DoResetLevelKeepScore();
    StepFrames(3);
  }
};

struct LevelCase {
  const char* name;
  bool bridge;
  bool win;
  const char* trace;
};

// Tracing the first row: 0.6 is above 0.5, giving Value and Passed; the win raises Instant(0.6)
// before the behaviour stops. The new level then raises Value(0) and Instant(0) ahead of B1.Setup.
// The bridge adds a second Value(0) after the instant update, and resetting twice does no harm
// because the second reset finds everything cleared.
const LevelCase kLevelCases[] = {
    {"a win shows the final value at once; a replay resets and jumps to 0 before the level is set up", false,
     true, "Value(0.6) Passed Instant(0.6) B1.Stop B1.Unsetup(false) Value(0) Instant(0) B1.Setup"},
    {"a loss shows the final value at once", false, false,
     "Value(0.6) Passed Instant(0.6) B1.Stop B1.Unsetup(false) Value(0) Instant(0) B1.Setup"},
    {"with the bridge a level start resets twice", true, true,
     "Value(0.6) Passed Instant(0.6) B1.Stop B1.Unsetup(false) Value(0) Instant(0) Value(0) B1.Setup"},
};

TEST_F(ProgressLevelTest, LevelEventsResetAndShowTheValueAtOnce) {
  for (const LevelCase& c : kLevelCases) {
    SCOPED_TRACE(c.name);
    Restart();
    log->Clear();
    LoadWith(c.bridge);
    ASSERT_EQ(Current(), "Gameplay");
    progress->SetProgress(0.6f);
    if (c.win)
      manager->GameWon();
    else
      manager->GameOver();
    Replay();
    ASSERT_EQ(Current(), "Gameplay");
    EXPECT_EQ(TraceText(true), c.trace);
    EXPECT_EQ(Flags(progress->ProgressPointsPassed), "0");
    // Passed again in the new level.
    progress->SetProgress(0.6f);
    // Passed can appear here only because the replay cleared the flag; a flag kept from the
    // previous level would leave Value(0.6) alone.
    EXPECT_EQ(TraceText(true), "Value(0.6) Passed");
    EXPECT_EQ(Problems(), "");
  }
}

TEST_F(ProgressLevelTest, BridgeWithoutControllerReportsOnceAndSkips) {
  traceEvents = false;
  configure = [] { engine::GameObject::Create("ProgressBridge")->AddComponent<ProgressBridge>(); };
  Load();
  manager->GoToSetup();
  Replay();
  EXPECT_EQ(Current(), "Gameplay");
  // GoToSetup and the replay are two level starts, yet the comparison allows the line just once.
  EXPECT_EQ(Problems(), "No ProgressController in the scene; progress reset skipped\n");
}

}  // namespace

namespace {

// The third flag is deliberately written as the number 1 to show that one bad element neither
// fails the load nor disturbs its neighbours.
TEST_F(ProgressControllerTest, FlagsLoadFromDataCopyAndSaveAsBooleans) {
  engine::GameObject* tpl = engine::DataFile::LoadTemplateText(R"({"objects": [
    {"name": "Progress", "components": [{"type": "ProgressController", "fields": {
      "ProgressPointValues": [0.25, 0.5, 0.75], "ProgressPointsPassed": [false, true, 1]}}]}]})",
                                                               "progress.json");
  ASSERT_NE(tpl, nullptr);
  // A number is not a flag: reported with the file, and left at its default.
  EXPECT_NE(Problems().find("progress.json"), std::string::npos);
  EXPECT_NE(Problems().find("expected true or false"), std::string::npos);
  // The complaint about the number is expected; clearing it lets the last check cover copying and
  // saving alone.
  log->Clear();
  auto* copy = engine::Instantiate(tpl)->GetComponent<ProgressController>();
  EXPECT_EQ(Flags(copy->ProgressPointsPassed), "0 1 0");
  // Saves the copy and not the template, so the flags have passed through loading, instantiation
  // and writing by the time they are compared.
  const std::string saved = engine::DataFile::SaveTemplate(copy->gameObject());
  EXPECT_NE(saved.find("\"ProgressPointsPassed\": [false, true, false]"), std::string::npos) << saved;
  EXPECT_EQ(Problems(), "");
}

}  // namespace
