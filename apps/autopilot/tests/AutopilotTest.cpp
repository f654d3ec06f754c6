// The autopilot's core and the painting runner's lane choice: what it sees of controls, how the
// finger's actions reach the input, and which lane it heads for.
#include "apps/autopilot/Autopilot.h"

#include <gtest/gtest.h>

#include "apps/autopilot/PaintingRunnerPolicy.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// One row of the lane table. The x values lie on the lanes -1, 0 and 1 that the test passes in, z
// is the distance ahead because the test puts the player at 0, and `expected` is the x of the lane
// to head for.
struct LaneCase {
  const char* name;
  float playerX;
  std::vector<Vector3> pickups;
  std::vector<Vector3> obstacles;
  float expected;
};

class PickLaneTest : public ::testing::TestWithParam<LaneCase> {};

// The sight distance is 7 for every row, which the distances in the table rely on: an obstacle at
// z 5 still counts, one at z 9 does not.
TEST_P(PickLaneTest, HeadsFor) {
  const LaneCase& c = GetParam();
  EXPECT_FLOAT_EQ(
      autopilot::PaintingRunnerPolicy::PickLane({-1, 0, 1}, c.playerX, 0.0f, c.pickups, c.obstacles, 7.0f),
      c.expected);
}

// Some rows set two pulls against each other. In LeavesALaneWithAnObstacle the paint at z 1 comes
// before the obstacle at z 3 in the same lane, yet the runner must leave for lane 0. In
// DoesNotCrossAnObstacle its own lane is blocked at z 5, but the obstacle at z 0.5 beside it is
// nearer, so it stays at -1.
const LaneCase kLanes[] = {
    {"StaysWhenClear", 0, {}, {}, 0},
    {"GoesForPaint", 0, {{1, 0.5f, 4}}, {}, 1},
    {"NearerPaintFirst", 0, {{1, 0.5f, 6}, {-1, 0.5f, 2}}, {}, -1},
    {"LeavesALaneWithAnObstacle", 1, {{1, 0.5f, 1}}, {{1, 0, 3}}, 0},
    {"ObstacleBehindIsGone", 1, {}, {{1, 0, -2}}, 1},
    {"ObstacleBeyondSightIgnored", 0, {{1, 0.5f, 4}}, {{1, 0, 9}}, 1},
    // Paint two lanes away with an obstacle right ahead in the lane between: not crossed now.
    {"DoesNotCrossAnObstacle", -1, {{1, 0.5f, 3}}, {{0, 0, 0.5f}, {-1, 0, 5}}, -1},
};

// The row's name becomes part of the test's name, so it must be unique and hold only characters
// that gtest accepts there: letters and digits, no spaces.
INSTANTIATE_TEST_SUITE_P(Cases, PickLaneTest, ::testing::ValuesIn(kLanes),
                         [](const auto& info) { return std::string(info.param.name); });

class ScreenViewTest : public engine::testing::EngineTest {
 protected:
  /// A button on an overlay canvas of `order`, 200 x 100 at `at`, labelled `label`.
  engine::Button* MakeButton(engine::Canvas* canvas, Vector2 at, const std::string& label) {
    engine::GameObject* go = engine::GameObject::Create("Button " + label, canvas->transform());
    auto* rt = engine::RectTransform::Ensure(go);
    // With both anchors on the parent's bottom left corner, sizeDelta is the full size and
    // anchoredPosition counts from that corner. The centred pivot then makes `at` the button's
    // centre, which the tests compare with screen pixels.
    rt->set_anchorMin(Vector2(0, 0));
    rt->set_anchorMax(Vector2(0, 0));
    rt->set_pivot(Vector2(0.5f, 0.5f));
    rt->set_sizeDelta(Vector2(200, 100));
    rt->set_anchoredPosition(at);
    go->AddComponent<engine::Image>();  // what the pointer hits
    auto* button = go->AddComponent<engine::Button>();
    // The label sits on a child object because a control's label is looked up under its button.
    engine::GameObject* text = engine::GameObject::Create("Label", go->transform());
    engine::RectTransform::Ensure(text);
    text->AddComponent<engine::Text>()->set_text(label);
    return button;
  }
  engine::Canvas* MakeCanvas(int order) {
    engine::GameObject* go = engine::GameObject::Create("Canvas");
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->set_sortingOrder(order);
    // Only the first canvas of a test brings an event system; later ones find it and share it.
    if (!engine::FindObjectOfType<engine::EventSystem>()) go->AddComponent<engine::EventSystem>();
    return canvas;
  }
};

