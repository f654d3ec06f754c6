// ProxyMovableMouseInputController: mouse drags turned into world offsets on z = 0 (with the
// speed factor), presses over the interface, rays parallel to the plane, and a missing movable or
// camera.
#include "components/input/ProxyMovableMouseInputController.h"

#include <gtest/gtest.h>

#include <string>

#include "components/input/tests/PointerTestSupport.h"
#include "core/singletons/CameraManager.h"
#include "engine/device/Format.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using engine::testing::Trace;
using engine::testing::TraceText;
using input_testing::At;

class TraceMovable : public engine::Behaviour, public IProxyMovable {
 public:
  void MoveBy(Vector2 v) override {
    Trace(At() + "MoveBy(" + engine::FormatNumber(v.x + 0.0f, "0.###") + "," +
          engine::FormatNumber(v.y + 0.0f, "0.###") + ")");
  }
};

// An orthographic camera 10 units high on the 1920-pixel screen: 192 pixels are one unit.
class ProxyMovableMouseInputControllerTest : public engine::testing::EngineTest {
 protected:
  engine::Camera* camera = nullptr;
  ProxyMovableMouseInputController* proxy = nullptr;

  void MakeCamera() {
    engine::GameObject* go = Make("Camera");
    go->transform()->set_position(Vector3(0, 0, -10));
    camera = go->AddComponent<engine::Camera>();
    camera->set_orthographic(true);
    camera->set_orthographicSize(5);
    Make("CameraManager")->AddComponent<CameraManager>()->Camera = camera;
  }

  void Create(engine::Component* movable) {
    engine::GameObject* go = Make("Proxy");
    go->SetActive(false);
    proxy = go->AddComponent<ProxyMovableMouseInputController>();
    proxy->IProxyMovableBehaviour = movable;
    proxy->Speed = 2;
    go->SetActive(true);
    proxy->Setup();
  }

  void Drag() {
    const int f = input().Now();
    input().MousePressAt(f + 1, 0, Vector2(540, 960));
    input().MouseMoveAt(f + 2, Vector2(732, 960));
    input().MouseMoveAt(f + 4, Vector2(732, 1056));
    input().MouseReleaseAt(f + 5, 0);
    input().MouseMoveAt(f + 6, Vector2(0, 0));  // released: no more moves
    StepFrames(7);
  }
};

TEST_F(ProxyMovableMouseInputControllerTest, HeldFramesMoveByTheWorldOffsetTimesSpeed) {
  MakeCamera();
  Create(Make("Movable")->AddComponent<TraceMovable>());
  Drag();
  // The press frame moves nothing; a held frame without motion hands over a zero offset.
  EXPECT_EQ(TraceText(), "2:MoveBy(2,0) 3:MoveBy(0,0) 4:MoveBy(0,1)");
  EXPECT_EQ(engine::FormatNumber(proxy->LastWorldPosition().x, "0.###"), "1");
  EXPECT_EQ(Problems(), "");
}

TEST_F(ProxyMovableMouseInputControllerTest, PressesOnTheInterfaceAndParallelRaysMoveNothing) {
  MakeCamera();
  input_testing::MakeEventSystem();
  input_testing::MakeImage("Panel", input_testing::MakeCanvas()->transform(), Vector2(540, 960),
                           Vector2(100, 100));
  Create(Make("Movable")->AddComponent<TraceMovable>());
  proxy->CheckPointerOverObjects = true;
  Drag();
  EXPECT_EQ(TraceText(true), "");

  proxy->CheckPointerOverObjects = false;
  Drag();
  EXPECT_NE(TraceText(true), "");

  // A camera looking along +x: its rays never meet z = 0.
  camera->transform()->set_rotation(engine::Quaternion::Euler(0, 90, 0));
  Drag();
  EXPECT_EQ(TraceText(), "");
  EXPECT_EQ(Problems(), "");
}

TEST_F(ProxyMovableMouseInputControllerTest, MissingMovableOrCameraIsReportedAndSkipped) {
  Create(Make("NotMovable")->transform());
  EXPECT_EQ(
      Problems(),
      "ProxyMovableMouseInputController - IProxyMovableBehaviour is not set to an IProxyMovable; nothing "
      "is moved\n");
  log->Clear();
  Drag();
  Drag();
  EXPECT_EQ(Problems(), "ProxyMovableMouseInputController - no camera in CameraManager; nothing is moved\n");
  EXPECT_EQ(TraceText(), "");
}

}  // namespace
