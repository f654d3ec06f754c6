// Line and trail renderers: points, copies of colour gradients and width curves, start and
// end colours and widths, and trails that age, sample movement and destroy themselves.
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Color;
using engine::Vector3;

// Drives line renderers directly through their setters, and trail renderers by moving an object
// and stepping time. The line tests show that points survive a resize and that gradients and
// curves are copied on the way in and out. The trail tests build on the same fixture but need the
// render system, and follow points from sampling to expiry.
class StrokeRendererTest : public engine::testing::EngineTest {};

TEST_F(StrokeRendererTest, ResizingKeepsPointsAndBadIndicesAreErrors) {
  auto* line = Make("line")->AddComponent<engine::LineRenderer>();
  line->set_positionCount(2);
  line->SetPosition(0, {1, 0, 0});
  line->SetPosition(1, {2, 0, 0});
  // Growing keeps the existing points and adds zero ones; shrinking drops points from the end.
  line->set_positionCount(3);
  EXPECT_EQ(line->GetPosition(1), Vector3(2, 0, 0));
  EXPECT_EQ(line->GetPosition(2), Vector3(0, 0, 0));
  line->set_positionCount(1);
  EXPECT_EQ(line->GetPosition(0), Vector3(1, 0, 0));
  // With one point left, index 1 is already out of range. The write is dropped, the read below
  // yields a zero vector, and both log an error.
  line->SetPosition(1, {5, 5, 5});
  EXPECT_EQ(line->GetPosition(4), Vector3(0, 0, 0));
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 2u);
  line->set_positionCount(2);
  line->SetPositions({{7, 0, 0}, {8, 0, 0}, {9, 0, 0}});  // only as many as there are points
  std::vector<Vector3> out;
  EXPECT_EQ(line->GetPositions(out), 2);
  EXPECT_EQ(out[1], Vector3(8, 0, 0));
}

TEST_F(StrokeRendererTest, GradientAndWidthCurveAreCopiedBothWays) {
  auto* line = Make("line")->AddComponent<engine::LineRenderer>();
  auto gradient = engine::Gradient::Create({{Color::red(), 0}, {Color::blue(), 1}}, {{1, 0}, {0.5f, 1}});
  line->set_colorGradient(gradient);
  gradient->set_colorKeys({{Color::green(), 0}});
  EXPECT_EQ(line->startColor(), Color::red());
  auto read = line->colorGradient();
  read->set_colorKeys({{Color::green(), 0}});
  EXPECT_EQ(line->startColor(), Color::red());
  // The end colour joins the last colour key, blue, with the last alpha key, 0.5.
  EXPECT_EQ(line->endColor(), Color(0, 0, 1, 0.5f));
  line->set_endColor(Color(1, 1, 1, 1));
  EXPECT_EQ(line->endColor(), Color::white());
  EXPECT_EQ(line->startColor(), Color::red());

  auto curve = engine::AnimationCurve::Linear(0, 2, 1, 4);
  line->set_widthCurve(curve);
  curve->AddKey(0.5f, 100);
  // The line runs from 2 to 4, so its middle is 3. The key of 100 went into the caller's curve
  // after the copy was taken.
  EXPECT_FLOAT_EQ(line->widthCurve()->Evaluate(0.5f), 3.0f);
  line->set_widthMultiplier(0.5f);
  // The widest key is 4, and the multiplier of 0.5 makes it 2.
  EXPECT_FLOAT_EQ(line->maxWidth(), 2.0f);
  // Only the start key changes, so the curve now runs from 0 to 4 with 2 in the middle. The curve
  // itself is not scaled by the multiplier.
  line->set_startWidth(0.0f);
  EXPECT_FLOAT_EQ(line->widthCurve()->Evaluate(0.5f), 2.0f);  // still a straight line to the end width
}

class TrailTest : public StrokeRendererTest {
 protected:
  // Creates the render system before the first step, so that the frames' rendering step is there
  // for the trails.
  TrailTest() { engine::RenderSystem::Get(); }
};

TEST_F(TrailTest, PointsFollowMovementAndAgeOut) {
  auto* go = Make("comet");
  auto* trail = go->AddComponent<engine::TrailRenderer>();
  trail->set_time(0.5f);
  trail->set_minVertexDistance(1.0f);
  Step(0.1f);
  EXPECT_EQ(trail->positionCount(), 1);
  go->transform()->set_position({0.5f, 0, 0});  // closer than the minimum distance
  Step(0.1f);
  EXPECT_EQ(trail->positionCount(), 1);
  go->transform()->set_position({2, 0, 0});
  Step(0.1f);
  EXPECT_EQ(trail->positionCount(), 2);
  EXPECT_EQ(trail->GetPosition(1), Vector3(2, 0, 0));
  // These steps carry the first point past its lifetime, while the second, sampled two steps
  // later, is still young enough to stay.
  StepSeconds(0.35f, 0.1f);
  EXPECT_EQ(trail->positionCount(), 1);  // the first point is older than half a second
  trail->set_emitting(false);
  go->transform()->set_position({9, 0, 0});
  // The jump to 9 adds no point while emission is off, and 0.6 seconds outlasts the remaining
  // point. AddPosition below still works in this state.
  StepSeconds(0.6f, 0.1f);
  EXPECT_EQ(trail->positionCount(), 0);
  trail->AddPosition({1, 1, 1});
  EXPECT_EQ(trail->positionCount(), 1);
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(TrailTest, AutodestructRemovesTheObjectOnceTheTrailIsGoneAndItStoodStill) {
  auto* go = Make("spark");
  auto* trail = go->AddComponent<engine::TrailRenderer>();
  trail->set_time(0.2f);
  trail->set_autodestruct(true);
  engine::Ref<engine::GameObject> ref(go);
  // A tenth of a second is shorter than the trail's 0.2 second lifetime, so the object must still
  // exist. The longer wait below outlasts it.
  StepSeconds(0.1f, 0.05f);
  EXPECT_TRUE(ref);
  StepSeconds(0.5f, 0.05f);
  EXPECT_FALSE(ref);
}

}  // namespace
