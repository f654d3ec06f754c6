// List helpers: shuffle odds, subsampling bounds, random picks (also on empty lists), indices and destruction.
#include "core/utilities/ListUtilityZyr.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/testing/EngineTest.h"

namespace {

// Checks the list helpers on small integer lists and on lists of object references. Random results
// are tested by frequency or by membership rather than by exact value, and empty lists go through
// the same calls to show that they are accepted.
class ListUtilityZyrTest : public engine::testing::EngineTest {};

TEST_F(ListUtilityZyrTest, ShuffleOfTwoSwapsAboutHalfTheTime) {
  int swapped = 0;
  // An even shuffle swaps about 1000 times in 2000 runs with a standard deviation near 22, so
  // limits 150 away hardly ever fail by chance.
  for (int i = 0; i < 2000; ++i) {
    std::vector<int> list{1, 2};
    ListUtilityZyr::Shuffle(list);
    if (list[0] == 2) ++swapped;
  }
  EXPECT_GT(swapped, 850);
  EXPECT_LT(swapped, 1150);
  // Sorting afterwards shows that shuffling neither loses nor repeats a value.
  std::vector<int> many{1, 2, 3, 4, 5, 6};
  ListUtilityZyr::Shuffle(many);
  std::sort(many.begin(), many.end());
  EXPECT_EQ(many, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  std::vector<int> empty;
  ListUtilityZyr::Shuffle(empty);
  EXPECT_TRUE(empty.empty());
}

struct SubsampleCase {
  int size;
  int count;
  std::size_t expected;
};

TEST_F(ListUtilityZyrTest, SubsampleKeepsCountOrLeavesShortLists) {
  // A count above the size keeps the whole list (9 of 5 gives 5), and a negative count acts as 0.
  const SubsampleCase cases[] = {{5, 0, 0}, {5, 3, 3}, {5, 9, 5}, {5, -2, 0}, {0, 1, 0}};
  for (const SubsampleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << "->" << c.count);
    std::vector<int> list;
    ListUtilityZyr::FillWithIndices(list, c.size);
    // The copying form has to run first, because SubsampleToCount below shortens the list itself.
    std::vector<int> copy = ListUtilityZyr::SubsampleToCountToNewList(list, c.count);
    EXPECT_EQ(copy.size(), c.expected);
    EXPECT_EQ(list.size(), static_cast<std::size_t>(c.size));  // the copy leaves the source alone
    for (int v : copy) EXPECT_NE(std::find(list.begin(), list.end(), v), list.end());
    ListUtilityZyr::SubsampleToCount(list, c.count);
    EXPECT_EQ(list.size(), c.expected);
  }
}

TEST_F(ListUtilityZyrTest, RandomPicksAndEmptyLists) {
  std::vector<int> list{7, 8, 9};
  int picked = ListUtilityZyr::GetAtRandomIndex(list);
  EXPECT_TRUE(picked >= 7 && picked <= 9);
  EXPECT_EQ(list.size(), 3u);
  int removed = ListUtilityZyr::RemoveAtRandomIndexAndReturn(list);
  EXPECT_EQ(list.size(), 2u);
  EXPECT_EQ(std::find(list.begin(), list.end(), removed), list.end());

  std::vector<int> empty;
  // With nothing to pick, the result is 0, a value-initialized int.
  EXPECT_EQ(ListUtilityZyr::GetAtRandomIndex(empty), 0);
  EXPECT_EQ(ListUtilityZyr::RemoveAtRandomIndexAndReturn(empty), 0);
  ListUtilityZyr::RemoveAtRandomIndex(empty);
  EXPECT_TRUE(empty.empty());
}

TEST_F(ListUtilityZyrTest, FillWithIndices) {
  // The old contents show that filling replaces the list instead of appending to it.
  std::vector<int> list{4, 4};
  ListUtilityZyr::FillWithIndices(list, 0);
  EXPECT_TRUE(list.empty());
  ListUtilityZyr::FillWithIndices(list, 3);
  EXPECT_EQ(list, (std::vector<int>{0, 1, 2}));
}

TEST_F(ListUtilityZyrTest, DestroyObjectsSkipsGoneEntriesAndEmptiesTheList) {
  for (bool immediate : {false, true}) {
    SCOPED_TRACE(immediate ? "immediate" : "end of frame");
    engine::Ref<engine::GameObject> a(Make("A"));
    engine::Ref<engine::GameObject> gone(Make("Gone"));
    // Destroyed before the call, so the list holds one live reference, one whose object is gone
    // and one that was never set.
    engine::DestroyImmediate(gone.get());
    std::vector<engine::Ref<engine::GameObject>> list{a, gone, {}};
    if (immediate) {
      ListUtilityZyr::DestroyObjectsImmediate(list);
      EXPECT_FALSE(a);
    } else {
      ListUtilityZyr::DestroyObjects(list);
      // Deferred destruction leaves the object alive until the frame has been stepped.
      EXPECT_TRUE(a);
      Step();
      EXPECT_FALSE(a);
    }
    EXPECT_TRUE(list.empty());
  }
  EXPECT_EQ(Problems(), "");
}

}  // namespace
