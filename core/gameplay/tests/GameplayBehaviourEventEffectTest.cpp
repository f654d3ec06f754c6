// GameplayBehaviourEventEffect inside a game scene: the lifecycle and the level's win and loss
// reach its editor-wired events in the gameplay manager's order.
#include "core/gameplay/GameplayBehaviourEventEffect.h"

#include <gtest/gtest.h>

#include "core/testing/GameSceneTest.h"

namespace {

using engine::testing::Trace;
using engine::testing::TraceText;

class GameplayBehaviourEventEffectTest : public core_testing::GameSceneTest {
 protected:
  GameplayBehaviourEventEffect* fx = nullptr;

  void SetUp() override {
    traceEvents = false;
    behaviourCount = 0;
    configure = [this] {
      fx = engine::GameObject::Create("Effect")->AddComponent<GameplayBehaviourEventEffect>();
      manager->GameplayBehaviourList.push_back(engine::Ref<GameplayBehaviourBase>(fx));
      fx->OnSetup.AddListener([] { Trace("fx.Setup"); });
      fx->OnStop.AddListener([] { Trace("fx.Stop"); });
      fx->OnWin.AddListener([] { Trace("fx.Win"); });
      fx->OnLose.AddListener([] { Trace("fx.Lose"); });
      fx->OnUnsetup.AddListener([] { Trace("fx.Unsetup"); });
    };
    Load();
  }
};

TEST_F(GameplayBehaviourEventEffectTest, RaisesItsEventsThroughAWonAndALostLevel) {
  manager->GoToSetup();
  logic->ChangeState<GameStatePaused>();
  logic->ChangeState<GameStateGameplay>();
  manager->GameWon();
  logic->ChangeState<GameStatePostOver>();
  Step();  // the manager goes on to the next set-up
  manager->GameOver();
  EXPECT_EQ(TraceText(), "fx.Setup fx.Win fx.Stop fx.Unsetup fx.Setup fx.Lose fx.Stop");
  EXPECT_EQ(Problems(), "");
}

}  // namespace
