// Country names: the text format (CRLF, label-only lines, blank lines, more lines than
// countries), the flags by index, and the draws that use every name once per round.
#include "interface/hud/CountryNameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/math/Random.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineTest.h"

namespace {

// Checks how CountryNameManager reads names from a text and draws them for competitors. The
// fixture builds countries with known names, and Names() flattens them into one string, so a whole
// parse result is compared at once. Parsing and empty draws run from case tables, while the draw
// tests seed the engine's random generator themselves to make their results repeatable.
class CountryNameManagerTest : public engine::testing::EngineTest {
 public:
  CountryNameManager* manager = nullptr;

  // `countries` countries, each holding the names given (or "old" when none are given).
  void Build(std::vector<std::vector<std::string>> countries) {
    manager = Make("CountryNameManager")->AddComponent<CountryNameManager>();
    // The list is taken by value, so the names can be moved out of it into the new data objects.
    for (auto& names : countries) {
      auto data = std::make_shared<CountryNameData>();
      data->CountryNames = std::move(names);
      manager->CountryNameDataList.push_back(data);
    }
  }
  // Each country's names joined by ",", countries separated by " | ".
  std::string Names() const {
    std::string out;
    for (const auto& data : manager->CountryNameDataList) {
      // Compares pointers, not contents, so a country without names still gets its separator: no
      // names followed by "Hans" gives " | Hans".
      if (data != manager->CountryNameDataList.front()) out += " | ";
      for (std::size_t i = 0; i < data->CountryNames.size(); ++i)
        out += (i ? "," : "") + data->CountryNames[i];
    }
    return out;
  }
};

struct ParseCase {
  const char* name;
  int countries;
  std::string text;
  std::string names;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the raw bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class CountryNameParsing : public CountryNameManagerTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(CountryNameParsing, TheTextFillsTheCountries) {
  const ParseCase& c = GetParam();
  // Starting every country with "old" tells a country left untouched ("old") from one whose names
  // were cleared (nothing).
  Build(std::vector<std::vector<std::string>>(static_cast<std::size_t>(c.countries), {"old"}));
  auto* asset = engine::CreateAsset<engine::TextAsset>("Names");
  asset->set_text(c.text);
  manager->TextAsset = engine::Ref<engine::TextAsset>(asset);
  manager->ParseTextAsset();
  EXPECT_EQ(Names(), c.names);
  EXPECT_EQ(Problems(), "");
}

// The first field of a line is a label and never becomes a name; the line's position picks the
// country. In "TR\nDE;Hans" the first line has a label alone, so country 0 ends up empty and
// country 1 gets "Hans". Dropped blank lines do not use up a country.
const ParseCase kParseCases[] = {
    {"LabelThenNames", 2, "TR;Ali;Ayse\nDE;Hans\n", "Ali,Ayse | Hans"},
    {"CrlfAndSpacesAreTrimmed", 2, "TR; Ali ;Ayse\r\nDE;Hans\r\n", "Ali,Ayse | Hans"},
    {"ALabelOnlyLineLeavesNoNames", 2, "TR\nDE;Hans", " | Hans"},
    {"EmptyLinesAreDropped", 2, "\n\nTR;Ali\n\nDE;Hans\n", "Ali | Hans"},
    {"BlankCrlfLinesAreDroppedToo", 2, "TR;Ali\r\n\r\nDE;Hans\r\n", "Ali | Hans"},
    {"LinesBeyondTheLastCountryAreIgnored", 1, "TR;Ali\nDE;Hans\nFR;Jean", "Ali"},
    {"CountriesWithoutALineKeepTheirNames", 3, "TR;Ali", "Ali | old | old"},
    {"NoTextChangesNothing", 2, "", "old | old"},
};
// The case name becomes part of the test name, so it must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CountryNameParsing, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CountryNameManagerTest, WithoutATextAssetNothingChanges) {
  Build({{"old"}});
  manager->ParseTextAsset();
  EXPECT_EQ(Names(), "old");
}

TEST_F(CountryNameManagerTest, FlagsByIndexAndNoneOutsideTheList) {
  Build({{"A"}, {"B"}});
  auto* flag = engine::CreateAsset<engine::Sprite>("Flag");
  manager->CountryNameDataList[1]->CountrySprite = engine::Ref<engine::Sprite>(flag);
  EXPECT_EQ(manager->GetImageForCountryIndex(1), flag);
  // Country 0 exists but has no sprite, so it gives the same null as the indexes just outside the
  // list, -1 and 2.
  EXPECT_EQ(manager->GetImageForCountryIndex(0), nullptr);
  EXPECT_EQ(manager->GetImageForCountryIndex(-1), nullptr);
  EXPECT_EQ(manager->GetImageForCountryIndex(2), nullptr);
}

TEST_F(CountryNameManagerTest, EveryNameOncePerRoundWithItsCountry) {
  // Three names in all, so five draws make one full round and the first two of the next.
  Build({{"A", "B"}, {"C"}});
  for (int seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    engine::Random::InitState(seed);
    std::vector<std::string> names;
    std::vector<int> countries;
    manager->GenerateData(5, names, countries);
    ASSERT_EQ(names.size(), 5u);
    ASSERT_EQ(countries.size(), 5u);
    // Three draws can equal a set of three names only if none of them repeats.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.begin() + 3),
              (std::set<std::string>{"A", "B", "C"}));
    EXPECT_NE(names[3], names[4]);  // a fresh round repeats nothing either
    // "C" is the one name of country 1, so the expected index follows from the name alone.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(countries[i], names[i] == "C" ? 1 : 0) << names[i];
  }
}

