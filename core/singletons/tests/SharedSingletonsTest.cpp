// Camera manager borders and z = 0 points, the input blocker (resource template, kept across a
// scene load, blocking pointers, one change event per change), fever timing and frame-rate setters.
#include <gtest/gtest.h>

#include "core/singletons/CameraManager.h"
#include "core/singletons/FeverManager.h"
#include "core/singletons/FrameRate.h"
#include "core/singletons/UIBlockManager.h"
#include "engine/input/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Checks the shared managers against real engine objects: cameras and screen size, the canvas and
// pointer raycasts, scaled time and the application's frame-rate settings. Each test builds its
// own objects and advances frames with `Step` or `StepSeconds` where the result needs time to
// pass. `MainCamera` serves the camera tests and has to run before the manager is looked up.
class SharedSingletonsTest : public engine::testing::EngineTest {
 protected:
  engine::Camera* MainCamera() {
    GameObject* go = Make("Main Camera");
    // The camera is looked up by this tag, not by the object's name.
    go->set_tag("MainCamera");
    return go->AddComponent<engine::Camera>();
  }
};

TEST_F(SharedSingletonsTest, CameraManagerTakesTheMainCameraOnFind) {
  engine::Camera* camera = MainCamera();
  Make("Cameras")->AddComponent<CameraManager>();
  engine::Ref<CameraManager> manager = CameraManager::Instance();
  ASSERT_TRUE(manager);
  EXPECT_EQ(manager->Camera.get(), camera);
  EXPECT_EQ(manager->CameraTransform.get(), camera->transform());
}

TEST_F(SharedSingletonsTest, OrthographicBordersFollowTheScreenShape) {
  engine::Screen::SetResolution(1080, 1920);
  engine::Camera* camera = MainCamera();
  camera->set_orthographic(true);
  camera->set_orthographicSize(5);
  Make("Cameras")->AddComponent<CameraManager>();
  engine::Ref<CameraManager> manager = CameraManager::Instance();
  // The half height is the orthographic size, 5, and the half width is 5 * 1080 / 1920 = 2.8125.
  // The camera stands at x = 0, so the borders are symmetric.
  EXPECT_FLOAT_EQ(manager->GetHorizontalScreenBorders().x, -2.8125f);
  EXPECT_FLOAT_EQ(manager->GetHorizontalScreenBorders().y, 2.8125f);
  EXPECT_FLOAT_EQ(manager->GetVerticalScreenBorders().y, 5.0f);
}

TEST_F(SharedSingletonsTest, Z0PointStraightAheadAndParallelRay) {
  engine::Screen::SetResolution(800, 600);
  engine::Camera* camera = MainCamera();
  camera->transform()->set_position(Vector3(1, 2, -10));
  Make("Cameras")->AddComponent<CameraManager>();
  engine::Ref<CameraManager> manager = CameraManager::Instance();
  // (400, 300) is the middle of an 800 by 600 screen, so the ray runs straight along z from (1, 2,
  // -10) and meets the plane at (1, 2, 0).
  Vector3 ahead = manager->GetZ0WorldPosition(Vector3(400, 300, 0));
  EXPECT_NEAR(ahead.x, 1, 1e-4);
  EXPECT_NEAR(ahead.y, 2, 1e-4);
  EXPECT_NEAR(ahead.z, 0, 1e-4);

  // Looking along the plane: the ray never meets it, the origin stands in.
  camera->transform()->set_rotation(engine::Quaternion::Euler(0, 90, 0));
  // Turned by 90 degrees about y, the camera looks along x and the ray stays near z = -10. Only
  // finite coordinates are required, which rules out the result of a division by zero.
  Vector3 parallel = manager->GetZ0WorldPosition(Vector3(400, 300, 0));
  EXPECT_TRUE(std::isfinite(parallel.x) && std::isfinite(parallel.y) && std::isfinite(parallel.z));
}

