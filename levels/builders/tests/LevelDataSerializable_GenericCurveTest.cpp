// Curve level texts: splitting, ID and colour cells, the colour check before a build, the
// layout fractions (one lane, one cell), and the pregenerator with its refused inputs.
#include "levels/builders/LevelDataSerializable_GenericCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/testing/EngineTest.h"
#include "levels/builders/LevelDataSO_GenericCurve.h"

namespace {

using Curve = LevelDataSerializable_GenericCurve;
using engine::LogLevel;

// Checks how the curve level record turns text into lanes of cells and how its pregenerator writes
// such text. The tests fill the record's public fields, run one of its parse calls and compare the
// lanes through this bracket rendering, in which an empty lane shows as "[]". Random deals are
// made repeatable by scripting the shared random source before the call. The refusal tests start
// from a parsed "typed" text, so a partial write to text, lanes or suffix list would show. The
// static helpers for cells and layout are tested from tables without a record.
std::string Describe(const Curve& record) {
  std::string out;
  for (const auto& lane : record.Data) {
    if (!out.empty()) out += ' ';
    out += '[';
    for (std::size_t i = 0; i < lane.IDList.size(); ++i) out += (i ? "|" : "") + lane.IDList[i];
    out += ']';
  }
  return out;
}

TEST(CurveText, CommaCellsCrLfAndTabs) {
  engine::LogCapture log;
  Curve record;
  record.LevelDataAreaString = "Gate_Red,,Coin_G\r\n\r\n_\t,___,\r\n,,,";
  record.ConvertStringsToData();
  EXPECT_EQ(Describe(record), "[Gate_Red|Coin_G] [_|___] []");
  EXPECT_EQ(record.TextLineOfLane(1), 3);
  EXPECT_EQ(log.ExpectNothingUnexpected(), "");
}

// One cell text with the flag that turns colour splitting on, and the parts expected from it.
struct CellCase {
  const char* cell;
  bool colours;
  const char* id;
  const char* colour;
  bool hasColour;
};

// HasColorPart tells a missing colour from an empty one: "Gate_" has the part with nothing in it,
// "Gate" has none. Only the first two parts count, so "Gate_Red_Big" gives Gate and Red. With
// colours off the underscore is plain text and "Gate_Red" stays one ID.
TEST(CurveText, CellsSplitIntoIDAndColour) {
  const CellCase cases[] = {
      {"Gate_Red", true, "Gate", "Red", true},
      {"Gate_Red_Big", true, "Gate", "Red", true},
      {"Gate_", true, "Gate", "", true},
      {"_", true, "", "", true},
      {"___", true, "", "", true},
      {"_Red", true, "", "Red", true},
      {"Gate", true, "Gate", "", false},
      {"Gate_Red", false, "Gate_Red", "", false},
      {"", true, "", "", false},
  };
  for (const CellCase& c : cases) {
    const Curve::CellParts parts = Curve::SplitCell(c.cell, c.colours);
    EXPECT_EQ(parts.ID, c.id) << c.cell;
    EXPECT_EQ(parts.ColorID, c.colour) << c.cell;
    EXPECT_EQ(parts.HasColorPart, c.hasColour) << c.cell;
  }
}

TEST(CurveText, APlacedIDWithoutColourIsOneErrorNamingLineAndCell) {
  engine::LogCapture log;
  Curve record;
  record.LevelDataAreaString = "Gate_R,Coin_G\n\nWall,Gate,Coin\nGate";
  record.ParseLevelData();
  // Stands in for the builder's knowledge of which IDs have something to place; only those need a
  // colour.
  auto placed = [](const std::string& id) { return id == "Gate" || id == "Coin"; };
  EXPECT_FALSE(record.ValidateColorCells(placed));
  EXPECT_EQ(
      log.Texts(LogLevel::Error),
      std::vector<std::string>{
          "Curve level - cell \"Gate\" in line 3, cell 2 has no colour part (write ID_COLOUR); the level is "
          "not built"});
  log.Clear();
  // All of these pass: Wall is not a placed ID, "_" and "___" have an empty ID, and "Coin_" has a
  // colour part even though it is empty.
  record.LevelDataAreaString = "Gate_R,Wall,_,___\nCoin_";
  record.ParseLevelData();
  EXPECT_TRUE(record.ValidateColorCells(placed));
  EXPECT_EQ(log.ExpectNothingUnexpected(), "");
}

struct LayoutCase {
  int index, count;
  float width;
  float offset;
  float fraction;
};

// The fraction is index / (count - 1), and the offset spreads that over the width around 0. Lane 3
// of 5 at width 8 gives 3/4 = 0.75 and 0.75 * 8 - 4 = 2. Counts of 1 and 0 would make the divisor
// 0 or negative, so they have fixed results: offset 0, the middle, and fraction 1.
TEST(CurveText, LaneOffsetsAndCellFractionsNeverDivideByZero) {
  const LayoutCase cases[] = {
      {0, 3, 4.0f, -2.0f, 0.0f}, {1, 3, 4.0f, 0.0f, 0.5f},  {2, 3, 4.0f, 2.0f, 1.0f},
      {0, 2, 4.0f, -2.0f, 0.0f}, {1, 2, 4.0f, 2.0f, 1.0f},  {0, 1, 4.0f, 0.0f, 1.0f},
      {0, 0, 4.0f, 0.0f, 1.0f},  {3, 5, 8.0f, 2.0f, 0.75f},
  };
  for (const LayoutCase& c : cases) {
    const float offset = Curve::LaneSideOffset(c.index, c.count, c.width);
    const float fraction = Curve::CellFraction(c.index, c.count);
    EXPECT_FALSE(std::isnan(offset));
    EXPECT_FALSE(std::isnan(fraction));
    EXPECT_FLOAT_EQ(offset, c.offset) << c.index << " of " << c.count;
    EXPECT_FLOAT_EQ(fraction, c.fraction) << c.index << " of " << c.count;
  }
}

// ---- Pregenerator ----

class Pregenerator : public engine::testing::EngineTest {
 protected:
  Curve record;
  // Leaves one parsed lane in the record, so a test can tell replaced text and lanes from ones
  // that were never touched.
  void SetUp() override {
    record.LevelDataAreaString = "typed";
    record.ParseLevelData();
  }
};

// Neither Gate nor Coin is an all-lanes ID, so the values "x" and "3" do not appear in the text;
// the suffixes come from the shuffled list. Lane i takes entry i of each deal, so lane 0 gets R
// from the first and B from the second.
TEST_F(Pregenerator, OneFreshDealPerPair) {
  record.PregeneratorDataString = "Gate,x,Coin,3";
  record.PerLaneElementIDList = {"R", "G", "B"};
  // Shuffle draws: (0, 0) keeps R G B; (1, 1) swaps 0↔2 then 1↔2: B R G.
  engine::Random::source().Script({0.0f, 0.0f, 1.0f, 1.0f});
  record.ParsePregenerator();
  EXPECT_EQ(record.LevelDataAreaString, "Gate_R,Coin_B\nGate_G,Coin_R\nGate_B,Coin_G\n");
  EXPECT_EQ(Describe(record), "[Gate_R|Coin_B] [Gate_G|Coin_R] [Gate_B|Coin_G]");
  // The shuffle works on the record's own list, so the second deal starts from the order the first
  // one left, and that last order stays behind.
  EXPECT_EQ(record.PerLaneElementIDList, (std::vector<std::string>{"B", "R", "G"}));
  EXPECT_EQ(Problems(), "");
}

// An all-lanes ID keeps its typed value and stands in lane count / 2 alone: 3 / 2 = 1. The other
// lanes get "___" in that column, which keeps the later columns aligned.
TEST_F(Pregenerator, AllLanesIDsFillTheMiddleLaneAndEmptyTheOthers) {
  record.PregeneratorDataString = "Gate,x,Coin,3";
  record.AllLanesElementIDList = {"Gate"};
  record.PerLaneElementIDList = {"R", "G", "B"};
  engine::Random::source().Script({0.0f, 0.0f});
  record.ParsePregenerator();
  EXPECT_EQ(record.LevelDataAreaString, "___,Coin_R\nGate_x,Coin_G\n___,Coin_B\n");
  EXPECT_EQ(engine::Random::source().scriptedCount(), 0);  // one shuffle only, for Coin
  // Four lanes: the middle is lane 2.
  record.PregeneratorLaneCount = 4;
  // The colon splits ID and value here although SeparatorToken does not contain it. Three suffixes
  // for four lanes are accepted, since no pair in this list deals from them.
  record.PregeneratorDataString = "Gate:7";
  record.SeparatorToken = ",;";
  record.ParsePregenerator();
  EXPECT_EQ(record.LevelDataAreaString, "___\n___\nGate_7\n___\n");
  EXPECT_EQ(Describe(record), "[___] [___] [Gate_7] [___]");
}

// Four suffixes take three draws. The swaps give D B C A, then D A C B, then D A B C; the three
// lanes take the first three and C is not dealt.
TEST_F(Pregenerator, MoreSuffixesThanLanesDealsTheFirstOfTheShuffle) {
  record.PregeneratorDataString = "Coin,1";
  record.PerLaneElementIDList = {"A", "B", "C", "D"};
  // 0↔3, 1↔3, 2↔3: D A B C.
  engine::Random::source().Script({1.0f, 1.0f, 1.0f});
  record.ParsePregenerator();
  EXPECT_EQ(record.LevelDataAreaString, "Coin_D\nCoin_A\nCoin_B\n");
}

// Zero lanes is a valid request, not a refusal: the earlier text and its lane are both replaced by
// nothing, without a message.
TEST_F(Pregenerator, ZeroLanesGiveAnEmptyTextAndNoLanes) {
  record.PregeneratorDataString = "Coin,1";
  record.PregeneratorLaneCount = 0;
  record.ParsePregenerator();
  EXPECT_EQ(record.LevelDataAreaString, "");
  EXPECT_TRUE(record.Data.empty());
  EXPECT_EQ(Problems(), "");
}

// One refused input with the full error text it must produce; the name becomes part of the test's
// name.
struct RefusedCase {
  const char* name;
  const char* input;
  int laneCount;
  std::vector<std::string> allLanes;
  std::vector<std::string> perLane;
  const char* error;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class PregeneratorRefuses : public engine::testing::EngineTest,
                            public ::testing::WithParamInterface<RefusedCase> {};

// The checks have to be finished before the first write or shuffle. In TooFewSuffixes the first
// pair is fine and only the second fails, so writing pair by pair would already have changed the
// record.
TEST_P(PregeneratorRefuses, OneErrorAndNothingChanges) {
  const RefusedCase& c = GetParam();
  Curve record;
  record.LevelDataAreaString = "typed";
  record.ParseLevelData();
  record.PregeneratorDataString = c.input;
  record.PregeneratorLaneCount = c.laneCount;
  record.AllLanesElementIDList = c.allLanes;
  record.PerLaneElementIDList = c.perLane;
  record.ParsePregenerator();
  EXPECT_EQ(log->Texts(LogLevel::Error), std::vector<std::string>{c.error});
  // Counts entries of every level, so a warning beside the one error fails too.
  EXPECT_EQ(log->entries().size(), 1u);
  EXPECT_EQ(record.LevelDataAreaString, "typed");
  EXPECT_EQ(Describe(record), "[typed]");
  EXPECT_EQ(record.PerLaneElementIDList, c.perLane);
}

// Piece numbers in the messages count what is left once empty pieces are dropped:
// "Gate,,x,,,Coin," leaves Gate, x and Coin, which makes Coin piece 3 in both odd cases.
const RefusedCase kRefused[] = {
    {"OddPieces",
     "Gate,x,Coin",
     3,
     {},
     {"R", "G", "B"},
     "Pregenerator - piece 3 \"Coin\" has no value (the list needs ID and value pairs); the level text is "
     "unchanged"},
    {"OddPiecesAfterEmptyOnesDrop",
     "Gate,,x,,,Coin,",
     3,
     {},
     {"R", "G", "B"},
     "Pregenerator - piece 3 \"Coin\" has no value (the list needs ID and value pairs); the level text is "
     "unchanged"},
    {"TooFewSuffixes",
     "Gate,x,Coin,2",
     3,
     {"Gate"},
     {"R", "G"},
     "Pregenerator - pair 2 \"Coin\" needs 3 per-lane entries but PerLaneElementIDList has 2; the level text "
     "is "
     "unchanged"},
    {"NegativeLaneCount",
     "Gate,x",
     -1,
     {},
     {"R"},
     "Pregenerator - PregeneratorLaneCount -1 is below 0; the level text is unchanged"},
};

INSTANTIATE_TEST_SUITE_P(Cases, PregeneratorRefuses, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

// Calls the method by its registered name on the asset, which must pass it on to the record it
// holds. The lane count is left at its default, which the expected text shows to be 3.
TEST_F(Pregenerator, IsADesignerCommandOnTheAsset) {
  auto* asset = engine::CreateAsset<LevelDataSO_GenericCurve>("Curve");
  asset->LevelDataSerializable->PregeneratorDataString = "Gate,x";
  asset->LevelDataSerializable->AllLanesElementIDList = {"Gate"};
  EXPECT_TRUE(engine::TypeRegistry::InvokeMethod(asset, "ParsePregenerator").ok);
  EXPECT_EQ(asset->LevelDataSerializable->LevelDataAreaString, "___\nGate_x\n___\n");
  // The asset hands out its own record and not a copy, so later edits of the asset are seen
  // through it.
  EXPECT_EQ(asset->GetSerializableLevelData().get(), asset->LevelDataSerializable.get());
}

}  // namespace
