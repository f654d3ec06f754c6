// Layout groups and size fitters: children placed in rows, columns and grids with padding,
// spacing, alignment and controlled sizes, in the layout pass.
#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include "engine/math/tests/MathPrinters.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/tests/UiTestSupport.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

// Each test adds its own layout component to the shared panel, gives the panel children, runs
// layout through Step() or SetLayout(), and compares the results in the panel's top-down
// coordinates.
class LayoutGroupTest : public engine::testing::UiTest {
 protected:
  // A 400 × 300 panel under an overlay canvas, centred on the screen.
  LayoutGroupTest() {
    canvas = MakeCanvas("Canvas");
    // After the parent come anchor minimum, anchor maximum, pivot, anchored position and size
    // delta. With both anchors at one point, the size delta is the panel's actual size, which the
    // expected numbers below depend on.
    panel = MakeRect("Panel", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 300});
  }
  RectTransform* Child(const std::string& name, Vector2 size) {
    return MakeRect(name, panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
  }
  // The child's rectangle relative to the panel's upper-left corner, y down.
  Rect FromTopLeft(RectTransform* child) {
    // Corner 0 is the lower left, 1 the upper left and 2 the upper right. World y grows upwards,
    // so the y offset is panel minus child, while the x offset is child minus panel.
    auto c = child->worldCorners();
    auto p = panel->worldCorners();
    return Rect(c[1].x - p[1].x, p[1].y - c[1].y, c[2].x - c[1].x, c[1].y - c[0].y);
  }
  engine::Canvas* canvas;
  RectTransform* panel;
};

::testing::AssertionResult SameRect(const Rect& a, const Rect& b) {
  // The tolerance is absolute and applies to each field separately, so float rounding in the
  // corner subtractions doesn't fail a test.
  auto near = [](float x, float y) { return std::fabs(x - y) < 1e-3f; };
  if (near(a.x, b.x) && near(a.y, b.y) && near(a.width, b.width) && near(a.height, b.height))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << a.x << ", " << a.y << ", " << a.width << ", " << a.height << ") vs (" << b.x << ", " << b.y
         << ", " << b.width << ", " << b.height << ")";
}

TEST_F(LayoutGroupTest, VerticalGroupStacksFromTheTopWithPaddingAndSpacing) {
  auto* group = panel->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  // The order is left, right, top, bottom: A lands at x 10 and y 20, and B at y 20 + 40 + 5 = 65.
  group->set_padding({10, 10, 20, 0});
  group->set_spacing(5);
  group->set_childForceExpandHeight(false);
  group->set_childForceExpandWidth(false);
  RectTransform* a = Child("A", {100, 40});
  RectTransform* b = Child("B", {50, 60});
  RectTransform* hidden = Child("Hidden", {50, 60});
  hidden->gameObject()->SetActive(false);
  Step();
  EXPECT_TRUE(SameRect(FromTopLeft(a), Rect(10, 20, 100, 40)));
  EXPECT_TRUE(SameRect(FromTopLeft(b), Rect(10, 65, 50, 60)));
  // Centring works inside the padding: 400 − 10 − 10 leaves 380, so B, 50 wide, starts at 10 +
  // (380 − 50) / 2 = 175. Its y stays 65.
  group->set_childAlignment(engine::TextAnchor::UpperCenter);
  group->SetLayout();
  EXPECT_TRUE(SameRect(FromTopLeft(b), Rect(175, 65, 50, 60)));
}

TEST_F(LayoutGroupTest, ControlledSizesComeFromPreferredAndExpandToFill) {
  auto* group = panel->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  group->set_childControlWidth(true);
  group->set_childControlHeight(true);
  group->set_spacing(10);
  // The 1 × 1 sizes are placeholders: with both control flags on, the group overwrites them.
  RectTransform* a = Child("A", {1, 1});
  RectTransform* b = Child("B", {1, 1});
  a->gameObject()->AddComponent<engine::LayoutElement>()->set_preferredWidth(100);
  b->gameObject()->AddComponent<engine::LayoutElement>()->set_preferredWidth(50);
  group->SetLayout();
  // 400 − 10 spacing − 150 preferred = 240 extra, shared equally by the expanding children.
  EXPECT_TRUE(SameRect(FromTopLeft(a), Rect(0, 0, 220, 300)));
  // A gets 100 + 120 = 220, so B starts at 220 + 10 = 230 and gets 50 + 120 = 170.
  EXPECT_TRUE(SameRect(FromTopLeft(b), Rect(230, 0, 170, 300)));
  // The preferred width is 100 + 10 + 50; the space handed out by expansion is not part of it.
  EXPECT_FLOAT_EQ(group->preferredWidth(), 160);
  // An ignored child gives up its spacing as well as its width, so A fills the full 400 rather
  // than 390.
  b->GetComponent<engine::LayoutElement>()->set_ignoreLayout(true);
  group->SetLayout();
  EXPECT_TRUE(SameRect(FromTopLeft(a), Rect(0, 0, 400, 300)));
}