TEST_F(SharedSingletonsTest, BlockerComesFromItsTemplateAndSurvivesSceneLoads) {
  engine::Screen::SetResolution(800, 600);
  // Scene 0 is an empty scene to load later, so a blocker that is still alive afterwards can only
  // have been carried over.
  engine::SceneManager::SetBuildList({{"Next", [] {}, ""}});
  engine::Ref<UIBlockManager> blocker = UIBlockManager::Instance();
  ASSERT_TRUE(blocker);
  ASSERT_TRUE(blocker->BlockCanvas) << Problems();
  EXPECT_FALSE(blocker->BlockCanvas->enabled());

  int changes = 0;
  blocker->OnActiveChanged.AddListener([&](bool) { ++changes; }, ListenerKey::Function(+[](bool) {}));
  blocker->set_IsActive(true);
  // The repeated value must raise no second event, hence one change after two calls.
  blocker->set_IsActive(true);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(blocker->BlockCanvas->enabled());

  engine::SceneManager::LoadSceneImmediate(0);
  Step();
  EXPECT_TRUE(blocker);
  EXPECT_EQ(UIBlockManager::Instance(), blocker);

  // The canvas covers the screen, so a ray through its middle must hit it while blocking; once
  // unblocked, the same ray must hit nothing.
  EXPECT_TRUE(engine::EventSystem::RaycastTop(engine::Vector2(400, 300)).gameObject);
  blocker->set_IsActive(false);
  EXPECT_EQ(changes, 2);
  EXPECT_FALSE(blocker->BlockCanvas->enabled());
  EXPECT_FALSE(engine::EventSystem::RaycastTop(engine::Vector2(400, 300)).gameObject);
  EXPECT_EQ(Problems(), "");
}

TEST_F(SharedSingletonsTest, FeverRunsItsDurationInScaledTime) {
  auto* fever = Make("Fever")->AddComponent<FeverManager>();
  fever->FeverDuration = 1.0f;
  std::vector<std::pair<bool, bool>> seen;
  fever->OnIsInFeverChanged.AddListener([&](bool a, bool b) { seen.emplace_back(a, b); },
                                        ListenerKey::Function(+[](bool, bool) {}));
  fever->StartFever();
  EXPECT_TRUE(fever->IsInFever);
  engine::Time::set_timeScale(0);
  // Three seconds are three times the duration, so a fever counting unscaled time would have ended
  // here.
  StepSeconds(3);
  EXPECT_TRUE(fever->IsInFever);  // stands still at time scale 0
  engine::Time::set_timeScale(1);
  StepSeconds(1.2f);
  EXPECT_FALSE(fever->IsInFever);
  // The second value of the closing pair is true after a timeout and false after
  // `StopFever(false)`.
  EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{true, true}, {false, true}}));

  // An early stop ends the routine: no timeout follows.
  seen.clear();
  fever->StartFever();
  fever->StopFever(false);
  // Two seconds exceed the duration of 1, so a routine still running would add another pair.
  StepSeconds(2);
  EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{true, true}, {false, false}}));
}

TEST_F(SharedSingletonsTest, FrameRateComponentsApplyTheirSettings) {
  GameObject* go = Make("Rate");
  // Kept inactive while the components are added and set up, so that they wake with these values
  // and not with their defaults.
  go->SetActive(false);
  go->AddComponent<SetTargetFrameRate>()->TargetFrameRate = 30;
  auto* limit = go->AddComponent<LimitTargetFramerate>();
  limit->TargetFrameRate = 45;
  limit->VSyncValue = 2;
  go->SetActive(true);
  // Both wake on the activation; the limiter applies on enable after its sibling's wake.
  EXPECT_EQ(engine::Application::targetFrameRate(), 45);
  EXPECT_EQ(engine::QualitySettings::vSyncCount(), 2);
  // With the flag off, `Apply` leaves the rate at 10 but still writes the vertical sync count.
  limit->SetTargetFramerate = false;
  limit->VSyncValue = 0;
  engine::Application::set_targetFrameRate(10);
  limit->Apply();
  EXPECT_EQ(engine::Application::targetFrameRate(), 10);
  EXPECT_EQ(engine::QualitySettings::vSyncCount(), 0);
}

}  // namespace
