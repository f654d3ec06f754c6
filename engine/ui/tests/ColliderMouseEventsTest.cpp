// Collider pointer events: down on the collider under the mouse, up on the collider pressed, and
// up-as-button only when released over it; presses over the interface are the interface's, and
// they come in the event system's pass, after its pointer callbacks and before Update.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/tests/PhysicsTestKit.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {
namespace {

class MouseRecorder : public Behaviour {
 public:
  void OnMouseDown() override { Trace(name() + ".Down"); }
  void OnMouseUp() override { Trace(name() + ".Up"); }
  void OnMouseUpAsButton() override { Trace(name() + ".UpAsButton"); }
};

// Traces the Update of a frame with a release.
class ReleaseUpdateRecorder : public Behaviour {
 public:
  void Update() override {
    if (Input::GetMouseButtonUp(0)) Trace(name() + ".Update");
  }
};

// The selected object hears the event system's pass every frame; it traces the frames of a release.
class SelectionRecorder : public Behaviour, public IUpdateSelectedHandler {
 public:
  void OnUpdateSelected(BaseEventData&) override {
    if (Input::GetMouseButtonUp(0)) Trace(name() + ".UpdateSelected");
  }
};

class MouseEventsTest : public PhysicsTest {
 protected:
  MouseEventsTest() {
    Screen::SetResolution(200, 200);
    GameObject* cam = Make("Camera");
    cam->set_tag("MainCamera");
    cam->transform()->set_position({0, 0, -10});
    cam->AddComponent<Camera>();
    Box("Button", {0, 0, 0})->AddComponent<MouseRecorder>();
  }
  ~MouseEventsTest() override { Screen::ResetForTest(); }

  // A canvas with an image over the whole screen.
  void FullScreenImage() {
    GameObject* canvas = Make("Canvas");
    canvas->AddComponent<Canvas>();
    auto* rt = RectTransform::Ensure(Make("Blocker", canvas->transform()));
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax({1, 1});
    rt->set_sizeDelta({0, 0});
    rt->gameObject()->AddComponent<Image>();
  }
};

TEST_F(MouseEventsTest, PressAndReleaseOverTheColliderIsAButton) {
  input().MousePressAt(1, 0, {100, 100});
  input().MouseReleaseAt(2, 0, {100, 100});
  StepFrames(3);
  EXPECT_EQ(TraceText(), "Button.Down Button.Up Button.UpAsButton");
}

TEST_F(MouseEventsTest, ReleaseElsewhereIsOnlyAnUp) {
  input().MousePressAt(1, 0, {100, 100});
  input().MouseReleaseAt(2, 0, {5, 5});
  input().MousePressAt(3, 0, {5, 5});  // over nothing
  input().MouseReleaseAt(4, 0, {100, 100});
  StepFrames(5);
  EXPECT_EQ(TraceText(), "Button.Down Button.Up");
}

TEST_F(MouseEventsTest, PressOverTheInterfaceIsIgnored) {
  Make("EventSystem")->AddComponent<EventSystem>();
  GameObject* canvas = Make("Canvas");
  canvas->AddComponent<Canvas>();
  auto* rt = RectTransform::Ensure(Make("Blocker", canvas->transform()));
  rt->set_anchorMin({0, 0});
  rt->set_anchorMax({1, 1});
  rt->set_sizeDelta({0, 0});
  rt->gameObject()->AddComponent<Image>();
  input().MousePressAt(1, 0, {100, 100});
  input().MouseReleaseAt(2, 0, {100, 100});
  StepFrames(3);
  EXPECT_EQ(TraceText(), "");
}

TEST_F(MouseEventsTest, WithoutAnEventSystemTheInterfaceBlocksNothing) {
  FullScreenImage();
  input().MousePressAt(1, 0, {100, 100});
  input().MouseReleaseAt(2, 0, {100, 100});
  StepFrames(3);
  EXPECT_EQ(TraceText(), "Button.Down Button.Up Button.UpAsButton");
}

TEST_F(MouseEventsTest, ColliderEventsFollowThePointerCallbacksAndPrecedeUpdate) {
  EventSystem* es = Make("EventSystem")->AddComponent<EventSystem>();
  GameObject* field = Make("Field");
  field->AddComponent<SelectionRecorder>();
  GameObject::Find("Button")->AddComponent<ReleaseUpdateRecorder>();
  input().MousePressAt(1, 0, {100, 100});
  input().MouseReleaseAt(2, 0, {100, 100});
  StepFrames(1);
  // Selected after the press (a press over no select handler deselects).
  es->SetSelectedGameObject(field);
  StepFrames(2);
  EXPECT_EQ(TraceText(), "Button.Down Field.UpdateSelected Button.Up Button.UpAsButton Button.Update");
}

}  // namespace
}  // namespace engine::testing
