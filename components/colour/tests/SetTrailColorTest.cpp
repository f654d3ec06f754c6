// SetTrailColor: a fading colour, two colours, the trail taken from the own object, and a
// missing trail.
#include "components/colour/SetTrailColor.h"

#include <gtest/gtest.h>

#include "engine/render/TrailRenderer.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Color;

class SetTrailColorTest : public engine::testing::EngineTest {};

TEST_F(SetTrailColorTest, ColorFadeEndsInTheSameColourFullyTransparent) {
  engine::GameObject* go = Make("Ball");
  auto* trail = go->AddComponent<engine::TrailRenderer>();
  auto* setter = go->AddComponent<SetTrailColor>();
  // The trail is already on the object when the setter is added, and the setter finds it without
  // being assigned.
  ASSERT_EQ(setter->Trail.get(), trail);
  setter->SetColorFade(Color(0.2f, 0.4f, 0.6f, 0.8f));
  EXPECT_EQ(trail->startColor(), Color(0.2f, 0.4f, 0.6f, 0.8f));
  // Only the alpha changes at the end: 0.8 becomes 0 while red, green and blue stay, so the trail
  // fades without shifting in hue.
  EXPECT_EQ(trail->endColor(), Color(0.2f, 0.4f, 0.6f, 0));
  setter->SetColor(Color::red(), Color::blue());
  EXPECT_EQ(trail->startColor(), Color::red());
  EXPECT_EQ(trail->endColor(), Color::blue());
  const engine::Value green(Color::green());
  // Calls the method by name through the type registry, which fails if SetColorFade is not
  // registered. Green with alpha 1 must end as (0, 1, 0, 0).
  ASSERT_TRUE(engine::TypeRegistry::InvokeMethod(setter, "SetColorFade", &green).ok);
  EXPECT_EQ(trail->endColor(), Color(0, 1, 0, 0));
  EXPECT_EQ(Problems(), "");
}

TEST_F(SetTrailColorTest, MissingTrailIsReported) {
  auto* setter = Make("Ball")->AddComponent<SetTrailColor>();
  // Without a trail the call logs one error and returns instead of using a null pointer.
  setter->SetColorFade(Color::red());
  EXPECT_EQ(log->Texts(engine::LogLevel::Error),
            std::vector<std::string>{"SetTrailColor - Trail is not set; no colour is set"});
}

}  // namespace
