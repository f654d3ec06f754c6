// The curve-lane builder: parsing, the pregenerator, placement by curve parameter from a case
// table, colour records, the scene's track against a level's own track template, and refusals.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/levels/LevelManager.h"
#include "core/utilities/ListUtilityZyr.h"
#include "engine/math/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineTest.h"
#include "levels/builders/LevelDataSO_GenericCurve.h"
#include "levels/builders/tests/CurveTrackFixture.h"
#include "shipped/evolution_runner/Orvask2LevelController.h"

// Traces the colour record it is handed: "Label.Color(ID)".
class Orvask2ColorRecorder : public engine::Behaviour, public IOrvask2ColorDataSetupable {
 public:
  // Checks that level texts end up as objects in the right places, with the right colours and
  // messages. The scene fixture makes a level manager, a builder, a straight track and three
  // templates; Use turns a text into the current level, and the tests then call Setup or Start
  // themselves. Results are compared as strings: Layout for positions, the trace for colours,
  // Problems for logged errors. The pregenerator tests need no scene and work on a bare record.
  std::string Label;
  // The trace shows that Setup was called and with which record, so a colour handed over wrongly
  // changes the text.
  void Setup(Orvask2ColorData data) override { engine::testing::Trace(Label + ".Color(" + data.ID + ")"); }
};
ENGINE_REGISTER_TYPE(Orvask2ColorRecorder) {
  type.Base<engine::Behaviour>();
  type.Field("Label", &Orvask2ColorRecorder::Label);
}

namespace {

using curve_testing::Pos;
using curve_testing::StraightTrack;
using engine::Vector3;
using engine::testing::TraceText;
using Record = LevelDataSerializable_Orvask2;

// Brackets make empty lanes visible: "A_0,,B_0" followed by ",," reads "[A_0 B_0][]".
std::string Lanes(const Record& r) {
  std::string out;
  for (const auto& lane : r.Data) {
    out += "[";
    for (std::size_t i = 0; i < lane.IDList.size(); ++i) out += (i ? " " : "") + lane.IDList[i];
    out += "]";
  }
  return out;
}

std::string Layout(const std::vector<engine::Ref<engine::GameObject>>& instances) {
  std::string out;
  for (const auto& instance : instances) {
    if (!instance) continue;
    std::string name = instance->name();
    // Cuts the "(Clone)" mark from an instance's name, so expectations can use the plain template
    // name.
    if (auto cut = name.find("(Clone)"); cut != std::string::npos) name.erase(cut);
    out += (out.empty() ? "" : " ") + name + Pos(instance->transform()->position());
  }
  return out;
}

class CurveLaneLevelScene : public engine::testing::EngineTest {
 public:
  LevelManager* levels = nullptr;
  Orvask2LevelController* builder = nullptr;
  BezierSegment3DMeshGenerator* track = nullptr;
  engine::GameObject *A = nullptr, *B = nullptr, *C = nullptr;

  void SetUp() override {
    levels = Make("LevelManager")->AddComponent<LevelManager>();
    builder = Make("Builder")->AddComponent<Orvask2LevelController>();
    // 40 long along +z, constant speed in the curve parameter.
    track = StraightTrack(Make("Track"), {{0, 0, 0}, {0, 0, 20}, {0, 0, 40}});
    builder->MeshGenerator = track;
    A = engine::CreateTemplate("A");
    B = engine::CreateTemplate("B");
    C = engine::CreateTemplate("C");
    // C alone carries the recorder, so A and B can have any colour ID without causing a trace or
    // an error.
    C->AddComponent<Orvask2ColorRecorder>()->Label = "C";
    // The second "A" record points to template B, so a lookup that let the later record win would
    // show B where A is expected.
    builder->LevelPieceList = {{"A", A, false}, {"B", B, false}, {"C", C, false}, {"A", B, false}};
    // Only "0" and "1" exist, which makes "7" and the empty ID missing colours in the cases below.
    builder->ColorDataList = {{"0", engine::Color::red(), {}}, {"1", engine::Color::green(), {}}};
  }
  std::shared_ptr<Record> Use(const std::string& text, engine::GameObject* levelTemplate = nullptr) {
    auto* asset = engine::CreateAsset<LevelDataSO_Orvask2>("Level");
    asset->LevelDataSerializable->LevelDataAreaString = text;
    asset->LevelDataSerializable->LevelTemplate = engine::Ref<engine::GameObject>(levelTemplate);
    // Text and template have to be set before this call, since it parses the text into lanes.
    asset->Initialize();
    levels->CurrentLevelData = asset->LevelDataSerializable;
    return asset->LevelDataSerializable;
  }
};

struct PlaceCase {
  const char* name;
  std::string text;
  // May be null; otherwise it changes the builder just before Setup.
  std::function<void(Orvask2LevelController&)> configure;
  std::string layout;
  // The empty defaults are expectations too: a case that names no trace or problems fails if any
  // turn up.
  std::string trace = "";
  std::string problems = "";
};
// GoogleTest finds this by argument type and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class CurveLaneLevelPlace : public CurveLaneLevelScene, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(CurveLaneLevelPlace, TextGivesLayout) {
  const PlaceCase& c = GetParam();
  Use(c.text);
  if (c.configure) c.configure(*builder);
  TraceText(true);
  builder->Setup();
  EXPECT_EQ(Layout(builder->InstanceList), c.layout);
  EXPECT_EQ(TraceText(), c.trace);
  EXPECT_EQ(Problems(), c.problems);
}

