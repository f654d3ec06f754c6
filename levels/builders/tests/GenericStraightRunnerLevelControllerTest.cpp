// The straight-lane builder: layouts and refused texts from a case table, unsetup, the ID check,
// copies, and a lane level played through the gameplay manager from one level to the next.
#include "levels/builders/GenericStraightRunnerLevelController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/levels/LevelDataPrefabSO.h"
#include "core/levels/LevelManager.h"
#include "core/testing/GameSceneTest.h"
#include "engine/device/Format.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineTest.h"
#include "levels/builders/IStraightRunnerObjectSetupable.h"

// Traces the lane callback as "Label(x,lane,count)".
class LaneSetupRecorder : public engine::Behaviour, public IStraightRunnerObjectSetupable {
 public:
  // Prefix of the trace entry. It is set on a template but read on the spawned clones, so it has
  // to survive instantiation.
  std::string Label;
  void Setup(float x, int laneIndex, int laneCount) override {
    engine::testing::Trace(Label + "(" + engine::FormatNumber(x + 0.0f) + "," + std::to_string(laneIndex) +
                           "," + std::to_string(laneCount) + ")");
  }
};
ENGINE_REGISTER_TYPE(LaneSetupRecorder) {
  type.Base<engine::Behaviour>();
  type.Field("Label", &LaneSetupRecorder::Label);
}

namespace {

using Builder = GenericStraightRunnerLevelController;
using engine::Vector3;
using engine::testing::TraceText;

// Adding 0.0f to a coordinate turns negative zero into zero, so the expected strings need only one
// form.
std::string Pos(const Vector3& p) {
  return "(" + engine::FormatNumber(p.x + 0.0f) + "," + engine::FormatNumber(p.y + 0.0f) + "," +
         engine::FormatNumber(p.z + 0.0f) + ")";
}

// "A(-1,0,0) F(0,0,20) …": every live spawned object by template name and world position.
std::string Layout(const Builder& builder) {
  std::string out;
  for (const auto& instance : builder.InstanceList) {
    if (!instance) continue;
    std::string name = instance->name();
    // Clones carry the template's name with "(Clone)" after it; cutting there lets the tables use
    // the bare template name.
    if (auto cut = name.find("(Clone)"); cut != std::string::npos) name.erase(cut);
    out += (out.empty() ? "" : " ") + name + Pos(instance->transform()->position());
  }
  return out;
}

// Templates, the records naming them and a builder in a plain scene; the level manager's current
// record is set by hand.
class LaneBuilderScene : public engine::testing::EngineTest {
 public:
  LevelManager* levels = nullptr;
  Builder* builder = nullptr;
  engine::Transform* root = nullptr;
  engine::Transform* finish = nullptr;
  engine::Transform* longFloor = nullptr;
  engine::GameObject *A = nullptr, *B = nullptr, *F = nullptr, *S = nullptr, *H = nullptr, *H1 = nullptr;
  LevelDataSO_GenericRunnerLanes* asset = nullptr;

  static engine::GameObject* Template(const std::string& name) { return engine::CreateTemplate(name); }
  static void AddRecorder(engine::GameObject* go, const std::string& label) {
    go->AddComponent<LaneSetupRecorder>()->Label = label;
  }

