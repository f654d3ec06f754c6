// The input marker: following the pointer and swapping images, manual control, moves with their
// pause, cancellation and single arrival event, and the animated variant.
#include "interface/widgets/InputTrackerView.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/object/Destroy.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "interface/widgets/InputTrackerViewOstrune.h"

namespace {

using engine::testing::Trace;
using engine::testing::TraceText;

// Drives the input marker with a simulated pointer or direct calls and checks its position, its
// two images and its events. The fixture connects the view's events to a shared trace, so a test
// can compare which ones fired, and in what order, as one text. Moves are stepped in frames of
// 0.125 s, each a quarter of the way, which makes the expected positions exact. The last tests
// cover the scene-wide instance and the variant that plays animator states instead of swapping
// images.
void TraceArrival() { Trace("Arrived"); }

class InputTrackerViewTest : public engine::testing::EngineTest {
 protected:
  // Builds a canvas carrying the view, with the marker below it and both images below the marker.
  // The references are filled in after the view is added but before any frame runs, so the view
  // finds them when it begins.
  InputTrackerView* MakeView(bool manual = false) {
    engine::GameObject* canvas = Make("Canvas");
    engine::RectTransform::Ensure(canvas);
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* marker = Make("Marker", canvas->transform());
    auto* rect = engine::RectTransform::Ensure(marker);
    auto* pressed = Make("Pressed", marker->transform())->AddComponent<engine::Image>();
    auto* unpressed = Make("Unpressed", marker->transform())->AddComponent<engine::Image>();
    // The images start the wrong way round for a resting marker, so "unpressed" after the first
    // frame proves that the view set them itself.
    pressed->set_enabled(true);
    unpressed->set_enabled(false);
    auto* view = canvas->AddComponent<InputTrackerView>();
    view->Transform = engine::Ref<engine::RectTransform>(rect);
    view->PressedImage = engine::Ref<engine::Image>(pressed);
    view->UnpressedImage = engine::Ref<engine::Image>(unpressed);
    view->IsManuallyControlled = manual;
    view->OnPressed.AddListener([] { Trace("Pressed"); });
    view->OnReleased.AddListener([] { Trace("Released"); });
    view->OnTweenFinished.AddListener(&TraceArrival);
    return view;
  }
  // With both images on this reads "pressedunpressed" and with none it is empty, so a comparison
  // also catches a pair that isn't exclusive.
  static std::string Images(const InputTrackerView* view) {
    return std::string(view->PressedImage->enabled() ? "pressed" : "") +
           (view->UnpressedImage->enabled() ? "unpressed" : "");
  }
  static engine::Vector3 At(const InputTrackerView* view) { return view->Transform->position(); }
};

TEST_F(InputTrackerViewTest, FollowsThePointerAndSwapsImagesOnDownAndUp) {
  InputTrackerView* view = MakeView();
  Step();
  EXPECT_EQ(Images(view), "unpressed");  // as it begins
  input().Press({100, 200});
  Step();
  EXPECT_EQ(At(view), (engine::Vector3{100, 200, 0}));
  EXPECT_EQ(Images(view), "pressed");
  // The button stays down during this move, and the trace below still holds a single "Pressed".
  input().Move({300, 400});
  Step();
  EXPECT_EQ(At(view), (engine::Vector3{300, 400, 0}));
  input().Release();
  Step();
  EXPECT_EQ(Images(view), "unpressed");
  EXPECT_EQ(TraceText(), "Pressed Released");
  EXPECT_EQ(Problems(), "");
}

TEST_F(InputTrackerViewTest, SwitchesLeaveTrackingOrImagesToCode) {
  struct Case {
    const char* name;
    bool manual, tracking, images;
    bool moves, swaps;
  };
  // Manual control wins over the two other switches, which are both on in that case. Without it,
  // each switch turns off only its own half.
  const Case cases[] = {
      {"manually controlled", true, true, true, false, false},
      {"not tracking", false, false, true, false, true},
      {"not changing images", false, true, false, true, false},
  };
  for (const Case& c : cases) {
    Restart();
    InputTrackerView* view = MakeView(c.manual);
    view->IsTrackingInputMousePosition = c.tracking;
    view->IsChangingImagesOnButtonPress = c.images;
    // The start lies away from the press at (100, 200), so a marker that stays put can be told
    // from one that follows.
    view->SetPosition({5, 6, 0});
    Step();
    input().Press({100, 200});
    Step();
    EXPECT_EQ(At(view) == (engine::Vector3{100, 200, 0}), c.moves) << c.name;
    EXPECT_EQ(Images(view) == "pressed", c.swaps) << c.name;
    // The event goes with the image swap: where the images are left to code, a pointer press
    // raises nothing.
    EXPECT_EQ(TraceText(true), c.swaps ? "Pressed" : "") << c.name;
  }
}

TEST_F(InputTrackerViewTest, AMoveRunsOnScaledTimeAndWaitsOutAPause) {
  InputTrackerView* view = MakeView(true);
  view->TweenCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  Step(0.125f);  // the canvas takes the screen first
  view->SetPosition({0, 0, 0});
  engine::Time::set_timeScale(0.0f);
  Step(0.125f);
  view->TweenToPosition({100, 0, 0});  // its first step counts the paused frame: no time
  StepFrames(10, 0.125f);
  EXPECT_EQ(At(view), (engine::Vector3{0, 0, 0}));
  engine::Time::set_timeScale(1.0f);
  // Two frames show only one quarter of the way: the first still places the marker by the time
  // summed up during the pause, which is zero, and the second shows the first 0.125 s.
  StepFrames(2, 0.125f);
  EXPECT_EQ(At(view), (engine::Vector3{25, 0, 0}));
  StepFrames(2, 0.125f);
  EXPECT_EQ(At(view), (engine::Vector3{75, 0, 0}));
  // At 75 of 100 nothing has been raised yet; the event comes with the frame that reaches the
  // target.
  EXPECT_EQ(TraceText(), "");
  Step(0.125f);
  EXPECT_EQ(At(view), (engine::Vector3{100, 0, 0}));
  EXPECT_EQ(TraceText(), "Arrived");
}

TEST_F(InputTrackerViewTest, ASecondMoveStartsWhereTheMarkerIsAndArrivesOnceAtItsTarget) {
  InputTrackerView* view = MakeView(true);
  view->TweenCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  Step(0.125f);
  view->SetPosition({0, 0, 0});
  view->TweenToPosition({100, 0, 0});
  StepFrames(2, 0.125f);
  ASSERT_EQ(At(view), (engine::Vector3{50, 0, 0}));
  // The first move is halfway when this one replaces it. If the old run went on, x would move on
  // from 50 towards 100 while y rises.
  view->TweenToPosition({50, 100, 0});
  EXPECT_EQ(At(view), (engine::Vector3{50, 0, 0}));  // no jump back to the first start
  Step(0.125f);
  EXPECT_EQ(At(view), (engine::Vector3{50, 25, 0}));
  // Four frames complete a move, so ten leave room for a stray second arrival. Two moves were
  // started, yet only the one that finished raises the event.
  StepFrames(10, 0.125f);
  EXPECT_EQ(At(view), (engine::Vector3{50, 100, 0}));
  EXPECT_EQ(TraceText(), "Arrived");
}

TEST_F(InputTrackerViewTest, SetPositionCancelsAMoveWithoutItsEvent) {
  InputTrackerView* view = MakeView(true);
  Step(0.125f);
  // No curve is set here, because no position along the way is compared.
  view->TweenToPosition({100, 0, 0});
  Step(0.125f);
  view->SetPosition({7, 8, 0});
  // These frames outlast the cancelled move, so a late write to the position or a late event would
  // show up.
  StepFrames(10, 0.125f);
  EXPECT_EQ(At(view), (engine::Vector3{7, 8, 0}));
  EXPECT_EQ(TraceText(), "");
}

TEST_F(InputTrackerViewTest, SetPressedByHandSwitchesImagesAndRaisesTheEvents) {
  InputTrackerView* view = MakeView(true);
  // Manual control shuts out the pointer, not the code: the call takes effect at once, with no
  // frame in between.
  view->SetPressed(true);
  EXPECT_EQ(Images(view), "pressed");
  view->SetPressed(false);
  EXPECT_EQ(Images(view), "unpressed");
  EXPECT_EQ(TraceText(), "Pressed Released");
}

TEST_F(InputTrackerViewTest, InstanceIsTheSceneViewUntilItGoes) {
  EXPECT_FALSE(InputTrackerView::Instance());
  InputTrackerView* first = MakeView(true);
  EXPECT_EQ(InputTrackerView::Instance(), engine::Ref<InputTrackerView>(first));
  // A later view doesn't take over while the first still exists.
  InputTrackerView* second = MakeView(true);
  EXPECT_EQ(InputTrackerView::Instance(), engine::Ref<InputTrackerView>(first));
  // The view sits on the canvas object, so this removes the view along with its marker. The next
  // query has to find the remaining view instead of returning the dead one.
  engine::DestroyImmediate(first->gameObject());
  EXPECT_EQ(InputTrackerView::Instance(), engine::Ref<InputTrackerView>(second));
}

TEST_F(InputTrackerViewTest, TheAnimatedVariantSetsItsSpeedAndPlaysPressAndRelease) {
  auto* controller = engine::AnimatorController::Create("Finger");
  engine::AnimatorControllerLayer& layer = controller->AddLayer("Base Layer");
  // The variant needs "Press", "Release" and the "Speed" parameter under exactly these names;
  // "Idle" gives the animator a state other than the two being checked.
  layer.AddState("Idle");
  layer.AddState("Press");
  layer.AddState("Release");
  controller->AddParameter("Speed", engine::AnimatorControllerParameterType::Float);

  engine::GameObject* go = Make("Finger");
  go->SetActive(false);
  auto* animator = go->AddComponent<engine::Animator>();
  animator->set_runtimeAnimatorController(controller);
  auto* variant = go->AddComponent<InputTrackerViewOstrune>();
  // The fields are set by name, so a renamed or retyped one stops the test here. The cast hands
  // the animator over as the general object type.
  ASSERT_TRUE(engine::TypeRegistry::SetMember(variant, "_animator",
                                              engine::Value(static_cast<engine::Object*>(animator)))
                  .ok);
  ASSERT_TRUE(engine::TypeRegistry::SetMember(variant, "_speed", engine::Value(2.5f)).ok);
  // Activation comes last, because the variant passes its speed to the animator then and needs
  // both fields filled.
  go->SetActive(true);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5f);

  // No frame runs between the call and the check, so the state has to change immediately.
  variant->Press();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Press"));
  variant->Release();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Release"));
  EXPECT_EQ(Problems(), "");
}

}  // namespace