// With colours off, "B_1" is looked up whole and matches no element.
auto NoColors = [](Orvask2LevelController& b) { b.UseColors = false; };

// Positions follow from width 4 and length 40: two lanes stand at x -2 and 2, and cell j of n at z
// = 40 * j / (n - 1). In "A_0,___,B_0" the B is cell 2 of 3 counting from 0, hence z 40.
const PlaceCase kPlaceCases[] = {
    {"ThreeLanesStandAtMinusTwoZeroPlusTwo", "A_0\nA_0\nA_0", nullptr, "A(-2,0,0) A(0,0,0) A(2,0,0)"},
    {"TwoLanesStandAtTheEdges", "A_0\nB_0", nullptr, "A(-2,0,0) B(2,0,0)"},
    {"OneLaneStandsOnTheCurve", "A_0,A_0", nullptr, "A(0,0,0) A(0,0,40)"},
    {"FiveCellsSpreadFromStartToEnd", "A_0,A_0,A_0,A_0,A_0", nullptr,
     "A(0,0,0) A(0,0,10) A(0,0,20) A(0,0,30) A(0,0,40)"},
    {"OneCellStandsAtTheStart", "A_0", nullptr, "A(0,0,0)"},
    {"DoubleSeparatorIsOneGap", "A_0,,B_0", nullptr, "A(0,0,0) B(0,0,40)"},
    {"AFillerCellKeepsThePlace", "A_0,___,B_0", nullptr, "A(0,0,0) B(0,0,40)"},
    {"ALaneOfSeparatorsKeepsItsPlace", "A_0\n,,,\nB_0", nullptr, "A(-2,0,0) B(2,0,0)"},
    {"ExtraPartsAreIgnored", "C_1_x", nullptr, "C(0,0,0)", "C.Color(1)"},
    {"DuplicateElementIDTakesTheFirst", "A_0,A_0", nullptr, "A(0,0,0) A(0,0,40)"},
    {"UnknownElementsPlaceNothing", "Z_0,A_0,___", nullptr, "A(0,0,20)"},
    {"KnownElementWithoutColourPartGetsTheEmptyColour", "A,B_1", nullptr, "A(0,0,0) B(0,0,40)"},
    {"MissingColourRecordIsReportedAndPlaced", "C_0,C_7", nullptr, "C(0,0,0) C(0,0,40)", "C.Color(0)",
     "Orvask2LevelController - cell \"C_7\" in line 1, cell 2 names colour ID \"7\", which ColorDataList "
     "lacks; placed without its colour\n"},
    {"WithoutColoursTheCellIsTheElement", "A,B_1,C", NoColors, "A(0,0,0) C(0,0,40)", "",
     "Orvask2LevelController - cell \"C\" in line 1, cell 3 names colour ID \"\", which ColorDataList "
     "lacks; placed without its colour\n"},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CurveLaneLevelPlace, ::testing::ValuesIn(kPlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurveLaneLevelScene, ParsingTwiceGivesTheSameLanes) {
  // Covers four rules at once: the double separator gives no cell, the blank line no lane, the
  // line of separators an empty lane, and the tab before C_1 is trimmed.
  auto record = Use("A_0,,B_0\n\n,,\n\tC_1");
  EXPECT_EQ(Lanes(*record), "[A_0 B_0][][C_1]");
  // If the parse appended to Data instead of rebuilding it, the three lanes would show up twice
  // here.
  record->ConvertStringsToData();
  EXPECT_EQ(Lanes(*record), "[A_0 B_0][][C_1]");
}

TEST_F(CurveLaneLevelScene, DuplicateColourIDsKeepTheFirstWithOneErrorEach) {
  builder->ColorDataList = {{"0", engine::Color::red(), {}},
                            {"0", engine::Color::blue(), {}},
                            {"1", engine::Color::green(), {}},
                            {"1", engine::Color::white(), {}}};
  builder->Start();
  // Red is the first record of "0"; blue would mean that the later one replaced it.
  EXPECT_EQ(builder->GetColorDataByID("0")->Color, engine::Color::red());
  EXPECT_EQ(Problems(),
            "Orvask2LevelController - colour ID \"0\" is listed more than once in ColorDataList; the first "
            "record is kept\n"
            "Orvask2LevelController - colour ID \"1\" is listed more than once in ColorDataList; the first "
            "record is kept\n");
}

TEST_F(CurveLaneLevelScene, ARecordOfAnotherTypeBuildsNothing) {
  auto* other = engine::CreateAsset<LevelDataSO_GenericCurve>("Other");
  // The text would be valid for a curve-lane level, so the refusal can come only from the record's
  // type.
  other->LevelDataSerializable->LevelDataAreaString = "A_0";
  levels->CurrentLevelData = other->LevelDataSerializable;
  builder->Setup();
  EXPECT_TRUE(builder->InstanceList.empty());
  EXPECT_EQ(Problems(),
            "Orvask2LevelController - the current level is not a curve-lane level; the level is not built\n");
}

TEST_F(CurveLaneLevelScene, NoTrackBuildsNothing) {
  // Cleared before Setup, so there is no scene track to remember and, without a level template,
  // none to build on.
  builder->MeshGenerator = {};
  Use("A_0");
  builder->Setup();
  EXPECT_TRUE(builder->InstanceList.empty());
  EXPECT_EQ(Problems(), "Orvask2LevelController - no track (MeshGenerator); the level is not built\n");
}

TEST_F(CurveLaneLevelScene, TemplatedLevelThenOneOnTheScenesTrack) {
  engine::GameObject* levelTemplate = engine::CreateTemplate("Road");
  // The track is a child of the template and 10 long against the scene's 40, so the second A's z
  // tells which track was used.
  StraightTrack(engine::GameObject::Create("Track", levelTemplate->transform()), {{0, 0, 0}, {0, 0, 10}});
  Use("A_0,A_0", levelTemplate);
  builder->Setup();
  EXPECT_EQ(Layout(builder->InstanceList), "A(0,0,0) A(0,0,10)");
  ASSERT_TRUE(builder->LevelInstance);
  EXPECT_NE(builder->MeshGenerator.get(), track);
  builder->Unsetup(false);
  Step();
  EXPECT_FALSE(builder->LevelInstance);

  // The builder still refers to the first level's track here; a level without a template has to
  // bring the scene's 40 long one back.
  Use("A_0,A_0");
  builder->Setup();
  EXPECT_EQ(builder->MeshGenerator.get(), track);
  EXPECT_EQ(Layout(builder->InstanceList), "A(0,0,0) A(0,0,40)");
  EXPECT_EQ(Problems(), "");
}

TEST_F(CurveLaneLevelScene, UnsetupRemovesEverything) {
  Use("A_0,B_0\nC_0");
  builder->Setup();
  ASSERT_EQ(builder->InstanceList.size(), 3u);
  // A copy is needed because Unsetup empties the list itself; the copied references then show that
  // the objects are gone too.
  std::vector<engine::Ref<engine::GameObject>> placed = builder->InstanceList;
  builder->Unsetup(false);
  Step();
  EXPECT_TRUE(builder->InstanceList.empty());
  for (const auto& p : placed) EXPECT_FALSE(p);
}

// ---- The pregenerator ----

class CurveLaneLevelPregenerator : public engine::testing::EngineTest {};

TEST_F(CurveLaneLevelPregenerator, ThePairsDealtWithASeededShuffle) {
  Record record;
  record.PregeneratorDataString = "gate,1,coin,0";
  // Being on this list, gate keeps its partner and goes to lane 3 / 2 = 1 alone, with fillers
  // beside it.
  record.AllLanesElementIDList = {"gate"};
  record.PerLaneElementIDList = {"0", "1", "2"};
  engine::Random::InitState(7);
  std::vector<std::string> expected = {"0", "1", "2"};
  // The same seed and starting order reproduce the shuffle inside the pregenerator. This works
  // because the gate pair skips shuffling, so the coin pair gets the first shuffle after seeding.
  ListUtilityZyr::Shuffle(expected);
  engine::Random::InitState(7);
  record.ParsePregenerator();
  EXPECT_EQ(record.LevelDataAreaString,
            "___,coin_" + expected[0] + "\ngate_1,coin_" + expected[1] + "\n___,coin_" + expected[2] + "\n");
  EXPECT_EQ(Lanes(record),
            "[___ coin_" + expected[0] + "][gate_1 coin_" + expected[1] + "][___ coin_" + expected[2] + "]");
}

TEST_F(CurveLaneLevelPregenerator, AnOddTokenIsDroppedAndShortListsLeaveLanesEmpty) {
  Record record;
  // Five tokens, so "wall" is left over; the ":" becomes ";" inside the first one.
  record.PregeneratorDataString = "coin:x,0,gate,1,wall";
  record.AllLanesElementIDList = {"gate"};
  // One ID for three lanes: lane 0 gets it and the others get fillers. A single entry has one
  // possible order, so no seed is needed.
  record.PerLaneElementIDList = {"5"};
  record.ParsePregenerator();
  EXPECT_EQ(record.LevelDataAreaString, "coin;x_5,___\n___,gate_1\n___,___\n");
  EXPECT_EQ(Problems(), "Orvask2 pregenerator - the last token \"wall\" has no partner and is dropped\n");
}

}  // namespace
