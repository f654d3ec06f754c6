// The praise-phrase asset: the slot chosen for any index, draws without repeats per cycle, and
// empty lists answering the empty string.
#include "interface/texts/RewardTextDataManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/testing/EngineTest.h"

namespace {

// Checks phrase picking on assets built in memory: Record makes one shared phrase record, Asset
// wraps a list of them, and the tests compare what GetRandomPhraseForIndex answers. The order of
// draws inside a record is left open, so the tests use one-phrase records, sort a full cycle or
// check membership. Draws that belong to one cycle must come from the same asset, because progress
// through the cycle carries over between calls.
class RewardTextDataManagerTest : public engine::testing::EngineTest {
 protected:
  static std::shared_ptr<RewardTextData> Record(std::vector<std::string> phrases, bool nonRepeating = true) {
    auto r = std::make_shared<RewardTextData>();
    r->PhraseList = std::move(phrases);
    r->NonRepeating = nonRepeating;
    return r;
  }
  RewardTextDataManager* Asset(std::vector<std::shared_ptr<RewardTextData>> records) {
    auto* asset = engine::CreateAsset<RewardTextDataManager>("Praise");
    asset->DataList = std::move(records);
    return asset;
  }
};

struct SlotCase {
  const char* name;
  int index;
  std::string phrase;
};
void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.name; }
class RewardTextDataManagerSlots : public RewardTextDataManagerTest,
                                   public ::testing::WithParamInterface<SlotCase> {};

TEST_P(RewardTextDataManagerSlots, IndexPicksTheRecordAndOutsideIndicesTheFirst) {
  // One phrase per record lets the answer identify the record.
  RewardTextDataManager* asset = Asset({Record({"first"}), Record({"second"}), Record({"third"})});
  EXPECT_EQ(asset->GetRandomPhraseForIndex(GetParam().index), GetParam().phrase);
}

// Three records make 0 to 2 valid. The outside cases also rule out wrapping: by remainder, 1000
// would land on slot 1 and answer "second".
const SlotCase kSlotCases[] = {
    {"First", 0, "first"},      {"Last", 2, "third"},         {"MinusOne", -1, "first"},
    {"JustBeyond", 3, "first"}, {"FarBeyond", 1000, "first"},
};
INSTANTIATE_TEST_SUITE_P(Cases, RewardTextDataManagerSlots, ::testing::ValuesIn(kSlotCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardTextDataManagerTest, NonRepeatingGivesEachPhraseOncePerCycle) {
  RewardTextDataManager* asset = Asset({Record({"Cool!", "Nice!", "Wow!"})});
  for (int cycle = 0; cycle < 3; ++cycle) {
    std::vector<std::string> drawn;
    for (int i = 0; i < 3; ++i) drawn.push_back(asset->GetRandomPhraseForIndex(0));
    // Sorting drops the draw order, so a repeated or missing phrase is the only way to fail.
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<std::string>{"Cool!", "Nice!", "Wow!"})) << "cycle " << cycle;
  }
}

TEST_F(RewardTextDataManagerTest, RepeatingModeDrawsFromTheList) {
  RewardTextDataManager* asset = Asset({Record({"a", "b"}, false)});
  for (int i = 0; i < 10; ++i) {
    const std::string p = asset->GetRandomPhraseForIndex(0);
    EXPECT_TRUE(p == "a" || p == "b") << p;
  }
}

TEST_F(RewardTextDataManagerTest, EmptyListsAnswerTheEmptyString) {
  EXPECT_EQ(Asset({})->GetRandomPhraseForIndex(0), "");
  EXPECT_EQ(Asset({Record({}, true)})->GetRandomPhraseForIndex(0), "");
  EXPECT_EQ(Asset({Record({}, false)})->GetRandomPhraseForIndex(0), "");
  // The list has a slot here, but the slot holds no record.
  EXPECT_EQ(Asset({nullptr})->GetRandomPhraseForIndex(0), "");
  EXPECT_EQ(Problems(), "");
}

// A bag drawn from a longer list must not hand out an index the shortened list no longer has.
TEST_F(RewardTextDataManagerTest, AListShortenedMidCycleNeverAnswersPastItsEnd) {
  // The test keeps its own pointer to the record the asset holds, so the later edit reaches the
  // asset.
  std::shared_ptr<RewardTextData> record = Record({"a", "b", "c", "d"});
  RewardTextDataManager* asset = Asset({record});
  asset->GetRandomPhraseForIndex(0);
  record->PhraseList = {"x"};
  // Four draws outlast the three left over from the old cycle of four.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(asset->GetRandomPhraseForIndex(0), "x");
}

}  // namespace
