// The hidden tap-code grid: cells under screen positions, code progress and failure, every lock
// type announcing at each completion, several codes at once, and the activation bridge.
#include <gtest/gtest.h>

#include "engine/input/Screen.h"
#include "interface/devtools/DeveloperOptionsBridges.h"
#include "interface/devtools/tests/DevToolsTestSupport.h"

namespace {

using Grid = InputGridUnlockController;
using Result = Grid::InputGridUnlockResultType;
using engine::Vector2Int;

// Tests the tap codes at two levels. Some tests call CheckInput on code data built here and
// compare the results as letters; others send screen taps through the input system to a live grid
// and watch what it announces. MakeGrid must run before Tap has a grid to reach, and its listener
// writes each unlocked ID to the trace. The last test replaces the trace with the activation
// bridge and looks at the menu's visibility instead.
Grid::InputGridCodeData Code(const std::string& id, std::vector<Vector2Int> cells,
                             Grid::LockType lock = Grid::LockType::UnlockOnce) {
  Grid::InputGridCodeData c;
  c.ID = id;
  c.CodeCoordinateList = std::move(cells);
  c.LockType = lock;
  return c;
}

// One letter per result lets a run of taps be compared as a string such as "PPU". Anything other
// than Progress or Fail reads as U.
const char* Name(Result r) { return r == Result::Progress ? "P" : r == Result::Fail ? "F" : "U"; }

class InputGridUnlockControllerTest : public devtest::MenuTest {
 protected:
  Grid* MakeGrid(std::vector<Grid::InputGridCodeData> codes) {
    engine::GameObject* o = Make("Grid");
    // The object stays inactive until the codes and the listener are set, so the grid wakes with
    // both in place.
    o->SetActive(false);
    grid = o->AddComponent<Grid>();
    grid->CodeDataList = std::move(codes);
    grid->OnIDUnlocked.AddListener([](const std::string& id) { engine::testing::Trace("unlocked:" + id); },
                                   ListenerKey::Address(this));
    o->SetActive(true);
    return grid;
  }
  void Tap(float x, float y) {
    // Press and release fall on separate frames, and both are run before returning. At frame 10
    // the press is set for 11 and the release for 12, and StepFrames(2) ends on 12.
    const int frame = engine::Time::frameCount() + 1;
    input().PressAt(frame, engine::Vector2(x, y));
    input().ReleaseAt(frame + 1);
    StepFrames(2);
  }
  Grid* grid = nullptr;
};

TEST_F(InputGridUnlockControllerTest, CellsSplitTheScreenFromTheBottomLeft) {
  // The cases below are worked out for this screen size, so another size must stop the test here.
  ASSERT_EQ(engine::Screen::width(), 1080);
  ASSERT_EQ(engine::Screen::height(), 1920);
  MakeGrid({});
  struct Case {
    float x, y;
    Vector2Int cell;
  };
  // The default grid is 3 by 3, giving cells of 360 by 640 pixels. A cell owns its lower edge: x
  // 359 is column 0 and 360 is column 1, while y 639.9 is still row 0.
  const Case cases[] = {
      {359, 100, {0, 0}}, {360, 100, {1, 0}}, {1079, 1919, {2, 2}}, {540, 640, {1, 1}}, {0, 639.9f, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_TRUE(grid->CellAt({c.x, c.y}) == c.cell);
  }
  // Four columns and two rows make cells of 270 by 960, so (810, 960) is exactly the corner of
  // cell (3, 1).
  grid->GridSubdivision = {4, 2};
  EXPECT_TRUE(grid->CellAt({810, 960}) == Vector2Int(3, 1));
}

TEST_F(InputGridUnlockControllerTest, AWrongTapRestartsTheCodeWithoutCountingAsAFirstTap) {
  const Vector2Int A{0, 0}, B{1, 0};
  auto code = Code("X", {A, A, B});
  std::string answers;
  // The third A misses the expected B and sends the index back to 0. The B that follows is then
  // compared with the first A and fails too.
  for (Vector2Int cell : {A, A, A, B}) answers += Name(code.CheckInput(cell));
  EXPECT_EQ(answers, "PPFF");
  EXPECT_EQ(code.CurrentTapIndex, 0);
  answers.clear();
  // The same code object goes on from its failed state, so this shows that nothing of the failed
  // attempt is left over.
  for (Vector2Int cell : {A, A, B}) answers += Name(code.CheckInput(cell));
  EXPECT_EQ(answers, "PPU");
}

TEST_F(InputGridUnlockControllerTest, EveryLockTypeAnnouncesEachCompletion) {
  struct Case {
    Grid::LockType lock;
    const char* unlockedAfterEach;
  };
  const Case cases[] = {
      {Grid::LockType::UnlockOnce, "111"},
      {Grid::LockType::LockAfterUnlocking, "000"},
      {Grid::LockType::Toggle, "101"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.lock));
    // A one-cell code completes on every tap, and a new one per lock type starts locked. Toggle
    // therefore reads 1, 0, 1.
    auto code = Code("X", {{2, 2}}, c.lock);
    std::string states, answers;
    for (int i = 0; i < 3; ++i) {
      answers += Name(code.CheckInput({2, 2}));
      states += code.IsUnlocked ? "1" : "0";
    }
    // Completion is reported by the result even when the code ends up locked, so IsUnlocked alone
    // can't tell a caller that a code was entered.
    EXPECT_EQ(answers, "UUU");
    EXPECT_EQ(states, c.unlockedAfterEach);
  }
}

TEST_F(InputGridUnlockControllerTest, TapsFeedEveryCodeAndACodeWithoutCellsIsLeftOut) {
  MakeGrid({Code("Short", {{0, 0}, {2, 0}}), Code("Empty", {}), Code("Long", {{1, 1}, {0, 0}, {2, 0}})});
  EXPECT_EQ(Problems(), "InputGridUnlockController - code \"Empty\" has no cells and is left out\n");
  ASSERT_EQ(grid->CodeDataList.size(), 2u);
  Tap(540, 960);   // (1, 1): Long advances, Short fails
  // Short takes its first cell and Long its second, leaving both waiting for (2, 0).
  Tap(100, 100);   // (0, 0)
  Tap(1000, 100);  // (2, 0): both complete on the same tap, in list order
  EXPECT_EQ(engine::testing::TraceText(), "unlocked:Short unlocked:Long");
  // These two taps would complete Short again if tracked. The trace is not cleared in between, so
  // unchanged text means nothing new was announced.
  grid->CanTrackInput = false;
  Tap(100, 100);
  Tap(1000, 100);
  EXPECT_EQ(engine::testing::TraceText(), "unlocked:Short unlocked:Long");
}

TEST_F(InputGridUnlockControllerTest, TheActivationBridgeOpensTheMenuForItsIDOnly) {
  Feature("Gameplay", {devtest::Limited<DevOpsLimitedInt>("Lanes", 3, 3, 1, 5)});
  Place();
  MakeGrid({Code("Other", {{0, 0}}), Code("Menu", {{2, 2}})});
  engine::GameObject* o = Make("Bridge");
  // Held inactive so that the ID and the grid reference are set before the bridge wakes.
  o->SetActive(false);
  auto* bridge = o->AddComponent<DeveloperOptionsActivationBridge>();
  EXPECT_EQ(bridge->DeveloperOptionsID, "DeveloperOptions");
  bridge->DeveloperOptionsID = "Menu";
  bridge->InputGridUnlockController = engine::Ref<Grid>(grid);
  o->SetActive(true);
  Tap(100, 100);
  EXPECT_FALSE(controller->IsVisible);
  EXPECT_EQ(DeveloperOptionsController::RawInstance(), nullptr);  // nothing asked for it yet
  // x 1000 / 360 and y 1800 / 640 both give 2, the single cell of "Menu". The earlier tap
  // completed "Other", which the bridge must ignore.
  Tap(1000, 1800);
  EXPECT_TRUE(controller->IsVisible);
  EXPECT_TRUE(canvas->enabled());
  controller->SetVisible(false);
  // The grid still completes the code, but a disabled bridge must not bring the hidden menu back.
  bridge->set_enabled(false);
  Tap(1000, 1800);
  EXPECT_FALSE(controller->IsVisible);
  EXPECT_EQ(Problems(), "");
}

}  // namespace
