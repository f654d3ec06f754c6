// ExtraBlinkSet: the material's main colour along the flash gradient, and a set without a
// material.
#include "components/colour/ExtraBlinkSet.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Color;
using engine::GradientAlphaKey;
using engine::GradientColorKey;

class ExtraBlinkSetTest : public engine::testing::EngineTest {};

struct BlinkCase {
  float t;
  Color expected;
};

TEST_F(ExtraBlinkSetTest, AppliesTheGradientColourAtT) {
  // Danger colour for the first 85 % of the flash, then a blend to the OK colour.
  ExtraBlinkSet set;
  set.Material = engine::Material::Create(nullptr, "Body");
  set.Gradient =
      engine::Gradient::Create({GradientColorKey(Color::red(), 0.85f), GradientColorKey(Color::white(), 1)},
                               {GradientAlphaKey(1, 0), GradientAlphaKey(1, 1)});
  // Before the first key and after the last one the end colours hold, so -1 gives red and 2 gives
  // white. In between, 0.925 lies (0.925 - 0.85) / 0.15 = 0.5 of the way from red to white, which
  // is (1, 0.5, 0.5).
  const BlinkCase cases[] = {
      {0, Color::red()},   {0.5f, Color::red()}, {0.85f, Color::red()}, {0.925f, Color(1, 0.5f, 0.5f, 1)},
      {1, Color::white()}, {2, Color::white()},  {-1, Color::red()},
  };
  for (const BlinkCase& c : cases) {
    SCOPED_TRACE(c.t);
    set.Apply(c.t);
    Color got = set.Material->color();
    // The blend is worked out in floats and 0.85 has no exact value there, so each channel is
    // compared with a small tolerance.
    EXPECT_NEAR(got.r, c.expected.r, 1e-5f);
    EXPECT_NEAR(got.g, c.expected.g, 1e-5f);
    EXPECT_NEAR(got.b, c.expected.b, 1e-5f);
    EXPECT_NEAR(got.a, c.expected.a, 1e-5f);
  }
  EXPECT_EQ(Problems(), "");
}

TEST_F(ExtraBlinkSetTest, NewSetIsWhiteAndAMissingMaterialIsReportedOnce) {
  ExtraBlinkSet set;
  // A new set already has a gradient, so it can be evaluated without one being assigned.
  EXPECT_EQ(set.Gradient->Evaluate(0.3f), Color::white());
  set.Apply(0.5f);
  // The flash calls `Apply` again and again with new times; the second call shows that the warning
  // is not repeated each time.
  set.Apply(0.6f);
  EXPECT_EQ(log->Texts(engine::LogLevel::Warning),
            std::vector<std::string>{"ExtraBlinkSet - no material is set; the flash leaves it out"});
}

}  // namespace
