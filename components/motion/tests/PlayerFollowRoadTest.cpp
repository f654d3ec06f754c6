// One road through a game scene: a scripted drag reaches the draggable input manager, its
// last-move delta steers a player sideways, and the camera rig follows the player on x and z with
// its offset, lagging during the drag and settling on it afterwards.
#include <gtest/gtest.h>

#include "components/input/GameplayBehaviourInputManagerDraggable.h"
#include "components/motion/FollowTargetTransformController.h"
#include "core/testing/GameSceneTest.h"
#include "engine/input/Screen.h"
#include "engine/object/Transform.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Steers its object sideways by the drag: a whole screen width is `LaneWidth` units.
class DragSteeredPlayer : public engine::Behaviour {
 public:
  engine::Ref<GameplayBehaviourInputManagerDraggable> Input;
  float LaneWidth = 10.0f;
  void Awake() override {
    Input->OnDragChangedDeltaFromLastMove.AddListener(this, &DragSteeredPlayer::Steer);
  }
  void Steer(Vector3 delta) {
    transform()->Translate(Vector3(delta.x / static_cast<float>(engine::Screen::width()) * LaneWidth, 0, 0),
                           engine::Space::World);
  }
};

class PlayerFollowRoadTest : public core_testing::GameSceneTest {
 protected:
  engine::Transform* player = nullptr;
  engine::Transform* rig = nullptr;
  FollowTargetTransformController* follow = nullptr;
};

TEST_F(PlayerFollowRoadTest, AScriptedDragMovesThePlayerAndTheRigFollows) {
  behaviourCount = 0;
  traceEvents = false;
  configure = [this] {
    auto* drag = engine::GameObject::Create("Input")->AddComponent<GameplayBehaviourInputManagerDraggable>();
    player = engine::GameObject::Create("Player")->transform();
    player->set_position(Vector3(0, 0, 4));
    player->gameObject()->AddComponent<DragSteeredPlayer>()->Input = drag;
    rig = engine::GameObject::Create("Camera Rig")->transform();
    follow = engine::GameObject::Create("Follow")->AddComponent<FollowTargetTransformController>();
    follow->CameraTransform = rig;
    follow->set_Target(player);
    follow->UsePositionOffset = true;
    follow->PositionOffset = Vector3(0, 5, -8);
    follow->FollowMode = FollowTargetTransformController::FollowType::XZ;
    manager->GameplayBehaviourList.push_back(engine::Ref<GameplayBehaviourBase>(drag));
    manager->GameplayBehaviourList.push_back(engine::Ref<GameplayBehaviourBase>(follow));
  };
  Load();
  manager->GoToSetup();  // from the menu, with no finger down: input is taken at once
  EXPECT_EQ(rig->position(), Vector3(0, 0, 4));
  Step();

  // A fifth of the screen to the right over four frames: two units.
  input().Drag(Vector2(540, 500), Vector2(756, 500), 4);
  StepFrames(3);
  EXPECT_GT(player->position().x, rig->position().x);  // the rig lags during the drag
  StepFrames(3);
  EXPECT_NEAR(player->position().x, 2.0f, 1e-4f);
  StepSeconds(2.0f);
  EXPECT_NEAR(rig->position().x, 2.0f, 1e-3f);
  EXPECT_NEAR(rig->position().z, -4.0f, 1e-3f);  // offset on z; y is not followed
  EXPECT_NEAR(rig->position().y, 0.0f, 1e-6f);

  // Dragging back moves the player back and the rig with it.
  input().Drag(Vector2(756, 500), Vector2(540, 500), 4);
  StepSeconds(2.0f);
  EXPECT_NEAR(player->position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(rig->position().x, 0.0f, 1e-3f);
  EXPECT_EQ(Problems(), "");
}

}  // namespace