  void SetUp() override {
    levels = Make("LevelManager")->AddComponent<LevelManager>();
    builder = Make("Builder")->AddComponent<Builder>();
    root = Make("LevelRoot")->transform();
    finish = Make("Finish")->transform();
    // No build case places the finish line or the long floor at (7,7,7), so finding one still
    // there proves that the builder did not touch it.
    finish->set_position(Vector3(7, 7, 7));
    longFloor = Make("LongFloor")->transform();
    longFloor->set_position(Vector3(7, 7, 7));
    A = Template("A");
    // The callback goes to the first recorder on an active object: "Off" is skipped.
    engine::GameObject* off = engine::GameObject::Create("Off", A->transform());
    AddRecorder(off, "Off");
    off->SetActive(false);
    AddRecorder(engine::GameObject::Create("On", A->transform()), "A");
    B = Template("B");
    F = Template("F");
    S = Template("S");
    H = Template("H");
    H1 = Template("H1");
    AddRecorder(H1, "H1");
    builder->LevelRootTransform = root;
    builder->FinishLineTransform = finish;
    builder->FloorPrefab = F;
    // The entries cover the lookup rules. "A" is listed twice and the first entry has to win, so B
    // never appears for it. "N" has no prefab but requires a floor, so its cell gets only a floor.
    // "1" doubles as a height value whose record supplies a height floor. Cells with "A" get no
    // floor, cells with "B" do.
    builder->LevelPieceList = {
        {"A", A, false}, {"B", B, true}, {"N", {}, true}, {"1", H1, false}, {"A", B, true}};
  }

  // Initialize parses the text into the record, so the text must be set before it. The level
  // manager then receives both the parsed record and its source asset by hand, in place of its own
  // level loading.
  void Build(const std::string& text) {
    asset = engine::CreateAsset<LevelDataSO_GenericRunnerLanes>("Lanes");
    asset->LevelDataSerializable->LevelDataAreaString = text;
    asset->Initialize();
    levels->CurrentLevelData = asset->LevelDataSerializable;
    levels->LevelDataSOSource = engine::Ref<LevelDataBaseSO>(asset);
  }
};

// One row of the table. The defaults stand for a quiet build: no messages, no lane callbacks and a
// long floor left where it was. A row only has to spell out what differs from that.
struct BuildCase {
  const char* name;
  std::string text;
  std::function<void(Builder&, LaneBuilderScene&)> configure;
  std::string layout;
  std::string finish;
  std::string problems = "";
  std::string trace = "";
  std::string longFloor = "(7,7,7)";
};
// GoogleTest calls this when it prints the parameter; without it a failure would show the struct
// as raw bytes.
void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.name; }

class LaneBuild : public LaneBuilderScene, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(LaneBuild, TextGivesLayout) {
  const BuildCase& c = GetParam();
  Build(c.text);
  // Runs after Build because a case may replace the current record, which Build would otherwise
  // overwrite, and before Setup, which reads the designer values.
  if (c.configure) c.configure(*builder, *this);
  // Empties the trace so that only callbacks made during Setup are compared.
  TraceText(true);
  builder->Setup();
  EXPECT_EQ(Layout(*builder), c.layout);
  EXPECT_EQ(Pos(finish->position()), c.finish);
  EXPECT_EQ(Pos(longFloor->position()), c.longFloor);
  EXPECT_EQ(Problems(), c.problems);
  EXPECT_EQ(TraceText(), c.trace);
  // Spawned objects have to be direct children of the root and be listed exactly once, otherwise
  // Unsetup could not find them all. For a refused text both counts are 0.
  EXPECT_EQ(root->childCount(), static_cast<int>(builder->InstanceList.size()));
}

// Turns floors on and hands over the long floor, which is moved to where the floors after the
// content end. In the cases without this helper it stays at (7,7,7).
auto Floors = [](Builder& b, LaneBuilderScene& s) {
  b.ShouldSpawnFloor = true;
  b.LongFloorRootTransform = s.longFloor;
};
auto Heights = [](Builder& b, LaneBuilderScene&) { b.UseFirstLaneDataAsHeight = true; };

const std::string kNotBuilt = "(7,7,7)";

