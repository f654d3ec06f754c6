// Buttons: a scripted click raises the wired event once, and only while the button and the
// groups above it are interactable.
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/tests/UiTestSupport.h"

namespace {

using engine::Vector2;

class ButtonTest : public engine::testing::UiTest {
 protected:
  ButtonTest() {
    MakeEventSystem();
    canvas = MakeCanvas("Canvas");
    image = MakeImage("Play", canvas->transform(), Vector2(540, 400), Vector2(300, 120));
    button = image->gameObject()->AddComponent<engine::Button>();
    button->onClick.AddListener([this] { ++clicks; });
  }
  engine::Canvas* canvas;
  engine::Image* image;
  engine::Button* button;
  int clicks = 0;
};

TEST_F(ButtonTest, ScriptedTapRaisesOnClickOnce) {
  EXPECT_EQ(button->targetGraphic(), image);  // taken from its own object when added
  Tap(Vector2(540, 400));
  EXPECT_EQ(clicks, 1);
  // Further frames without input would expose a click raised again later.
  StepFrames(3);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Problems(), "");
}

TEST_F(ButtonTest, MouseClickInOneFrameCounts) {
  // Press and release share one timestamp, so the single Step below has to handle both; a click
  // may not depend on a frame in which the button is held.
  input().MousePressAt(input().Now() + 1, 0, Vector2(540, 400));
  input().MouseReleaseAt(input().Now() + 1, 0);
  Step();
  EXPECT_EQ(clicks, 1);
}

// One way to alter a working button, and the clicks a single tap must then give. The function
// pointer only accepts lambdas without captures, so the fixture and button come in as arguments.
struct GateCase {
  const char* name;
  void (*apply)(ButtonTest&, engine::Button*);
  int clicks;
};

const GateCase kGates[] = {
    {"interactable", [](ButtonTest&, engine::Button*) {}, 1},
    {"not interactable", [](ButtonTest&, engine::Button* b) { b->set_interactable(false); }, 0},
    {"group above not interactable",
     [](ButtonTest&, engine::Button* b) {
       // The button's parent is the canvas object, so this group sits above the button.
       b->transform()->parent()->gameObject()->AddComponent<engine::CanvasGroup>()->set_interactable(false);
     },
     0},
    {"group ignoring its parents turns it back on",
     [](ButtonTest&, engine::Button* b) {
       b->transform()->parent()->gameObject()->AddComponent<engine::CanvasGroup>()->set_interactable(false);
       auto* own = b->gameObject()->AddComponent<engine::CanvasGroup>();
       // The parent group still says no, but the button's own group stops the lookup there, so one
       // click is expected.
       own->set_ignoreParentGroups(true);
     },
     1},
    {"button component disabled", [](ButtonTest&, engine::Button* b) { b->set_enabled(false); }, 0},
    {"canvas disabled",
     [](ButtonTest&, engine::Button* b) { b->GetComponentInParent<engine::Canvas>()->set_enabled(false); },
     0},
};

TEST_F(ButtonTest, ClicksOnlyWhileInteractable) {
  for (const auto& c : kGates) {
    SCOPED_TRACE(c.name);
    // Each case rebuilds its scene, so a group or disabled component from one gate can't affect
    // the next. From here the loop uses its own locals, not the fixture's pointers.
    Restart();
    engine::Screen::SetResolution(1080, 1920);
    MakeEventSystem();
    auto* cv = MakeCanvas("Canvas");
    auto* b = MakeImage("Button", cv->transform(), Vector2(540, 400), Vector2(300, 120))
                  ->gameObject()
                  ->AddComponent<engine::Button>();
    int count = 0;
    b->onClick.AddListener([&] { ++count; });
    // The gate is applied to a finished button with its listener attached, so a count of 0 comes
    // from the gate and not from missing setup.
    c.apply(*this, b);
    Tap(Vector2(540, 400));
    EXPECT_EQ(count, c.clicks);
  }
}

TEST_F(ButtonTest, StateFollowsThePointerAndTintsTheTarget) {
  // The press is held across the Step, which makes the Pressed state observable before the
  // release.
  input().Press(Vector2(540, 400));
  Step();
  EXPECT_EQ(button->currentSelectionState(), engine::SelectionState::Pressed);
  EXPECT_FLOAT_EQ(image->tint().r, button->colors().pressedColor.r);
  EXPECT_EQ(image->color(), engine::Color::white());  // the designer's colour is left alone
  input().Release();
  Step();
  EXPECT_EQ(button->currentSelectionState(), engine::SelectionState::Selected);
  button->set_interactable(false);
  // No Step comes between the setter and this check: disabling must change the state at once.
  EXPECT_EQ(button->currentSelectionState(), engine::SelectionState::Disabled);
  EXPECT_FLOAT_EQ(image->tint().a, button->colors().disabledColor.a);
}

TEST_F(ButtonTest, ListenerMayDestroyTheButton) {
  // The fixture's counting listener was added first, and this one destroys the button while its
  // event is still being raised. The later frames would show trouble from leftover references; the
  // button pointer must not be used after the tap.
  button->onClick.AddListener([this] { engine::DestroyImmediate(button->gameObject()); });
  Tap(Vector2(540, 400));
  StepFrames(2);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Problems(), "");
}

}  // namespace
