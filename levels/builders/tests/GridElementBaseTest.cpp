// GridElementBase: the wake-up order, the cell, the trigger shape, multi-cell tiles entered in a
// board (cells outside it and empty parts skipped), and copies that keep parts and offsets.
#include "levels/builders/GridElementBase.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineTest.h"
#include "levels/builders/tests/GridTestSupport.h"

// Makes the tracing tile known to the type registry together with its base. The copy test below
// looks up `SetupCollider` by name on this type, although the entry does not list it.
ENGINE_REGISTER_TYPE(TraceTile) {
  type.Base<GridElementBase>();
  type.Field("TraceAwake", &TraceTile::TraceAwake);
}

namespace {

using engine::Vector3;
using engine::testing::Trace;
using engine::testing::TraceText;
using grid_testing::Board;
using grid_testing::Cell;
using grid_testing::Pos;

class GridElementBaseTest : public engine::testing::EngineTest {};

// The first index is the lane x and the second the row y, with all cells empty. Sizes must not be
// negative, as they are cast to an unsigned type.
GridElementArray EmptyGrid(int width, int height) {
  return GridElementArray(static_cast<std::size_t>(width),
                          std::vector<engine::Ref<GridElementBase>>(static_cast<std::size_t>(height)));
}

TEST_F(GridElementBaseTest, WakingTakesTheTransformCallsTheHookThenTheEvent) {
  engine::GameObject* go = Make("Tile");
  // Switched off first, so that waking waits until the flag and the listener are in place; on an
  // active object it would happen inside `AddComponent`.
  go->SetActive(false);
  go->AddComponent<engine::BoxCollider>();
  auto* tile = go->AddComponent<TraceTile>();
  tile->TraceAwake = true;
  tile->OnAwakeEvent.AddListener([] { Trace("OnAwakeEvent"); });
  // The collider reference is already filled while the object sleeps, whereas `MyTransform` stays
  // empty until it wakes.
  EXPECT_EQ(tile->_boxCollider.get(), go->GetComponent<engine::BoxCollider>());
  EXPECT_FALSE(tile->MyTransform);
  go->SetActive(true);
  // The hook must run before the event, so listeners meet a tile whose collider is already shaped.
  EXPECT_EQ(TraceText(), "MyAwake(Tile) OnAwakeEvent");
  EXPECT_EQ(tile->MyTransform.get(), go->transform());

  // The hook shaped the collider into the tile's trigger.
  const engine::BoxCollider* box = tile->_boxCollider.get();
  EXPECT_TRUE(box->isTrigger());
  // The centre is lifted by half the height of 1, so the trigger stands on the tile's floor
  // instead of being sunk halfway into it.
  EXPECT_EQ(Pos(box->size()), "(0.5,1,0.5)");
  EXPECT_EQ(Pos(box->center()), "(0,0.5,0)");

  tile->Setup(3, 7);
  EXPECT_EQ(Cell(tile->ElementCordinate), "(3,7)");
  EXPECT_EQ(Problems(), "");
}

TEST_F(GridElementBaseTest, SetupColliderWithoutAColliderWarns) {
  auto* tile = Make("Bare")->AddComponent<TraceTile>();
  // Waking skipped the collider because there is none; the direct call must log one warning and
  // return.
  tile->SetupCollider();
  EXPECT_EQ(Problems(), "Grid element \"Bare\" has no box collider to set up\n");
}

TEST_F(GridElementBaseTest, MultiCellTileEntersItselfAndItsPartsInTheBoard) {
  grid_testing::GridTemplates t;
  auto* big = engine::Instantiate(t.B)->GetComponent<TraceTile>();
  // The tile needs its own cell first, since the cells of its parts are counted from it: (2,3)
  // plus the offset (0,1) gives (2,4).
  big->Setup(2, 3);
  GridElementArray grid = EmptyGrid(3, 5);
  EXPECT_TRUE(big->SetupMultipleBlockElement(grid));
  // The third lane holds the tile in row 3 and its part in row 4. A part entered without its own
  // coordinate being updated would show as "!".
  EXPECT_EQ(Board(grid), "...../...../...Bb");
  GridElementBase* part = grid[2][4].get();
  ASSERT_NE(part, nullptr);
  EXPECT_NE(part, big);
  EXPECT_EQ(part->gameObject()->transform()->parent(), big->transform());  // the copy's own part
  EXPECT_EQ(Cell(part->ElementCordinate), "(2,4)");
  EXPECT_EQ(Problems(), "");
}

TEST_F(GridElementBaseTest, CellsOutsideTheBoardAndEmptyPartsAreSkippedWithWarnings) {
  grid_testing::GridTemplates t;
  auto* big = engine::Instantiate(t.B)->GetComponent<TraceTile>();
  // Two more parts join the template's one: an empty reference, and the same part again with an
  // offset that leads off the board on the other side.
  big->BlocksToOverride.push_back({nullptr, Vector2Int{1, 0}});
  big->BlocksToOverride.push_back({big->BlocksToOverride[0].GridElementComponent, Vector2Int{-3, 0}});
  // From (2,4) the parts aim at (2,5), past the last row 4, and at (-1,4), before the first lane.
  big->Setup(2, 4);
  GridElementArray grid = EmptyGrid(3, 5);
  // The result is false as soon as something was skipped, yet the tile itself is entered. The
  // three warnings follow the order of the list, so one bad part does not end the loop.
  EXPECT_FALSE(big->SetupMultipleBlockElement(grid));
  EXPECT_EQ(Board(grid), "...../...../....B");
  EXPECT_EQ(Problems(),
            "Grid element \"B(Clone)\" - cell (2, 5) is outside the grid; it is not entered\n"
            "Grid element \"B(Clone)\" - a child block has no GridElementComponent\n"
            "Grid element \"B(Clone)\" - cell (-1, 4) is outside the grid; it is not entered\n");
}

TEST_F(GridElementBaseTest, CopiesKeepTheDesignerFields) {
  grid_testing::GridTemplates t;
  auto* original = t.B->GetComponent<TraceTile>();
  // Changes the original, not the copy made next, so that waking the copy adds no trace.
  original->TraceAwake = false;
  auto* copy = engine::Instantiate(t.B)->GetComponent<TraceTile>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GridElementTypeID, "B");
  EXPECT_TRUE(copy->IsMultipleBlockElement);
  ASSERT_EQ(copy->BlocksToOverride.size(), 1u);
  EXPECT_EQ(Cell(copy->BlocksToOverride[0].ElementCordinateOffset), "(0,1)");
  EXPECT_EQ(copy->BlocksToOverride[0].GridElementComponent->GridElementTypeID, "b");
  // The part reference must lead to the child made with the copy; sharing the original's part
  // would let one tile's `Setup` change the cell of another.
  EXPECT_NE(copy->BlocksToOverride[0].GridElementComponent.get(),
            original->BlocksToOverride[0].GridElementComponent.get());
  // The collider reference follows the same rule and must be the copy's own component.
  EXPECT_EQ(copy->_boxCollider.get(), copy->GetComponent<engine::BoxCollider>());
  EXPECT_TRUE(engine::TypeRegistry::HasMethod(copy, "SetupCollider"));
}

}  // namespace
