// FeatureSetRuntimeManager: the merge of a set over the default pairs, cycling through −1,
// refused indices, the first search and a missing data asset.
#include "core/features/FeatureSetRuntimeManager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/object/Destroy.h"
#include "engine/testing/EngineTest.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Checks the manager against data assets built in memory. ToList turns literal pairs into feature
// lists and Text turns a list back into one line to compare. Build creates the asset, hooks a
// listener that records each notice, and only then wakes the manager, because waking already
// applies index −1. The tests then move the index and compare the merged list, the last notice and
// the logged problems.
StringPairList ToList(const Pairs& pairs) {
  StringPairList out;
  for (const auto& [k, v] : pairs) out.push_back(std::make_shared<StringPair>(k, v));
  return out;
}
// "A=1 B=5".
std::string Text(const StringPairList& list) {
  std::string out;
  // The check on `out` puts a space before each entry but the first, so an empty list gives an
  // empty text.
  for (const auto& p : list) out += (out.empty() ? "" : " ") + p->Key + "=" + p->Value;
  return out;
}

// The counter and the last text are written only by the listener added in Build; a test that never
// calls Build leaves them at 0 and empty.
class FeatureSetRuntimeManagerTest : public engine::testing::EngineTest {
 protected:
  FeatureSetDataManager* data = nullptr;
  FeatureSetRuntimeManager* manager = nullptr;
  int raised = 0;
  std::string lastRaised;

  // May be called repeatedly in one test: the pointers then refer to the newest asset and manager,
  // while `raised` goes on counting.
  void Build(const Pairs& defaults, const std::vector<Pairs>& sets) {
    data = engine::CreateAsset<FeatureSetDataManager>("Features");
    data->DefaultFeatureSet.KeyValueList = ToList(defaults);
    for (std::size_t i = 0; i < sets.size(); ++i)
      data->FeatureSetDataList.push_back({"Set " + std::to_string(i), ToList(sets[i])});
    engine::GameObject* go = Make("Features");
    // Keeps the manager from waking on AddComponent, before it has its asset and its listener.
    go->SetActive(false);
    manager = go->AddComponent<FeatureSetRuntimeManager>();
    manager->FeatureSetDataManager = data;
    // Added before the object is activated, so the notice raised by waking is counted as the
    // first.
    manager->OnFeatureSetChanged.AddListener(
        [this](const StringPairList& list) {
          ++raised;
          lastRaised = Text(list);
        },
        ListenerKey::Address(this));
    go->SetActive(true);  // wakes: becomes the instance at −1
  }
};

