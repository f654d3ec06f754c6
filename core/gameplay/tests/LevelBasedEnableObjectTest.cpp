// LevelBasedEnableObject: one object of the list per level group, the menu object, and a
// per-level count that would divide by zero.
#include "core/gameplay/LevelBasedEnableObject.h"

#include <gtest/gtest.h>

#include <string>

#include "core/testing/GameSceneTest.h"

namespace {

// Calls the switcher's Setup and Unsetup directly, with the scene's `levels` supplying the level
// index. The game's own states and behaviours play no part.
class LevelBasedEnableObjectTest : public core_testing::GameSceneTest {
 protected:
  LevelBasedEnableObject* switcher = nullptr;
  engine::GameObject* menuObject = nullptr;
  std::vector<engine::GameObject*> objects;

  void SetUp() override {
    traceEvents = false;
    behaviourCount = 0;
    Load();
    switcher = Make("Switcher")->AddComponent<LevelBasedEnableObject>();
    menuObject = Make("Menu object");
    switcher->MenuEnabledGameObject = menuObject;
    // New objects start active, so Shown() gives "111" until a Setup has run.
    for (int i = 0; i < 3; ++i) {
      objects.push_back(Make("Object " + std::to_string(i)));
      switcher->GameObjectList.push_back(objects.back());
    }
  }
  // "100": object 0 shown, 1 and 2 hidden.
  std::string Shown() const {
    std::string out;
    for (auto* o : objects) out += o->activeSelf() ? "1" : "0";
    return out;
  }
};

TEST_F(LevelBasedEnableObjectTest, ShowsOneObjectPerGroupOfLevels) {
  switcher->EachLevelCount = 2;
  // The object is the level divided by EachLevelCount, wrapped at the list's length: level 5 gives
  // 5 / 2 = 2, and level 6 gives 3, which wraps to 0.
  const char* expected[] = {"100", "100", "010", "010", "001", "001", "100"};
  for (int level = 0; level < 7; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    levels->set_CurrentLevelIndex(level);
    switcher->Setup();
    EXPECT_EQ(Shown(), expected[level]);
    EXPECT_FALSE(menuObject->activeSelf());
    switcher->Unsetup(false);
    EXPECT_EQ(Shown(), "000");
    EXPECT_TRUE(menuObject->activeSelf());
  }
  EXPECT_EQ(Problems(), "");
}

TEST_F(LevelBasedEnableObjectTest, UnsetupHidesOnlyTheShownObject) {
  levels->set_CurrentLevelIndex(1);
  switcher->Setup();
  // Object 0 is switched on by hand after Setup chose another one. Unsetup hides just the chosen
  // one, so object 0 stays visible.
  objects[0]->SetActive(true);
  switcher->Unsetup(false);
  EXPECT_EQ(Shown(), "100");
  EXPECT_TRUE(menuObject->activeSelf());
}

TEST_F(LevelBasedEnableObjectTest, UnsetupBeforeAnySetupHidesNothing) {
  // No object has been chosen yet, so none is hidden, but the menu object is still shown.
  switcher->Unsetup(false);
  EXPECT_EQ(Shown(), "111");
  EXPECT_TRUE(menuObject->activeSelf());
}

TEST_F(LevelBasedEnableObjectTest, EmptyListOnlyHidesTheMenuObject) {
  // Only the switcher's list is emptied. The fixture keeps its own pointers, so Shown() can still
  // tell that nothing was touched.
  switcher->GameObjectList.clear();
  switcher->Setup();
  EXPECT_EQ(Shown(), "111");
  EXPECT_FALSE(menuObject->activeSelf());
}

TEST_F(LevelBasedEnableObjectTest, CountBelowOneIsReportedAndReadAsOne) {
  switcher->EachLevelCount = 0;
  levels->set_CurrentLevelIndex(2);
  switcher->Setup();
  // Read as 1, the count gives 2 / 1 = 2, so level 2 shows object 2.
  EXPECT_EQ(Shown(), "001");
  EXPECT_EQ(Problems(), "LevelBasedEnableObject - EachLevelCount 0 is below 1; read as 1\n");
}

}  // namespace