// The ads canvas is made last but has the higher order, so "Close" coming first shows sorting by
// canvas and not by creation. The inactive and the non-interactable button must both be missing,
// which leaves two of the four.
TEST_F(ScreenViewTest, SeesActiveControlsTopmostFirst) {
  engine::Canvas* game = MakeCanvas(0);
  engine::Canvas* ads = MakeCanvas(100);
  MakeButton(game, Vector2(300, 400), "Start");
  MakeButton(game, Vector2(300, 600), "Hidden")->gameObject()->SetActive(false);
  MakeButton(game, Vector2(300, 800), "Locked")->set_interactable(false);
  MakeButton(ads, Vector2(500, 200), "Close");
  Step();
  const autopilot::ScreenView view = autopilot::ScreenView::Look({});
  ASSERT_EQ(view.controls.size(), 2u);
  EXPECT_EQ(view.controls[0].label, "Close");
  EXPECT_EQ(view.controls[1].label, "Start");
  EXPECT_FLOAT_EQ(view.controls[1].centre().x, 300);
  EXPECT_FLOAT_EQ(view.controls[1].centre().y, 400);
  EXPECT_FLOAT_EQ(view.controls[1].rect.width, 200);
  // The words are given in lower case because only the label is lowered before the comparison:
  // "Start" matches "start".
  ASSERT_NE(view.Control({"start"}), nullptr);
  EXPECT_EQ(view.Control({"next"}), nullptr);
}

// Only the canvas component is disabled here; the button and its object stay active, so their own
// state is not enough to decide what is seen. With order 5 it would otherwise be listed first.
TEST_F(ScreenViewTest, ControlsOffADrawnCanvasAreNotSeen) {
  engine::Canvas* game = MakeCanvas(0);
  engine::Canvas* off = MakeCanvas(5);
  MakeButton(game, Vector2(300, 400), "Start");
  MakeButton(off, Vector2(300, 600), "Behind a disabled canvas");
  off->set_enabled(false);
  Step();
  const autopilot::ScreenView view = autopilot::ScreenView::Look({});
  ASSERT_EQ(view.controls.size(), 1u);
  EXPECT_EQ(view.controls[0].label, "Start");
}

TEST_F(ScreenViewTest, TaggedObjectsCarryTheirLabelsLookAfterLook) {
  engine::GameObject* pickup = Make("Pickup");
  pickup->set_tag("Pickup");
  engine::GameObject* label = Make("Label", pickup->transform());
  engine::RectTransform::Ensure(label);
  auto* text = label->AddComponent<engine::Text>();
  text->set_text("+1");
  Make("Plain")->set_tag("Pickup");
  autopilot::LookFor what{{"Pickup"}, {}, {}};
  what.labels = true;
  // The memory lives outside the lambda, so each look starts from what the one before it found.
  autopilot::ScreenMemory memory;
  auto labels = [&] {
    std::string out;
    for (const autopilot::SeenObject& o : autopilot::ScreenView::Look(what, &memory).objects)
      out += "[" + o.label + "]";
    return out;
  };
  EXPECT_EQ(labels(), "[+1][]");
  // A changed text shows at the next look; a label added under an object seen without one as well.
  text->set_text("-5 Storm");
  // The new child raises Plain's child count from 0 to 1. The remembered entry was made for the
  // old count, so the label has to be searched for again. The text change above alters no count,
  // so it shows only if the text is read afresh from the remembered component.
  engine::GameObject* late = Make("Label", engine::GameObject::Find("Plain")->transform());
  engine::RectTransform::Ensure(late);
  late->AddComponent<engine::Text>()->set_text("+2");
  EXPECT_EQ(labels(), "[-5 Storm][+2]");
  // Without the ask, no label is read.
  what.labels = false;
  // The memory still holds both labels from the look before, but they must not leak into a look
  // that did not ask for them.
  EXPECT_EQ(labels(), "[][]");
}

// Each round keeps the order a real frame needs: Frame lets the finger act again, the tapper may
// use that action, and Step runs the engine on the resulting input. Press and release take
// separate frames, so the ten rounds leave time for a second click if the tapper did not pause.
TEST_F(ScreenViewTest, TapperClicksTheButtonOnceThenPauses) {
  engine::Canvas* game = MakeCanvas(0);
  int clicks = 0;
  MakeButton(game, Vector2(300, 400), "Tap to start")->onClick.AddListener([&] { ++clicks; });
  Step();
  autopilot::Finger finger(input());
  autopilot::ControlTapper tapper;
  for (int frame = 0; frame < 10; ++frame) {
    finger.Frame();
    tapper.TapFirst(autopilot::ScreenView::Look({}), finger, {"start"});
    Step();
  }
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(tapper.lastLabel(), "tap to start");
  EXPECT_FALSE(finger.down());
}

TEST_F(ScreenViewTest, FingerTakesOneActionAFrame) {
  autopilot::Finger finger(input());
  finger.Frame();
  EXPECT_TRUE(finger.Press(Vector2(100, 100)));
  // A refused action returns false and is not queued; the caller has to try again after the next
  // Frame.
  EXPECT_FALSE(finger.MoveTo(Vector2(120, 100)));  // the frame's action is taken
  Step();
  EXPECT_TRUE(engine::Input::GetMouseButton(0));
  finger.Frame();
  // Pressing elsewhere while down lifts the finger first; the press comes a frame later.
  EXPECT_FALSE(finger.Press(Vector2(300, 300)));
  Step();
  EXPECT_FALSE(engine::Input::GetMouseButton(0));
  finger.Frame();
  // The same press is asked for again, since the earlier call was spent on lifting the finger.
  EXPECT_TRUE(finger.Press(Vector2(300, 300)));
  Step();
  EXPECT_TRUE(engine::Input::GetMouseButton(0));
  EXPECT_EQ(engine::Input::mousePosition().x, 300);
}

}  // namespace
