// ChangeActiveAfterLevelX: the threshold rule on enable and at every index change.
#include "core/gameplay/ChangeActiveAfterLevelX.h"

#include <gtest/gtest.h>

#include <string>

#include "core/testing/GameSceneTest.h"

namespace {

// Checks that an object is shown or hidden by comparing the level index with a threshold, at index
// changes and on enabling. Build configures the component on an inactive host, so its first enable
// already sees the values, and the tests then move the index through the level manager.
class ChangeActiveAfterLevelXTest : public core_testing::GameSceneTest {
 protected:
  ChangeActiveAfterLevelX* change = nullptr;
  engine::GameObject* go = nullptr;

  void SetUp() override {
    traceEvents = false;
    behaviourCount = 0;
  }
  // Loads the scene, then adds the component (inactive while configured) and runs its start.
  void Build(bool visibleBefore, int threshold) {
    Load();
    go = Make("Go");
    engine::GameObject* host = Make("Host");
    host->SetActive(false);
    change = host->AddComponent<ChangeActiveAfterLevelX>();
    change->VisibleBeforeLevelIndex = visibleBefore;
    change->LevelIndexThreshold = threshold;
    change->Go = go;
    host->SetActive(true);
    Step();
  }
};

struct ThresholdCase {
  bool visibleBefore;
  int threshold;
  int index;
  bool shown;
};

TEST_F(ChangeActiveAfterLevelXTest, FollowsEveryIndexChange) {
  // An index equal to the threshold counts as past it: with threshold 2, index 1 still shows the
  // object and index 2 hides it.
  const ThresholdCase cases[] = {
      {true, 2, 0, true},   {true, 2, 1, true},  {true, 2, 2, false}, {true, 2, 7, false},
      {false, 2, 1, false}, {false, 2, 2, true}, {true, 0, 0, false},
  };
  Build(true, 2);
  for (const ThresholdCase& c : cases) {
    SCOPED_TRACE("index " + std::to_string(c.index) + " threshold " + std::to_string(c.threshold));
    change->VisibleBeforeLevelIndex = c.visibleBefore;
    change->LevelIndexThreshold = c.threshold;
    levels->set_CurrentLevelIndex(c.index);
    EXPECT_EQ(go->activeSelf(), c.shown);
  }
}

TEST_F(ChangeActiveAfterLevelXTest, AppliesTheRestoredIndexWhenEnabled) {
  // Has to be set before Build, which loads the scene.
  savedIndex = 3;
  Build(true, 2);
  EXPECT_FALSE(go->activeSelf());
  // Shown by hand, so the last check passes only if enabling applies the rule again.
  go->SetActive(true);
  change->set_enabled(false);
  change->set_enabled(true);
  EXPECT_FALSE(go->activeSelf());
}

TEST_F(ChangeActiveAfterLevelXTest, KeepsFollowingWhileDisabled) {
  Build(true, 2);
  change->set_enabled(false);
  levels->set_CurrentLevelIndex(5);
  EXPECT_FALSE(go->activeSelf());
}

}  // namespace
