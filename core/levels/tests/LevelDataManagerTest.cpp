// LevelDataManager and the level records: sampling past the end of the list (half-to-even
// shares, refused designer values), re-initialisation at every pick, text records and ID templates.
#include "core/levels/LevelDataManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/levels/IDToPrefabDataSO.h"
#include "core/levels/LevelDataPrefabSO.h"
#include "core/testing/GameSceneTest.h"
#include "engine/data/DataFile.h"
#include "engine/testing/EngineTest.h"

namespace {

using core_testing::TestLevelRecord;
using core_testing::TestLevelSO;
using engine::LogLevel;
using Mode = LevelDataManager::LevelSamplingType;

// Checks how level indices map onto the list and what a pick does to the chosen asset. The fixture
// builds lists of text levels whose text carries their position, so a test can tell which entry
// was chosen. The sampling table covers the index arithmetic alone, while the other tests follow
// whole picks, text handling, template lookup by ID and loading from data text. Log contents are
// checked along with results, since refused values are reported there.
class LevelDataManagerTest : public engine::testing::EngineTest {
 protected:
  // Makes a list of n text levels, where entry i holds the text "level i"; n = 0 gives the empty
  // list.
  LevelDataManager* Manager(int n) {
    auto* m = engine::CreateAsset<LevelDataManager>("Levels");
    for (int i = 0; i < n; ++i) {
      auto* a = engine::CreateAsset<TestLevelSO>("L" + std::to_string(i));
      a->Record->LevelDataAreaString = "level " + std::to_string(i);
      m->LevelData.push_back(engine::Ref<LevelDataBaseSO>(a));
    }
    return m;
  }
};

// One row of the sampling table: the list settings, the indices to ask for and the positions they
// must give, pair by pair.
struct SamplingCase {
  const char* what;
  Mode mode;
  int levels;
  int lastCount;
  float share;
  std::vector<int> indices;
  std::vector<int> expected;
  // True when at least one of the lookups must log an error.
  bool error;
};

// The share rows sit on exact halves to pin the rounding to even: 0.25 of 10 is 2.5 and gives a
// tail of 2, while 0.25 of 6 is 1.5 and also gives 2. For the tail of 2 in 10 levels, index 11
// maps to 8 + (11 - 10) % 2 = 9. The shares used are exact in binary, so no float error shifts a
// half.
const SamplingCase kSampling[] = {
    {"repeat all wraps", Mode::RepeatAll, 3, 1, 0.25f, {0, 2, 3, 5, 9}, {0, 2, 0, 2, 0}, false},
    {"last three repeat", Mode::RepeatLastCount, 10, 3, 0.25f, {9, 10, 11, 12, 13}, {9, 7, 8, 9, 7}, false},
    {"last one repeats", Mode::RepeatLastCount, 10, 1, 0.25f, {10, 11, 25}, {9, 9, 9}, false},
    {"share 2.5 rounds to 2",
     Mode::RepeatLastPercentage,
     10,
     1,
     0.25f,
     {10, 11, 12, 13},
     {8, 9, 8, 9},
     false},
    {"share 1.5 rounds to 2", Mode::RepeatLastPercentage, 6, 1, 0.25f, {6, 7, 8}, {4, 5, 4}, false},
    {"share 0.5 rounds to 0, at least 1", Mode::RepeatLastPercentage, 2, 1, 0.25f, {2, 3}, {1, 1}, false},
    {"share 2.5 of 4 rounds to 2", Mode::RepeatLastPercentage, 4, 1, 0.625f, {4, 5, 6}, {2, 3, 2}, false},
    {"share 3.5 rounds to 4", Mode::RepeatLastPercentage, 4, 1, 0.875f, {4, 5, 7}, {0, 1, 3}, false},
    {"inside the list every mode is direct", Mode::RepeatLastPercentage, 5, 1, 0.25f, {0, 4}, {0, 4}, false},
    {"repeat count 0 is refused, 1 used", Mode::RepeatLastCount, 5, 0, 0.25f, {5, 6}, {4, 4}, true},
    {"repeat count above the list is refused, all used",
     Mode::RepeatLastCount,
     5,
     7,
     0.25f,
     {5, 6},
     {0, 1},
     true},
    {"share above the whole list is refused, all used",
     Mode::RepeatLastPercentage,
     4,
     1,
     1.5f,
     {4, 5},
     {0, 1},
     true},
    {"negative index is refused, 0 used", Mode::RepeatAll, 3, 1, 0.25f, {-4}, {0}, true},
};

TEST_F(LevelDataManagerTest, SamplingModes) {
  for (const SamplingCase& c : kSampling) {
    SCOPED_TRACE(c.what);
    LevelDataManager* m = Manager(c.levels);
    m->LevelSamplingMode = c.mode;
    m->RepeatLevelsLastCount = c.lastCount;
    m->RepeatLevelsLastPercentage = c.share;
    std::vector<int> got;
    // Cleared per row, or an error from an earlier row would count for this one.
    log->Clear();
    for (int i : c.indices) got.push_back(m->GetListIndexForLevel(i));
    EXPECT_EQ(got, c.expected);
    // Tests for some error rather than a number, because a refused setting is reported again at
    // each lookup that needs it.
    EXPECT_EQ(log->Count(LogLevel::Error) > 0, c.error);
  }
}

TEST_F(LevelDataManagerTest, EveryPickReinitialisesTheAssetAndHandsOutItsOwnRecord) {
  LevelDataManager* m = Manager(3);
  engine::Ref<LevelDataBaseSO> source;
  // Index 4 in a list of 3 wraps to 4 % 3 = 1, so entry 1 is expected below.
  auto first = m->GetLevelDataForIndex(4, source);
  auto second = m->GetLevelDataForIndex(4, source);
  auto* asset = static_cast<TestLevelSO*>(m->LevelData[1].get());
  EXPECT_EQ(source, engine::Ref<LevelDataBaseSO>(asset));
  EXPECT_EQ(first.get(), asset->Record.get());
  EXPECT_EQ(second.get(), asset->Record.get());
  // Two picks of one index parse twice: nothing is cached between them, though both return the
  // same record object.
  EXPECT_EQ(asset->Record->parses, 2);
  EXPECT_EQ(asset->Record->parsed, "level 1");
}

TEST_F(LevelDataManagerTest, EmptyListAndEmptyEntryGiveNoRecord) {
  LevelDataManager* m = Manager(0);
  // Starts out filled, so that the check below proves a failed pick empties it.
  engine::Ref<LevelDataBaseSO> source = engine::Ref<LevelDataBaseSO>(engine::CreateAsset<TestLevelSO>());
  EXPECT_EQ(m->GetLevelDataForIndex(0, source), nullptr);
  EXPECT_FALSE(source);
  EXPECT_EQ(log->Texts(LogLevel::Error),
            std::vector<std::string>{"LevelDataManager.LevelData list is empty, returning null!"});
  EXPECT_EQ(log->entries().back().contextName, "Levels");
  // The list now has one entry that refers to nothing: index 0 maps to a valid position, and the
  // pick fails at the entry instead.
  m->LevelData.push_back(engine::Ref<LevelDataBaseSO>());
  log->Clear();
  EXPECT_EQ(m->GetLevelDataForIndex(0, source), nullptr);
  EXPECT_EQ(log->Count(LogLevel::Error), 1u);
}

TEST_F(LevelDataManagerTest, TextRecordsDropTabsAndKeepTheirContentOnAnEmptyText) {
  TestLevelRecord r;
  // Holds single and doubled tabs, one of them next to a real separator. They vanish without
  // leaving a separator, so "b" and "c" join up.
  r.LevelDataAreaString = "a\t;b\t\tc";
  r.ConvertStringsToData();
  EXPECT_EQ(r.parsed, "a;bc");
  EXPECT_EQ(r.LevelDataAreaString, "a;bc");
  r.LevelDataAreaString = "";
  r.ConvertStringsToData();
  // Still 1: the empty text returns before the parser is called, and the content from the first
  // parse stays.
  EXPECT_EQ(r.parses, 1);
  EXPECT_EQ(r.parsed, "a;bc");
  EXPECT_EQ(log->Texts(LogLevel::Error),
            std::vector<std::string>{"The LevelDataArea string is empty, please assign the string!"});
  // Ends in a tab to show that a trailing one is replaced as well; the two-character token lets
  // the text grow.
  r.LevelDataAreaString = "x\ty\t";
  r.TabReplacementSeparatorToken = ", ";
  r.ReplaceTabsWithSeparatorToken();
  EXPECT_EQ(r.LevelDataAreaString, "x, y, ");
}

TEST_F(LevelDataManagerTest, PrefabAssetHandsOutItsRecord) {
  auto* asset = engine::CreateAsset<LevelDataPrefabSO>("Prefab level");
  asset->LevelData->Prefab = engine::CreateTemplate("Level template");
  // The base version, which does nothing for a template level; the record exists from the asset's
  // construction.
  asset->Initialize();
  auto record = std::dynamic_pointer_cast<LevelDataPrefabSerializable>(asset->GetSerializableLevelData());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->Prefab->name(), "Level template");
}

