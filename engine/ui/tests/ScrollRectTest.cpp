// Scroll rects: dragging moves the content, clamped or elastic at the ends, normalized
// positions, and inertia after release.
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "engine/ui/tests/UiTestSupport.h"

namespace {

using engine::MovementType;
using engine::Vector2;

class ScrollRectTest : public engine::testing::UiTest {
 protected:
  // A 400 × 400 view at the screen's centre over a list 1000 tall, its top at the view's top.
  ScrollRectTest() {
    MakeEventSystem();
    auto* canvas = MakeCanvas("Canvas");
    auto* view = MakeImage("Scroll View", canvas->transform(), Vector2(540, 960), Vector2(400, 400));
    content = MakeRect("Content", view->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 1000});
    scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->set_content(content);
    scroll->set_horizontal(false);
    scroll->set_inertia(false);
    scroll->onValueChanged.AddListener([this](Vector2 p) { last = p; });
  }
  engine::RectTransform* content;
  engine::ScrollRect* scroll;
  Vector2 last{-1, -1};
};

TEST_F(ScrollRectTest, DraggingMovesTheContentFromWhereTheDragBegan) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  input().Drag(Vector2(540, 960), Vector2(540, 1160), 4);  // the drag begins at the first move, 50 px up
  StepFrames(6);
  EXPECT_NEAR(content->anchoredPosition().y, 150, 1e-3f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-4f);
  EXPECT_NEAR(last.y, 0.75f, 1e-4f);
}

struct EndCase {
  const char* name;
  MovementType type;
  float afterDrag;  // content y right after dragging 300 px down from the top
  bool settlesBack;
};

const EndCase kEnds[] = {
    {"clamped stops at the edge", MovementType::Clamped, 0, true},
    {"elastic stretches, then settles back", MovementType::Elastic, -1, true},
    {"unrestricted goes anywhere", MovementType::Unrestricted, -250, false},
};

TEST_F(ScrollRectTest, EndsFollowTheMovementType) {
  for (const auto& c : kEnds) {
    SCOPED_TRACE(c.name);
    content->set_anchoredPosition(Vector2());
    scroll->set_movementType(c.type);
    input().Drag(Vector2(540, 1100), Vector2(540, 800), 6);
    StepFrames(7);
    float y = content->anchoredPosition().y;
    if (c.afterDrag < 0 && c.type == MovementType::Elastic) {
      EXPECT_LT(y, 0);
      EXPECT_GT(y, -250);  // rubber band: less than the pointer moved
    } else {
      EXPECT_NEAR(y, c.afterDrag, 1e-3f);
    }
    StepSeconds(2);
    if (c.settlesBack) {
      EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);
    }
  }
}

TEST_F(ScrollRectTest, NormalizedPositionMovesTheContent) {
  scroll->set_verticalNormalizedPosition(0);
  EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3f);
  scroll->set_verticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->anchoredPosition().y, 300, 1e-3f);
  EXPECT_NEAR(last.y, 0.5f, 1e-4f);
}

TEST_F(ScrollRectTest, InertiaKeepsMovingAndSlowsDown) {
  scroll->set_inertia(true);
  scroll->set_movementType(MovementType::Unrestricted);
  input().Drag(Vector2(540, 900), Vector2(540, 1100), 4);
  StepFrames(6);
  float atRelease = content->anchoredPosition().y;
  StepFrames(10);
  float later = content->anchoredPosition().y;
  EXPECT_GT(later, atRelease);
  StepSeconds(5);
  float stopped = content->anchoredPosition().y;
  StepFrames(5);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, stopped);
}

}  // namespace
