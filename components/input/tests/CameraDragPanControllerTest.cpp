// CameraDragPanController: pans on the three planes that keep the dragged point under the finger,
// the drag factor, the limits box, rays parallel to the plane, and a missing camera.
#include "components/input/CameraDragPanController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/singletons/CameraManager.h"
#include "engine/device/Format.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Vector3;

// Adding 0.0f turns a negative zero into a plain one, so the expected strings need no "-0"; three
// decimals hide small rounding errors.
std::string Text(Vector3 v) {
  return "(" + engine::FormatNumber(v.x + 0.0f, "0.###") + "," + engine::FormatNumber(v.y + 0.0f, "0.###") +
         "," + engine::FormatNumber(v.z + 0.0f, "0.###") + ")";
}

class CameraDragPanControllerTest : public engine::testing::EngineTest {
 protected:
  engine::Camera* camera = nullptr;
  CameraDragPanController* pan = nullptr;

  // A camera at `position` turned by `euler`; orthographic 10 units high (192 pixels a unit) unless
  // `perspective`.
  void Create(Vector3 position, Vector3 euler, PanModeType mode, bool perspective = false) {
    engine::GameObject* go = Make("Camera");
    go->transform()->set_position(position);
    go->transform()->set_rotation(engine::Quaternion::Euler(euler.x, euler.y, euler.z));
    camera = go->AddComponent<engine::Camera>();
    camera->set_orthographic(!perspective);
    // The size is half the visible height: 5 gives 10 units over 1920 pixels, so the 192-pixel
    // drags below span exactly one unit.
    camera->set_orthographicSize(5);
    // The controller is handed only the transform to move; the camera itself is registered with
    // `CameraManager`.
    Make("CameraManager")->AddComponent<CameraManager>()->Camera = camera;
    pan = Make("Pan")->AddComponent<CameraDragPanController>();
    pan->_cameraTransform = go->transform();
    pan->_panMode = mode;
  }
};

TEST_F(CameraDragPanControllerTest, PansOnEachPlane) {
  // In the factor case, 96 pixels up is half a unit, doubled to one, and the differing screen z
  // values must not matter. In the limits case, the drag spans 5.625 by 10 units, which would take
  // the camera to (-5.625, 10, -10) before the box cuts it to (-5, 5, -5).
  const struct {
    const char* name;
    Vector3 position, euler;
    PanModeType mode;
    float factor;
    Vector3 last, current;
    const char* after;
  } cases[] = {
      {"XY: a drag one unit right moves the camera one unit left", Vector3(0, 0, -5), Vector3(),
       PanModeType::XY, 1, Vector3(540, 960, 0), Vector3(732, 960, 0), "(-1,0,-5)"},
      {"XY: the drag factor scales the move", Vector3(0, 0, -5), Vector3(), PanModeType::XY, 2,
       Vector3(540, 960, 7), Vector3(540, 1056, -3), "(0,-1,-5)"},
      {"XZ: looking down, a drag up the screen moves the camera back", Vector3(0, 5, 0), Vector3(90, 0, 0),
       PanModeType::XZ, 1, Vector3(540, 960, 0), Vector3(540, 1152, 0), "(0,5,-1)"},
      {"YZ: looking along +x, screen right is world -z", Vector3(-5, 0, 0), Vector3(0, 90, 0),
       PanModeType::YZ, 1, Vector3(540, 960, 0), Vector3(732, 960, 0), "(-5,0,1)"},
      {"the limits box clamps every coordinate, the height too", Vector3(0, 10, 0), Vector3(90, 0, 0),
       PanModeType::XZ, 1, Vector3(0, 0, 0), Vector3(1080, 1920, 0), "(-5,5,-5)"},
      {"XZ with a horizontal camera: its rays never meet the ground, nothing moves", Vector3(0, 1, -5),
       Vector3(), PanModeType::XZ, 1, Vector3(540, 960, 0), Vector3(732, 960, 0), "(0,1,-5)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // `Create` adds a camera, a manager and a controller for each case, so the scene is restarted
    // first.
    Restart();
    Create(c.position, c.euler, c.mode);
    pan->_dragFactor = c.factor;
    pan->Drag(c.last, c.current);
    EXPECT_EQ(Text(camera->transform()->position()), c.after);
  }
  // Covers the horizontal camera too: a ray that misses the plane must move nothing and also log
  // nothing.
  EXPECT_EQ(Problems(), "");
}

TEST_F(CameraDragPanControllerTest, APerspectivePanKeepsTheGrabbedPointUnderTheFinger) {
  Create(Vector3(0, 8, -3), Vector3(60, 0, 0), PanModeType::XZ, true);
  // The default box reaches only five units, so it would pull the camera down from height 8 and
  // the grabbed point would slip.
  pan->_cameraLimitsMin = Vector3(-100, -100, -100);
  pan->_cameraLimitsMax = Vector3(100, 100, 100);
  const Vector3 last(300, 700, 0), current(650, 1100, 0);
  // Finds where the ray crosses y = 0. From height 8 with a direction y of -0.8 the quotient is
  // -10, so the point lies ten direction lengths ahead of the origin.
  auto ground = [this](Vector3 screen) {
    const engine::Ray ray = camera->ScreenPointToRay(screen);
    return ray.origin() - ray.direction() * (ray.origin().y / ray.direction().y);
  };
  // Must be taken before the drag, because the helper reads the camera's current position; the
  // second call then sees the moved camera.
  const Vector3 grabbed = ground(last);
  pan->Drag(last, current);
  const Vector3 underFinger = ground(current);
  EXPECT_NEAR(underFinger.x, grabbed.x, 1e-3f);
  EXPECT_NEAR(underFinger.z, grabbed.z, 1e-3f);
  EXPECT_FLOAT_EQ(camera->transform()->position().y, 8.0f);
}

TEST_F(CameraDragPanControllerTest, DefaultLimitsKeepTheCameraWithinFiveUnits) {
  Create(Vector3(0, 5, 0), Vector3(90, 0, 0), PanModeType::XZ);
  // Each drag runs from the top right corner to the bottom left and pushes the camera towards +x
  // and +z. The first one already passes both limits, from (0, 5, 0) towards (5.625, 5, 10), and
  // the repeats show that the clamped position does not creep outwards.
  for (int i = 0; i < 20; ++i) {
    pan->Drag(Vector3(1080, 1920, 0), Vector3(0, 0, 0));
    const Vector3 p = camera->transform()->position();
    ASSERT_LE(std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)}), 5.0f) << i;
  }
  EXPECT_EQ(Text(camera->transform()->position()), "(5,5,5)");
}

// Skips `Create`, so there is neither a manager nor a camera transform. Two drags against a single
// expected line prove that the warning is not repeated.
TEST_F(CameraDragPanControllerTest, WithoutACameraNothingPansAndOneWarningIsLogged) {
  pan = Make("Pan")->AddComponent<CameraDragPanController>();
  pan->Drag(Vector3(0, 0, 0), Vector3(100, 0, 0));
  pan->Drag(Vector3(0, 0, 0), Vector3(100, 0, 0));
  EXPECT_EQ(Problems(),
            "CameraDragPanController - no camera or camera transform; the camera is not panned\n");
}

}  // namespace