const BuildCase kBuildCases[] = {
    {"ThreeLanesOfTwoFiveAndThree", "A;A\nA;A;A;A;A\nA;A;A", nullptr,
     "A(-1,0,0) A(-1,0,4) A(0,0,0) A(0,0,4) A(0,0,8) A(0,0,12) A(0,0,16) A(1,0,0) A(1,0,4) A(1,0,8)",
     "(0,0,40)", "",
     "A(-1,0,3) A(-1,0,3) A(0,1,3) A(0,1,3) A(0,1,3) A(0,1,3) A(0,1,3) A(1,2,3) A(1,2,3) A(1,2,3)"},
    {"FloorsTailAndSidePairs", "B;_\nA;A;A;A;A\nA;N;_",
     [](Builder& b, LaneBuilderScene& s) {
       Floors(b, s);
       // Side pairs stand at x -4 and 4 every 8 units from 0 up to and including the finish line
       // at 40, so six pairs. The floors after the content run in a single column at x 0 from 20
       // to 36, although there are three lanes. The "_" cells get a floor, but nothing is added
       // past the end of the shorter first lane.
       b.SideObjectPrefab = s.S;
     },
     "B(-1,0,0) F(-1,0,0) F(-1,0,4) A(0,0,0) A(0,0,4) A(0,0,8) A(0,0,12) A(0,0,16) A(1,0,0) F(1,0,4) "
     "F(1,0,8) "
     "F(0,0,20) F(0,0,24) F(0,0,28) F(0,0,32) F(0,0,36) "
     "S(-4,0,0) S(4,0,0) S(-4,0,8) S(4,0,8) S(-4,0,16) S(4,0,16) S(-4,0,24) S(4,0,24) S(-4,0,32) S(4,0,32) "
     "S(-4,0,40) S(4,0,40)",
     "(0,0,40)", "", "A(0,1,3) A(0,1,3) A(0,1,3) A(0,1,3) A(0,1,3) A(1,2,3)", "(0,0,40)"},
    {"HeightsRaiseRowsFinishTailAndSides", "0;1;1;2\nA;A;A;A",
     [](Builder& b, LaneBuilderScene& s) {
       Heights(b, s);
       Floors(b, s);
       b.SideObjectPrefab = s.S;
       // The last height, 2, gives y = 8 for the finish line, for the floors after the content and
       // for both sides, even beside row 0, whose own height is 0. A spacing of 18 lands exactly
       // on the finish line at 4 * 4 + 20 = 36, which shows that the end is included.
       b.SideObjectSpacing = 18;
     },
     "A(0,0,0) A(0,4,4) A(0,4,8) A(0,8,12) F(0,8,16) F(0,8,20) F(0,8,24) F(0,8,28) F(0,8,32) "
     "S(-4,8,0) S(4,8,0) S(-4,8,18) S(4,8,18) S(-4,8,36) S(4,8,36)",
     "(0,8,36)", "", "A(0,0,1) A(0,0,1) A(0,0,1) A(0,0,1)", "(0,8,36)"},
    {"HeightsWithSignsAndSpaces", "-1; +2 \nA;A", Heights, "A(0,-4,0) A(0,8,4)", "(0,8,28)", "",
     "A(0,0,1) A(0,0,1)"},
    {"HeightsPerQuantScales", "1;3\nB;B",
     [](Builder& b, LaneBuilderScene& s) {
       Heights(b, s);
       // Heights are whole numbers in the text but the factor need not be: 3 * 0.5 puts the last
       // row and the finish line at 1.5.
       b.HeightPerQuant = 0.5f;
     },
     "B(0,0.5,0) B(0,1.5,4)", "(0,1.5,28)"},
    {"EmptyHeightsLineLeavesEveryRowAtZero", ";\nB;B;B", Heights, "B(0,0,0) B(0,0,4) B(0,0,8)", "(0,0,32)"},
    {"HeightsLineAloneIsNoLanes", "0;1", Heights, "", "(0,4,20)"},
    {"NoLanesPutTheFinishAtTheOffset", "\n\n", nullptr, "", "(0,0,20)"},
    {"OneLaneStandsAtZero", "B;B", nullptr, "B(0,0,0) B(0,0,4)", "(0,0,28)"},
    {"TwoLanesAtHalves", "B\nB", nullptr, "B(-0.5,0,0) B(0.5,0,0)", "(0,0,24)"},
    {"LaneOfOnlySeparatorsStillCounts", "B\n;;;\nB", nullptr, "B(-1,0,0) B(1,0,0)", "(0,0,24)"},
    {"LaneSizeAndQuantSize", "B;B\nB",
     [](Builder& b, LaneBuilderScene&) {
       b.LaneSize = 3;
       b.QuantSize = 2;
       // The offset is in world units and is not multiplied by QuantSize: two cells of 2 plus 1
       // give 5. LaneSize 3 puts the two lanes at -1.5 and 1.5.
       b.FinishLineUnitOffsetAfterLastContent = 1;
     },
     "B(-1.5,0,0) B(-1.5,0,2) B(1.5,0,0)", "(0,0,5)"},
    {"CrLfLinesKeepTheirLastCell", "B;A\r\nA;B\r\n", nullptr, "B(-0.5,0,0) A(-0.5,0,4) A(0.5,0,0) B(0.5,0,4)",
     "(0,0,28)", "", "A(-0.5,0,2) A(0.5,1,2)"},
    {"CrLfHeights", "0;1\r\nB;B\r\n", Heights, "B(0,0,0) B(0,4,4)", "(0,4,28)"},
    {"UnlistedIDsWarnWhenChecked", "B;Q;_;a",
     [](Builder& b, LaneBuilderScene&) { b.UseCheckIDSettings = true; }, "B(0,0,0)", "(0,0,36)",
     "Level Controller - ID \"Q\" not found in data list\nLevel Controller - ID \"a\" not found in data "
     "list\n"},
    {"UnlistedIDsAreSilentUnchecked", "B;Q;_;a", nullptr, "B(0,0,0)", "(0,0,36)"},
    {"FillerGetsAFloorAndNoWarning", "_",
     [](Builder& b, LaneBuilderScene& s) {
       Floors(b, s);
       // The ID check is on to show that "_" counts as filler and not as a missing ID. Its floor
       // at 0 is followed by the five that fill the 20 units up to the finish line at 24.
       b.UseCheckIDSettings = true;
     },
     "F(0,0,0) F(0,0,4) F(0,0,8) F(0,0,12) F(0,0,16) F(0,0,20)", "(0,0,24)", "", "", "(0,0,24)"},
    {"ContainerReplacesThePieceList", "A;B",
     [](Builder& b, LaneBuilderScene& s) {
       auto* container = engine::CreateAsset<GenericStraightRunnerLevelContainerDataSO>("Pieces");
       // Two entries for "A" again: the first one wins in a container too, so S is spawned. "B" is
       // reported although the piece list has it, because the container replaces that list and is
       // not merged with it.
       container->DataList = {{"A", s.S, false}, {"A", s.A, false}};
       b.LevelContainerDataSO = container;
       b.UseCheckIDSettings = true;
     },
     "S(0,0,0)", "(0,0,28)", "Level Controller - ID \"B\" not found in data list\n"},
    {"HeightFloorsFromTheRecordOrTheGenericTemplate", "0;1;2\nA;A;A",
     [](Builder& b, LaneBuilderScene& s) {
       Heights(b, s);
       // Only row 1 has a record named after its height, "1", so it gets H1, while rows 0 and 2
       // fall back to the generic template. The floors stay at y 0 although the cells above them
       // rise to 4 and 8.
       b.SpawnHeightFloors = true;
       b.GenericHeightFloorPrefab = s.H;
     },
     "H(0,0,0) H1(0,0,4) H(0,0,8) A(0,0,0) A(0,4,4) A(0,8,8)", "(0,8,32)", "",
     "H1(0,1,1) A(0,0,1) A(0,0,1) A(0,0,1)"},
    {"HeightFloorsRaisedAndAlwaysGeneric", "0;1;2\nA;A;A",
     [](Builder& b, LaneBuilderScene& s) {
       Heights(b, s);
       b.SpawnHeightFloors = true;
       b.UseHeightInHeightFloors = true;
       // Skips the lookup by height, so row 1 gets H and the H1 callback is missing from the
       // trace. With the height also used for the floors, they stand at the same y as their cells.
       b.UseGenericHeightFloorPrefab = true;
       b.GenericHeightFloorPrefab = s.H;
     },
     "H(0,0,0) H(0,4,4) H(0,8,8) A(0,0,0) A(0,4,4) A(0,8,8)", "(0,8,32)", "", "A(0,0,1) A(0,0,1) A(0,0,1)"},
    {"HeightFloorWithoutTemplateIsSkippedWithOneWarning", "0;1;5\nB",
     [](Builder& b, LaneBuilderScene& s) {
       Heights(b, s);
       // Neither "0" nor "5" has a record and there is no generic template, yet only row 0 is
       // named in the warning. Height floors follow the heights line, so row 1 gets one although
       // the lane has a single cell. The finish line takes its z from that lane, 4 + 20 = 24, and
       // its y from the last height, 5 * 4 = 20.
       b.SpawnHeightFloors = true;
     },
     "H1(0,0,4) B(0,0,0)", "(0,20,24)",
     "Level Controller - no height floor template for row 0 (\"0\"); rows without one get no height floor\n",
     "H1(0,1,1)"},
    // Refused texts: one error naming line and cell, nothing spawned, the finish line untouched.
    {"HeightThatIsNotAWholeNumber", "0;x;2\nB;B;B", Heights, "", kNotBuilt,
     "Level Controller - height \"x\" in line 1, cell 2 of level \"Lanes\" is not a whole number; the level "
     "is "
     "not built\n"},
    {"DecimalHeight", "\r\n0;1.5\r\nB;B",
     [](Builder& b, LaneBuilderScene& s) {
       Heights(b, s);
       Floors(b, s);
       b.SpawnHeightFloors = true;
       b.GenericHeightFloorPrefab = s.H;
       b.SideObjectPrefab = s.S;
     },
     "", kNotBuilt,
     "Level Controller - height \"1.5\" in line 2, cell 2 of level \"Lanes\" is not a whole number; the "
     "level is "
     "not built\n"},
    {"LaneLongerThanTheHeightsLine", "\n0;1\n\nB;B\nB;B;B", Heights, "", kNotBuilt,
     "Level Controller - line 5 of level \"Lanes\" has 3 cells but the heights line has 2; cell 3 has no "
     "height; "
     "the level is not built\n"},
    {"NotALaneRecord", "B",
     [](Builder&, LaneBuilderScene& s) {
       // Only the record is swapped. LevelDataSOSource still points to the asset named "Lanes",
       // the name that appears in the message.
       s.levels->CurrentLevelData = std::make_shared<LevelDataPrefabSerializable>();
     },
     "", kNotBuilt,
     "Level Controller - the current level \"Lanes\" is not a lane level; the level is not built\n"},
    // Scene and designer values that cannot work: a message, and the rest is built.
    {"NoFinishLine", "B", [](Builder& b, LaneBuilderScene&) { b.FinishLineTransform = nullptr; }, "B(0,0,0)",
     kNotBuilt, "Level Controller - FinishLineTransform is not set; the finish line is not placed\n"},
    {"ZeroQuantSizeLaysNoTailFloors", "B;B",
     [](Builder& b, LaneBuilderScene& s) {
       Floors(b, s);
       // With a cell size of 0 both cells land on z 0 and the finish line at 0 + 20. Stepping by 0
       // would never cover the 20 units after the content, so those floors are refused and the
       // long floor goes to the end of the content, at 0.
       b.QuantSize = 0;
     },
     "B(0,0,0) F(0,0,0) B(0,0,0) F(0,0,0)", "(0,0,20)",
     "Level Controller - QuantSize must be above 0 to lay the floors after the content; none are spawned\n",
     "", "(0,0,0)"},
    {"ZeroSideSpacingLaysNoSideObjects", "B",
     [](Builder& b, LaneBuilderScene& s) {
       b.SideObjectPrefab = s.S;
       // A spacing of 0 would never reach the finish line, so the side objects are dropped with a
       // message while the lane is still built.
       b.SideObjectSpacing = 0;
     },
     "B(0,0,0)", "(0,0,24)",
     "Level Controller - SideObjectSpacing must be above 0; no side objects are spawned\n"},
    {"NoFloorTemplateWarnsOnce", "_;_",
     [](Builder& b, LaneBuilderScene& s) {
       Floors(b, s);
       // Two filler cells and the floors after the content all need the template, but the warning
       // comes once. The long floor is still moved, to 2 * 4 + 20 = 28.
       b.FloorPrefab = nullptr;
     },
     "", "(0,0,28)", "Level Controller - FloorPrefab is empty; no floors are spawned\n", "", "(0,0,28)"},
};

