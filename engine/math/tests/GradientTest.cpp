// Tests of gradients: new gradients are white, blend and fixed evaluation, clamping, cloning.
#include "engine/math/Gradient.h"

#include <gtest/gtest.h>

#include "engine/math/tests/MathPrinters.h"

namespace engine {
namespace {

// Evaluates gradients whose colour and alpha keys form two separate tracks, each with its own
// times. Blend mode interpolates within a track, while Fixed mode picks a single key. Times
// outside a track hold its nearest end key. The last test separates sharing a pointer from cloning
// the keys.
TEST(Gradient, NewGradientIsOpaqueWhite) {
  Gradient g;
  ASSERT_EQ(g.colorKeys().size(), 2u);
  ASSERT_EQ(g.alphaKeys().size(), 2u);
  EXPECT_EQ(g.colorKeys()[0].time, 0.0f);
  EXPECT_EQ(g.colorKeys()[1].time, 1.0f);
  EXPECT_EQ(g.mode, GradientMode::Blend);
  for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 2.0f}) EXPECT_EQ(g.Evaluate(t), Color::white());
  EXPECT_EQ(Gradient::Create()->Evaluate(0.5f), Color::white());
}

TEST(Gradient, BlendInterpolatesBetweenKeysAndClamps) {
  Gradient g;
  g.SetKeys({{Color::red(), 0.25f}, {Color::blue(), 0.75f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
  EXPECT_TRUE(Near(g.Evaluate(0.0f), Color(1, 0, 0, 1)));
  EXPECT_TRUE(Near(g.Evaluate(0.5f), Color(0.5f, 0, 0.5f, 0.5f)));
  // Colour is (0.625 - 0.25) / 0.5 = 0.75 of the way to blue, while alpha runs over the full range
  // and gives 1 - 0.625 = 0.375.
  EXPECT_TRUE(Near(g.Evaluate(0.625f), Color(0.25f, 0, 0.75f, 0.375f)));
  EXPECT_TRUE(Near(g.Evaluate(1.0f), Color(0, 0, 1, 0)));
  EXPECT_TRUE(Near(g.Evaluate(5.0f), Color(0, 0, 1, 0)));
  EXPECT_TRUE(Near(g.Evaluate(-5.0f), Color(1, 0, 0, 1)));
}

TEST(Gradient, FixedTakesTheFirstKeyAtOrAfterT) {
  // The colour keys are passed out of order and must come back sorted by time, since the lookup
  // depends on it.
  GradientPtr g = Gradient::Create({{Color::blue(), 0.75f}, {Color::red(), 0.25f}, {Color::green(), 1.0f}},
                                   {{0.5f, 0.5f}, {1.0f, 1.0f}}, GradientMode::Fixed);
  EXPECT_EQ(g->colorKeys()[0].time, 0.25f);
  EXPECT_TRUE(Near(g->Evaluate(0.0f), Color(1, 0, 0, 0.5f)));
  EXPECT_TRUE(Near(g->Evaluate(0.25f), Color(1, 0, 0, 0.5f)));
  // Just past the red key the next one, blue at 0.75, applies at once, while alpha keeps its 0.5
  // key until time 0.5.
  EXPECT_TRUE(Near(g->Evaluate(0.26f), Color(0, 0, 1, 0.5f)));
  EXPECT_TRUE(Near(g->Evaluate(0.75f), Color(0, 0, 1, 1)));
  EXPECT_TRUE(Near(g->Evaluate(0.8f), Color(0, 1, 0, 1)));
  EXPECT_TRUE(Near(g->Evaluate(3.0f), Color(0, 1, 0, 1)));
}

TEST(Gradient, CopyingThePointerSharesCloneCopies) {
  GradientPtr a = Gradient::Create();
  GradientPtr shared = a;
  GradientPtr copy = a->Clone();
  EXPECT_EQ(*copy, *a);
  a->SetKeys({{Color::black(), 0.0f}}, {{1.0f, 0.0f}});
  EXPECT_EQ(shared->Evaluate(0.5f), Color::black());
  EXPECT_EQ(copy->Evaluate(0.5f), Color::white());
  EXPECT_NE(*copy, *a);
}

}  // namespace
}  // namespace engine