TEST_F(LevelDataManagerTest, IdToPrefabFallsBackToTheFirstPair) {
  auto* ids = engine::CreateAsset<IDToPrefabDataSO>("Ids");
  engine::GameObject* a = engine::CreateTemplate("A");
  engine::GameObject* b = engine::CreateTemplate("B");
  // With no pairs there is no first one to fall back to, so the result is empty and an error is
  // logged.
  EXPECT_FALSE(ids->GetPrefabForID("a"));
  EXPECT_EQ(log->Count(LogLevel::Error), 1u);
  // "b" appears twice with different templates, which shows that the first match wins. "B" matches
  // neither, so the comparison is case-sensitive and the first pair's template comes back.
  ids->List = {{"a", a}, {"b", b}, {"b", a}};
  EXPECT_EQ(ids->GetPrefabForID("b").get(), b);
  EXPECT_EQ(ids->GetPrefabForID("B").get(), a);
  EXPECT_EQ(ids->GetPrefabForID("").get(), a);
}

TEST_F(LevelDataManagerTest, AssetsLoadFromDataText) {
  engine::Object* loaded = engine::DataFile::LoadAssetText(
      R"({"$type": "LevelDataManager", "LevelSamplingMode": "RepeatLastPercentage", "RepeatLevelsLastCount": 3,
          "RepeatLevelsLastPercentage": 0.5})",
      "levels.json", "Levels");
  auto* m = dynamic_cast<LevelDataManager*>(loaded);
  ASSERT_NE(m, nullptr);
  // The text names the mode, so this depends on the enum names registered beside LevelDataManager.
  EXPECT_EQ(m->LevelSamplingMode, Mode::RepeatLastPercentage);
  EXPECT_EQ(m->RepeatLevelsLastCount, 3);
  EXPECT_EQ(m->RepeatLevelsLastPercentage, 0.5f);
  auto* prefab = dynamic_cast<LevelDataPrefabSO*>(engine::DataFile::LoadAssetText(
      R"({"$type": "LevelDataPrefabSO", "LevelData": {"$type": "LevelDataPrefabSerializable", "Prefab": null}})",
      "level.json", "Level"));
  ASSERT_NE(prefab, nullptr);
  EXPECT_NE(prefab->GetSerializableLevelData(), nullptr);
  EXPECT_EQ(log->ExpectNothingUnexpected(), "");
}

}  // namespace
