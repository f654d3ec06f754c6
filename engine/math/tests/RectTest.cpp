// Tests of rectangles: edges, centre, containment (max edges excluded) and overlap.
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

#include "engine/math/tests/MathPrinters.h"

namespace engine {
namespace {

// Checks a rectangle kept as a minimum corner with a width and height, from which the far edges
// and centre follow. A negative size is accepted and gives an inverted rectangle; Contains and
// Overlaps match one here only when true is passed as the last argument.
TEST(Rect, EdgesCentreAndSetters) {
  Rect r(10, 20, 30, 40);
  EXPECT_EQ(r.xMin(), 10.0f);
  EXPECT_EQ(r.xMax(), 40.0f);
  EXPECT_EQ(r.yMin(), 20.0f);
  EXPECT_EQ(r.yMax(), 60.0f);
  EXPECT_EQ(r.center(), Vector2(25, 40));
  EXPECT_EQ(r.size(), Vector2(30, 40));
  EXPECT_EQ(r.position(), Vector2(10, 20));
  r.set_xMin(0);
  // Moving xMin leaves xMax at 40, so the width grows from 30 to 40.
  EXPECT_EQ(r.width, 40.0f);
  EXPECT_EQ(r.xMax(), 40.0f);
  r.set_center({0, 0});
  // Moving the centre keeps the 40 by 40 size, so the minimum corner is half of that below zero.
  EXPECT_EQ(r.min(), Vector2(-20, -20));
  EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 8), Rect(1, 2, 3, 6));
}

TEST(Rect, ContainsIncludesMinEdgesExcludesMaxEdges) {
  Rect r(0, 0, 10, 10);
  EXPECT_TRUE(r.Contains({0, 0}));
  EXPECT_TRUE(r.Contains({9.99f, 5}));
  EXPECT_FALSE(r.Contains({10, 5}));
  EXPECT_FALSE(r.Contains({5, 10}));
  EXPECT_FALSE(r.Contains({-0.01f, 5}));
  Rect inverted(10, 10, -10, -10);
  EXPECT_FALSE(inverted.Contains({5, 5}));
  EXPECT_TRUE(inverted.Contains({5, 5}, true));
}

TEST(Rect, OverlapsNeedsSharedArea) {
  Rect r(0, 0, 10, 10);
  EXPECT_TRUE(r.Overlaps(Rect(5, 5, 10, 10)));
  // The two share the edge x = 10 but no area.
  EXPECT_FALSE(r.Overlaps(Rect(10, 0, 10, 10)));
  EXPECT_FALSE(r.Overlaps(Rect(20, 20, 1, 1)));
  // From 15 with width -10 the far edge is 5, below the near one, so the plain test finds no
  // overlap; with true it counts as 5 to 15.
  EXPECT_FALSE(r.Overlaps(Rect(15, 15, -10, -10)));
  EXPECT_TRUE(r.Overlaps(Rect(15, 15, -10, -10), true));
}

}  // namespace
}  // namespace engine