// GoogleTest needs these names to be unique and made of letters, digits and underscores, so a new
// case has to follow that too.
INSTANTIATE_TEST_SUITE_P(Cases, LaneBuild, ::testing::ValuesIn(kBuildCases),
                         [](const auto& info) { return std::string(info.param.name); });

class LaneBuilder : public LaneBuilderScene {};

TEST_F(LaneBuilder, TwoSetupsThenOneUnsetupRemoveBothBuilds) {
  Build("B;B\nB");
  builder->Setup();
  builder->Setup();
  // Setup adds to the list and does not clear an earlier build: three objects twice make 6.
  EXPECT_EQ(builder->InstanceList.size(), 6u);
  // A copy, because Unsetup empties the list at once while the objects are checked only after the
  // next frame, when their destruction has taken effect.
  std::vector<engine::Ref<engine::GameObject>> built = builder->InstanceList;
  builder->Unsetup(false);
  EXPECT_TRUE(builder->InstanceList.empty());
  Step();
  for (const auto& instance : built) EXPECT_FALSE(instance);
  EXPECT_EQ(root->childCount(), 0);
  // The record itself is left as parsed.
  EXPECT_EQ(asset->LevelDataSerializable->Data.size(), 2u);
}

TEST_F(LaneBuilder, RecordStaysAsParsedWhenTheHeightsLineIsTaken) {
  Build("0;1\nB;B");
  builder->UseFirstLaneDataAsHeight = true;
  builder->Setup();
  ASSERT_EQ(asset->LevelDataSerializable->Data.size(), 2u);
  // The builder has to read the heights without removing their line from the record: both lines
  // are still there after Setup, the first with its two values.
  EXPECT_EQ(asset->LevelDataSerializable->Data[0].IDList, (std::vector<std::string>{"0", "1"}));
}

