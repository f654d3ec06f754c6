// The element placed on the screen point of a scene object, in each update mode.
#include "interface/widgets/WorldToScreenPointPositionController.h"

#include <gtest/gtest.h>

#include "core/singletons/CameraManager.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/testing/EngineTest.h"

namespace {

using Mode = WorldToScreenPointPositionController::UpdateType;

// Moves its object one unit along x in every frame update.
class StepRight : public engine::Behaviour {
 public:
  void Update() override { transform()->set_position(transform()->position() + engine::Vector3{1, 0, 0}); }
};

class WorldToScreenPointPositionControllerTest : public engine::testing::EngineTest {
 protected:
  // Makes a camera that is reachable only through the manager. The controllers get no camera from
  // here, so a test that leaves their `Camera` empty exercises the fallback to the manager.
  engine::Camera* MakeCameraWithManager() {
    auto* camera = Make("Camera")->AddComponent<engine::Camera>();
    Make("CameraManager")->AddComponent<CameraManager>()->Camera = engine::Ref<engine::Camera>(camera);
    return camera;
  }
};

TEST_F(WorldToScreenPointPositionControllerTest, EachModePlacesAtItsPointOfTheFrame) {
  struct Case {
    const char* name;
    Mode mode;
    float dt;
    // x of the source the element shows after one frame; -1 for not placed.
    float shownX;
  };
  // The source starts at x = 0 and moves to x = 1 in its update, so the x that the element shows
  // reveals whether placement ran before or after that update.
  const Case cases[] = {
      {"Normal: before the later mover's update", Mode::Normal, 1.0f / 60.0f, 0.0f},
      {"Late: after every update", Mode::Late, 1.0f / 60.0f, 1.0f},
      {"Fixed: in the physics step before the updates", Mode::Fixed, 0.02f, 0.0f},
      {"Fixed: a frame without physics step places nothing", Mode::Fixed, 0.005f, -1.0f},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh scene, so the movers and controllers of the previous case
    // cannot take part in this one.
    Restart();
    engine::Camera* camera = MakeCameraWithManager();
    engine::Transform* element = Make("Element")->transform();
    // A starting place that no case expects as a projected point; still finding it after the step
    // proves that nothing was placed.
    element->set_position({-1, -1, -1});
    // The controller is created before the source with its mover. The Normal case depends on this
    // order: the controller updates first and still sees x = 0.
    auto* controller = Make("Controller")->AddComponent<WorldToScreenPointPositionController>();
    engine::GameObject* source = Make("Source");
    source->transform()->set_position({0, 2, 10});
    source->AddComponent<StepRight>();
    controller->SourceTransform = engine::Ref<engine::Transform>(source->transform());
    controller->TargetTransform = engine::Ref<engine::Transform>(element);
    controller->CurrentUpdateType = c.mode;
    Step(c.dt);
    // For the Late case this is the screen point of (1, 2, 10), for the Normal case that of (0, 2,
    // 10). The negative marker selects the untouched starting place instead.
    const engine::Vector3 expected =
        c.shownX < 0 ? engine::Vector3{-1, -1, -1} : camera->WorldToScreenPoint({c.shownX, 2, 10});
    EXPECT_EQ(element->position(), expected) << c.name;
    // The camera is taken from the manager when an element is first placed, so it is still empty
    // after the frame without a physics step.
    EXPECT_EQ(controller->Camera, engine::Ref<engine::Camera>(c.shownX < 0 ? nullptr : camera)) << c.name;
  }
  EXPECT_EQ(Problems(), "");
}

TEST_F(WorldToScreenPointPositionControllerTest, ItsOwnCameraIsKeptAndTheDepthLandsInZ) {
  // The manager offers a different camera at another position, so a controller that replaced its
  // own camera would produce a different point and fail.
  MakeCameraWithManager();
  auto* own = Make("Own camera")->AddComponent<engine::Camera>();
  own->transform()->set_position({0, 0, -5});
  engine::Transform* element = Make("Element")->transform();
  engine::Transform* source = Make("Source")->transform();
  source->set_position({1, 1, 10});
  auto* controller = Make("Controller")->AddComponent<WorldToScreenPointPositionController>();
  controller->Camera = engine::Ref<engine::Camera>(own);
  controller->SourceTransform = engine::Ref<engine::Transform>(source);
  controller->TargetTransform = engine::Ref<engine::Transform>(element);
  Step();
  EXPECT_EQ(element->position(), own->WorldToScreenPoint({1, 1, 10}));
  // The unrotated camera stands at z = -5 and the source at z = 10, so the depth is 10 - (-5) =
  // 15.
  EXPECT_NEAR(element->position().z, 15.0f, 1e-4f);
}

TEST_F(WorldToScreenPointPositionControllerTest, WithoutCameraManagerItReportsOnce) {
  auto* controller = Make("Controller")->AddComponent<WorldToScreenPointPositionController>();
  controller->SourceTransform = engine::Ref<engine::Transform>(Make("Source")->transform());
  controller->TargetTransform = engine::Ref<engine::Transform>(Make("Element")->transform());
  // Three frames would give three lines if the message were repeated; the exact comparison below
  // accepts one line only.
  StepFrames(3);
  EXPECT_EQ(Problems(), "No CameraManager in the scene; placing the element on the screen skipped\n");
}

}  // namespace
