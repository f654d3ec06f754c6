// Rect transform layouts: anchors and pivot to rectangles and positions, following the
// parent, moves from outside, reparenting, copies, and canvas-driven roots.
#include <gtest/gtest.h>

#include <optional>

#include "engine/math/tests/MathPrinters.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/tests/UiTestSupport.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// The tests mostly read values straight after a setter, without stepping a frame, so they rely on
// rect transforms bringing themselves up to date on access.
class RectTransformTest : public engine::testing::UiTest {
 protected:
  // A 400 × 200 parent with its pivot at its centre, at the world origin.
  RectTransform* MakeParent() {
    // The parent's rectangle runs from (−200, −100) to (200, 100). Since it sits at the origin, a
    // direct child's local and world positions agree, and many expected values below use that.
    return MakeRect("Parent", nullptr, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f),
                    Vector2(), Vector2(400, 200));
  }
};

::testing::AssertionResult SameRect(const Rect& a, const Rect& b) {
  auto near = [](float x, float y) { return std::fabs(x - y) < 1e-3f; };
  if (near(a.x, b.x) && near(a.y, b.y) && near(a.width, b.width) && near(a.height, b.height))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << a.x << ", " << a.y << ", " << a.width << ", " << a.height << ") vs (" << b.x << ", " << b.y
         << ", " << b.width << ", " << b.height << ")";
}

// One row describes a child of the 400 × 200 parent. The size is the anchor span times the
// parent's size, plus sizeDelta. The rectangle is measured from the child's own pivot, so its
// minimum is −pivot × size. The pivot lies at the point between the anchors given by the pivot
// fractions, plus anchoredPosition.
struct LayoutCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect rect;              // expected local rectangle
  Vector2 localPosition;  // expected pivot position in the parent
};

// Traced for "stretched, pivot off centre": the anchors span the whole parent and sizeDelta is
// zero, so the size is 400 × 200. The rectangle starts at (−0.25 × 400, −0.75 × 200) = (−100,
// −150). The pivot's x is −200 + 0.25 × 400 + 10 = −90 and its y is −100 + 0.75 × 200 = 50. For
// "middle half" the anchors span half the width, 200, and the pivot x is −200 + 0.25 × 400 = −100.
const LayoutCase kLayouts[] = {
    {"centred point",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {100, 50},
     {-50, -25, 100, 50},
     {0, 0}},
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {0, 0, 100, 50}, {-190, -80}},
    {"stretched with margins",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-20, -10},
     {-190, -95, 380, 190},
     {0, 0}},
    {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}, {-50, -50, 50, 50}, {195, 95}},
    {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 40}, {-200, -40, 400, 40}, {0, 90}},
    {"middle half, pivot top-left",
     {0.25f, 0.5f},
     {0.75f, 0.5f},
     {0, 1},
     {0, 0},
     {0, 30},
     {0, -30, 200, 30},
     {-100, 0}},
    {"stretched, pivot off centre",
     {0, 0},
     {1, 1},
     {0.25f, 0.75f},
     {10, 0},
     {0, 0},
     {-100, -150, 400, 200},
     {-90, 50}},
};

TEST_F(RectTransformTest, AnchorsAndPivotGiveTheRectangleAndPosition) {
  RectTransform* parent = MakeParent();
  // The children pile up under one parent, which is harmless because a child's layout depends on
  // its parent and not on its siblings.
  for (const auto& c : kLayouts) {
    SCOPED_TRACE(c.name);
    RectTransform* rt =
        MakeRect(c.name, parent, c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta);
    EXPECT_TRUE(SameRect(rt->rect(), c.rect));
    EXPECT_TRUE(engine::Near(rt->localPosition(), Vector3(c.localPosition.x, c.localPosition.y, 0)));
    auto corners = rt->worldCorners();
    // Corner 0 is the lower left and corner 2 the upper right. The parent is unrotated, unscaled
    // and at the origin, so a world corner is simply the local position plus the rectangle's edge.
    EXPECT_TRUE(engine::Near(
        corners[0], Vector3(c.localPosition.x + c.rect.xMin(), c.localPosition.y + c.rect.yMin(), 0)));
    EXPECT_TRUE(engine::Near(
        corners[2], Vector3(c.localPosition.x + c.rect.xMax(), c.localPosition.y + c.rect.yMax(), 0)));
  }
}

