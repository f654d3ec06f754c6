// GenericGridLevelController: boards built from lane texts (placement, empty cells, unlisted IDs,
// templates without a tile, floors, two-cell tiles) and refused texts from a case table, the tile
// search, the board height, and the board kept after an unsetup and rebuilt by the next set-up.
#include "levels/builders/GenericGridLevelController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/levels/LevelDataPrefabSO.h"
#include "core/levels/LevelManager.h"
#include "engine/testing/EngineTest.h"
#include "levels/builders/tests/GridTestSupport.h"

namespace {

using Builder = GenericGridLevelController;
using engine::Vector3;
using grid_testing::Board;
using grid_testing::Pos;

// "F(-1,0,0) W(0,0,4) …": every live spawned object by template name and world position.
std::string Layout(const Builder& builder) {
  std::string out;
  for (const auto& instance : builder.InstanceList) {
    // A reference to a destroyed object tests false, so tiles that are gone are left out, not
    // read.
    if (!instance) continue;
    std::string name = instance->name();
    // Instantiated objects carry the template's name with "(Clone)" added; cutting it off lets the
    // expected layouts use the bare template name.
    if (auto cut = name.find("(Clone)"); cut != std::string::npos) name.erase(cut);
    out += (out.empty() ? "" : " ") + name + Pos(instance->transform()->position());
  }
  return out;
}

// The members are public because the configure function of a case gets the scene as an argument
// and changes it from outside.
class GridBuilderScene : public engine::testing::EngineTest {
 public:
  LevelManager* levels = nullptr;
  Builder* builder = nullptr;
  engine::Transform* root = nullptr;
  std::unique_ptr<grid_testing::GridTemplates> t;
  LevelDataSO_GenericRunnerLanes* asset = nullptr;

  void SetUp() override {
    // The templates come first, since the floor and the piece list given to the builder below are
    // taken from them. Each test gets its own set.
    t = std::make_unique<grid_testing::GridTemplates>();
    levels = Make("LevelManager")->AddComponent<LevelManager>();
    builder = Make("GridBuilder")->AddComponent<Builder>();
    root = Make("LevelRoot")->transform();
    builder->LevelRootTransform = root;
    builder->FloorPrefab = t->G;
    builder->LevelPieceList = t->Records();
    builder->QuantSize = 1;
  }

  // Only supplies the level; the test calls the builder's Setup itself, after any further
  // settings. The asset name "Grid" is the level name that appears in the expected error messages.
  void Build(const std::string& text) {
    asset = engine::CreateAsset<LevelDataSO_GenericRunnerLanes>("Grid");
    asset->LevelDataSerializable->LevelDataAreaString = text;
    asset->Initialize();
    levels->CurrentLevelData = asset->LevelDataSerializable;
    levels->LevelDataSOSource = engine::Ref<LevelDataBaseSO>(asset);
  }
};

// One row of the table. The text has one lane per line with cells split by ";", and configure may
// be null. The layout lists objects in the order they were spawned, so a changed build order fails
// too. Rows without problems expect an empty log.
struct GridCase {
  const char* name;
  std::string text;
  std::function<void(Builder&, GridBuilderScene&)> configure;
  std::string board;
  std::string layout;
  std::string problems = "";
};
// Lets GoogleTest print the case name on a failure instead of the raw bytes of the struct.
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class GridBuild : public GridBuilderScene, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridBuild, TextGivesBoard) {
  const GridCase& c = GetParam();
  Build(c.text);
  // Runs after the level is supplied and before the build, so a case can change builder settings
  // or replace the level data itself.
  if (c.configure) c.configure(*builder, *this);
  builder->Setup();
  EXPECT_EQ(Board(builder->Grid), c.board);
  EXPECT_EQ(Layout(*builder), c.layout);
  EXPECT_EQ(Problems(), c.problems);
  // Everything spawned hangs under the level root, including floors and objects that have no place
  // on the board.
  EXPECT_EQ(root->childCount(), static_cast<int>(builder->InstanceList.size()));
}

