// ColorRuntimeBridgeLevels in a game scene: the scheme of the start call and of every
// set-up, bonus colouring, an unused bridge, missing partners and leaving the index event.
#include "components/colour/ColorRuntimeBridgeLevels.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "components/colour/tests/ColourTestScene.h"

namespace {

using colour_testing::ColourGameSceneTest;
using colour_testing::NameOf;
using engine::LogLevel;
using engine::testing::TraceText;

// Each test sets `savedIndex` and `configureColours` first, then loads the scene, because the
// scene builder is what runs `configureColours`. Values set there are in place before the bridge's
// start call.
class ColorRuntimeBridgeLevelsTest : public ColourGameSceneTest {
 protected:
  // Plays from the menu into the first set-up, then wins `wins` levels, each followed by its set-up.
  void PlayAndWin(int wins) {
    manager->GoToSetup();
    for (int i = 0; i < wins; ++i) {
      // Each win adds one index assignment to the trace: from index 3, three wins give the first
      // set-up's `Index(3)` and then 4, 5 and 6. The state change and the step after `GameWon` are
      // what carry the game on to the next set-up.
      manager->GameWon();
      logic->ChangeState<GameStatePostOver>();
      Step();
    }
  }
};

// One row is a whole play-through. The trace is compared in two parts, because the start call and
// the index event can choose different schemes for the same level.
struct FlowCase {
  const char* what;
  int savedIndex;
  bool bonusLevels;
  bool bonusColouring;
  int perLevels;
  bool setupInStart;
  int wins;
  const char* atStart;  // trace of the scene load
  const char* played;   // trace of the first set-up and the won levels
  std::size_t warnings;
};

// GoogleTest finds this overload by argument lookup and prints the description when a row fails;
// without it the raw bytes of the struct would be shown.
void PrintTo(const FlowCase& c, std::ostream* os) { *os << c.what; }

// The scheme's place is the level index divided by the per-level count, rounded down: with 5,
// index 4 gives 0 (A) and index 5 gives 1 (B). With bonus colouring, the bonus levels passed so
// far are taken off first. In the second row two are passed by index 12, so 12 - 2 = 10 gives 2
// (C), while 11 - 2 = 9 still gives 1 (B).
const FlowCase kFlows[] = {
    {"five ordinary levels per scheme", 3, false, false, 5, true, 3, "Index(3) Colors(A)",
     "Index(3) Colors(A) Index(4) Colors(A) Index(5) Colors(B) Index(6) Colors(B)", 0},
    {"a bonus level gets the bonus scheme and is left out of the counting", 8, true, true, 5, true, 4,
     "Index(8) Colors(B)",
     "Index(8) Colors(B) Index(9) Colors(Bonus) Index(10) Colors(B) Index(11) Colors(B) Index(12) Colors(C)",
     0},
    {"without bonus colouring bonus levels count like the others", 8, true, false, 5, true, 2,
     "Index(8) Colors(B)", "Index(8) Colors(B) Index(9) Colors(B) Index(10) Colors(C)", 0},
    {"a saved bonus level: the start call takes it as ordinary, the first set-up moves on", 9, true, true, 5,
     true, 1, "Index(9) Colors(B)", "Index(10) Colors(B) Index(11) Colors(B)", 0},
    {"bonus colouring with the level manager's bonus levels off still leaves them out", 13, false, true, 5,
     true, 1, "Index(13) Colors(C)", "Index(13) Colors(C) Index(14) Colors(C)", 0},
    {"no scheme at start without SetupColorDataInStart", 7, false, false, 5, false, 1, "Index(7)",
     "Index(7) Colors(B) Index(8) Colors(B)", 0},
    {"a per-level count of 0 gives every level the first scheme, warned once", 7, false, false, 0, true, 1,
     "Index(7) Colors(A)", "Index(7) Colors(A) Index(8) Colors(A)", 1},
};

class ColorRuntimeBridgeLevelsFlowTest : public ColorRuntimeBridgeLevelsTest,
                                         public ::testing::WithParamInterface<FlowCase> {};

TEST_P(ColorRuntimeBridgeLevelsFlowTest, SchemeFollowsTheLevelIndex) {
  const FlowCase& c = GetParam();
  savedIndex = c.savedIndex;
  // The lambda keeps a reference to the row, which is valid because GoogleTest keeps the parameter
  // alive for the whole test and `Load` runs the lambda within it.
  configureColours = [this, &c] {
    levels->UseBonusLevels = c.bonusLevels;
    bridge->UseBonusLevelColoring = c.bonusColouring;
    bridge->ColorDataPerLevelsCount = c.perLevels;
    bridge->SetupColorDataInStart = c.setupInStart;
  };
  Load(false);
  // Passing true also empties the trace, so the comparison after `PlayAndWin` sees only what was
  // played.
  EXPECT_EQ(TraceText(true), c.atStart);
  PlayAndWin(c.wins);
  EXPECT_EQ(TraceText(true), c.played);
  // The count covers the load and all the levels together. In the row with a per-level count of 0
  // three index assignments choose a scheme, yet only one warning may appear.
  EXPECT_EQ(log->Count(LogLevel::Warning), c.warnings);
  EXPECT_EQ(log->Count(LogLevel::Error), 0u);
  EXPECT_TRUE(info->IsReady());
}

INSTANTIATE_TEST_SUITE_P(Flows, ColorRuntimeBridgeLevelsFlowTest, ::testing::ValuesIn(kFlows),
                         [](const ::testing::TestParamInfo<FlowCase>& info) {
                           // GoogleTest allows only letters, digits and underscores in a
                           // parameter's name, so the descriptions cannot serve and the row number
                           // is used.
                           return "Case" + std::to_string(info.index);
                         });

TEST_F(ColorRuntimeBridgeLevelsTest, StartCallTakesBonusLevelAsOrdinaryTheIndexEventDoesNot) {
  savedIndex = 9;
  configureColours = [this] {
    levels->UseBonusLevels = true;
    bridge->UseBonusLevelColoring = true;
  };
  Load(false);
  // Assigning the index it already has still raises the event, which is why `Index(9)` is traced
  // twice. Only the second time is level 9 treated as a bonus level.
  levels->set_CurrentLevelIndex(9);
  EXPECT_EQ(TraceText(), "Index(9) Colors(B) Index(9) Colors(Bonus)");
}

TEST_F(ColorRuntimeBridgeLevelsTest, UnusedBridgeReportsOnceAndNeverChangesTheScheme) {
  savedIndex = 6;
  configureColours = [this] {
    bridge->UsedInRuntime = false;
    // Scheme C is set as current beforehand. Index 6 would lead to B, so a bridge that acted in
    // spite of being unused would be noticed in both the trace and the final name.
    runtime->CurrentColorData = schemes->ColorDataSOList[2];
  };
  Load(false);
  PlayAndWin(2);
  // The direct call must be ignored as well, not only the start call and the index event. It must
  // not add a second error either.
  bridge->SetupColorByLevel();
  EXPECT_EQ(TraceText(), "Index(6) Index(6) Index(7) Index(8)");
  EXPECT_EQ(NameOf(runtime->CurrentColorData), "C");
  EXPECT_FALSE(info->IsReady());
  EXPECT_EQ(log->Texts(LogLevel::Error),
            std::vector<std::string>{"ColorRuntimeBridgeLevels active, but not used in runtime"});
}

TEST_F(ColorRuntimeBridgeLevelsTest, EmptySchemeListKeepsTheSceneColoursWithAWarning) {
  savedIndex = 2;
  // With no schemes to choose from the bridge passes on none. The change is still raised, hence
  // `Colors(-)`, but the colour info does not become ready.
  configureColours = [this] { schemes->ColorDataSOList.clear(); };
  Load(false);
  EXPECT_EQ(TraceText(), "Index(2) Colors(-)");
  EXPECT_FALSE(info->IsReady());
  EXPECT_EQ(
      log->Texts(LogLevel::Warning),
      std::vector<std::string>{"SceneColorInfoGenericMono - no scheme was given (empty scheme list or no "
                               "bonus scheme); the scene keeps its colours"});
}

TEST_F(ColorRuntimeBridgeLevelsTest, DestroyedBridgeLeavesTheIndexEvent) {
  Load();
  // The test scene has a listener of its own on this event and others may exist, so the count is
  // compared with its earlier value and not with a fixed number.
  const int before = levels->OnCurrentLevelIndexChanged.GetListenerCount();
  engine::Destroy(bridge);
  Step();
  EXPECT_EQ(levels->OnCurrentLevelIndexChanged.GetListenerCount(), before - 1);
  manager->GoToSetup();
  // The scene's own listener still traces the index; the missing `Colors` entry shows that the
  // bridge no longer answers. Nothing of the scene load is left in the trace after a plain
  // `Load()`.
  EXPECT_EQ(TraceText(), "Index(0)");
  EXPECT_EQ(log->ExpectNothingUnexpected(), "");
}

// This fixture does without the game scene, so that the partners can be added one at a time.
class ColorRuntimeBridgeLevelsAloneTest : public engine::testing::EngineTest {};

TEST_F(ColorRuntimeBridgeLevelsAloneTest, MissingPartnersAreReportedAndNothingBreaks) {
  auto* bridge = Make("Bridge")->AddComponent<ColorRuntimeBridgeLevels>();
  Step();
  EXPECT_EQ(Problems(),
            "ColorRuntimeBridgeLevels - no LevelManager in the scene; the scheme does not follow the "
            "level\n");
  log->Clear();
  auto* levels = Make("Levels")->AddComponent<LevelManager>();
  // Each of the three calls gets one stage further than the one before: first there is no runtime
  // manager, then a manager without a scheme list, then a list but no colour info. The errors are
  // expected in just that order.
  bridge->SetupColorByLevel();
  auto* runtime = Make("Colours")->AddComponent<ColorRuntimeManager>();
  bridge->SetupColorByLevel();
  runtime->ColorDataManager = engine::CreateAsset<ColorDataManager>("Schemes");
  runtime->ColorDataManager->ColorDataSOList.push_back(colour_testing::Scheme("A"));
  // The listener is called directly, with the index a new `LevelManager` holds.
  bridge->OnCurrentLevelNumberChangedListener(levels->CurrentLevelIndex());
  EXPECT_EQ(
      log->Texts(LogLevel::Error),
      (std::vector<std::string>{
          "ColorRuntimeBridgeLevels - no ColorRuntimeManager in the scene; no scheme is chosen",
          "ColorRuntimeBridgeLevels - ColorRuntimeManager.ColorDataManager is not set; no scheme is chosen",
          "ColorRuntimeManager - SceneColorInfoBaseMono is not set; the scheme is not put onto the scene"}));
  // Choosing a scheme and showing it are separate: A becomes the current scheme although there is
  // no colour info to put it onto the scene.
  EXPECT_EQ(NameOf(runtime->CurrentColorData), "A");
}

}  // namespace
