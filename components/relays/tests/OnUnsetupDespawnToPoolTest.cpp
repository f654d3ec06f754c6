// The unset-up despawner in a game scene: every unset-up parks the live object in the pool (under
// it or where it is), disabled or inactive ones stay, and destroyed ones leave the manager's event.
#include "components/relays/OnUnsetupDespawnToPool.h"

#include <gtest/gtest.h>

#include <string>

#include "components/relays/tests/RelaysTestSupport.h"
#include "core/singletons/Pool.h"
#include "core/testing/GameSceneTest.h"

namespace relays_testing {
namespace {

using engine::GameObject;

// Each test places a coin with the despawner, calls the manager's Unsetup directly, and looks at
// the coin's active state, its parent or the listener count. The manager has to be loaded before
// the component is added, because the component subscribes when it is placed. The last test skips
// the load on purpose.
class OnUnsetupDespawnToPoolTest : public core_testing::GameSceneTest {
 protected:
  OnUnsetupDespawnToPoolTest() { traceEvents = false; }
};

TEST_F(OnUnsetupDespawnToPoolTest, EveryUnsetupDespawnsALiveObjectWhateverTheArgument) {
  struct Case {
    const char* name;
    bool reparent;
    bool enabled;
    bool active;
    bool quitting;
    bool despawned;
  };
  const Case cases[] = {
      {"reparented to the pool", true, true, true, false, true},
      {"kept under its parent", false, true, true, false, true},
      {"quitting gameplay too", true, true, true, true, true},
      {"component disabled", true, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load();
    GameObject* holder = Make("Holder");
    GameObject* coin = Make("Coin", holder->transform());
    auto* relay = coin->AddComponent<OnUnsetupDespawnToPool>();
    EXPECT_EQ(relay->_myTransform.get(), coin->transform());
    relay->ReparentToPoolOnDespawn = c.reparent;
    relay->set_enabled(c.enabled);
    // The argument differs between rows, yet the outcome follows from the component's state alone.
    manager->Unsetup(c.quitting);
    EXPECT_EQ(coin->activeSelf(), !c.despawned);
    // The parent changes just when the coin is despawned and reparenting is on; the disabled row
    // has reparenting on and still stays under its holder.
    engine::Transform* expectedParent =
        c.despawned && c.reparent ? Pool::Instance()->MyTransform() : holder->transform();
    EXPECT_EQ(coin->transform()->parent(), expectedParent);
    EXPECT_EQ(Problems(), "");
  }
}

TEST_F(OnUnsetupDespawnToPoolTest, InactiveObjectsAreLeftAloneAndDestroyedOnesUnsubscribe) {
  Load();
  // Counted relative to a baseline, since the manager's event may already have other listeners.
  const int before = manager->OnUnsetup.GetListenerCount();
  GameObject* coin = Make("Coin");
  coin->AddComponent<OnUnsetupDespawnToPool>();
  EXPECT_EQ(manager->OnUnsetup.GetListenerCount(), before + 1);
  coin->SetActive(false);
  manager->Unsetup(false);
  // The coin is inactive either way, so its active state could not show whether it was despawned;
  // the pool's empty dictionary does.
  EXPECT_EQ(Pool::Instance()->_dataDictionary.size(), 0u) << "nothing handed to the pool";
  engine::DestroyImmediate(coin);
  EXPECT_EQ(manager->OnUnsetup.GetListenerCount(), before);
  // A listener left behind by the destroyed coin would be called here.
  manager->Unsetup(false);
  EXPECT_EQ(Problems(), "");
}

TEST_F(OnUnsetupDespawnToPoolTest, WithoutManagerItWarnsOnce) {
  Make("Coin")->AddComponent<OnUnsetupDespawnToPool>();
  EXPECT_EQ(Problems(), "OnUnsetupDespawnToPool - no GameplayManager in the scene; never despawned\n");
}

}  // namespace
}  // namespace relays_testing