const GridCase kGridCases[] = {
    {"WalledRoomThreeByFour", "W;W;W;W\nW;F;F;W\nW;W;W;W", nullptr, "WWWW/WFFW/WWWW",
     "W(-1,0,0) W(-1,0,1) W(-1,0,2) W(-1,0,3) W(0,0,0) F(0,0,1) F(0,0,2) W(0,0,3) W(1,0,0) W(1,0,1) W(1,0,2) "
     "W(1,0,3)"},
    {"RaggedLanesLeaveEmptyEntries", "F\nF;F;F\n;\nF;F", nullptr, "F../FFF/.../FF.",
     "F(-1.5,0,0) F(-0.5,0,0) F(-0.5,0,1) F(-0.5,0,2) F(1.5,0,0) F(1.5,0,1)"},
    {"LaneAndQuantSizeSpaceTheCells", "F;W\nW",
     [](Builder& b, GridBuilderScene&) {
       // Two lanes 2 apart stand at x = -1 and 1, and with a cell length of 3 the second cell lies
       // at z = 3.
       b.LaneSize = 2;
       b.QuantSize = 3;
     },
     "FW/W.", "F(-1,0,0) W(-1,0,3) W(1,0,0)"},
    {"UnlistedIDsLeaveEmptyCellsAndWarnWhenChecked", "F;Q;_;F",
     [](Builder& b, GridBuilderScene&) { b.UseCheckIDSettings = true; }, "F..F", "F(0,0,0) F(0,0,3)",
     "Level Controller - ID \"Q\" not found in data list\n"},
    {"TemplateWithoutTileIsPlacedWarnedAndNotEntered", "F;N;F", nullptr, "F.F", "F(0,0,0) N(0,0,1) F(0,0,2)",
     "Grid element \"N(Clone)\" has no GridElementBase component\n"},
    {"RecordWithoutTemplatePlacesNothing", "E;F", nullptr, ".F", "F(0,0,1)"},
    {"FloorsUnderListedCellsThatAskAndUnderUnlistedOnes", "F;W;_",
     [](Builder& b, GridBuilderScene&) { b.ShouldSpawnFloor = true; }, "FW.",
     "F(0,0,0) G(0,0,0) W(0,0,1) G(0,0,2)"},
    {"TwoCellTileFillsItsPartsCell", "F\nF\nF;F;F;B;_", nullptr, "F..../F..../FFFBb",
     "F(-1,0,0) F(0,0,0) F(1,0,0) F(1,0,1) F(1,0,2) B(1,0,3)"},
    {"ALaterCellReplacesATwoCellTilesPart", "B;F", nullptr, "BF", "B(0,0,0) F(0,0,1)"},
    {"NoLanesNoBoard", "\n\n", nullptr, "", ""},
    // Refused texts: one error naming line and cell, nothing spawned, an empty board.
    {"TwoCellTileReachingPastTheLastRow", "F;F;B", nullptr, "", "",
     "Grid Level Controller - the multi-cell tile \"B\" in line 1, cell 3 of level \"Grid\" reaches cell (0, "
     "3), outside the 1 x 3 grid; the level is not built\n"},
    {"TwoCellTileInALaterLineAfterBlankLines", "\n\nF;F\r\nF;B\nW", nullptr, "", "",
     "Grid Level Controller - the multi-cell tile \"B\" in line 4, cell 2 of level \"Grid\" reaches cell (1, "
     "2), outside the 3 x 2 grid; the level is not built\n"},
    {"NotALaneRecord", "F",
     [](Builder&, GridBuilderScene& s) {
       // Replaces only the current data. The source asset stays, which is why the message can
       // still name the level "Grid".
       s.levels->CurrentLevelData = std::make_shared<LevelDataPrefabSerializable>();
     },
     "", "", "Level Controller - the current level \"Grid\" is not a lane level; the level is not built\n"},
};

// Uses the case names as test names, so they must be unique and contain only letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, GridBuild, ::testing::ValuesIn(kGridCases),
                         [](const auto& info) { return std::string(info.param.name); });

class GridBuilder : public GridBuilderScene {};

TEST_F(GridBuilder, FindsTilesOfAKindColumnByColumnAndMeasuresTheLongestLane) {
  Build("W;F;W\nF;B;_;F\nF");
  // Asked before Setup, so the height comes from the level text and not from a built board. The
  // second lane is the longest with 4 cells.
  EXPECT_EQ(builder->FindMaxGridHeight(), 4);
  builder->Setup();
  EXPECT_EQ(Board(builder->Grid), "WFW./FBbF/F...");
  std::string found;
  for (const auto& tile : builder->FindAllTilesOfType("F"))
    found += grid_testing::Cell(tile->ElementCordinate);
  // Cells are written as (lane, cell). Lane 0 is searched to its end before lane 1, and the result
  // keeps that order.
  EXPECT_EQ(found, "(0,1)(1,0)(1,3)(2,0)");
  // The second cell of the tile is an entry of its own, with its own kind "b" and coordinate, on
  // the place where the text has "_".
  ASSERT_EQ(builder->FindAllTilesOfType("b").size(), 1u);
  EXPECT_EQ(grid_testing::Cell(builder->FindAllTilesOfType("b")[0]->ElementCordinate), "(1,2)");
  EXPECT_TRUE(builder->FindAllTilesOfType("f").empty());  // kinds compare exactly
  EXPECT_TRUE(builder->FindAllTilesOfType("").empty());
  EXPECT_EQ(builder->GetElement(Vector2Int{1, 1})->GridElementTypeID, "B");
  // The third lane has one cell in the text but is filled up to 4 on the board. An empty cell and
  // a place off the board give the same null, so callers have to check for both.
  EXPECT_EQ(builder->GetElement(Vector2Int{2, 3}), nullptr);  // empty cell
  EXPECT_EQ(builder->GetElement(Vector2Int{3, 0}), nullptr);  // off the board
  EXPECT_EQ(builder->GetElement(Vector2Int{-1, 0}), nullptr);

  levels->CurrentLevelData = std::make_shared<LevelDataPrefabSerializable>();
  // The board built above still exists, yet the height is 0, because the current data holds no
  // lanes. This case logs nothing.
  EXPECT_EQ(builder->FindMaxGridHeight(), 0);
  EXPECT_EQ(Problems(), "");
}

TEST_F(GridBuilder, UnsetupRemovesTheTilesButKeepsTheBoardAndSetupRebuildsIt) {
  Build("F;W\nW;F");
  builder->Setup();
  // A copy, because Unsetup empties the builder's list and the old objects could not be checked
  // afterwards.
  std::vector<engine::Ref<engine::GameObject>> built = builder->InstanceList;
  builder->Unsetup(false);
  EXPECT_TRUE(builder->InstanceList.empty());
  EXPECT_EQ(builder->Grid.size(), 2u);
  // The removed objects are checked only after a frame has passed.
  Step();
  for (const auto& instance : built) EXPECT_FALSE(instance);
  // The board keeps its size of 2 x 2, but its entries no longer lead to live tiles, so code that
  // reads it after an unsetup must expect empty cells.
  EXPECT_EQ(Board(builder->Grid), "../..");  // kept, its tiles gone

  Build("F;F;F");
  builder->Setup();
  // The new level has another shape, one lane of three cells. Neither the second lane of the old
  // board nor its instances may remain.
  EXPECT_EQ(Board(builder->Grid), "FFF");
  EXPECT_EQ(builder->InstanceList.size(), 3u);
}

}  // namespace
