// GameplayRegisteredObject and its manager: registration by flag, destruction at the end of
// the frame of a stop or an unsetup, and unregistration of objects destroyed otherwise.
#include "core/gameplay/GameplayRegisteredObject.h"

#include <gtest/gtest.h>

#include "core/gameplay/GameplayRegisteredObjectManager.h"
#include "engine/object/Destroy.h"
#include "engine/testing/EngineTest.h"

namespace {

class GameplayRegisteredObjectTest : public engine::testing::EngineTest {
 protected:
  GameplayRegisteredObjectManager* manager = nullptr;

  void SetUp() override { manager = Make("Registry")->AddComponent<GameplayRegisteredObjectManager>(); }
  engine::Ref<engine::GameObject> Spawn(const char* name, bool destroyedOnStop) {
    // Inactive while configured, so that it wakes (and registers) with its flag set.
    engine::GameObject* go = Make(name);
    go->SetActive(false);
    go->AddComponent<GameplayRegisteredObject>()->ShouldBeDestroyedOnStop = destroyedOnStop;
    go->SetActive(true);
    return engine::Ref<engine::GameObject>(go);
  }
};

struct EndCase {
  const char* name;
  bool unsetup;  // else stop
  bool stopObjectGone;
  bool unsetupObjectGone;
};

TEST_F(GameplayRegisteredObjectTest, ObjectsGoAtTheEndOfTheFrameOfTheirStopOrUnsetup) {
  const EndCase cases[] = {
      {"stop", false, true, false},
      {"unsetup", true, true, true},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Ref<engine::GameObject> onStop = Spawn("OnStop", true);
    engine::Ref<engine::GameObject> onUnsetup = Spawn("OnUnsetup", false);
    EXPECT_EQ(manager->StopUnregisterObjectHashSet.size(), 1u);
    EXPECT_EQ(manager->UnsetupUnregisterObjectHashSet.size(), 1u);
    if (c.unsetup) {
      manager->Unsetup(false);
    } else {
      manager->Stop();
    }
    EXPECT_TRUE(onStop);  // still there within the frame
    EXPECT_TRUE(onUnsetup);
    Step();
    EXPECT_EQ(!onStop, c.stopObjectGone);
    EXPECT_EQ(!onUnsetup, c.unsetupObjectGone);
    EXPECT_EQ(manager->StopUnregisterObjectHashSet.size(), 0u);
    EXPECT_EQ(manager->UnsetupUnregisterObjectHashSet.size(), c.unsetup ? 0u : 1u);
    manager->Unsetup(false);  // clean up for the next case
    Step();
    EXPECT_FALSE(onUnsetup);
  }
  EXPECT_EQ(Problems(), "");
}

TEST_F(GameplayRegisteredObjectTest, ObjectDestroyedOtherwiseUnregistersItself) {
  engine::Ref<engine::GameObject> a = Spawn("A", true);
  engine::Ref<engine::GameObject> b = Spawn("B", false);
  engine::Destroy(a);
  engine::Destroy(b);
  Step();
  EXPECT_TRUE(manager->StopUnregisterObjectHashSet.empty());
  EXPECT_TRUE(manager->UnsetupUnregisterObjectHashSet.empty());
}

}  // namespace
