// ColorDataManager.GetColorDataForLevelIndex: runs of levels per scheme, bonus levels left
// out of the counting, the bonus scheme, and designer values that would divide by zero.
#include "components/colour/ColorDataManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "components/colour/tests/ColourTestScene.h"
#include "core/levels/LevelManager.h"
#include "engine/testing/EngineTest.h"

namespace {

using colour_testing::NameOf;
using colour_testing::Scheme;
using engine::LogLevel;

// Checks which scheme a level index gets from a ColorDataManager. Manager builds an asset from
// scheme names, and Pick turns a row of indices into a row of names, so an expectation reads like
// "A A B". The level manager in the scene supplies BonusLevelMod, which matters only with bonus
// colouring on; the tests change it, set it to 0 or leave the manager out. Log checks show that
// bad settings are reported and ordinary ones stay silent.
class ColorDataManagerTest : public engine::testing::EngineTest {
 protected:
  ColorDataManager* Manager(std::vector<const char*> names, bool withBonus = true) {
    auto* m = engine::CreateAsset<ColorDataManager>("Schemes");
    // The schemes go in by the order of their names, so the first name is the scheme that the
    // first levels get.
    for (const char* n : names) m->ColorDataSOList.push_back(Scheme(n));
    if (withBonus) m->ColorDataSOForBonusLevel = Scheme("Bonus");
    return m;
  }
  // The scheme names for `indices`, joined by spaces.
  static std::string Pick(ColorDataManager* m, const std::vector<int>& indices, bool bonusColouring,
                          int perLevels, int bonusIndex = INT_MIN) {
    std::string out;
    for (int i : indices)
      out += (out.empty() ? "" : " ") +
             NameOf(m->GetColorDataForLevelIndex(i, i == bonusIndex, bonusColouring, perLevels));
    return out;
  }
};

struct PickCase {
  const char* what;
  int bonusMod;
  bool bonusColouring;
  int perLevels;
  std::vector<int> indices;
  const char* expected;
};

// With bonus mod 5 and five levels per scheme, indices 4 and 9 are not counted. Index 5 is then
// the fifth counted level (5 - 1 = 4, 4 / 5 = 0, A), index 6 starts B (5 / 5 = 1), and index 12
// starts C (12 - 2 = 10, 10 / 5 = 2). With one level per scheme, index -1 wraps to the last
// scheme, C; with five, -1 / 5 truncates to 0 and gives A.
const PickCase kPicks[] = {
    {"five levels per scheme, then the list starts over",
     5,
     false,
     5,
     {0, 4, 5, 9, 10, 14, 15, 19},
     "A A B B C C A A"},
    {"bonus levels are left out of the counting",
     5,
     true,
     5,
     {0, 1, 2, 3, 5, 6, 7, 8, 10, 11, 12},
     "A A A A A B B B B B C"},
    {"one level per scheme", 5, false, 1, {0, 1, 2, 3}, "A B C A"},
    {"bonus mod 3 removes every third level", 3, true, 2, {0, 1, 3, 4, 6, 7, 9}, "A A B B C C A"},
    {"bonus mod 0 removes nothing", 0, true, 5, {4, 5, 9, 10}, "A B B C"},
    {"per-level count 0 gives the first scheme", 5, false, 0, {0, 7, 99}, "A A A"},
    {"negative per-level count gives the first scheme", 5, false, -3, {0, 7, 99}, "A A A"},
    {"a negative index wraps into the list", 5, false, 1, {-1, -2, -3, -4}, "C B A C"},
    {"an index not yet restored gets the first scheme", 5, false, 5, {-1}, "A"},
};

TEST_F(ColorDataManagerTest, SchemeOfALevelIndex) {
  auto* levels = Make("Levels")->AddComponent<LevelManager>();
  for (const PickCase& c : kPicks) {
    SCOPED_TRACE(c.what);
    // One level manager serves all cases, so the mod must be set before each pick; the scheme
    // asset is new each time.
    levels->BonusLevelMod = c.bonusMod;
    EXPECT_EQ(Pick(Manager({"A", "B", "C"}), c.indices, c.bonusColouring, c.perLevels), c.expected);
  }
}

TEST_F(ColorDataManagerTest, BonusLevelGetsTheBonusSchemeOnlyWithBonusColouring) {
  Make("Levels")->AddComponent<LevelManager>();
  ColorDataManager* m = Manager({"A", "B", "C"});
  EXPECT_EQ(Pick(m, {4}, true, 5, 4), "Bonus");
  EXPECT_EQ(Pick(m, {4}, false, 5, 4), "A");
  // Without a bonus scheme the result is none ("-"); it does not fall back to A.
  EXPECT_EQ(Pick(Manager({"A"}, false), {4}, true, 5, 4), "-");
  EXPECT_EQ(log->ExpectNothingUnexpected(), "");
}

TEST_F(ColorDataManagerTest, EmptyListGivesNoSchemeEvenForABonusLevel) {
  ColorDataManager* m = Manager({});
  // The bonus scheme is set here, yet index 4 still gets none, because the empty list decides
  // first.
  EXPECT_EQ(Pick(m, {0, 4, 12}, true, 5, 4), "- - -");
  EXPECT_EQ(Pick(m, {0, 4}, false, 0), "- -");
  EXPECT_EQ(log->ExpectNothingUnexpected(), "");
}

TEST_F(ColorDataManagerTest, DesignerValuesThatWouldDivideByZeroAreWarnedOncePerAsset) {
  auto* levels = Make("Levels")->AddComponent<LevelManager>();
  levels->BonusLevelMod = 0;
  ColorDataManager* m = Manager({"A", "B"});
  // The names returned do not matter here, only the log: three picks must leave one warning for
  // each bad value.
  Pick(m, {0, 1, 2}, true, 0);
  EXPECT_EQ(log->Texts(LogLevel::Warning),
            (std::vector<std::string>{
                "ColorDataManager - BonusLevelMod is 0; no bonus level is left out of the scheme counting",
                "ColorDataManager - ColorDataPerLevelsCount is 0; every level gets the first scheme"}));
  EXPECT_EQ(log->entries().back().contextName, "Schemes");
}

TEST_F(ColorDataManagerTest, BonusColouringWithoutALevelManagerCountsEveryLevel) {
  ColorDataManager* m = Manager({"A", "B"});
  // With nothing left out, 4 / 5 = 0 gives A, 5 / 5 = 1 gives B, and 10 / 5 = 2 wraps round the
  // two schemes to A.
  EXPECT_EQ(Pick(m, {4, 5, 10}, true, 5), "A B A");
  // One error for three picks, so the missing level manager is not reported again for each index.
  EXPECT_EQ(log->Texts(LogLevel::Error),
            std::vector<std::string>{
                "ColorDataManager - no LevelManager in the scene; bonus levels are not left out "
                "of the scheme counting"});
}

}  // namespace