TEST_F(FeatureSetRuntimeManagerTest, MergesTheChosenSetOverTheDefaults) {
  struct Case {
    const char* name;
    Pairs defaults;
    Pairs set;
    int index;
    const char* merged;
  };
  // Index −1 gives the default list as it stands, duplicates included. Index 0 starts from one
  // copy of each default key, overrides in place and appends the rest: A=1 B=2 with C=7 A=9 gives
  // A=9 B=2 C=7. Only default keys are matched, so B=5 B=6 ends as B=6, but C=7 C=8 appends both.
  const Case cases[] = {
      {"override and append", {{"A", "1"}, {"B", "2"}}, {{"B", "5"}, {"C", "7"}}, 0, "A=1 B=5 C=7"},
      {"default set keeps duplicates", {{"A", "1"}, {"A", "2"}}, {}, -1, "A=1 A=2"},
      {"a set takes each default key once", {{"A", "1"}, {"A", "2"}}, {}, 0, "A=1"},
      {"a set overrides the single copy", {{"A", "1"}, {"A", "2"}}, {{"A", "3"}}, 0, "A=3"},
      {"the set's last value wins", {{"B", "2"}}, {{"B", "5"}, {"B", "6"}}, 0, "B=6"},
      {"a new key twice is appended twice", {{"A", "1"}}, {{"C", "7"}, {"C", "8"}}, 0, "A=1 C=7 C=8"},
      {"new keys after all defaults", {{"A", "1"}, {"B", "2"}}, {{"C", "7"}, {"A", "9"}}, 0, "A=9 B=2 C=7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.defaults, {c.set});
    manager->set_CurrentFeatureSetIndex(c.index);
    EXPECT_EQ(Text(manager->CurrentFeatureList), c.merged);
    EXPECT_EQ(lastRaised, c.merged);
    // The next row's manager must wake with no other instance alive, since a manager that wakes
    // beside one stays unset.
    engine::DestroyImmediate(manager->gameObject());
  }
  EXPECT_EQ(Problems(), "");
}

TEST_F(FeatureSetRuntimeManagerTest, DefaultIndexHandsOutTheDefaultRecordsAndSetsHandOutCopies) {
  Build({{"A", "1"}}, {{{"B", "2"}}});
  // Compares the shared pointers, so it holds only if both lists carry the very same record, not
  // just equal texts.
  EXPECT_EQ(manager->CurrentFeatureList[0], data->DefaultFeatureSet.KeyValueList[0]);
  manager->set_CurrentFeatureSetIndex(0);
  // Writes through the merged list's record; were it shared with the asset, the default A would
  // change as well.
  manager->CurrentFeatureList[0]->Value = "changed";
  EXPECT_EQ(data->DefaultFeatureSet.KeyValueList[0]->Value, "1");
  // Choosing the same index again rebuilds the list from the asset, which drops the edited value.
  manager->set_CurrentFeatureSetIndex(0);
  EXPECT_EQ(Text(manager->CurrentFeatureList), "A=1 B=2");
}

TEST_F(FeatureSetRuntimeManagerTest, NextAndPreviousCycleThroughTheDefault) {
  Build({{"K", "default"}}, {{{"K", "0"}}, {{"K", "1"}}, {{"K", "2"}}});
  std::string next;
  // Three sets and the default make a ring of four, so four steps from −1 lead back to −1: 0, 1,
  // 2, −1.
  for (int i = 0; i < 4; ++i) {
    manager->SetNextFeatureSet();
    next += std::to_string(manager->CurrentFeatureSetIndex()) + " ";
  }
  EXPECT_EQ(next, "0 1 2 -1 ");
  std::string previous;
  for (int i = 0; i < 4; ++i) {
    manager->SetPreviousFeatureSet();
    previous += std::to_string(manager->CurrentFeatureSetIndex()) + " ";
  }
  EXPECT_EQ(previous, "2 1 0 -1 ");
  EXPECT_EQ(lastRaised, "K=default");
  // One step back from −1 wraps to the last set, index 2.
  manager->SetPreviousFeatureSet();
  EXPECT_EQ(lastRaised, "K=2");
}

TEST_F(FeatureSetRuntimeManagerTest, WithoutSetsTheIndexStaysAtTheDefaultAndEveryAssignmentRaises) {
  Build({{"A", "1"}}, {});
  EXPECT_EQ(raised, 1);  // waking set −1
  manager->SetNextFeatureSet();
  manager->SetPreviousFeatureSet();
  manager->SetDefaultFeatureSet();
  EXPECT_EQ(manager->CurrentFeatureSetIndex(), -1);
  // The notice from waking plus the three calls above, although the index was −1 throughout.
  EXPECT_EQ(raised, 4);
  EXPECT_EQ(lastRaised, "A=1");
}

TEST_F(FeatureSetRuntimeManagerTest, IndexOutsideTheSetsIsRefused) {
  Build({{"A", "1"}}, {{{"A", "2"}}, {{"A", "3"}}});
  manager->set_CurrentFeatureSetIndex(1);
  const int raisedBefore = raised;
  // Two sets allow −1 to 1, so these are the nearest values beyond either end.
  for (int bad : {2, -2}) {
    manager->set_CurrentFeatureSetIndex(bad);
    EXPECT_EQ(manager->CurrentFeatureSetIndex(), 1);
  }
  // A refused index raises no notice, and the list stays that of set 1.
  EXPECT_EQ(raised, raisedBefore);
  EXPECT_EQ(Text(manager->CurrentFeatureList), "A=3");
  EXPECT_EQ(Problems(),
            "FeatureSetRuntimeManager - feature set index 2 is outside -1 to 1; the index stays 1\n"
            "FeatureSetRuntimeManager - feature set index -2 is outside -1 to 1; the index stays 1\n");
}

TEST_F(FeatureSetRuntimeManagerTest, ManagerFoundBySearchIsSetToTheDefault) {
  Build({{"A", "1"}}, {{{"A", "2"}}});
  manager->set_CurrentFeatureSetIndex(0);
  // A second manager wakes while the first is the instance: it stays unset.
  engine::GameObject* go = Make("Second");
  // Inactive until the asset is set, so that the empty list checked below is not due to a missing
  // asset.
  go->SetActive(false);
  auto* second = go->AddComponent<FeatureSetRuntimeManager>();
  second->FeatureSetDataManager = data;
  go->SetActive(true);
  EXPECT_TRUE(second->CurrentFeatureList.empty());
  EXPECT_EQ(FeatureSetRuntimeManager::Instance(), engine::Ref<FeatureSetRuntimeManager>(manager));

  engine::DestroyImmediate(manager->gameObject());
  EXPECT_FALSE(FeatureSetRuntimeManager::RawInstance());  // no search
  // The order of these checks matters: this call does the search, and the manager it finds is set
  // to −1, which fills the list that was empty above.
  EXPECT_EQ(FeatureSetRuntimeManager::Instance(), engine::Ref<FeatureSetRuntimeManager>(second));
  EXPECT_EQ(second->CurrentFeatureSetIndex(), -1);
  EXPECT_EQ(Text(second->CurrentFeatureList), "A=1");
  // The search also registers what it found, so the plain read now returns it.
  EXPECT_EQ(FeatureSetRuntimeManager::RawInstance(), engine::Ref<FeatureSetRuntimeManager>(second));
  EXPECT_EQ(Problems(), "");
}

TEST_F(FeatureSetRuntimeManagerTest, MissingDataAssetGivesAnEmptyListWithOneError) {
  // Added to an active object, so the manager wakes at once, without an asset.
  manager = Make("Features")->AddComponent<FeatureSetRuntimeManager>();
  manager->SetNextFeatureSet();
  EXPECT_TRUE(manager->CurrentFeatureList.empty());
  EXPECT_EQ(manager->CurrentFeatureSetIndex(), -1);
  // The message appears once, although SetNextFeatureSet followed the waking.
  EXPECT_EQ(Problems(),
            "FeatureSetRuntimeManager - FeatureSetDataManager is not set; the feature list stays empty\n");
}

}  // namespace