TEST_F(LaneBuilder, IDCheckListsEveryMissingCellInOrder) {
  Build("0;1\nA;Q;_;Q\n;;\nB;Z");
  builder->CheckIDLevelDataSOGenericRunnerLanes = asset;
  builder->CheckIDLevelDataLocal();
  // A repeated ID is listed once per cell, which is why "Q" appears twice and the count is 4. "1",
  // "A" and "B" are in the piece list and "_" is ignored.
  EXPECT_EQ(log->Texts(engine::LogLevel::Error),
            std::vector<std::string>{"IDs missing for levelDataSO Lanes:4 IDs: \"0\", \"Q\", \"Q\", \"Z\""});
  log->Clear();
  // The check reads the lanes as parsed; the text is not parsed again.
  asset->LevelDataSerializable->LevelDataAreaString = "Q";
  builder->CheckIDIgnoreList = {"_", "0", "Q", "Z"};
  builder->CheckIDLevelData(asset);
  EXPECT_EQ(log->Texts(engine::LogLevel::Info),
            std::vector<std::string>{"Check IDs - All IDs from levelDataSO Lanes were found in the list."});
  EXPECT_EQ(Problems(), "");
  // The container's IDs replace the piece list's.
  auto* container = engine::CreateAsset<GenericStraightRunnerLevelContainerDataSO>("Pieces");
  container->DataList = {{"Q", {}, false}};
  builder->LevelContainerDataSO = container;
  // With the ignore list emptied, "_" is reported as well. Only "Q" is in the container, so both
  // of its cells pass and the other six are missing. Had the changed text "Q" been parsed again,
  // nothing would be missing here.
  builder->CheckIDIgnoreList = {};
  builder->CheckIDLevelData(asset);
  EXPECT_EQ(Problems(),
            "IDs missing for levelDataSO Lanes:6 IDs: \"0\", \"1\", \"A\", \"_\", \"B\", \"Z\"\n");
  log->Clear();
  // A null asset is skipped without any message.
  builder->CheckIDLevelData(nullptr);
  EXPECT_TRUE(log->entries().empty());
  EXPECT_TRUE(builder->InstanceList.empty());
}

