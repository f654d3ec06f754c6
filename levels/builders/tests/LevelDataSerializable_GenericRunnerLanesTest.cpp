// Lane texts to lane records (blank lines, empty cells, CRLF, tabs, separators, text lines, empty
// text), the re-parse at every pick, whole-number reading, and the shared ID records.
#include "levels/builders/LevelDataSerializable_GenericRunnerLanes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/levels/LevelDataManager.h"
#include "engine/data/Asset.h"
#include "engine/log/LogCapture.h"
#include "engine/object/Destroy.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineTest.h"
#include "levels/builders/GenericStraightRunnerLevelContainerDataSO.h"
#include "levels/builders/LevelDataSO_GenericRunnerLanes.h"
#include "levels/builders/LevelTextSplitter.h"

namespace {

using engine::LogLevel;
using Lanes = LevelDataSerializable_GenericRunnerLanes;

// "[A|B] [] [C]": one bracket per lane, cells joined by "|".
std::string Describe(const Lanes& record) {
  std::string out;
  for (const auto& lane : record.Data) {
    // Each lane adds at least its brackets, so a non-empty output means a lane came before, even
    // one without cells.
    if (!out.empty()) out += ' ';
    out += '[';
    for (std::size_t i = 0; i < lane.IDList.size(); ++i) out += (i ? "|" : "") + lane.IDList[i];
    out += ']';
  }
  return out;
}

// The text line of each lane in lane order, joined by spaces, for comparing with the lines column
// of the parse cases.
std::string LineNumbers(const Lanes& record) {
  std::string out;
  for (std::size_t i = 0; i < record.Data.size(); ++i)
    out += (i ? " " : "") + std::to_string(record.TextLineOfLane(i));
  return out;
}

// One text with its separators; lanes is written in the form of Describe and lines in the form of
// LineNumbers.
struct ParseCase {
  const char* name;
  std::string text;
  std::string separator;
  std::string lanes;
  std::string lines;
};
// gtest finds this by argument lookup and prints the case name; without it a failure would show
// the struct's raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

const ParseCase kParseCases[] = {
    {"EmptyCellsAreDropped", "A;;B;", ";", "[A|B]", "1"},
    {"BlankLinesDoNotCount", "A;B\n\nC\n", ";", "[A|B] [C]", "1 3"},
    {"OnlySeparatorsIsALaneWithoutCells", "A\n;;;\nB", ";", "[A] [] [B]", "1 2 3"},
    {"CrLfBreaksLikeLf", "A;B\r\nC;D\r\n\r\nE\r\n", ";", "[A|B] [C|D] [E]", "1 2 4"},
    {"LoneCrBreaksToo", "A\rB", ";", "[A] [B]", "1 2"},
    {"MixedBreaksCountLines", "A\n\r\nB\r\rC", ";", "[A] [B] [C]", "1 3 5"},
    {"TabsAreRemovedBeforeTheParse", "A\t;B\t\tC", ";", "[A|BC]", "1"},
    {"EveryCharacterOfTheTokenSeparates", "A;B,C;,D", ";,", "[A|B|C|D]", "1"},
    {"EmptyTokenKeepsTheLineWhole", "A;B", "", "[A;B]", "1"},
    {"SpacesAreCellText", " A ; _ ", ";", "[ A | _ ]", "1"},
    {"OnlyLineBreaksIsNoLanes", "\n\r\n\n", ";", "", ""},
    {"ThreeByFive", "A;_;B;_;A\n_;_;_;_;_\nB;B;B;B;B\n", ";", "[A|_|B|_|A] [_|_|_|_|_] [B|B|B|B|B]", "1 2 3"},
};

class LaneTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(LaneTextParse, TextGivesLanesAndLines) {
  const ParseCase& c = GetParam();
  engine::LogCapture log;
  Lanes record;
  record.SeparatorToken = c.separator;
  record.LevelDataAreaString = c.text;
  record.ConvertStringsToData();
  EXPECT_EQ(Describe(record), c.lanes);
  EXPECT_EQ(LineNumbers(record), c.lines);
  // No case may log anything, including the one with only line breaks: it gives no lanes, but its
  // text is not empty.
  EXPECT_EQ(log.ExpectNothingUnexpected(), "");
}

// gtest builds the test names from these strings, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, LaneTextParse, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A refused parse leaves Data as it was, so after the error the record still holds lanes that no
// longer match its text.
TEST(LaneTextRecord, EmptyTextIsRefusedAndTheLastParseStays) {
  engine::LogCapture log;
  Lanes record;
  record.LevelDataAreaString = "A;B";
  record.ConvertStringsToData();
  record.LevelDataAreaString.clear();
  record.ConvertStringsToData();
  EXPECT_EQ(Describe(record), "[A|B]");
  EXPECT_EQ(log.Texts(LogLevel::Error),
            std::vector<std::string>{"The LevelDataArea string is empty, please assign the string!"});
}

TEST(LaneTextRecord, EachParseReplacesTheLanes) {
  Lanes record;
  record.LevelDataAreaString = "A\nB\nC";
  record.ParseLevelData();
  record.LevelDataAreaString = "\n\nD";
  record.ParseLevelData();
  EXPECT_EQ(Describe(record), "[D]");
  EXPECT_EQ(LineNumbers(record), "3");
  // Lanes filled by code have no text lines; messages then count lanes from 1.
  record.Data.push_back({{"E"}});
  EXPECT_EQ(LineNumbers(record), "1 2");
}

class LaneLevelAsset : public engine::testing::EngineTest {};

// The list parses at each pick and hands out the asset's own record, so text edited between two
// picks is seen at the second without any other call.
TEST_F(LaneLevelAsset, EveryPickParsesTheTypedTextAgain) {
  auto* asset = engine::CreateAsset<LevelDataSO_GenericRunnerLanes>("Lanes");
  asset->LevelDataSerializable->LevelDataAreaString = "A;B\nC";
  auto* list = engine::CreateAsset<LevelDataManager>("Levels");
  list->LevelData.push_back(engine::Ref<LevelDataBaseSO>(asset));
  engine::Ref<LevelDataBaseSO> source;
  auto first = list->GetLevelDataForIndex(0, source);
  EXPECT_EQ(first.get(), asset->LevelDataSerializable.get());
  EXPECT_EQ(asset->GetSerializableLevelDataFromText().get(), asset->LevelDataSerializable.get());
  EXPECT_EQ(Describe(*asset->LevelDataSerializable), "[A|B] [C]");
  asset->LevelDataSerializable->LevelDataAreaString = "D";
  // Index 1 is past the single entry and still reaches this asset, whose new text replaces both
  // earlier lanes.
  list->GetLevelDataForIndex(1, source);
  EXPECT_EQ(Describe(*asset->LevelDataSerializable), "[D]");
  EXPECT_EQ(Problems(), "");
}

// For refused texts the value column is not compared; the target must keep what it held.
struct IntCase {
  const char* text;
  bool ok;
  int value;
};

// Spaces around the number, and a trailing carriage return, are allowed, but the rest must be one
// sign at most and decimal digits. Both ends of the int range are accepted and the next number
// above is refused, not wrapped or clamped. The lowest int is written as a difference because
// 2147483648 itself does not fit an int.
TEST(LevelTextSplitter, WholeNumbersWithSpacesAndOneSign) {
  const IntCase cases[] = {
      {"0", true, 0},
      {"12", true, 12},
      {"-1", true, -1},
      {"+3", true, 3},
      {"  7 ", true, 7},
      {" -2\r", true, -2},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 0},
      {"99999999999999999999", false, 0},
      {"", false, 0},
      {"  ", false, 0},
      {"-", false, 0},
      {"+-1", false, 0},
      {"1.5", false, 0},
      {"1e2", false, 0},
      {"x", false, 0},
      {"1 2", false, 0},
      {"_", false, 0},
      {"0x1", false, 0},
  };
  for (const IntCase& c : cases) {
    // No row expects -99, so finding it afterwards proves that a failed parse did not write to the
    // target.
    int value = -99;
    EXPECT_EQ(LevelTextSplitter::TryParseInt(c.text, value), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(value, c.ok ? c.value : -99) << '"' << c.text << '"';
  }
}

// One set of separators, a line, and the cells left once empty ones are dropped.
struct SeparatorCase {
  const char* name;
  const char* separators;
  const char* line;
  std::vector<std::string> cells;
};

// Separators are compared as whole UTF-8 characters. "é" is the bytes C3 A9, "è" is C3 A8 and "©"
// is C2 A9, so a byte-wise match on C3 or A9 would cut into both neighbours. A lone C3 before B is
// therefore cell text. The literals are split after "\xc3" because a hex escape takes in every hex
// digit that follows, and B is one.
TEST(LevelTextSplitter, SeparatorsAndCellsSplitPerCharacter) {
  const SeparatorCase cases[] = {
      {"ascii", "|", "A|B||C", {"A", "B", "C"}},
      {"two-byte separator", "\u00e9", "A\u00e9B\u00e9\u00e9C", {"A", "B", "C"}},
      // "é" shares no byte with "è" or "©" beyond its lead byte: splitting per byte broke them.
      {"two-byte separator keeps its neighbours whole",
       "\u00e9",
       "\u00e8\u00e9\u00a9x",
       {"\u00e8", "\u00a9x"}},
      {"three-byte separator", "\u2192", "A\u2192B\u2192C", {"A", "B", "C"}},
      {"three-byte separator keeps other arrows whole", "\u2192", "\u2190\u2192\u2193", {"\u2190", "\u2193"}},
      {"mixed set", "|\u2192", "A|B\u2192C", {"A", "B", "C"}},
      {"broken byte is no separator",
       "\u00e9",
       "A\xc3"
       "B\u00e9C",
       {"A\xc3"
        "B",
        "C"}},
  };
  for (const SeparatorCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> cells;
    LevelTextSplitter(c.separators).SplitCells(c.line, cells);
    EXPECT_EQ(cells, c.cells);
  }
}

TEST(LevelTextSplitter, MalformedUtf8IsOneErrorNamingLineAndCell) {
  // A local type with nothing but an IDList is enough for SplitLanes, so it is not tied to the
  // level records.
  struct Lane {
    std::vector<std::string> IDList;
  };
  // The errors column is a piece of the message, with the broken bytes written out as hex escapes;
  // empty means that no error may appear.
  struct Case {
    const char* name;
    const char* text;
    const char* errors;
  };
  const Case cases[] = {
      {"well formed", "A\u2192B\n\u00e9\u2192C", ""},
      {"broken byte in the second cell of line 2",
       "A\u2192B\nC\u2192D\xff"
       "E",
       "line 2, cell 2 \"D\\xffE\""},
      {"truncated character", "\n\nA\u2192\xe2\x86", "line 3, cell 2 \"\\xe2\\x86\""},
      {"overlong form", "\xc0\xaf", "line 1, cell 1 \"\\xc0\\xaf\""},
      {"surrogate", "\xed\xa0\x80", "line 1, cell 1 \"\\xed\\xa0\\x80\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    std::vector<Lane> lanes;
    std::vector<int> lines;
    LevelTextSplitter("\u2192").SplitLanes(c.text, lanes, lines);
    const auto errors = log.Texts(engine::LogLevel::Error);
    if (*c.errors == '\0') {
      EXPECT_TRUE(errors.empty());
    } else {
      // Stops the test when there is no error, since the next line reads the first one.
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find(c.errors), std::string::npos) << errors[0];
    }
  }
}

class ContainerData : public engine::testing::EngineTest {};

// The lookup takes the first record with an equal ID and compares case, so "A" gives the first
// object although a second "A" follows, and "a" is an ID of its own. A record without an object
// and an unknown ID both give null, and neither is logged.
TEST_F(ContainerData, FirstRecordOfAnIDWinsAndMissingIDsGiveNothingSilently) {
  engine::GameObject* first = engine::CreateTemplate("First");
  engine::GameObject* second = engine::CreateTemplate("Second");
  auto* container = engine::CreateAsset<GenericStraightRunnerLevelContainerDataSO>("Pieces");
  container->DataList = {{"A", first, false}, {"A", second, true}, {"a", second, false}, {"Empty", {}, true}};
  EXPECT_EQ(container->GetObjectForID("A").get(), first);
  EXPECT_EQ(container->GetObjectForID("a").get(), second);
  EXPECT_EQ(container->GetObjectForID("Empty").get(), nullptr);
  EXPECT_EQ(container->GetObjectForID("B").get(), nullptr);
  EXPECT_EQ(container->GetObjectForID("").get(), nullptr);
  EXPECT_EQ(Problems(), "");
}

}  // namespace
