// The curve builder: the arc-length table and its lookup, layouts and refused texts from a case
// table, mesh rebuilds, unsetup, copies, and curve levels (with and without a track template)
// played through the gameplay manager from one level to the next.
#include "levels/builders/GenericCurveLevelController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/levels/LevelDataPrefabSO.h"
#include "core/levels/LevelManager.h"
#include "core/testing/GameSceneTest.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineTest.h"
#include "levels/builders/ICurveColorDataSetupable.h"
#include "levels/builders/ICurveDataSetupable.h"
#include "levels/builders/LevelDataSO_GenericCurve.h"
#include "levels/builders/tests/CurveTrackFixture.h"

// Traces both callbacks: "Label.Color(ID:r,g,b[+material])" and "Label(ID,f,x)".
class CurveSetupRecorder : public engine::Behaviour,
                           public ICurveColorDataSetupable,
                           public ICurveDataSetupable {
 public:
  // Stands in front of each traced call, which tells recorders on different templates apart.
  std::string Label;
  void Setup(GenericCurveColorData colorData) override {
    using curve_testing::R;
    // The material's name is added only when the colour data holds one, so a plain red reads
    // "A.Color(R:1,0,0)".
    engine::testing::Trace(Label + ".Color(" + colorData.ID + ":" + R(colorData.Color.r) + "," +
                           R(colorData.Color.g) + "," + R(colorData.Color.b) +
                           (colorData.Material ? "+" + colorData.Material->name() : "") + ")");
  }
  // Traces the cell's ID, its parameter on the track and its sideways offset: "A(A,0.25,0)" is a
  // piece a quarter of the way along on the centre line.
  void Setup(std::string id, float t, float x) override {
    using curve_testing::R;
    engine::testing::Trace(Label + "(" + id + "," + R(t) + "," + R(x) + ")");
  }
};
ENGINE_REGISTER_TYPE(CurveSetupRecorder) {
  type.Base<engine::Behaviour>();
  // Registered so that a copy made from a template keeps the label given to the template; the
  // expected traces rely on it.
  type.Field("Label", &CurveSetupRecorder::Label);
}