TEST_F(LaneBuilder, CopyKeepsTheDesignerFields) {
  engine::GameObject* holder = engine::CreateTemplate("Holder");
  auto* original = holder->AddComponent<Builder>();
  // The numbers differ from the defaults that the build cases rely on, such as QuantSize 2 against
  // 4 or LaneSize 1.5 against 1, so a field that the copy loses shows up as its default. A new
  // designer field should be added to both halves of this test.
  original->ShouldSpawnFloor = true;
  original->FloorPrefab = F;
  original->SideObjectSpacing = 3;
  original->SideX = 5;
  original->LevelPieceList = {{"X", A, true}};
  original->QuantSize = 2;
  original->LaneSize = 1.5f;
  original->FinishLineUnitOffsetAfterLastContent = 9;
  original->UseCheckIDSettings = true;
  original->CheckIDIgnoreList = {"-"};
  original->UseFirstLaneDataAsHeight = true;
  original->HeightPerQuant = 2;
  original->SpawnHeightFloors = true;
  original->UseHeightInHeightFloors = true;
  original->UseGenericHeightFloorPrefab = true;
  original->GenericHeightFloorPrefab = H;
  auto* copy = engine::Instantiate(holder)->GetComponent<Builder>();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->ShouldSpawnFloor);
  EXPECT_EQ(copy->FloorPrefab.get(), F);
  EXPECT_EQ(copy->SideObjectSpacing, 3);
  EXPECT_EQ(copy->SideX, 5);
  ASSERT_EQ(copy->LevelPieceList.size(), 1u);
  EXPECT_EQ(copy->LevelPieceList[0].ID, "X");
  EXPECT_EQ(copy->LevelPieceList[0].Prefab.get(), A);
  EXPECT_TRUE(copy->LevelPieceList[0].RequiresFloor);
  EXPECT_EQ(copy->QuantSize, 2);
  EXPECT_EQ(copy->LaneSize, 1.5f);
  EXPECT_EQ(copy->FinishLineUnitOffsetAfterLastContent, 9);
  EXPECT_TRUE(copy->UseCheckIDSettings);
  EXPECT_EQ(copy->CheckIDIgnoreList, std::vector<std::string>{"-"});
  EXPECT_TRUE(copy->UseFirstLaneDataAsHeight);
  EXPECT_EQ(copy->HeightPerQuant, 2);
  EXPECT_TRUE(copy->SpawnHeightFloors);
  EXPECT_TRUE(copy->UseHeightInHeightFloors);
  EXPECT_TRUE(copy->UseGenericHeightFloorPrefab);
  EXPECT_EQ(copy->GenericHeightFloorPrefab.get(), H);
  // The check also has to be reachable by name through the type registry, not only as a C++ call.
  EXPECT_TRUE(engine::TypeRegistry::HasMethod(copy, "CheckIDLevelDataLocal"));
}

