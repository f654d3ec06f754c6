// Voxel grid: chunk positions and bounds, a second set-up replacing the first grid, unset-up leaving
// none, counts that create nothing, and hiding a chunk.
#include "levels/builders/VoxelGrid3DController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Vector3;

// Checks where the voxel grid puts its chunks and how many remain after set-up, repeated set-up
// and unset-up. The fixture makes a chunk template and a controller that points to it; a test
// changes the sizes or the anchor, calls Setup and reads ChunkInstanceList. Live chunks in the
// scene are counted apart from that list, so chunks that were dropped from the list but not
// destroyed are found. Positions are compared with a small tolerance because they come from float
// arithmetic.
bool Near(Vector3 a, Vector3 b) { return (a - b).magnitude() < 1e-4f; }

class VoxelGridTest : public engine::testing::EngineTest {
 protected:
  VoxelGridTest() {
    chunk = engine::CreateTemplate("Chunk");
    chunk->AddComponent<VoxelGrid3DChunk>();
    grid = Make("Grid")->AddComponent<VoxelGrid3DController>();
    grid->Reset();
    grid->VoxelPrefab = chunk;
  }
  // Live chunks in the scene (the template is not one of them).
  static std::size_t LiveChunks() { return engine::FindObjectsOfType<VoxelGrid3DChunk>(true).size(); }

  engine::GameObject* chunk = nullptr;
  VoxelGrid3DController* grid = nullptr;
};

// The grid is centred on the anchor in x and z and stands on it in y. Five unit cells along x have
// centres from -2 to 2, and two layers have theirs at 0.5 and 1.5, which makes 5 * 2 * 5 = 50
// chunks.
TEST_F(VoxelGridTest, DefaultGridStandsOnTheAnchor) {
  grid->Setup();
  ASSERT_EQ(grid->ChunkInstanceList.size(), 50u);
  EXPECT_TRUE(Near(grid->ChunkInstanceList.front()->transform()->position(), Vector3(-2, 0.5f, -2)));
  EXPECT_TRUE(Near(grid->ChunkInstanceList.back()->transform()->position(), Vector3(2, 1.5f, 2)));
  // i outermost, k innermost: the second chunk is one step along z.
  EXPECT_TRUE(Near(grid->ChunkInstanceList[1]->transform()->position(), Vector3(-2, 0.5f, -1)));
  // The bounds are the outer faces of the cells, half a cell beyond the outermost centres: -2 -
  // 0.5 = -2.5 and 1.5 + 0.5 = 2.
  EXPECT_TRUE(Near(grid->GetMinContentBound(), Vector3(-2.5f, 0, -2.5f)));
  EXPECT_TRUE(Near(grid->GetMaxContentBound(), Vector3(2.5f, 2, 2.5f)));
  EXPECT_EQ(grid->ChunkInstanceList.front()->transform()->parent(), grid->transform());
  EXPECT_EQ(LiveChunks(), 50u);
}

// Two cells of width 2 around x = 10 have their centres at 10 - 1 and 10 + 1. The height is the
// anchor's 1 plus half a cell.
TEST_F(VoxelGridTest, AMovedAnchorAndCellSizeMoveTheGrid) {
  grid->transform()->set_position({10, 1, 0});
  grid->VoxelChunkSize = {2, 1, 1};
  grid->VoxelGridSize = {2, 1, 1};
  grid->Setup();
  ASSERT_EQ(grid->ChunkInstanceList.size(), 2u);
  EXPECT_TRUE(Near(grid->ChunkInstanceList[0]->transform()->position(), Vector3(9, 1.5f, 0)));
  EXPECT_TRUE(Near(grid->ChunkInstanceList[1]->transform()->position(), Vector3(11, 1.5f, 0)));
}

TEST_F(VoxelGridTest, SecondSetupReplacesTheGridAndUnsetupLeavesNone) {
  grid->Setup();
  grid->Setup();
  EXPECT_TRUE(
      log->Contains(engine::LogLevel::Warning,
                    "VoxelGrid3DController - Setup while a grid exists; the earlier grid is destroyed"));
  log->Clear();
  // The frame step comes before the count, so chunks whose destruction waits for the frame are
  // gone by then.
  Step();
  EXPECT_EQ(grid->ChunkInstanceList.size(), 50u);
  EXPECT_EQ(LiveChunks(), 50u) << "the first grid's chunks do not stay behind";
  grid->Unsetup(false);
  Step();
  EXPECT_TRUE(grid->ChunkInstanceList.empty());
  EXPECT_EQ(LiveChunks(), 0u);
}

// A zero or negative count is an empty grid and no error. A count of 1000 along each axis would be
// a billion chunks, which is refused with one error before any is created.
TEST_F(VoxelGridTest, CountsThatCreateNothing) {
  struct Row {
    const char* name;
    VoxelGrid3DController::GridSize size;
    bool refused;
  };
  const Row rows[] = {
      {"zero along x", {0, 2, 5}, false},
      {"zero along z", {5, 2, 0}, false},
      {"negative", {-3, 2, 5}, false},
      {"beyond the limit", {1000, 1000, 1000}, true},
  };
  for (const Row& row : rows) {
    grid->VoxelGridSize = row.size;
    grid->Setup();
    EXPECT_TRUE(grid->ChunkInstanceList.empty()) << row.name;
    EXPECT_EQ(log->Count(engine::LogLevel::Error), row.refused ? 1u : 0u) << row.name;
    log->Clear();
    // Ends each row without a grid, so the next Setup starts clean; it must also cope with a
    // set-up that created nothing.
    grid->Unsetup(false);
  }
  EXPECT_EQ(LiveChunks(), 0u);
}

TEST_F(VoxelGridTest, HidingAChunkReportsIt) {
  grid->VoxelGridSize = {1, 1, 1};
  grid->Setup();
  ASSERT_EQ(grid->ChunkInstanceList.size(), 1u);
  VoxelGrid3DChunk* c = grid->ChunkInstanceList[0].get();
  int invisible = 0;
  c->OnInvisible.AddListener([&invisible] { ++invisible; });
  c->SetVisible(false);
  EXPECT_FALSE(c->gameObject()->activeSelf());
  c->SetVisible(true);
  EXPECT_TRUE(c->gameObject()->activeSelf());
  // Read after the chunk was shown again, so the count of 1 also proves that showing it does not
  // raise the event.
  EXPECT_EQ(invisible, 1);
}

}  // namespace
