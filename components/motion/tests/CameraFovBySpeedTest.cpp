// CameraFovBySpeed: the aim by speed (table), the approach per physics step, the resets at set-up
// and unsetup, the camera and speeds taken when enabled, and equal speeds guarded.
#include "components/motion/CameraFovBySpeed.h"

#include <gtest/gtest.h>

#include "core/singletons/CameraManager.h"
#include "engine/render/Camera.h"
#include "engine/testing/EngineTest.h"

namespace {

// A speed source set by the test.
class TestSpeed : public FovSpeedEntityMono {
 public:
  float min = 1.0f, max = 10.0f, current = 0.0f;
  float GetFovMinSpeed() override { return min; }
  float GetFovMaxSpeed() override { return max; }
  float GetFovCurrentSpeed() override { return current; }
};

class CameraFovBySpeedTest : public engine::testing::EngineTest {
 protected:
  engine::Camera* camera = nullptr;
  TestSpeed* speed = nullptr;
  CameraFovBySpeed* fov = nullptr;

  // The main camera behind a camera manager; the component finds it when enabled.
  void Create(float minSpeed = 1.0f, float maxSpeed = 10.0f) {
    engine::GameObject* go = Make("Main Camera");
    go->set_tag("MainCamera");
    camera = go->AddComponent<engine::Camera>();
    Make("Cameras")->AddComponent<CameraManager>();
    speed = Make("Runner")->AddComponent<TestSpeed>();
    speed->min = minSpeed;
    speed->max = maxSpeed;
    engine::GameObject* holder = Make("Fov");
    holder->SetActive(false);
    fov = holder->AddComponent<CameraFovBySpeed>();
    fov->FovSpeedEntity = speed;
    holder->SetActive(true);
  }
};

struct AimCase {
  float speed;
  float aim;
};

const AimCase kAims[] = {{0.0f, 60.0f}, {1.0f, 60.0f}, {5.5f, 67.5f}, {10.0f, 75.0f}, {20.0f, 75.0f}};

TEST_F(CameraFovBySpeedTest, AimsBetweenTheFieldsByTheSpeedBetweenTheSpeeds) {
  Create();
  fov->Setup();
  for (const AimCase& c : kAims) {
    SCOPED_TRACE(c.speed);
    speed->current = c.speed;
    fov->UpdateFov();
    EXPECT_FLOAT_EQ(fov->TargetFov, c.aim);
  }
}

TEST_F(CameraFovBySpeedTest, ApproachesTheAimInPhysicsStepsBetweenSetupAndUnsetup) {
  Create();
  EXPECT_EQ(fov->FovCamera.get(), camera);
  speed->current = 10.0f;
  Step(0.02f);
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 60.0f);  // not set up: nothing
  fov->Setup();
  Step(0.02f);  // factor 0.02 × 5 = 0.1 of the gap to 75
  EXPECT_NEAR(camera->fieldOfView(), 61.5f, 1e-4f);
  fov->Unsetup(false);
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 60.0f);
  EXPECT_FLOAT_EQ(fov->TargetFov, 60.0f);
  Step(0.02f);
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 60.0f);
}

TEST_F(CameraFovBySpeedTest, TakesItsSpeedsFromTheEntityWhenEnabled) {
  Create(2.0f, 4.0f);
  EXPECT_FLOAT_EQ(fov->StartFovSpeed, 2.0f);
  EXPECT_FLOAT_EQ(fov->MaxFovSpeed, 4.0f);
  fov->Setup();
  speed->current = 3.0f;
  fov->UpdateFov();
  EXPECT_FLOAT_EQ(fov->TargetFov, 67.5f);
}

TEST_F(CameraFovBySpeedTest, EqualSpeedsStepAtThatSpeedWithAWarning) {
  Create(5.0f, 5.0f);
  fov->Setup();
  speed->current = 4.9f;
  fov->UpdateFov();
  EXPECT_FLOAT_EQ(fov->TargetFov, 60.0f);
  speed->current = 5.0f;
  fov->UpdateFov();
  EXPECT_FLOAT_EQ(fov->TargetFov, 75.0f);
  EXPECT_EQ(Problems(),
            "CameraFovBySpeed - StartFovSpeed equals MaxFovSpeed; the field of view steps at that speed\n");
}

}  // namespace
