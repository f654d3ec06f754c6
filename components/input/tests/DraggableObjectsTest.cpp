// Interactive and draggable objects: picking by ray over hit lists and interactable flags, the
// interrupted drag, the one-shot button, the two-axis plane clamp and parallel rays, the range
// view's material copy, and the screen dragger with its box.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "components/input/ClickableInteractiveObjectController.h"
#include "components/input/DragObjectController.h"
#include "components/input/DraggableObjectController.h"
#include "components/input/DraggableObjectPosition2AxisController.h"
#include "components/input/DraggableObjectPosition2AxisView.h"
#include "components/input/GameplayBehaviourInputManagerDraggable.h"
#include "core/singletons/CameraManager.h"
#include "engine/device/Format.h"
#include "engine/input/Screen.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Vector3;

// Rounds to thousandths so that expected positions can be compared as short text without float
// noise. Adding 0.0f turns a negative zero into a plain one: -0.0004 rounds to -0, and the sum is
// +0.
std::string R(float v) { return engine::FormatNumber(std::round(v * 1000.0f) / 1000.0f + 0.0f); }
std::string P(Vector3 v) { return "(" + R(v.x) + "," + R(v.y) + "," + R(v.z) + ")"; }

// Tests that need picking call MakePicker first, then Box, then Step, and feed presses by calling
// the touch hooks on `input` directly. The picker listens to that manager, casts a ray through the
// screen point and passes the drag to the controller it finds. Start and stop listeners write to a
// shared trace, so one string checks both the events and their order.
class DraggableTest : public engine::testing::EngineTest {
 protected:
  // Both pointers are null until MakePicker fills them, and each MakePicker call after a Restart
  // replaces them. Tests that drive a controller directly leave them null.
  GameplayBehaviourInputManagerDraggable* input = nullptr;
  DraggableObjectController* picker = nullptr;

  // An orthographic camera at z = −20 looking along +z, 10 units high: 192 pixels a unit, the
  // screen centre (540, 960) on the z axis.
  void MakePicker() {
    // The scale that Screen() relies on comes from this height and the orthographic size: 1920 /
    // (2 * 5) = 192 pixels a unit. Changing either one means changing the 192 there too.
    engine::Screen::SetResolution(1080, 1920);
    engine::GameObject* cam = Make("Camera");
    cam->transform()->set_position(Vector3(0, 0, -20));
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->set_orthographic(true);
    camera->set_orthographicSize(5);
    Make("CameraManager")->AddComponent<CameraManager>()->Camera = camera;
    input = Make("Input")->AddComponent<GameplayBehaviourInputManagerDraggable>();
    picker = Make("Picker")->AddComponent<DraggableObjectController>();
    // The manager has to be wired before the Step below, because the picker subscribes to it in
    // Start. A press sent before that frame would reach no listener.
    picker->_inputManager = input;
    Step();  // Start subscribes
  }

  // Screen point over world (x, y).
  static Vector3 Screen(float x, float y) { return Vector3(540 + 192 * x, 960 + 192 * y, 0); }

  // A unit box at `position` with a kinematic body and a two-axis controller whose start and stop
  // events write "<name>.start" and "<name>.stop" to the trace.
  DraggableObjectPosition2AxisController* Box(const std::string& name, Vector3 position) {
    engine::GameObject* go = Make(name);
    go->transform()->set_position(position);
    go->AddComponent<engine::BoxCollider>();
    auto* body = go->AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, the body stays where it was put, so a change of position in a
    // test comes from the drag alone.
    body->set_isKinematic(true);
    body->set_useGravity(false);
    auto* drag = go->AddComponent<DraggableObjectPosition2AxisController>();
    drag->_rigidbody = body;
    // The name is captured by value because the listener runs long after this call has returned.
    drag->OnDragStart.AddListener([name] { engine::testing::Trace(name + ".start"); });
    drag->OnDragStop.AddListener([name] { engine::testing::Trace(name + ".stop"); });
    return drag;
  }
};

