// The overlay-to-camera switch and its way back, restores without a matching switch, and the
// camera given to canvases that have none.
#include "interface/widgets/CanvasesAdjuster.h"

#include <gtest/gtest.h>

#include "core/singletons/CameraManager.h"
#include "engine/object/Destroy.h"
#include "engine/render/Camera.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Canvas.h"
#include "interface/widgets/WorldSpaceAssignCamera.h"

namespace {

using engine::RenderMode;

// Checks how overlay canvases are switched to a camera and later get back their render mode,
// camera and plane distance. `CanvasesAdjuster` is called through static functions and keeps the
// collected canvases between calls, so a restore depends on the switch before it and on no new
// collection in between. The tests build a small scene, switch, disturb it in some cases, restore,
// and compare both the canvases and the logged problems. The derived suite reuses the helpers for
// the component that gives a canvas a camera when it is activated.
class CanvasesAdjusterTest : public engine::testing::EngineTest {
 protected:
  engine::Camera* MakeCamera(const std::string& name, float nearClip) {
    auto* camera = Make(name)->AddComponent<engine::Camera>();
    camera->set_nearClipPlane(nearClip);
    return camera;
  }
  // Mode, camera and plane are all set explicitly, so a test can give each canvas its own values
  // and notice when a restore mixes them up.
  engine::Canvas* MakeCanvas(const std::string& name, RenderMode mode, engine::Camera* camera, float plane,
                             engine::Transform* parent = nullptr) {
    auto* canvas = Make(name, parent)->AddComponent<engine::Canvas>();
    canvas->set_renderMode(mode);
    canvas->set_worldCamera(camera);
    canvas->set_planeDistance(plane);
    return canvas;
  }
};

TEST_F(CanvasesAdjusterTest, OnlyOverlayCanvasesSwitchAndComeBackWithTheirCameraAndPlane) {
  engine::Camera* old = MakeCamera("Old camera", 0.3f);
  engine::Camera* capture = MakeCamera("Capture camera", 0.5f);
  engine::Canvas* overlay = MakeCanvas("Overlay", RenderMode::ScreenSpaceOverlay, old, 7.0f);
  engine::Canvas* world = MakeCanvas("World", RenderMode::WorldSpace, old, 9.0f);
  // This canvas is nested under a world-space one and then switched off; neither fact exempts it
  // from the switch.
  engine::Canvas* hidden =
      MakeCanvas("Hidden", RenderMode::ScreenSpaceOverlay, nullptr, 3.0f, world->transform());
  hidden->gameObject()->SetActive(false);

  EXPECT_TRUE(CanvasesAdjuster::AnyOverlayCameras());
  EXPECT_EQ(CanvasesAdjuster::state().allCanvases.size(), 3u);  // inactive ones included
  CanvasesAdjuster::ForceCameraRenderMode(capture);
  EXPECT_FALSE(CanvasesAdjuster::AnyOverlayCameras());
  for (engine::Canvas* c : {overlay, hidden}) {
    EXPECT_EQ(c->renderMode(), RenderMode::ScreenSpaceCamera) << c->name();
    EXPECT_EQ(c->worldCamera(), capture) << c->name();
    // Both former distances, 7 and 3, give way to one just beyond the capture camera's near clip
    // of 0.5, so the canvas isn't clipped away.
    EXPECT_FLOAT_EQ(c->planeDistance(), 0.55f) << c->name();
  }
  EXPECT_EQ(world->renderMode(), RenderMode::WorldSpace);
  EXPECT_EQ(world->worldCamera(), old);
  EXPECT_FLOAT_EQ(world->planeDistance(), 9.0f);

  // The values return per canvas: one gets the old camera and 7 back, the other no camera and 3.
  CanvasesAdjuster::RestoreOriginalRenderModes();
  EXPECT_EQ(overlay->renderMode(), RenderMode::ScreenSpaceOverlay);
  EXPECT_EQ(overlay->worldCamera(), old);
  EXPECT_FLOAT_EQ(overlay->planeDistance(), 7.0f);
  EXPECT_EQ(hidden->renderMode(), RenderMode::ScreenSpaceOverlay);
  EXPECT_EQ(hidden->worldCamera(), nullptr);
  EXPECT_FLOAT_EQ(hidden->planeDistance(), 3.0f);
  EXPECT_EQ(world->renderMode(), RenderMode::WorldSpace);
  EXPECT_EQ(Problems(), "");
}

TEST_F(CanvasesAdjusterTest, ARestoreWithoutAMatchingSwitchWarnsAndChangesNothing) {
  struct Case {
    const char* name;
    bool force;
    bool addCanvasAndSetUp;
  };
  // In the second case the switch covers one canvas, then `Setup` collects two. The saved values
  // no longer belong to the collected list, so the restore is refused as a whole.
  const Case cases[] = {
      {"never switched", false, false},
      {"canvases collected anew after the switch", true, true},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh start: a switch left over from another case would make "never
    // switched" untrue.
    Restart();
    engine::Camera* capture = MakeCamera("Capture camera", 0.5f);
    engine::Canvas* overlay = MakeCanvas("Overlay", RenderMode::ScreenSpaceOverlay, nullptr, 7.0f);
    if (c.force) CanvasesAdjuster::ForceCameraRenderMode(capture);
    if (c.addCanvasAndSetUp) {
      MakeCanvas("Late", RenderMode::ScreenSpaceOverlay, nullptr, 5.0f);
      CanvasesAdjuster::Setup();
    }
    // Read after the optional switch, so the expected mode is overlay in the first case and camera
    // in the second; the refused restore must leave either one as it is.
    const RenderMode before = overlay->renderMode();
    // Clearing here leaves the restore's own warning as the only text to compare.
    log->Clear();
    CanvasesAdjuster::RestoreOriginalRenderModes();
    EXPECT_EQ(overlay->renderMode(), before) << c.name;
    EXPECT_EQ(Problems(),
              "CanvasesAdjuster - RestoreOriginalRenderModes without a matching ForceCameraRenderMode; "
              "nothing restored\n")
        << c.name;
  }
}

TEST_F(CanvasesAdjusterTest, ACanvasDestroyedBetweenSwitchAndRestoreIsSkipped) {
  engine::Camera* capture = MakeCamera("Capture camera", 0.5f);
  engine::Canvas* doomed = MakeCanvas("Doomed", RenderMode::ScreenSpaceOverlay, nullptr, 7.0f);
  engine::Canvas* kept = MakeCanvas("Kept", RenderMode::ScreenSpaceOverlay, nullptr, 8.0f);
  CanvasesAdjuster::ForceCameraRenderMode(capture);
  // No frame and no `Setup` come between this and the restore, so the restore itself meets the
  // dead entry. It passes over that entry, still restores the other canvas and logs nothing.
  engine::DestroyImmediate(doomed->gameObject());
  CanvasesAdjuster::RestoreOriginalRenderModes();
  EXPECT_EQ(kept->renderMode(), RenderMode::ScreenSpaceOverlay);
  EXPECT_FLOAT_EQ(kept->planeDistance(), 8.0f);
  // The next query sees the dead canvas and collects the scene again.
  EXPECT_TRUE(CanvasesAdjuster::AnyOverlayCameras());
  // Two canvases were collected before; only "Kept" is left.
  EXPECT_EQ(CanvasesAdjuster::state().allCanvases.size(), 1u);
  EXPECT_EQ(Problems(), "");
}

TEST_F(CanvasesAdjusterTest, ASwitchWithoutCameraIsRefused) {
  engine::Canvas* overlay = MakeCanvas("Overlay", RenderMode::ScreenSpaceOverlay, nullptr, 7.0f);
  // A null camera is turned down before any canvas is touched, with one message for the whole
  // call.
  CanvasesAdjuster::ForceCameraRenderMode(nullptr);
  EXPECT_EQ(overlay->renderMode(), RenderMode::ScreenSpaceOverlay);
  EXPECT_EQ(Problems(), "CanvasesAdjuster - ForceCameraRenderMode needs a camera; no canvas changed\n");
}

// Inherits the camera and canvas helpers; the tests of the base fixture don't run again under this
// name.
class WorldSpaceAssignCameraTest : public CanvasesAdjusterTest {};

TEST_F(WorldSpaceAssignCameraTest, ACanvasWithoutCameraGetsTheManagersOneAndAnotherKeepsItsOwn) {
  engine::Camera* game = MakeCamera("Game camera", 0.3f);
  engine::Camera* own = MakeCamera("Own camera", 0.3f);
  // The manager and its camera have to be in place before a canvas object is activated, since the
  // assignment happens then.
  Make("CameraManager")->AddComponent<CameraManager>()->Camera = engine::Ref<engine::Camera>(game);
  struct Case {
    engine::Camera* before;
    engine::Camera* after;
  };
  const Case cases[] = {{nullptr, game}, {own, own}};
  for (const Case& c : cases) {
    engine::GameObject* go = Make("World canvas");
    // While the object is inactive, the canvas can get its mode and starting camera before the
    // component acts on them.
    go->SetActive(false);
    engine::Canvas* canvas = go->AddComponent<engine::Canvas>();
    canvas->set_renderMode(RenderMode::WorldSpace);
    canvas->set_worldCamera(c.before);
    auto* assign = go->AddComponent<WorldSpaceAssignCamera>();
    // The component already refers to the canvas beside it while the object is inactive, so this
    // doesn't wait for activation.
    EXPECT_EQ(assign->Canvas, engine::Ref<engine::Canvas>(canvas));
    go->SetActive(true);
    EXPECT_EQ(canvas->worldCamera(), c.after);
  }
  EXPECT_EQ(Problems(), "");
}

TEST_F(WorldSpaceAssignCameraTest, WithoutCameraManagerItReportsOnceAndLeavesTheCanvas) {
  engine::GameObject* go = Make("World canvas");
  go->SetActive(false);
  engine::Canvas* canvas = go->AddComponent<engine::Canvas>();
  auto* assign = go->AddComponent<WorldSpaceAssignCamera>();
  go->SetActive(true);
  // Going off and on again gives the component a second chance to report; the message must still
  // appear only once.
  assign->set_enabled(false);
  assign->set_enabled(true);
  EXPECT_EQ(canvas->worldCamera(), nullptr);
  EXPECT_EQ(Problems(), "No CameraManager in the scene; assigning the canvas camera skipped\n");
}

}  // namespace