namespace {

using Builder = GenericCurveLevelController;
using curve_testing::Pos;
using curve_testing::R;
using curve_testing::StraightTrack;
using engine::Vector2;
using engine::Vector3;
using engine::testing::TraceText;

// "A(-2,0,10) …": every live placed object by template name and world position, with "@yaw" when
// it does not face +z; every object must stand upright.
std::string Layout(const std::vector<engine::Ref<engine::GameObject>>& instances) {
  std::string out;
  for (const auto& instance : instances) {
    // A destroyed object leaves no text, so a layout shows only what still exists.
    if (!instance) continue;
    std::string name = instance->name();
    // Copies carry the template's name followed by "(Clone)"; the cut leaves the short name that
    // the expected layouts use.
    if (auto cut = name.find("(Clone)"); cut != std::string::npos) name.erase(cut);
    out += (out.empty() ? "" : " ") + name + Pos(instance->transform()->position());
    const Vector3 up = instance->transform()->up();
    // Only a tilted object gets the "^" part. An expected layout without it therefore also checks
    // that the objects are upright.
    if ((up - Vector3::up()).magnitude() > 1e-3f) out += "^" + Pos(up);
    const float yaw = instance->transform()->eulerAngles().y;
    // A heading of +z can come back as an angle just above 0 or just below 360, so both ends count
    // as no turn.
    if (std::fabs(yaw) > 1e-3f && std::fabs(yaw - 360.0f) > 1e-3f) out += "@" + R(yaw);
  }
  return out;
}

// Writes each entry as (track parameter, length up to there), rounded to three decimals; an empty
// table gives an empty text.
std::string TableText(const Builder::TLengthTable& table) {
  std::string out;
  for (const Vector2& entry : table)
    out += (out.empty() ? "" : " ") + ("(" + R(entry.x) + "," + R(entry.y) + ")");
  return out;
}

// ---- The arc-length lookup on hand-made tables ----

struct LookupCase {
  // Also becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores only.
  const char* name;
  Builder::TLengthTable table;
  float distance;
  float t;
};
// GoogleTest finds this overload by the argument's type and prints the case's name in place of its
// raw bytes.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class CurveLookup : public ::testing::TestWithParam<LookupCase> {};

// The lookup is a static function fed with a ready table, so no scene and no track are needed.
TEST_P(CurveLookup, DistanceGivesT) {
  const LookupCase& c = GetParam();
  EXPECT_FLOAT_EQ(Builder::TForDistance(c.table, c.distance), c.t);
}

const Builder::TLengthTable kEven{{0, 0}, {0.5f, 10}, {1, 20}};
// The first quarter of the parameter covers no length, as on a track that starts with coinciding
// points.
const Builder::TLengthTable kFlatStart{{0, 0}, {0.25f, 0}, {0.5f, 10}, {1, 30}};
// The mover writes the track's length into the last entry, which may fall below the one before.
const Builder::TLengthTable kLastShortened{{0, 0}, {0.5f, 10}, {1, 8}};

// The expected values come from the first entry longer than the distance and the one before it.
// Distance 5 in kEven lies halfway between (0,0) and (0.5,10), giving 0.25. Distance 9 in
// kLastShortened meets (0.5,10) first, giving 0.5 * 9 / 10 = 0.45, while for 10 no entry is longer
// and the answer is 1. The tables must stay defined above this array, because objects of one
// source file are initialised in the order of their definitions.
const LookupCase kLookupCases[] = {
    {"ZeroIsTheStart", kEven, 0, 0},
    {"BetweenEntriesInterpolates", kEven, 5, 0.25f},
    {"BetweenLaterEntries", kEven, 15, 0.75f},
    // Strictly greater: an exact entry length is read from that entry onwards, not up to it.
    {"ExactEntryLength", kEven, 10, 0.5f},
    {"AtTheLastLengthIsOne", kEven, 20, 1},
    {"PastTheEndIsOne", kEven, 25, 1},
    {"NegativeGivesTheFirstT", kEven, -3, 0},
    // Entries of equal length: the last of them is where the distance is taken from.
    {"FlatStartSkipsToItsLastEntry", kFlatStart, 0, 0.25f},
    {"AfterAFlatStart", kFlatStart, 20, 0.75f},
    {"ShortenedLastIsFoundInOrder", kLastShortened, 9, 0.45f},
    {"ShortenedLastPastTheMiddleIsOne", kLastShortened, 10, 1},
    {"EmptyTableIsOne", {}, 0, 1},
    {"SingleEntryIsOne", {{0, 0}}, 0, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, CurveLookup, ::testing::ValuesIn(kLookupCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A builder on a straight track of two segments along +z, 40 long ----

class CurveBuilderScene : public engine::testing::EngineTest {
 public:
  LevelManager* levels = nullptr;
  Builder* builder = nullptr;
  BezierSegment3DMeshGenerator* track = nullptr;
  engine::GameObject *A = nullptr, *B = nullptr, *K = nullptr;
  LevelDataSO_GenericCurve* asset = nullptr;

  // Leaves a builder with its track, pieces and colours but no level; Build supplies the text, and
  // the test itself calls Setup.
  void SetUp() override {
    levels = Make("LevelManager")->AddComponent<LevelManager>();
    builder = Make("CurveBuilder")->AddComponent<Builder>();
    track = StraightTrack(Make("Track"), {{0, 0, 0}, {0, 0, 20}, {0, 0, 40}});
    builder->MeshGenerator = track;
    A = engine::CreateTemplate("A");
    A->AddComponent<CurveSetupRecorder>()->Label = "A";
    // B has no recorder, so B pieces show up in layouts but not in traces.
    B = engine::CreateTemplate("B");
    // Only the root object's callbacks are called.
    K = engine::CreateTemplate("K");
    engine::GameObject::Create("Child", K->transform())->AddComponent<CurveSetupRecorder>()->Label = "Kchild";
    // The last two records are there for edge cases: N is listed without a template, and the
    // second A points to B, which would show in the layout if the first record did not win.
    builder->LevelPieceList = {
        {"A", A, false}, {"B", B, false}, {"K", K, false}, {"N", {}, false}, {"A", B, false}};
    builder->ColorDataList = {{"R", engine::Color::red(), {}}, {"G", engine::Color::green(), {}}};
  }

  // Only makes the text the current level and places nothing. The text is filled in before
  // Initialize is called, and a test that needs a track template sets Prefab on the asset
  // afterwards, before Setup.
  void Build(const std::string& text) {
    asset = engine::CreateAsset<LevelDataSO_GenericCurve>("Curve");
    asset->LevelDataSerializable->LevelDataAreaString = text;
    asset->Initialize();
    levels->CurrentLevelData = asset->LevelDataSerializable;
    levels->LevelDataSOSource = engine::Ref<LevelDataBaseSO>(asset);
  }
};

struct BuildCase {
  const char* name;
  std::string text;
  // Runs after Build and before Setup, so a case can change the builder or even swap the current
  // level; it may be left null.
  std::function<void(Builder&, CurveBuilderScene&)> configure;
  std::string layout;
  // Left empty, it demands that no recorder was called.
  std::string trace = "";
  std::string problems = "";
};
void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.name; }

class CurveBuild : public CurveBuilderScene, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(CurveBuild, TextGivesLayout) {
  const BuildCase& c = GetParam();
  Build(c.text);
  if (c.configure) c.configure(*builder, *this);
  // Called right before Setup, so that the trace compared below belongs to this build alone.
  TraceText(true);
  builder->Setup();
  EXPECT_EQ(Layout(builder->InstanceList), c.layout);
  EXPECT_EQ(TraceText(), c.trace);
  EXPECT_EQ(Problems(), c.problems);
  // No case sets a track template, so no level instance may appear, whether the level was built or
  // refused.
  EXPECT_FALSE(builder->LevelInstance);
}

// Unknown IDs are passed over silently unless this switch is on.
auto Logging = [](Builder& b, CurveBuilderScene&) { b.DebugLogInvalidCharacters = true; };
auto NoColors = [](Builder& b, CurveBuilderScene&) {
  b.UseColors = false;
  b.DebugLogInvalidCharacters = true;
};

// The track is 40 long. A lane spreads its cells evenly over it by its own cell count: the second
// of five stands at 40 * 1/4 = 10, while two cells take 0 and 40, and a lone cell stands at the
// end. Lanes spread in the same way over SpawnWidth, which is 4 unless a case changes it: three
// lanes lie at -2, 0 and 2, and a single one at 0. Cells that place nothing still take up their
// place, so a piece in the fourth of five cells stands at 30.
const BuildCase kBuildCases[] = {
    {"ThreeLanesOfFiveAlongTheTrack", "B_R,B_R,B_R,B_R,B_R\nB_G,A_G,B_G,B_G,B_G\nB_R,B_R,B_R,B_R,A_R_Big",
     nullptr,
     "B(-2,0,0) B(-2,0,10) B(-2,0,20) B(-2,0,30) B(-2,0,40) B(0,0,0) A(0,0,10) B(0,0,20) B(0,0,30) B(0,0,40) "
     "B(2,0,0) B(2,0,10) B(2,0,20) B(2,0,30) A(2,0,40)",
     "A.Color(G:0,1,0) A(A,0.25,0) A.Color(R:1,0,0) A(A,1,2)"},
    {"TwoCellsStandAtBothEnds", "B_R,B_R", nullptr, "B(0,0,0) B(0,0,40)"},
    {"OneCellStandsAtTheEnd", "A_G", nullptr, "A(0,0,40)", "A.Color(G:0,1,0) A(A,1,0)"},
    {"OneLaneLiesOnTheCentreLine", "A_R,B_R,B_R", nullptr, "A(0,0,0) B(0,0,20) B(0,0,40)",
     "A.Color(R:1,0,0) A(A,0,0)"},
    {"LanesOfDifferentLengths", "B_R,B_R,B_R\nB_R,B_R", nullptr,
     "B(-2,0,0) B(-2,0,20) B(-2,0,40) B(2,0,0) B(2,0,40)"},
    {"SpawnWidthSpreadsTheLanes", "B_R\nB_R", [](Builder& b, CurveBuilderScene&) { b.SpawnWidth = 6; },
     "B(-3,0,40) B(3,0,40)"},
    {"CrLfLines", "B_R\r\nB_R\r\nB_R\r\n", nullptr, "B(-2,0,40) B(0,0,40) B(2,0,40)"},
    {"FillersUnlistedAndEmptyRecordsPlaceNothing", "_,___,Q_R,B_R,N_R", nullptr, "B(0,0,30)"},
    {"UnlistedIDsWithoutAColourPartAreEmptyCells", "Q,B_R", nullptr, "B(0,0,40)"},
    // In colour mode the fillers' ID is the empty text before their first "_".
    {"InvalidIDsWarnWhenSwitchedOn", "_,___,Q_R,B_R,N_R", Logging, "B(0,0,30)", "",
     "Invalid ID \"\"\nInvalid ID \"\"\nInvalid ID \"Q\"\n"},
    {"IgnoredIDsDoNotWarn", "_,___,Q_R,B_R",
     [](Builder& b, CurveBuilderScene&) {
       // The switch is on and the text holds fillers and an unlisted Q, yet no warning is
       // expected, because both the empty ID and Q are on the ignored list.
       b.DebugLogInvalidCharacters = true;
       b.IgnoredCharactersList = {"", "Q"};
     },
     "B(0,0,40)"},
    {"FirstRecordOfAnIDWins", "A_R", nullptr, "A(0,0,40)", "A.Color(R:1,0,0) A(A,1,0)"},
    {"OnlyTheRootObjectIsCalled", "K_R", nullptr, "K(0,0,40)"},
    {"UnlistedColourGivesWhiteWithAnError", "A_Z", nullptr, "A(0,0,40)", "A.Color(Z:1,1,1) A(A,1,0)",
     "Curve Level Controller - no colour record with ID \"Z\" in ColorDataList; white is used\n"},
    {"ColourRecordCarriesItsMaterial", "A_M",
     [](Builder& b, CurveBuilderScene&) {
       // Adds a colour with a material, whose name must arrive in the trace as "+Paint".
       b.ColorDataList.push_back(
           {"M", engine::Color(0.5f, 0.25f, 0), engine::Material::Create(nullptr, "Paint")});
     },
     "A(0,0,40)", "A.Color(M:0.5,0.25,0+Paint) A(A,1,0)"},
    {"DuplicateColourIDsKeepTheFirst", "A_R",
     [](Builder& b, CurveBuilderScene&) {
       // A second R in blue: the piece must still get red, and the duplicate is reported.
       b.ColorDataList.push_back({"R", engine::Color::blue(), {}});
     },
     "A(0,0,40)", "A.Color(R:1,0,0) A(A,1,0)",
     "Curve Level Controller - colour ID \"R\" is listed more than once in ColorDataList; the first record "
     "is "
     "used\n"},
    // Without colours the whole cell is the ID and the colour ID is empty: white, and no error.
    {"WithoutColoursTheCellIsTheID", "A,B_R,_,Q", NoColors, "A(0,0,0)", "A.Color(:1,1,1) A(A,0,0)",
     "Invalid ID \"B_R\"\nInvalid ID \"Q\"\n"},
    {"WithoutColoursAnEmptyColourIDRecordIsUsed", "A",
     [](Builder& b, CurveBuilderScene&) {
       b.UseColors = false;
       // With colours off a piece asks for the empty colour ID. This record has that ID, so its
       // blue is used where the case before it falls back to white.
       b.ColorDataList.push_back({"", engine::Color::blue(), {}});
     },
     "A(0,0,40)", "A.Color(:0,0,1) A(A,1,0)"},
    {"WithoutColoursACellWithoutUnderscoreIsFine", "B,B", NoColors, "B(0,0,0) B(0,0,40)"},
    {"SampleCountBelowTwoReadsAsTwo", "B_R,B_R,B_R",
     [](Builder& b, CurveBuilderScene&) { b._sampleCount = 0; }, "B(0,0,0) B(0,0,20) B(0,0,40)", "",
     "Curve Level Controller - _sampleCount is 0; the arc-length table needs at least 2 entries, 2 are "
     "used\n"},
    // Refused: one error, nothing placed.
    {"ListedIDWithoutColourPart", "B_R,B\nA_G", nullptr, "", "",
     "Curve level - cell \"B\" in line 1, cell 2 has no colour part (write ID_COLOUR); the level is not "
     "built\n"},
    {"ListedIDWithoutColourPartNamesItsTextLine", "\r\nB_R\r\n\r\nQ,A", nullptr, "", "",
     "Curve level - cell \"A\" in line 4, cell 2 has no colour part (write ID_COLOUR); the level is not "
     "built\n"},
    {"NotACurveRecord", "B_R",
     [](Builder&, CurveBuilderScene& s) {
       // Only the record is swapped. LevelDataSOSource still holds the asset made by Build, and
       // the expected error still calls the level "Curve".
       s.levels->CurrentLevelData = std::make_shared<LevelDataPrefabSerializable>();
     },
     "", "",
     "Curve Level Controller - the current level \"Curve\" is not a curve level; the level is not built\n"},
    {"NoTrack", "B_R", [](Builder& b, CurveBuilderScene&) { b.MeshGenerator = nullptr; }, "", "",
     "Curve Level Controller - no track (MeshGenerator) for the level \"Curve\"; the level is not built\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, CurveBuild, ::testing::ValuesIn(kBuildCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Has the same scene as the case table, for tests that need several steps or a different track.
class CurveBuilder : public CurveBuilderScene {};

TEST_F(CurveBuilder, ArcLengthTableSamplesTheTrack) {
  // The builder's Setup is not run in this test, so the track's mesh is generated by hand before
  // sampling.
  track->GenerateMesh();
  // Five samples stand at parameters 0, 0.25, 0.5, 0.75 and 1. The points are evenly spaced, so
  // the lengths grow evenly too, 0.25 * 40 = 10 a step.
  EXPECT_EQ(TableText(Builder::SampleTLengthTable(track, 5)), "(0,0) (0.25,10) (0.5,20) (0.75,30) (1,40)");
  // A count below two is raised to two, which keeps both ends of the track in the table.
  EXPECT_EQ(TableText(Builder::SampleTLengthTable(track, 1)), "(0,0) (1,40)");
  EXPECT_EQ(TableText(Builder::SampleTLengthTable(nullptr, 5)), "");

  builder->PresampleDistances();
  const Builder::TLengthTable& table = builder->TLengthList();
  ASSERT_EQ(table.size(), 100u);
  EXPECT_FLOAT_EQ(table.back().x, 1.0f);
  EXPECT_NEAR(table.back().y, 40.0f, 1e-3f);
  // Lengths may repeat but not fall, since the lookup takes the first entry that is longer than
  // the distance.
  for (std::size_t i = 1; i < table.size(); ++i) EXPECT_LE(table[i - 1].y, table[i].y) << i;
  EXPECT_NEAR(builder->GetTForDistance(10), 0.25f, 1e-5f);
  // 33.3 falls between two of the 100 samples, which are about 0.4 apart, so this checks the
  // interpolation and not just a stored entry.
  EXPECT_NEAR(builder->GetTForDistance(33.3f), 33.3f / 40.0f, 1e-5f);
  EXPECT_FLOAT_EQ(builder->GetTForDistance(40), 1.0f);

  // Both are filled in by the call below, next to the position it returns.
  Vector3 normal, forward;
  EXPECT_EQ(Pos(builder->GetPositionForwardNormalForT(0.5f, normal, forward)), "(0,0,20)");
  EXPECT_EQ(Pos(normal) + Pos(forward), "(0,1,0)(0,0,1)");
  builder->MeshGenerator = nullptr;
  EXPECT_EQ(Pos(builder->GetPositionForwardNormalForT(0.5f, normal, forward)), "(0,0,0)");
  builder->PresampleDistances();
  // Sampling without a track must drop the table of the previous track; otherwise later lookups
  // would still answer for that one.
  EXPECT_TRUE(builder->TLengthList().empty());
  EXPECT_EQ(Problems(), "");
}

TEST_F(CurveBuilder, CurvedTrackPlacesCellsByArcLengthAcrossItsHeading) {
  // A quarter turn: from (0,0,0) heading +z to (10,0,10) heading +x, control points at the corner.
  engine::GameObject* holder = Make("Bend");
  auto* bend = holder->AddComponent<BezierSegment3DMeshGenerator>();
  bend->MeshFilter = holder->AddComponent<engine::MeshFilter>();
  auto* segment = Make("Segment", holder->transform())->AddComponent<BezierSegment>();
  // 5.523 is 10 times 0.5523, the usual handle length for drawing a quarter circle with a cubic
  // Bezier curve, and 4.477 is 10 - 5.523. The curve thus follows a circle of radius 10 around
  // (10,0,0).
  for (Vector3 p : {Vector3(0, 0, 0), Vector3(0, 0, 5.523f), Vector3(4.477f, 0, 10), Vector3(10, 0, 10)}) {
    engine::Transform* node = Make("P", segment->transform())->transform();
    node->set_position(p);
    segment->SegmentPoints.emplace_back(node);
  }
  bend->BezierSegmentList.emplace_back(segment);
  builder->MeshGenerator = bend;
  Build("B_R,B_R,B_R\nB_R,B_R,B_R");
  builder->Setup();
  // Start and end: across the heading (+x at the start, -z at the end).
  ASSERT_EQ(builder->InstanceList.size(), 6u);
  std::vector<engine::Ref<engine::GameObject>> ends = builder->InstanceList;
  // The list runs lane by lane, so the middle cells are entries 1 and 4. The later one is erased
  // first, because erasing entry 1 would move it to index 3.
  ends.erase(ends.begin() + 4);
  ends.erase(ends.begin() + 1);
  // At the end the track faces +x and its right side is -z, so the lane at -2 lies at z 12 and the
  // lane at 2 at z 8.
  EXPECT_EQ(Layout(ends), "B(-2,0,0) B(10,0,12)@90 B(2,0,0) B(10,0,8)@90");
  // The middle lies where half the arc length is, near the diagonal point (2.929, 0, 7.071) of the
  // quarter circle the curve follows, facing about 45° and pushed across that heading.
  const Vector3 across = Vector3(1, 0, -1).normalized() * 2.0f;
  for (std::size_t i : {1u, 4u}) {
    SCOPED_TRACE(i);
    const engine::Transform* middle = builder->InstanceList[i]->transform();
    // Entry 1 is in the lane at -2, about (1.515,0,8.485), and entry 4 in the lane at 2, about
    // (4.343,0,5.657).
    const Vector3 expected = Vector3(2.929f, 0, 7.071f) + across * (i == 1 ? -1.0f : 1.0f);
    // The Bezier curve only comes close to the circle and the length is sampled, so the comparison
    // leaves a small margin.
    EXPECT_LT((middle->position() - expected).magnitude(), 0.01f) << Pos(middle->position());
    EXPECT_NEAR(middle->eulerAngles().y, 45.0f, 0.1f);
  }
  EXPECT_EQ(Problems(), "");
}

// Both corner points coincide, so there is neither a length to divide nor a direction to face.
TEST_F(CurveBuilder, ZeroLengthTrackPutsEveryCellAtItsOnlyPoint) {
  engine::GameObject* holder = Make("Dot");
  builder->MeshGenerator = StraightTrack(holder, {{0, 0, 5}, {0, 0, 5}});
  Build("B_R,A_R\nB_R");
  builder->Setup();
  // The callback still receives the lane's offset of -2, although the object itself is not moved
  // sideways. With no length to look up, the parameter is 1.
  EXPECT_EQ(TraceText(), "A.Color(R:1,0,0) A(A,1,-2)");
  // A track without a heading has no side either: every cell stands on its one point.
  EXPECT_EQ(Layout(builder->InstanceList), "B(0,0,5) A(0,0,5) B(0,0,5)");
  EXPECT_EQ(Problems(), "");
}

TEST_F(CurveBuilder, TrackWithoutSegmentsBuildsNothing) {
  engine::GameObject* holder = Make("Empty");
  auto* empty = holder->AddComponent<BezierSegment3DMeshGenerator>();
  empty->MeshFilter = holder->AddComponent<engine::MeshFilter>();
  builder->MeshGenerator = empty;
  Build("B_R");
  builder->Setup();
  EXPECT_TRUE(builder->InstanceList.empty());
  EXPECT_NE(log->Texts(engine::LogLevel::Error).size(), 0u);
  // Only the last error is compared, which leaves room for messages logged before the builder
  // gives up.
  EXPECT_EQ(log->Texts(engine::LogLevel::Error).back(),
            "Curve Level Controller - the track \"Empty\" has no mesh; the level \"Curve\" is not built");
}

TEST_F(CurveBuilder, MeshIsRebuiltEverySetupOnlyWhenAsked) {
  Build("B_R");
  builder->Setup();
  // The tests below compare mesh addresses: a different object means a rebuild, the same one means
  // the mesh was kept.
  engine::Mesh* first = track->MeshFilter->sharedMesh();
  ASSERT_NE(first, nullptr);
  builder->Setup();
  engine::Mesh* second = track->MeshFilter->sharedMesh();
  EXPECT_NE(second, first);
  // The track has a mesh by now, so with the switch off the next Setup has to leave it alone.
  builder->AlwaysGenerateMesh = false;
  builder->Setup();
  EXPECT_EQ(track->MeshFilter->sharedMesh(), second);
  EXPECT_EQ(builder->InstanceList.size(), 3u);  // every Setup appends
  EXPECT_EQ(Problems(), "");
}

// The text has to be checked before anything is created: a refusal must leave no template
// instance, no placed pieces and no generated mesh behind.
TEST_F(CurveBuilder, MalformedTextSpawnsNotEvenTheTrackTemplate) {
  engine::GameObject* templateTrack = engine::CreateTemplate("TemplateTrack");
  StraightTrack(templateTrack, {{0, 0, 0}, {0, 0, 10}});
  Build("A_R,B");
  // Set after Build has already run Initialize; the builder reads the template only during Setup.
  asset->LevelDataSerializable->Prefab = templateTrack;
  builder->Setup();
  EXPECT_FALSE(builder->LevelInstance);
  EXPECT_EQ(builder->MeshGenerator.get(), track);
  EXPECT_TRUE(builder->InstanceList.empty());
  // One is the scene's track. The template's own component is not counted, so a second hit would
  // be a spawned copy.
  EXPECT_EQ(engine::FindObjectsOfType<BezierSegment3DMeshGenerator>().size(), 1u);
  EXPECT_FALSE(track->HasGeneratedMesh);
  EXPECT_EQ(
      Problems(),
      "Curve level - cell \"B\" in line 1, cell 2 has no colour part (write ID_COLOUR); the level is not "
      "built\n");
}

// The template is still spawned as scenery. It just brings no track, so the builder keeps the one
// it had and warns.
TEST_F(CurveBuilder, TemplateWithoutATrackKeepsTheScenesTrack) {
  engine::GameObject* scenery = engine::CreateTemplate("Scenery");
  Build("B_R,B_R");
  asset->LevelDataSerializable->Prefab = scenery;
  builder->Setup();
  ASSERT_TRUE(builder->LevelInstance);
  EXPECT_EQ(builder->LevelInstance->name(), "Scenery(Clone)");
  EXPECT_EQ(builder->MeshGenerator.get(), track);
  EXPECT_EQ(Layout(builder->InstanceList), "B(0,0,0) B(0,0,40)");
  EXPECT_EQ(Problems(),
            "Curve Level Controller - the track template \"Scenery\" holds no active "
            "BezierSegment3DMeshGenerator; the scene's track is used\n");
  // Kept aside to follow the object after Unsetup. The reference does not keep it alive and tests
  // false once it is destroyed.
  engine::Ref<engine::GameObject> instance = builder->LevelInstance;
  builder->Unsetup(false);
  Step();
  EXPECT_FALSE(instance);
}

TEST_F(CurveBuilder, UnsetupRemovesEverythingAndTheNextSetupBuildsAgain) {
  Build("B_R,A_R\nB_R");
  builder->Setup();
  // Copied because Unsetup empties the builder's own list, and the objects still have to be
  // checked afterwards.
  std::vector<engine::Ref<engine::GameObject>> built = builder->InstanceList;
  ASSERT_EQ(built.size(), 3u);
  builder->Unsetup(false);
  EXPECT_TRUE(builder->InstanceList.empty());
  // The list is empty at once, but the objects are only checked after a frame has run and their
  // destruction is complete.
  Step();
  for (const auto& instance : built) EXPECT_FALSE(instance);
  TraceText(true);
  builder->Setup();
  // The first lane has two cells and covers both ends; the second has one, which stands at the
  // end.
  EXPECT_EQ(Layout(builder->InstanceList), "B(-2,0,0) A(-2,0,40) B(2,0,40)");
  EXPECT_EQ(TraceText(), "A.Color(R:1,0,0) A(A,1,-2)");
  // Nothing to remove twice.
  builder->Unsetup(true);
  // The list is already empty here, so the repeated call must find nothing to do and log nothing.
  builder->Unsetup(true);
  Step();
  EXPECT_EQ(Problems(), "");
}

TEST_F(CurveBuilder, GetColorDataByID) {
  // A second R, so that the lookup by ID has to choose between red and blue.
  builder->ColorDataList.push_back({"R", engine::Color::blue(), {}});
  Step();  // the lookups are filled when the component starts
  // The duplicate R is reported when the lookups are filled. Clearing the log lets the checks
  // below see only what GetColorDataByID itself writes.
  log->Clear();
  EXPECT_EQ(builder->GetColorDataByID("G").Color, engine::Color::green());
  EXPECT_EQ(builder->GetColorDataByID("R").Color, engine::Color::red());
  EXPECT_EQ(Problems(), "");
  // The missing record comes back with the requested ID, white and no material, so the caller
  // always has a colour to use.
  const GenericCurveColorData missing = builder->GetColorDataByID("r");  // IDs compare exactly
  EXPECT_EQ(missing.ID, "r");
  EXPECT_EQ(missing.Color, engine::Color::white());
  EXPECT_FALSE(missing.Material);
  EXPECT_EQ(Problems(),
            "Curve Level Controller - no colour record with ID \"r\" in ColorDataList; white is used\n");
}

// The values differ from what a fresh builder uses, such as a width of 7 against 4 and 12 samples
// against 100, so a field that was not copied would show up as its default.
TEST_F(CurveBuilder, CopyKeepsTheDesignerFields) {
  engine::GameObject* holder = engine::CreateTemplate("Holder");
  BezierSegment3DMeshGenerator* ownTrack = StraightTrack(holder, {{0, 0, 0}, {0, 0, 1}});
  auto* original = holder->AddComponent<Builder>();
  original->MeshGenerator = ownTrack;
  original->ColorDataList = {{"R", engine::Color::red(), engine::Material::Create(nullptr, "Paint")}};
  original->SpawnWidth = 7;
  original->UseColors = false;
  original->AlwaysGenerateMesh = false;
  original->DebugLogInvalidCharacters = true;
  original->IgnoredCharactersList = {"-"};
  original->LevelPieceList = {{"X", A, true}};
  original->_sampleCount = 12;
  engine::GameObject* copyRoot = engine::Instantiate(holder);
  auto* copy = copyRoot->GetComponent<Builder>();
  ASSERT_NE(copy, nullptr);
  // The track belongs to the copied holder, so the reference has to move to the copy's own track.
  // The material and the piece template lie outside the holder and must stay the same objects.
  EXPECT_EQ(copy->MeshGenerator.get(), copyRoot->GetComponent<BezierSegment3DMeshGenerator>());
  ASSERT_EQ(copy->ColorDataList.size(), 1u);
  EXPECT_EQ(copy->ColorDataList[0].ID, "R");
  EXPECT_EQ(copy->ColorDataList[0].Color, engine::Color::red());
  EXPECT_EQ(copy->ColorDataList[0].Material.get(), original->ColorDataList[0].Material.get());
  EXPECT_EQ(copy->SpawnWidth, 7);
  EXPECT_FALSE(copy->UseColors);
  EXPECT_FALSE(copy->AlwaysGenerateMesh);
  EXPECT_TRUE(copy->DebugLogInvalidCharacters);
  EXPECT_EQ(copy->IgnoredCharactersList, std::vector<std::string>{"-"});
  ASSERT_EQ(copy->LevelPieceList.size(), 1u);
  EXPECT_EQ(copy->LevelPieceList[0].Prefab.get(), A);
  EXPECT_EQ(copy->_sampleCount, 12);
  // The method is looked up by its name as text, so renaming it in the registration breaks this
  // check.
  EXPECT_TRUE(engine::TypeRegistry::HasMethod(copy, "PresampleDistances"));
}

// ---- Curve levels played through the gameplay manager ----

class CurveLevelRoad : public core_testing::GameSceneTest {
 protected:
  Builder* builder = nullptr;
  BezierSegment3DMeshGenerator* sceneTrack = nullptr;
  engine::GameObject* trackTemplate = nullptr;

  void SetUp() override {
    behaviourCount = 0;
    traceEvents = false;
    // Only stored here and run later, so builder and sceneTrack are not usable until the test has
    // called Load.
    configure = [this] {
      engine::GameObject* gate = engine::CreateTemplate("Gate");
      gate->AddComponent<CurveSetupRecorder>()->Label = "Gate";
      engine::GameObject* coin = engine::CreateTemplate("Coin");
      sceneTrack =
          StraightTrack(engine::GameObject::Create("SceneTrack"), {{0, 0, 0}, {0, 0, 20}, {0, 0, 40}});
      // A track template standing at (100, 0, 0) turned to face +x: 30 long along world +x.
      trackTemplate = engine::CreateTemplate("TemplateTrack");
      // The points are local to the template, so its quarter turn carries local +z onto world +x
      // and the track runs from (100,0,0) to (130,0,0).
      trackTemplate->transform()->set_position(Vector3(100, 0, 0));
      trackTemplate->transform()->set_rotation(engine::Quaternion::Euler(Vector3(0, 90, 0)));
      StraightTrack(trackTemplate, {{0, 0, 0}, {0, 0, 15}, {0, 0, 30}});

      builder = engine::GameObject::Create("CurveBuilder")->AddComponent<Builder>();
      builder->MeshGenerator = sceneTrack;
      builder->LevelPieceList = {{"Gate", gate, false}, {"Coin", coin, false}};
      builder->ColorDataList = {{"R", engine::Color::red(), {}}, {"B", engine::Color::blue(), {}}};
      // Puts the builder among the behaviours the manager sets up and removes with each level; the
      // tests below do not call its Setup or Unsetup themselves.
      manager->GameplayBehaviourList.push_back(engine::Ref<GameplayBehaviourBase>(builder));
      data->LevelData.clear();
      struct Level {
        const char* text;
        engine::GameObject* prefab;
      };
      // The template level stands between two without one, so the run covers the change to the
      // template's track and the way back. The first text also mixes both kinds of line ending and
      // closes with an empty line, which must not count as a fourth lane.
      for (const Level& level :
           {Level{"Coin_R,_,Gate_B,_,Coin_R\r\n_,Gate_R,_,Gate_B,_\nCoin_B,_,_,_,Coin_B\n", nullptr},
            Level{"Gate_R\nCoin_B,Coin_B,Coin_B,Coin_B", trackTemplate}, Level{"Gate_B,Gate_R", nullptr}}) {
        auto* curve = engine::CreateAsset<LevelDataSO_GenericCurve>("Curve");
        curve->LevelDataSerializable->LevelDataAreaString = level.text;
        curve->LevelDataSerializable->Prefab = level.prefab;
        data->LevelData.push_back(engine::Ref<LevelDataBaseSO>(curve));
      }
    };
  }

  // Wins the level and passes through the post-game state. The builder's list must be empty before
  // the frame is stepped, and the trace starts afresh there, so it covers only the next level's
  // build.
  void NextLevel() {
    manager->GameWon();
    logic->ChangeState<GameStatePostOver>();
    EXPECT_TRUE(builder->InstanceList.empty());
    TraceText(true);
    Step();  // one frame later the next level is set up; the old objects are gone by the frame's end
    ASSERT_EQ(Current(), "Gameplay");
  }
};

TEST_F(CurveLevelRoad, LevelsAreBuiltRemovedAndFollowedByTheNext) {
  Load();
  // Loading alone places nothing; the level is built once the manager goes to setup.
  EXPECT_TRUE(builder->InstanceList.empty());
  manager->GoToSetup();
  ASSERT_EQ(Current(), "Gameplay");
  // Five cells a lane stand 10 apart. The gate in the third cell of the first lane is therefore at
  // 20, and those of the middle lane are at 10 and 30.
  EXPECT_EQ(Layout(builder->InstanceList),
            "Coin(-2,0,0) Gate(-2,0,20) Coin(-2,0,40) Gate(0,0,10) Gate(0,0,30) Coin(2,0,0) Coin(2,0,40)");
  // Coins carry no recorder, so only the three gates are traced, lane by lane.
  EXPECT_EQ(TraceText(),
            "Gate.Color(B:0,0,1) Gate(Gate,0.5,-2) Gate.Color(R:1,0,0) Gate(Gate,0.25,0) Gate.Color(B:0,0,1) "
            "Gate(Gate,0.75,0)");
  EXPECT_TRUE(sceneTrack->HasGeneratedMesh);
  std::vector<engine::Ref<engine::GameObject>> first = builder->InstanceList;

  // The template level: its track stands at (100, 0, 0) facing +x, so the lanes lie across it along z.
  NextLevel();
  EXPECT_EQ(levels->CurrentLevelIndex(), 1);
  for (const auto& instance : first) EXPECT_FALSE(instance);
  ASSERT_TRUE(builder->LevelInstance);
  EXPECT_EQ(builder->LevelInstance->name(), "TemplateTrack(Clone)");
  EXPECT_EQ(Pos(builder->LevelInstance->transform()->position()), "(100,0,0)");
  // The builder has switched from the scene's track to the one inside the spawned instance.
  EXPECT_EQ(builder->MeshGenerator.get(),
            builder->LevelInstance->GetComponent<BezierSegment3DMeshGenerator>());
  EXPECT_TRUE(builder->MeshGenerator->HasGeneratedMesh);
  // The track is 30 long, so four coins stand 10 apart and the lone gate at the end, x 130. Facing
  // +x, the right side is -z, which puts the lane at -2 on z 2.
  EXPECT_EQ(Layout(builder->InstanceList),
            "Gate(130,0,2)@90 Coin(100,0,-2)@90 Coin(110,0,-2)@90 Coin(120,0,-2)@90 Coin(130,0,-2)@90");
  EXPECT_EQ(TraceText(), "Gate.Color(R:1,0,0) Gate(Gate,1,-2)");
  engine::Ref<engine::GameObject> templateInstance = builder->LevelInstance;

  // A level without a template builds on the scene's track again, the template instance gone.
  NextLevel();
  EXPECT_FALSE(templateInstance);
  // The template's track is destroyed with its instance, so the builder must have gone back to the
  // scene's track by the time this level is built.
  EXPECT_EQ(builder->MeshGenerator.get(), sceneTrack);
  EXPECT_EQ(Layout(builder->InstanceList), "Gate(0,0,0) Gate(0,0,40)");
  EXPECT_EQ(TraceText(), "Gate.Color(B:0,0,1) Gate(Gate,0,0) Gate.Color(R:1,0,0) Gate(Gate,1,0)");

  // Level 3 maps back to the first asset, parsed again and built again in full.
  NextLevel();
  EXPECT_EQ(Layout(builder->InstanceList),
            "Coin(-2,0,0) Gate(-2,0,20) Coin(-2,0,40) Gate(0,0,10) Gate(0,0,30) Coin(2,0,0) Coin(2,0,40)");
  EXPECT_EQ(log->ExpectNothingUnexpected(), "");
}

TEST_F(CurveLevelRoad, GoingToTheMenuRemovesTheTemplateLevel) {
  // Set before Load, so that play starts on the second level, the one with the track template.
  savedIndex = 1;
  Load();
  manager->GoToSetup();
  ASSERT_TRUE(builder->LevelInstance);
  engine::Ref<engine::GameObject> templateInstance = builder->LevelInstance;
  std::vector<engine::Ref<engine::GameObject>> built = builder->InstanceList;
  // One gate and four coins.
  ASSERT_EQ(built.size(), 5u);
  manager->GoToMenu();
  Step();
  EXPECT_FALSE(templateInstance);
  for (const auto& instance : built) EXPECT_FALSE(instance);
  // Only the scene's track is left; the one in the template instance is gone with it.
  EXPECT_EQ(engine::FindObjectsOfType<BezierSegment3DMeshGenerator>().size(), 1u);
  EXPECT_EQ(log->ExpectNothingUnexpected(), "");
}

}  // namespace