TEST_F(RectTransformTest, ChildrenFollowWhenTheParentIsResized) {
  RectTransform* parent = MakeParent();
  RectTransform* stretch = MakeRect("Stretch", parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
  RectTransform* corner = MakeRect("Corner", parent, {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {10, 10});
  // The parent now reaches (300, 150) from its centre. The stretched child becomes 600 − 20 by 300
  // − 20, and the pinned one moves to (300 − 5, 150 − 5).
  parent->set_sizeDelta(Vector2(600, 300));
  EXPECT_TRUE(SameRect(stretch->rect(), Rect(-290, -140, 580, 280)));
  EXPECT_TRUE(
      engine::Near(corner->position(), Vector3(295, 145, 0)));  // read without touching the child first
  EXPECT_TRUE(engine::Near(corner->anchoredPosition(), Vector2(-5, -5)));
}

// Each level is placed in its own parent's rectangle, not in one further up; read from the transforms
// alone, so that no read re-syncs them on the way.
TEST_F(RectTransformTest, ResizingPlacesEveryLevelBelowInItsOwnParent) {
  RectTransform* top = MakeParent();
  // With the top at 600 × 300, the size delta of (−40, −20) makes this level 560 × 280. Its pivot
  // is its lower-left corner, so the leaf's upper-right anchor lies at (560, 280) in its space and
  // the leaf's pivot at (558, 277).
  RectTransform* middle = MakeRect("Middle", top, {0, 0}, {1, 1}, {0, 0}, {10, 5}, {-40, -20});
  RectTransform* leaf = MakeRect("Leaf", middle, {1, 1}, {1, 1}, {1, 1}, {-2, -3}, {10, 10});
  // The leaf is 10 wide, so this level is 10 − 4 = 6 wide and 6 high. The leaf's pivot is its
  // upper-right corner, which puts the middle of its bottom edge at (−5, −10); the anchored y of 1
  // raises that to −9.
  RectTransform* deepest = MakeRect("Deepest", leaf, {0, 0}, {1, 0}, {0.5f, 0}, {0, 1}, {-4, 6});
  for (bool once : {false, true}) {
    SCOPED_TRACE(once ? "in a sync-once scope" : "without a scope");
    std::optional<RectTransform::SyncOnceScope> scope;
    // The optional keeps the scope alive until the end of this iteration, and the first pass runs
    // with none.
    if (once) scope.emplace();
    // Each pass uses a different size, so positions left over from the first pass can't satisfy
    // the second.
    const Vector2 size = once ? Vector2(500, 260) : Vector2(600, 300);
    top->set_sizeDelta(size);
    // Middle: 360 × 180 less than the top, its pivot on the top's lower-left corner plus (10, 5).
    EXPECT_TRUE(engine::Near(middle->localPosition(), Vector3(-size.x / 2 + 10, -size.y / 2 + 5, 0)));
    // Leaf: pinned to the middle's upper-right corner.
    EXPECT_TRUE(engine::Near(leaf->localPosition(), Vector3(size.x - 40 - 2, size.y - 20 - 3, 0)));
    // Deepest: along the leaf's bottom edge, which lies 10 below the leaf's pivot (its upper right).
    EXPECT_TRUE(engine::Near(deepest->localPosition(), Vector3(-5, -10 + 1, 0)));
    EXPECT_TRUE(SameRect(deepest->rect(), Rect(-3, 0, 6, 6)));
  }
}

TEST_F(RectTransformTest, ReadsThatSyncOnceStillSeeEveryChange) {
  RectTransform* parent = MakeParent();
  RectTransform* stretch = MakeRect("Stretch", parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
  RectTransform* corner = MakeRect("Corner", parent, {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {10, 10});
  // This scope stays open to the end of the test, so each check below reads through it after a
  // change made inside it.
  RectTransform::SyncOnceScope once;
  EXPECT_TRUE(engine::Near(corner->position(), Vector3(195, 95, 0)));
  // The parent resized through its setter: the children read afterwards follow.
  parent->set_sizeDelta(Vector2(600, 300));
  EXPECT_TRUE(SameRect(stretch->rect(), Rect(-290, -140, 580, 280)));
  EXPECT_TRUE(engine::Near(corner->position(), Vector3(295, 145, 0)));
  // A transform moved directly, and an anchored position written, are seen at the next read.
  corner->set_localPosition(Vector3(0, 0, 0));
  // The anchor is the parent's upper-right corner, (300, 150) after the resize, so a local
  // position of zero is (−300, −150) away from it. Writing (−10, −10) afterwards gives (290, 140).
  EXPECT_TRUE(engine::Near(corner->anchoredPosition(), Vector2(-300, -150)));
  corner->set_anchoredPosition(Vector2(-10, -10));
  EXPECT_TRUE(engine::Near(corner->localPosition(), Vector3(290, 140, 0)));
  {
    RectTransform::SyncOnceScope nested;  // scopes nest
    // With its pivot at the lower left, the parent's rectangle runs from (0, 0) to (600, 300), so
    // the pinned child's local position becomes (600 − 10, 300 − 10).
    parent->set_pivot(Vector2(0, 0));
    EXPECT_TRUE(engine::Near(corner->localPosition(), Vector3(590, 290, 0)));
  }
  // Leaving the nested scope must not end the outer one or disturb the anchored position.
  EXPECT_TRUE(engine::Near(corner->anchoredPosition(), Vector2(-10, -10)));
}

TEST_F(RectTransformTest, PivotChangeOfTheParentMovesPinnedChildren) {
  RectTransform* parent = MakeParent();
  RectTransform* corner = MakeRect("Corner", parent, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
  // Before this the child sat at (−200, −100), the parent's lower-left corner measured from its
  // centre. The anchored position stays zero and the local position is what changes.
  parent->set_pivot(Vector2(0, 0));  // the parent's rectangle now starts at its own origin
  EXPECT_TRUE(engine::Near(corner->localPosition(), Vector3(0, 0, 0)));
}

TEST_F(RectTransformTest, MovingTheTransformDirectlyUpdatesTheAnchoredPosition) {
  RectTransform* parent = MakeParent();
  RectTransform* rt = MakeRect("Child", parent, {0, 0}, {0, 0}, {0.5f, 0.5f}, {50, 50}, {10, 10});
  // The anchor point is (−200, −100), so the anchored position becomes (−100 + 200, 0 + 100).
  // Depth has no anchor, and z passes through unchanged.
  rt->set_localPosition(Vector3(-100, 0, 3));
  EXPECT_TRUE(engine::Near(rt->anchoredPosition(), Vector2(100, 100)));
  EXPECT_TRUE(engine::Near(rt->anchoredPosition3D(), Vector3(100, 100, 3)));
  // Setting the world position goes through the same conversion: the origin is (200, 100) from the
  // anchor.
  rt->set_position(Vector3(0, 0, 0));
  EXPECT_TRUE(engine::Near(rt->anchoredPosition(), Vector2(200, 100)));
}

TEST_F(RectTransformTest, ReparentingKeepsAnchoredValuesOrTheWorldPosition) {
  RectTransform* a = MakeParent();
  // A root has no parent rectangle, so its anchored position is its world position. This one
  // covers (1000, 0) to (1100, 100).
  RectTransform* b = MakeRect("Other", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 0}, {100, 100});
  RectTransform* keep = MakeRect("KeepAnchored", a, {0, 0}, {0, 0}, {0.5f, 0.5f}, {10, 10}, {4, 4});
  // With false, the anchored values are kept and the object moves: b's lower-left corner at (1000,
  // 0) plus (10, 10).
  keep->SetParent(b, false);
  EXPECT_TRUE(engine::Near(keep->anchoredPosition(), Vector2(10, 10)));
  EXPECT_TRUE(engine::Near(keep->position(), Vector3(1010, 10, 0)));  // b's rectangle starts at its pivot

  RectTransform* world = MakeRect("KeepWorld", a, {0, 0}, {0, 0}, {0.5f, 0.5f}, {10, 10}, {4, 4});
  Vector3 before = world->position();
  // With true, the place in the world is kept and the anchored position is recomputed. The child
  // was at (−190, −90), so measured from b's corner it becomes (−1190, −90).
  world->SetParent(b, true);
  EXPECT_TRUE(engine::Near(world->position(), before));
  EXPECT_TRUE(engine::Near(world->anchoredPosition(), Vector2(before.x - 1000, before.y)));
}

TEST_F(RectTransformTest, OffsetsAndEdgeInsetsMoveTheEdges) {
  RectTransform* parent = MakeParent();
  RectTransform* rt = MakeRect("Child", parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // The offsets are distances of the lower-left and upper-right corners from their anchors.
  // Together they give 400 − 10 − 30 = 360 by 200 − 20 − 40 = 140, and the centred pivot makes the
  // rectangle start at (−180, −70).
  rt->set_offsetMin(Vector2(10, 20));
  rt->set_offsetMax(Vector2(-30, -40));
  EXPECT_TRUE(SameRect(rt->rect(), Rect(-180, -70, 360, 140)));
  EXPECT_TRUE(engine::Near(rt->offsetMin(), Vector2(10, 20)));
  EXPECT_TRUE(engine::Near(rt->offsetMax(), Vector2(-30, -40)));
  // The inset is measured inwards from the parent's top edge at y 100, so the child's top edge
  // lands on 95 whatever its pivot.
  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5, 30);
  EXPECT_FLOAT_EQ(rt->rect().height, 30);
  EXPECT_NEAR(rt->localPosition().y + rt->rect().yMax(), 95, 1e-3f);
  // The argument is the final width, not a size delta, so the width must read 100 although the
  // child was made with anchors that stretch horizontally.
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  EXPECT_FLOAT_EQ(rt->rect().width, 100);
}

TEST_F(RectTransformTest, InstantiatedCopiesKeepTheirLayoutUnderANewParent) {
  RectTransform* parent = MakeParent();
  RectTransform* original = MakeRect("Item", nullptr, {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {30, 20});
  // With false, the copy keeps its anchored values and is placed in the new parent's rectangle:
  // the lower-right corner (200, −100) plus (−10, 10) gives (190, −90).
  engine::GameObject* copy = engine::Instantiate(original->gameObject(), parent, false);
  auto* rt = dynamic_cast<RectTransform*>(copy->transform());
  ASSERT_NE(rt, nullptr);
  EXPECT_TRUE(engine::Near(rt->anchorMin(), Vector2(1, 0)));
  EXPECT_TRUE(engine::Near(rt->sizeDelta(), Vector2(30, 20)));
  EXPECT_TRUE(engine::Near(rt->anchoredPosition(), Vector2(-10, 10)));
  EXPECT_TRUE(engine::Near(rt->localPosition(), Vector3(190, -90, 0)));

  // This overload takes a world pose, which wins over the original's anchored position.
  engine::GameObject* placed =
      engine::Instantiate(original->gameObject(), Vector3(5, 6, 0), engine::Quaternion::identity(), parent);
  EXPECT_TRUE(engine::Near(placed->transform()->position(), Vector3(5, 6, 0)));
}

TEST_F(RectTransformTest, AddingARectTransformKeepsThePose) {
  engine::GameObject* go = Make("Plain");
  go->transform()->set_localPosition(Vector3(7, 8, 9));
  // Adding the component replaces the object's transform, so code must fetch transform() again
  // afterwards instead of keeping the earlier pointer.
  auto* rt = go->AddComponent<RectTransform>();
  EXPECT_EQ(go->transform(), rt);
  EXPECT_TRUE(engine::Near(rt->localPosition(), Vector3(7, 8, 9)));
  // With no parent the anchored position equals the local x and y.
  EXPECT_TRUE(engine::Near(rt->anchoredPosition(), Vector2(7, 8)));
}

TEST_F(RectTransformTest, OverlayCanvasRootCoversTheScreenInPixels) {
  engine::Canvas* canvas = MakeCanvas("Canvas");
  auto* root = dynamic_cast<RectTransform*>(canvas->transform());
  ASSERT_NE(root, nullptr);
  // The root's pivot is its centre, so the rectangle is symmetric while the position is half the
  // screen. The screen's lower-left pixel is therefore the world origin, and world units are
  // pixels.
  EXPECT_TRUE(SameRect(root->rect(), Rect(-540, -960, 1080, 1920)));
  EXPECT_TRUE(engine::Near(root->position(), Vector3(540, 960, 0)));
  RectTransform* corner = MakeRect("TopRight", root, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100});
  EXPECT_TRUE(engine::Near(corner->worldCorners()[2], Vector3(1070, 1910, 0)));
  // No frame is stepped after the change: reading the child's corners has to pick up the new root
  // size, giving (720 − 10, 1280 − 10).
  engine::Screen::SetResolution(720, 1280);
  EXPECT_TRUE(engine::Near(corner->worldCorners()[2], Vector3(710, 1270, 0)));
}

struct ScalerCase {
  const char* name;
  int width, height;
  engine::ScreenMatchMode mode;
  float match;
  float expected;
};

// The two candidate scales are screen width / 1080 and screen height / 1920. At 540 × 1920 they
// are 0.5 and 1; halfway blends them as a geometric mean, √(0.5 × 1) ≈ 0.7071, not as the average
// 0.75. At 1536 × 2048 they are about 1.4222 and 1.0667: Expand takes the smaller and Shrink the
// larger.
const ScalerCase kScalers[] = {
    {"reference screen", 1080, 1920, engine::ScreenMatchMode::MatchWidthOrHeight, 0, 1},
    {"half width, match width", 540, 1920, engine::ScreenMatchMode::MatchWidthOrHeight, 0, 0.5f},
    {"half width, match height", 540, 1920, engine::ScreenMatchMode::MatchWidthOrHeight, 1, 1},
    {"half width, halfway", 540, 1920, engine::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 0.70710677f},
    {"tablet, expand", 1536, 2048, engine::ScreenMatchMode::Expand, 0, 1.0666667f},
    {"tablet, shrink", 1536, 2048, engine::ScreenMatchMode::Shrink, 0, 1.4222222f},
};

TEST_F(RectTransformTest, ScalerSizesTheCanvasFromTheReferenceResolution) {
  engine::Canvas* canvas = MakeCanvas("Canvas");
  auto* scaler = canvas->gameObject()->AddComponent<engine::CanvasScaler>();
  scaler->set_uiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
  scaler->set_referenceResolution(Vector2(1080, 1920));
  auto* root = dynamic_cast<RectTransform*>(canvas->transform());
  for (const auto& c : kScalers) {
    SCOPED_TRACE(c.name);
    engine::Screen::SetResolution(c.width, c.height);
    scaler->set_screenMatchMode(c.mode);
    scaler->set_matchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-5f);
    // The root's size is in canvas units, so multiplying by the scale must give back the screen's
    // pixels: at scale 0.5, a 540-pixel width is 1080 units.
    EXPECT_NEAR(root->rect().width * c.expected, static_cast<float>(c.width), 1e-2f);
    EXPECT_NEAR(root->localScale().x, c.expected, 1e-5f);
  }
}

TEST_F(RectTransformTest, CameraCanvasSitsOnThePlaneInFrontOfTheCamera) {
  auto* camObject = Make("Camera");
  camObject->transform()->set_position(Vector3(0, 0, -10));
  auto* cam = camObject->AddComponent<engine::Camera>();
  cam->set_orthographic(true);
  // The orthographic size is half the view's height. On a 1080 × 1920 screen the half width is 5 ×
  // 1080 / 1920 = 2.8125, the x of the upper-right corner expected below.
  cam->set_orthographicSize(5);
  engine::Canvas* canvas = MakeCanvas("Canvas");
  canvas->set_renderMode(engine::RenderMode::ScreenSpaceCamera);
  canvas->set_worldCamera(cam);
  // The camera is at z −10 and faces +z, so a distance of 10 puts the canvas at z 0.
  canvas->set_planeDistance(10);
  auto* root = dynamic_cast<RectTransform*>(canvas->transform());
  EXPECT_TRUE(engine::Near(root->position(), Vector3(0, 0, 0)));
  auto corners = root->worldCorners();
  EXPECT_TRUE(engine::Near(corners[2], Vector3(2.8125f, 5, 0), 1e-3f));
}

}  // namespace