TEST_F(CountryNameManagerTest, TheSameSeedDrawsTheSameNames) {
  Build({{"A", "B"}, {"C"}});
  std::vector<std::string> first, second;
  std::vector<int> firstCountries, secondCountries;
  engine::Random::InitState(7);
  manager->GenerateData(6, first, firstCountries);
  // Seeding again restarts the sequence; without it the second call would go on from where the
  // first one left off.
  engine::Random::InitState(7);
  manager->GenerateData(6, second, secondCountries);
  EXPECT_EQ(first, second);
  EXPECT_EQ(firstCountries, secondCountries);
}

struct EmptyCase {
  const char* name;
  std::vector<std::vector<std::string>> countries;
  int count;
  std::size_t size;
  std::string problems;
};
void PrintTo(const EmptyCase& c, std::ostream* os) { *os << c.name; }

class CountryNameEmptyDraws : public CountryNameManagerTest,
                              public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(CountryNameEmptyDraws, NeverHangAndLogAtMostOnce) {
  const EmptyCase& c = GetParam();
  Build(c.countries);
  // Old content in both outputs shows that GenerateData replaces what it is given instead of
  // appending to it.
  std::vector<std::string> names{"stale"};
  std::vector<int> countries{9};
  manager->GenerateData(c.count, names, countries);
  // Without names, a count of 3 still gives three entries, each an empty name with country -1, so
  // the two lists stay the same length.
  EXPECT_EQ(names, std::vector<std::string>(c.size, ""));
  EXPECT_EQ(countries, std::vector<int>(c.size, -1));
  EXPECT_EQ(Problems(), c.problems);
}

// The message carries the count and appears once, not once per competitor. A count of zero or
// below gives empty lists and no message.
const EmptyCase kEmptyCases[] = {
    {"NoCountries", {}, 3, 3, "CountryNameManager - no country has a name; 3 competitors get no name\n"},
    {"CountriesWithoutNames",
     {{}, {}},
     2,
     2,
     "CountryNameManager - no country has a name; 2 competitors get no name\n"},
    {"ZeroCountIsEmpty", {{"A"}}, 0, 0, ""},
    {"NegativeCountIsEmpty", {{"A"}}, -4, 0, ""},
};
INSTANTIATE_TEST_SUITE_P(Cases, CountryNameEmptyDraws, ::testing::ValuesIn(kEmptyCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