// ---- A lane level played through the gameplay manager ----

class LaneLevelRoad : public core_testing::GameSceneTest {
 protected:
  Builder* builder = nullptr;
  engine::Transform* root = nullptr;
  engine::Transform* finish = nullptr;

  void SetUp() override {
    behaviourCount = 0;
    traceEvents = false;
    // Only stored here and run during Load, so builder, root and finish are null until a test has
    // called Load.
    configure = [this] {
      engine::GameObject* pickup = engine::CreateTemplate("P");
      engine::GameObject* wall = engine::CreateTemplate("W");
      root = engine::GameObject::Create("LevelRoot")->transform();
      finish = engine::GameObject::Create("FinishLine")->transform();
      builder = engine::GameObject::Create("LaneBuilder")->AddComponent<Builder>();
      builder->LevelRootTransform = root;
      builder->FinishLineTransform = finish;
      builder->LevelPieceList = {{"P", pickup, false}, {"W", wall, false}};
      manager->GameplayBehaviourList.push_back(engine::Ref<GameplayBehaviourBase>(builder));
      data->LevelData.clear();
      // The first text mixes both kinds of line ending and ends with a line break, yet it has to
      // give three lanes of five cells. The second is shorter and has fewer lanes, so leftovers
      // from the first level would show.
      for (const char* text : {"P;_;W;_;P\n_;P;_;P;_\r\nW;_;_;_;W\n", "W\nP"}) {
        auto* lanes = engine::CreateAsset<LevelDataSO_GenericRunnerLanes>("Lanes");
        lanes->LevelDataSerializable->LevelDataAreaString = text;
        data->LevelData.push_back(engine::Ref<LevelDataBaseSO>(lanes));
      }
    };
  }
};

