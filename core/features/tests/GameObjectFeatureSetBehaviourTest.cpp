// GameObjectFeatureSetBehaviour and the watcher base: objects switched by the watched key's
// value, and when each setup mode applies and follows the list.
#include "core/features/GameObjectFeatureSetBehaviour.h"

#include <gtest/gtest.h>

#include <string>

#include "core/features/FeatureSetRuntimeManager.h"
#include "engine/object/Destroy.h"
#include "engine/testing/EngineTest.h"

namespace {

// Runs the watcher against a real manager whose default is Colour=red, with a blue set at index 0
// and an empty set at index 1. SetUp wakes the manager and makes four active objects; AddWatcher
// then attaches a watcher in the wanted mode, and Shown reads the four active flags as digits. A
// matching entry shows its first list and hides its second, and an entry that does not match does
// the reverse, so each feature value has its own pattern.
class GameObjectFeatureSetBehaviourTest : public engine::testing::EngineTest {
 protected:
  FeatureSetRuntimeManager* manager = nullptr;
  GameObjectFeatureSetBehaviour* watcher = nullptr;
  engine::GameObject* redOn = nullptr;
  engine::GameObject* redOff = nullptr;
  engine::GameObject* blueOn = nullptr;
  engine::GameObject* blueOff = nullptr;

  void SetUp() override {
    auto* data = engine::CreateAsset<FeatureSetDataManager>("Features");
    data->DefaultFeatureSet.KeyValueList = {std::make_shared<StringPair>("Colour", "red"),
                                            std::make_shared<StringPair>("Other", "x")};
    data->FeatureSetDataList.push_back({"Blue", {std::make_shared<StringPair>("Colour", "blue")}});
    // Overrides nothing, so index 1 merges to the plain defaults and gives red again.
    data->FeatureSetDataList.push_back({"No colour", {}});
    engine::GameObject* go = Make("Features");
    go->SetActive(false);
    manager = go->AddComponent<FeatureSetRuntimeManager>();
    manager->FeatureSetDataManager = data;
    go->SetActive(true);
    redOn = Make("red on");
    redOff = Make("red off");
    blueOn = Make("blue on");
    blueOff = Make("blue off");
  }
  void AddWatcher(FeatureSetBehaviourBase::SetupType mode) {
    engine::GameObject* go = Make("Watcher");
    // Mode, key and lists must be in place before activation, because EnableDisable mode applies
    // the current list right then.
    go->SetActive(false);
    watcher = go->AddComponent<GameObjectFeatureSetBehaviour>();
    watcher->SetupMode = mode;
    watcher->FeatureID = "Colour";
    // Each entry holds its value, then the objects to activate, then those to deactivate.
    watcher->FeatureDataSetList = {{"red", {{redOn}, {redOff}}}, {"blue", {{blueOn}, {blueOff}}}};
    go->SetActive(true);
  }
  // Active flags of red on, red off, blue on, blue off.
  std::string Shown() const {
    std::string out;
    for (auto* o : {redOn, redOff, blueOn, blueOff}) out += o->activeSelf() ? "1" : "0";
    return out;
  }
};

TEST_F(GameObjectFeatureSetBehaviourTest, MatchingValueShowsItsActivateListAndHidesItsDeactivateList) {
  AddWatcher(FeatureSetBehaviourBase::SetupType::Start);
  Step();
  // Red matches, so red on shows and red off hides; blue does not match, so blue on hides and blue
  // off shows.
  EXPECT_EQ(Shown(), "1001");  // red
  manager->set_CurrentFeatureSetIndex(0);
  EXPECT_EQ(Shown(), "0110");              // blue
  manager->set_CurrentFeatureSetIndex(1);  // the default red again
  EXPECT_EQ(Shown(), "1001");
}

TEST_F(GameObjectFeatureSetBehaviourTest, ListWithoutTheKeyChangesNothingAndTheLastOccurrenceDecides) {
  AddWatcher(FeatureSetBehaviourBase::SetupType::Start);
  Step();
  // Called directly, as each list from this manager would contain Colour from the defaults.
  watcher->OnFeatureSetChanged({std::make_shared<StringPair>("Other", "blue")});
  EXPECT_EQ(Shown(), "1001");
  watcher->OnFeatureSetChanged(
      {std::make_shared<StringPair>("Colour", "red"), std::make_shared<StringPair>("Colour", "blue")});
  // Red followed by blue leaves the same pattern as blue alone.
  EXPECT_EQ(Shown(), "0110");
  watcher->OnFeatureSetChanged({std::make_shared<StringPair>("Colour", "green")});  // no entry matches
  // With no match both entries are reversed: the two "on" objects hide and the two "off" objects
  // show.
  EXPECT_EQ(Shown(), "0101");
}

TEST_F(GameObjectFeatureSetBehaviourTest, StartModeAppliesAtStartAndFollowsEvenWhileDisabled) {
  AddWatcher(FeatureSetBehaviourBase::SetupType::Start);
  // The objects are created active, so four ones mean the watcher has not touched them.
  EXPECT_EQ(Shown(), "1111");  // nothing before its start
  Step();
  EXPECT_EQ(Shown(), "1001");
  // Disabling does not end the subscription in this mode, so the change to blue below still
  // arrives.
  watcher->set_enabled(false);
  manager->set_CurrentFeatureSetIndex(0);
  EXPECT_EQ(Shown(), "0110");
}

TEST_F(GameObjectFeatureSetBehaviourTest, EnableDisableModeFollowsOnlyWhileEnabled) {
  AddWatcher(FeatureSetBehaviourBase::SetupType::EnableDisable);
  EXPECT_EQ(Shown(), "1001");  // applied when enabled
  watcher->set_enabled(false);
  manager->set_CurrentFeatureSetIndex(0);
  EXPECT_EQ(Shown(), "1001");  // disabled during the change: no reaction
  // The change was missed while disabled, so enabling has to read the manager's current list
  // instead of waiting for the next notice.
  watcher->set_enabled(true);
  EXPECT_EQ(Shown(), "0110");  // the current list at once
  manager->SetDefaultFeatureSet();
  EXPECT_EQ(Shown(), "1001");
  // Enabled twice and disabled once, the watcher must hold exactly one subscription; a second
  // would mean that disabling failed to remove the first.
  EXPECT_EQ(manager->OnFeatureSetChanged.GetListenerCount(), 1);
  EXPECT_EQ(Problems(), "");
}

TEST_F(GameObjectFeatureSetBehaviourTest, WithoutAManagerTheWatcherReportsIt) {
  // Must come before AddWatcher, whose activation looks for the manager.
  engine::DestroyImmediate(manager->gameObject());
  AddWatcher(FeatureSetBehaviourBase::SetupType::EnableDisable);
  EXPECT_EQ(Shown(), "1111");
  EXPECT_EQ(Problems(), "FeatureSetBehaviourBase - no FeatureSetRuntimeManager in the loaded scenes\n");
}

}  // namespace