// The boxes stand at z = 0 and z = 5 on the axis through the screen centre, so one press yields
// two hits and the flags alone decide which is taken. The trace also shows that the box passed
// over gets no start event.
TEST_F(DraggableTest, APressTakesTheFirstListedHitThatCanBeInteracted) {
  struct Case {
    const char* name;
    bool nearCan, farCan;
    const char* picked;
    const char* trace;
  };
  const Case cases[] = {
      {"both interactable: the hit listed first (the nearer one)", true, true, "Near", "Near.start"},
      {"the near one switched off is skipped", false, true, "Far", "Far.start"},
      {"only the near one can be interacted with", true, false, "Near", "Near.start"},
      {"neither: nothing is taken", false, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case builds its own scene, so a drag left open by the previous case, which is not
    // released here, cannot affect the next.
    Restart();
    MakePicker();
    auto* nearBox = Box("Near", Vector3(0, 0, 0));
    auto* farBox = Box("Far", Vector3(0, 0, 5));
    nearBox->_canBeInteracted = c.nearCan;
    farBox->_canBeInteracted = c.farCan;
    Step();
    input->OnTouchBegan(Screen(0, 0));
    // An empty picker is turned into an empty name, which lets the "neither" case share this
    // comparison with the others.
    EXPECT_EQ(picker->_currentDraggableObject ? picker->_currentDraggableObject->gameObject()->name() : "",
              c.picked);
    // Passing true also empties the trace, so the next case starts from nothing.
    EXPECT_EQ(engine::testing::TraceText(true), c.trace);
  }
  EXPECT_EQ(Problems(), "");
}

// The child sits at world (3, 0, 10), while the parent's own unit box covers only x from -0.5 to
// 0.5. A press at x = 3 can therefore hit nothing but the child's collider, and the parent is
// found only if the search goes up the hierarchy.
TEST_F(DraggableTest, AColliderOnAChildPicksTheDraggableOfItsParent) {
  MakePicker();
  auto* parent = Box("Parent", Vector3(0, 0, 10));
  engine::GameObject* child = Make("Child", parent->transform());
  child->transform()->set_localPosition(Vector3(3, 0, 0));
  child->AddComponent<engine::BoxCollider>();
  Step();
  input->OnTouchBegan(Screen(3, 0));
  EXPECT_EQ(picker->_currentDraggableObject.get(), parent);
}

// The second press hits no collider, yet the object from the first press stays current and is
// started again. That is why the trace holds two starts and no stop.
TEST_F(DraggableTest, APressOnNothingKeepsTheCurrentObject) {
  MakePicker();
  auto* box = Box("Box", Vector3(0, 0, 0));
  Step();
  input->OnTouchBegan(Screen(0, 0));
  input->OnTouchBegan(Screen(4, 4));  // a second press without a release, over empty space
  EXPECT_EQ(picker->_currentDraggableObject.get(), box);
  EXPECT_EQ(engine::testing::TraceText(), "Box.start Box.start");
}

// Covers the link from the object's OnCanBeInteractedChanged event back to the picker: switching
// off the dragged object ends the drag and empties the picker, without waiting for a release.
TEST_F(DraggableTest, SwitchingInteractionOffMidDragStopsItOnceAndTheReleaseDoesNothing) {
  MakePicker();
  auto* box = Box("Box", Vector3(0, 0, 0));
  auto* other = Box("Other", Vector3(3, 0, 0));
  Step();
  // Drag the other box once so that it keeps a subscription, then drag the first.
  input->OnTouchBegan(Screen(3, 0));
  input->OnTouchEnded(Screen(3, 0));
  input->OnTouchBegan(Screen(0, 0));
  // Drops the events of the three calls above, so that the checks below see only what the
  // switch-offs cause.
  engine::testing::TraceText(true);
  // Another object switched off does not reach the current drag.
  other->SetCanBeInteracted(false);
  EXPECT_EQ(engine::testing::TraceText(true), "");
  EXPECT_EQ(picker->_currentDraggableObject.get(), box);

  box->SetCanBeInteracted(false);
  EXPECT_FALSE(box->IsInteracting());
  EXPECT_FALSE(picker->_currentDraggableObject);
  // The picker is already empty here, so neither the move nor the release may reach the box. A
  // second "Box.stop" in the trace would mean that the release had stopped it again.
  input->OnTouchMoved(Screen(1, 1));
  input->OnTouchEnded(Screen(1, 1));
  EXPECT_EQ(engine::testing::TraceText(true), "Box.stop");

  // Interactable again: a new press subscribes once; the next switch-off stops it once.
  box->SetCanBeInteracted(true);
  input->OnTouchBegan(Screen(0, 0));
  // One listener shows that the interrupted drag removed its own subscription. Had it stayed, the
  // count would be 2 and a later switch-off would be handled twice.
  EXPECT_EQ(box->OnCanBeInteractedChanged.GetListenerCount(), 1);
  box->SetCanBeInteracted(false);
  EXPECT_EQ(engine::testing::TraceText(true), "Box.start Box.stop");
  EXPECT_EQ(Problems(), "");
}

// The controller keeps its default axes, and the box starts at z = 2. The points (2, 1) and (-1,
// 3) therefore change x and y only, and z stays 2 throughout.
TEST_F(DraggableTest, ADragMovesTheBodyOnItsPlaneAndReleaseUnsubscribes) {
  MakePicker();
  auto* box = Box("Box", Vector3(0, 0, 2));
  Step();
  input->OnTouchBegan(Screen(0, 0));
  input->OnTouchMoved(Screen(2, 1));
  // The new position is read from the transform only after a frame has run, since the controller
  // moves the rigidbody.
  Step();
  EXPECT_EQ(P(box->transform()->position()), "(2,1,2)");
  // No move is sent for this point, so the body reaches (-1, 3) only because the release itself
  // applies its position before the drag stops.
  input->OnTouchEnded(Screen(-1, 3));
  Step();
  EXPECT_EQ(P(box->transform()->position()), "(-1,3,2)");
  EXPECT_EQ(box->OnCanBeInteractedChanged.GetListenerCount(), 0);
  EXPECT_EQ(engine::testing::TraceText(), "Box.start Box.stop");
  EXPECT_FALSE(picker->_currentDraggableObject);
}

// Unsetup differs from a switch-off: the picker lets go of the object but does not end its drag.
// The box still counts as interacting, and the later release finds no object to stop, so the trace
// keeps its single start.
TEST_F(DraggableTest, UnsetupForgetsTheObjectWithoutStoppingIt) {
  MakePicker();
  auto* box = Box("Box", Vector3(0, 0, 0));
  Step();
  input->OnTouchBegan(Screen(0, 0));
  picker->Unsetup(false);
  input->OnTouchEnded(Screen(0, 0));
  EXPECT_TRUE(box->IsInteracting());
  EXPECT_EQ(engine::testing::TraceText(), "Box.start");
}

// A press runs the whole sequence by itself: the last check sees start, stop and interacted before
// any release. The button then switches itself off, so a new press is ignored until
// SetCanBeInteracted(true) arms it again.
TEST_F(DraggableTest, AClickableReportsStartStopInteractedOnceAndThenIgnoresPresses) {
  MakePicker();
  engine::GameObject* go = Make("Button");
  go->AddComponent<engine::BoxCollider>();
  auto* button = go->AddComponent<ClickableInteractiveObjectController>();
  button->OnDragStart.AddListener([] { engine::testing::Trace("start"); });
  button->OnDragStop.AddListener([] { engine::testing::Trace("stop"); });
  button->OnInteracted.AddListener([] { engine::testing::Trace("interacted"); });
  Step();
  input->OnTouchBegan(Screen(0, 0));
  input->OnTouchEnded(Screen(0, 0));
  EXPECT_EQ(engine::testing::TraceText(true), "start stop interacted");
  input->OnTouchBegan(Screen(0, 0));
  input->OnTouchEnded(Screen(0, 0));
  EXPECT_FALSE(picker->_currentDraggableObject);
  // Called directly while switched off, a start changes nothing and clicks nothing.
  button->DragStart(engine::Ray(Vector3(), Vector3(0, 0, 1)));
  EXPECT_EQ(engine::testing::TraceText(true), "");
  button->SetCanBeInteracted(true);
  input->OnTouchBegan(Screen(0, 0));
  EXPECT_EQ(engine::testing::TraceText(true), "start stop interacted");
}

// Calls DragStart with hand-made rays, without a camera or a picker, so that only the meeting of
// ray and plane and the two clamps are tested.
TEST_F(DraggableTest, TheTwoAxisPlaneClampsAndSkipsParallelRays) {
  struct Case {
    const char* name;
    DraggableObject2AxisType axes;
    Vector3 origin, direction;
    const char* position;
  };
  // The body starts at (-5, 3, 1), with axis 1 limited to -10…10 and axis 2 to -2…2. In the YZ
  // case the ray from (-10, -20, 1.5) along +x meets x = -5 at y = -20, which is clamped to -10,
  // while z = 1.5 already fits. In the parallel XY case y stays 3 although its limit is 2: without
  // a meeting point not even the clamp is applied.
  const Case cases[] = {
      {"XZ: the plane point (15, 3, 5) is clamped to (10, 3, 2)", DraggableObject2AxisType::XZ,
       Vector3(15, 13, 5), Vector3(0, -1, 0), "(10,3,2)"},
      {"XZ: a slanted ray meets the plane at the body's height", DraggableObject2AxisType::XZ,
       Vector3(0, 5, 0), Vector3(1, -1, 0), "(2,3,0)"},
      {"XY: z stays at the initial z, y clamped to axis 2", DraggableObject2AxisType::XY, Vector3(4, 7, -10),
       Vector3(0, 0, 1), "(4,2,1)"},
      {"YZ: x stays, y into axis 1 and z into axis 2", DraggableObject2AxisType::YZ, Vector3(-10, -20, 1.5f),
       Vector3(1, 0, 0), "(-5,-10,1.5)"},
      {"XY with a ray along the plane: no move", DraggableObject2AxisType::XY, Vector3(4, 4, 1),
       Vector3(1, 0, 0), "(-5,3,1)"},
      {"XZ with a horizontal ray: no move", DraggableObject2AxisType::XZ, Vector3(0, 3, 0), Vector3(0, 0, 1),
       "(-5,3,1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    engine::GameObject* go = Make("Body");
    go->transform()->set_position(Vector3(-5, 3, 1));
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->set_isKinematic(true);
    auto* drag = go->AddComponent<DraggableObjectPosition2AxisController>();
    drag->_rigidbody = body;
    drag->_2axisType = c.axes;
    drag->_axis1PositionLimits = engine::Vector2(-10, 10);
    drag->_axis2PositionLimits = engine::Vector2(-2, 2);
    // The component was enabled when it was added, before the axes and limits above were set.
    // Switching it off first lets the next line run the enable step again with the final values.
    drag->set_enabled(false);
    drag->set_enabled(true);  // records the plane through the body's position
    drag->DragStart(engine::Ray(c.origin, c.direction));
    StepFrames(3);  // past the next physics step
    EXPECT_EQ(P(go->transform()->position()), c.position);
  }
  EXPECT_EQ(Problems(), "");
}

// The renderers and the parent's limits must exist before the view is added, because the view
// looks them up and places the segment as it is added.
TEST_F(DraggableTest, TheRangeViewPlacesItsSegmentAndCopiesTheMaterialOnce) {
  engine::GameObject* root = Make("Slider");
  auto* drag = root->AddComponent<DraggableObjectPosition2AxisController>();
  drag->_2axisType = DraggableObject2AxisType::XZ;
  drag->_axis1PositionLimits = engine::Vector2(-3, 3);
  drag->_axis2PositionLimits = engine::Vector2(-4, 4);
  engine::GameObject* viewObject = Make("View", root->transform());
  viewObject->AddComponent<engine::LineRenderer>();
  auto* quad = viewObject->AddComponent<engine::MeshRenderer>();
  engine::Material* shared = engine::Material::Create(nullptr, "Range");
  quad->set_sharedMaterial(shared);
  auto* view = viewObject->AddComponent<DraggableObjectPosition2AxisView>();  // Reset wires and sets up
  ASSERT_EQ(view->_controller.get(), drag);
  EXPECT_EQ(P(view->_lineRenderer->GetPosition(0)), "(-3,0.01,-4)");
  EXPECT_EQ(P(view->_lineRenderer->GetPosition(1)), "(3,0.01,4)");
  // The limits span 6 and 8 units, so the diagonal is sqrt(36 + 64) = 10.
  EXPECT_FLOAT_EQ(view->_length, 10.0f);

  view->set_enabled(false);
  view->set_enabled(true);
  engine::Material* copy = view->MaterialInstance();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, shared);
  // Enabling the view hides both renderers. They show only between OnSlowdownStarted and
  // OnSlowdownFinished.
  EXPECT_FALSE(view->_lineRenderer->enabled());
  EXPECT_FALSE(quad->enabled());
  // The texture repeat follows the length: 40 over 10 units is four repeats a unit.
  EXPECT_EQ(copy->mainTextureScale().x, 40.0f);
  view->set_enabled(false);
  view->set_enabled(true);
  EXPECT_EQ(view->MaterialInstance(), copy);  // no second copy
  view->OnSlowdownStarted();
  EXPECT_TRUE(view->_lineRenderer->enabled() && quad->enabled());
  view->OnSlowdownFinished();
  EXPECT_FALSE(view->_lineRenderer->enabled() || quad->enabled());

  // The reference turns false once its object is destroyed, which the raw pointer could not tell.
  engine::Ref<engine::Material> held(copy);
  engine::DestroyImmediate(view);
  Step();
  EXPECT_FALSE(held);  // destroyed with the view
}

// With limits 0…3 and 0…4 the diagonal is 5 long and points along (3/5, 4/5, 0). The quad takes
// that length as its z scale and that direction as its forward, and lies 0.01 off the plane.
TEST_F(DraggableTest, TheRangeViewWithoutALineStretchesItsQuad) {
  engine::GameObject* root = Make("Slider");
  auto* drag = root->AddComponent<DraggableObjectPosition2AxisController>();
  drag->_axis1PositionLimits = engine::Vector2(0, 3);
  drag->_axis2PositionLimits = engine::Vector2(0, 4);
  auto* view = Make("View", root->transform())->AddComponent<DraggableObjectPosition2AxisView>();
  view->_useLineRenderer = false;
  // Setup runs again because adding the view came before the flag was changed.
  view->Setup();
  EXPECT_EQ(P(view->transform()->position()), "(0,0,0.01)");
  EXPECT_EQ(P(view->transform()->localScale()), "(0.2,1,5)");
  EXPECT_EQ(P(view->transform()->forward()), "(0.6,0.8,0)");
}

// Both directions are divided by the screen width of 1080, so 540 pixels count as 0.5 units, and
// InputYAxisOffset sends vertical movement to z. The results show a box that reaches one unit from
// the reference at x = 10.
TEST_F(DraggableTest, TheScreenDraggerMovesByScreenWidthsWithinItsBox) {
  engine::Screen::SetResolution(1080, 1920);
  auto* in = Make("Input")->AddComponent<GameplayBehaviourInputManagerDraggable>();
  engine::GameObject* reference = Make("Reference");
  reference->transform()->set_position(Vector3(10, 0, 0));
  engine::GameObject* go = Make("Body");
  go->transform()->set_position(Vector3(10, 0, 0));
  auto* body = go->AddComponent<engine::Rigidbody>();
  body->set_isKinematic(true);
  go->SetActive(false);  // wired before it wakes
  auto* dragger = go->AddComponent<DragObjectController>();
  dragger->InputDraggable = in;
  dragger->RigidbodyToMove = body;
  dragger->InitialPositionTransform = reference->transform();
  dragger->InputYAxisOffset = Vector3(0, 0, 1);
  std::string reported;
  dragger->OnPositionChanged.AddListener([&reported](Vector3 d) { reported += P(d) + " "; },
                                         ListenerKey::Address(&reported));
  go->SetActive(true);

  in->OnTouchBegan(Vector3(100, 100, 0));
  in->OnTouchMoved(Vector3(640, 100, 0));  // 540 pixels right: half a screen width
  in->OnTouchMoved(Vector3(640, 640, 0));  // 540 pixels up, also by the width
  EXPECT_EQ(P(body->position()), "(10.5,0,0.5)");
  // 1080 pixels are one unit, but x can only go from 10.5 to 11. The listener is told the 0.5 that
  // was applied, not the 1 that was asked for.
  in->OnTouchMoved(Vector3(1720, 640, 0));  // one more unit right: only half of it fits
  EXPECT_EQ(P(body->position()), "(11,0,0.5)");
  // The first pass goes to (0, 0) and the second already pushes both axes past their limits. The
  // remaining passes check that the body stays in the corner.
  for (int i = 0; i < 5; ++i) in->OnTouchMoved(Vector3(-2000.0f * i, -3000.0f * i, 0));
  EXPECT_EQ(P(body->position()), "(9,0,-1)");
  // Each of the first three reports takes ten characters with its space, so 30 cuts off just
  // before those of the loop.
  EXPECT_EQ(reported.substr(0, 30), "(0.5,0,0) (0,0,0.5) (0.5,0,0) ");

  dragger->CanMove = false;
  in->OnTouchMoved(Vector3(5000, 5000, 0));
  EXPECT_EQ(P(body->position()), "(9,0,-1)");
  // The body's position was read directly above; a few frames let the transform follow it.
  StepFrames(3);
  EXPECT_EQ(P(go->transform()->position()), "(9,0,-1)");
}

}  // namespace