TEST_F(LaneLevelRoad, ThreeByFiveLevelIsBuiltRemovedAndFollowedByTheNext) {
  Load();
  EXPECT_TRUE(builder->InstanceList.empty());
  manager->GoToSetup();
  ASSERT_EQ(Current(), "Gameplay");
  EXPECT_EQ(Layout(*builder), "P(-1,0,0) W(-1,0,8) P(-1,0,16) P(0,0,4) P(0,0,12) W(1,0,0) W(1,0,16)");
  EXPECT_EQ(Pos(finish->position()), "(0,0,40)");
  std::vector<engine::Ref<engine::GameObject>> first = builder->InstanceList;

  manager->GameWon();
  logic->ChangeState<GameStatePostOver>();
  // The list is emptied as soon as this state is entered, before the next frame builds level 1.
  EXPECT_TRUE(builder->InstanceList.empty());
  Step();  // one frame later the next level is set up; the old objects are gone by the frame's end
  ASSERT_EQ(Current(), "Gameplay");
  EXPECT_EQ(levels->CurrentLevelIndex(), 1);
  for (const auto& instance : first) EXPECT_FALSE(instance);
  EXPECT_EQ(Layout(*builder), "W(-0.5,0,0) P(0.5,0,0)");
  // One cell per lane: 1 * 4 + 20 = 24, so the finish line moves back from 40 for the shorter
  // level.
  EXPECT_EQ(Pos(finish->position()), "(0,0,24)");
  EXPECT_EQ(root->childCount(), 2);

  // Level 2 maps back to the first asset, parsed again and built again in full.
  manager->GameWon();
  logic->ChangeState<GameStatePostOver>();
  Step();
  EXPECT_EQ(Layout(*builder), "P(-1,0,0) W(-1,0,8) P(-1,0,16) P(0,0,4) P(0,0,12) W(1,0,0) W(1,0,16)");
  // Exactly the seven pieces of the first level: nothing of the second one is left under the root
  // and nothing was built twice.
  EXPECT_EQ(root->childCount(), 7);
  EXPECT_EQ(log->ExpectNothingUnexpected(), "");
}

}  // namespace