struct GridCase {
  const char* name;
  engine::GridLayoutGroup::Corner corner;
  engine::GridLayoutGroup::Axis axis;
  engine::GridLayoutGroup::Constraint constraint;
  Rect third;  // where the third child goes
};

// Cells are 100 × 100 with gaps of 10, so neighbours start 110 apart. Flexible rows fit three
// cells in 400 (320 used, a fourth needs 430), which puts the third at x 220. From the lower right
// with two columns, the first two cells fill the lower row from right to left, and the third
// starts the upper row at the right, (110, 0). The 210 × 210 block itself stays in the panel's
// upper-left corner.
const GridCase kGrids[] = {
    {"flexible rows",
     engine::GridLayoutGroup::Corner::UpperLeft,
     engine::GridLayoutGroup::Axis::Horizontal,
     engine::GridLayoutGroup::Constraint::Flexible,
     {220, 0, 100, 100}},
    {"two columns",
     engine::GridLayoutGroup::Corner::UpperLeft,
     engine::GridLayoutGroup::Axis::Horizontal,
     engine::GridLayoutGroup::Constraint::FixedColumnCount,
     {0, 110, 100, 100}},
    {"columns first",
     engine::GridLayoutGroup::Corner::UpperLeft,
     engine::GridLayoutGroup::Axis::Vertical,
     engine::GridLayoutGroup::Constraint::FixedRowCount,
     {110, 0, 100, 100}},
    {"from the lower right",
     engine::GridLayoutGroup::Corner::LowerRight,
     engine::GridLayoutGroup::Axis::Horizontal,
     engine::GridLayoutGroup::Constraint::FixedColumnCount,
     {110, 0, 100, 100}},
};

TEST_F(LayoutGroupTest, GridFillsCellsFromTheStartCorner) {
  auto* grid = panel->gameObject()->AddComponent<engine::GridLayoutGroup>();
  grid->set_spacing(Vector2(10, 10));
  // The count applies to the fixed-column and fixed-row cases; the flexible case still puts three
  // cells in a row.
  grid->set_constraintCount(2);
  std::vector<RectTransform*> kids;
  // The cells' own 5 × 5 size is replaced by the grid's cell size. The same four children serve
  // each case, so a layout must fully overwrite the previous one.
  for (int i = 0; i < 4; ++i) kids.push_back(Child("Cell" + std::to_string(i), {5, 5}));
  for (const auto& c : kGrids) {
    SCOPED_TRACE(c.name);
    grid->set_startCorner(c.corner);
    grid->set_startAxis(c.axis);
    grid->set_constraint(c.constraint);
    grid->SetLayout();
    EXPECT_TRUE(SameRect(FromTopLeft(kids[2]), c.third));
  }
}

TEST_F(LayoutGroupTest, SizeFitterFollowsTheGroupsPreferredHeight) {
  auto* group = panel->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  group->set_spacing(4);
  group->set_childForceExpandHeight(false);
  auto* fitter = panel->gameObject()->AddComponent<engine::ContentSizeFitter>();
  fitter->set_verticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  for (int i = 0; i < 3; ++i) Child("Row" + std::to_string(i), {100, 30});
  Step();
  // Three rows and two gaps: 3 × 30 + 2 × 4 = 98. The fourth row adds 30 + 4, giving 132, and the
  // next Step() picks it up with no explicit rebuild call.
  EXPECT_FLOAT_EQ(panel->rect().height, 98);
  Child("Row3", {100, 30});
  Step();
  EXPECT_FLOAT_EQ(panel->rect().height, 132);
}

}  // namespace
