// Line renderer components: per-end colour tweens independent in time, strokes from screen
// points, the multi-line follower, the travelling alpha fade, both ray beams with and without a
// hit, and the rounded rectangle, circle and curve setters with their refused counts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/singletons/CameraManager.h"
#include "engine/device/Format.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineTest.h"
#include "levels/lines/LineRendererColorTween.h"
#include "levels/lines/LineRendererController.h"
#include "levels/lines/LineRendererMultipleEffectController.h"
#include "levels/lines/LineRendererRadialFade.h"
#include "levels/lines/LineRendererRaycastDraw.h"
#include "levels/lines/LineRendererRaycastWorld.h"
#include "levels/lines/LineRendererRoundedRectangleController.h"
#include "levels/lines/LineRendererToCircle.h"
#include "levels/lines/SetLineRendererByCurve.h"

namespace {

using engine::Color;
using engine::Vector3;

// Builds objects in code, sets the components' public fields, then calls a method directly or
// steps time and reads back the points or colours left in the line. Expected values are mostly
// compared as text rounded to three decimals, where adding 0.0f turns a negative zero into plain
// 0, so -0.0002 reads "0"; the colour text leaves alpha out. Several tests also compare the whole
// log of problems, so an unexpected warning fails them too. Where a count is refused, the line
// must keep the points it had before.
std::string R(float v) { return engine::FormatNumber(std::round(v * 1000.0f) / 1000.0f + 0.0f); }
std::string P(Vector3 v) { return "(" + R(v.x) + "," + R(v.y) + "," + R(v.z) + ")"; }
std::string C(Color c) { return "(" + R(c.r) + "," + R(c.g) + "," + R(c.b) + ")"; }

class LineRendererComponentsTest : public engine::testing::EngineTest {
 protected:
  // The returned pointer is borrowed: the component belongs to its new object, and tests reach
  // that object through gameObject() to add the component under test beside the line.
  engine::LineRenderer* MakeLine(const std::string& name = "Line") {
    return Make(name)->AddComponent<engine::LineRenderer>();
  }
};

TEST_F(LineRendererComponentsTest, ColourTweensOfTheTwoEndsRunIndependently) {
  engine::LineRenderer* line = MakeLine();
  line->set_startColor(Color(0, 0, 0, 1));
  line->set_endColor(Color(0, 0, 0, 1));
  auto* tween = line->gameObject()->AddComponent<LineRendererColorTween>();
  ASSERT_EQ(tween->MyLineRenderer.get(), line);  // found when placed
  const Color red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1);

  tween->ChangeBothColors(red, green, 1);
  StepSeconds(0.5f, 0.05f);
  // Half of a one-second change gives 0.5; the 0.06 tolerance leaves room for one 0.05 s step more
  // or less.
  EXPECT_NEAR(line->startColor().r, 0.5f, 0.06f);
  tween->ChangeColor(blue, false, 1);  // replaces only the end's change, from where it stands
  const Color endAtSwitch = line->endColor();
  EXPECT_NEAR(endAtSwitch.g, 0.5f, 0.06f);
  // The start change is now 1.1 s old and finished, while the new end change is only 0.6 s old:
  // blue is near 0.6 and green has fallen from about 0.5 to about 0.2.
  StepSeconds(0.6f, 0.05f);
  EXPECT_EQ(C(line->startColor()), "(1,0,0)") << "the start change ran to its end";
  EXPECT_LT(line->endColor().g, endAtSwitch.g);
  EXPECT_GT(line->endColor().b, 0.4f);
  StepSeconds(0.5f, 0.05f);
  EXPECT_EQ(C(line->endColor()), "(0,0,1)");

  // A zero time sets at once and leaves the other end's change running.
  tween->ChangeColor(green, false, 2);
  Step(0.05f);
  tween->ChangeColor(red, true, 0);
  EXPECT_EQ(C(line->startColor()), "(1,0,0)");
  const Color endBefore = line->endColor();
  StepSeconds(0.5f, 0.05f);
  // Half a second of the two-second change adds about 0.25 green; no gain here would mean the
  // immediate start change had cancelled the end's.
  EXPECT_GT(line->endColor().g, endBefore.g);

  // The test pair caches and replays the line's colours.
  tween->TestCacheColorsFromLR();
  EXPECT_EQ(C(tween->TestStartColor), "(1,0,0)");
  EXPECT_EQ(Problems(), "");
}

TEST_F(LineRendererComponentsTest, StrokesAppendCameraPointsAndRefuseAStrokeWithoutALine) {
  engine::GameObject* cam = Make("Camera");
  cam->transform()->set_position(Vector3(0, 0, -10));
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->set_orthographic(true);
  // Half-height 5 makes the view 10 units high. The points below put the screen centre at (540,
  // 960), so 1920 pixels span 10 units and 192 pixels are one unit.
  camera->set_orthographicSize(5);
  auto* strokes = Make("Strokes")->AddComponent<LineRendererController>();
  strokes->Camera = camera;
  strokes->PointCameraDistance = 4;
  engine::LineRenderer* first = MakeLine("First");
  engine::LineRenderer* second = MakeLine("Second");
  // Both lines are emptied first, because AddPoint appends and the counts below must include the
  // stroke points alone.
  first->set_positionCount(0);
  second->set_positionCount(0);
  strokes->LineRendererList = {engine::Ref<engine::LineRenderer>(first),
                               engine::Ref<engine::LineRenderer>(second)};

  strokes->AddPoint(Vector3(540, 960, 0));
  strokes->AddPoint(Vector3(732, 960, 0));  // one unit right
  strokes->SetNewStroke();
  strokes->AddPoint(Vector3(540, 1152, 0));
  ASSERT_EQ(first->positionCount(), 2);
  // Compares x and y exactly but only the sign of z: the camera stands at z = -10 and the point
  // lies 4 in front of it, still below zero.
  EXPECT_EQ(P(first->GetPosition(0)).substr(0, 6), "(0,0,-");
  EXPECT_NEAR(first->GetPosition(1).x, 1.0f, 1e-3f);
  EXPECT_NEAR(first->GetPosition(1).z - first->GetPosition(0).z, 0.0f, 1e-4f);
  ASSERT_EQ(second->positionCount(), 1);
  EXPECT_NEAR(second->GetPosition(0).y, 1.0f, 1e-3f);

  // Moves the index to 2, one past the two lines in the list. The next point must be reported and
  // dropped, leaving the total at 2 + 1 = 3.
  strokes->SetNewStroke();
  strokes->AddPoint(Vector3(0, 0, 0));
  EXPECT_EQ(Problems(), "LineRendererController - no line for stroke 2 of 2; the point is dropped\n");
  EXPECT_EQ(first->positionCount() + second->positionCount(), 3);

  strokes->Clear();
  EXPECT_EQ(first->positionCount() + second->positionCount(), 0);
  // Clearing also rewinds the index, so the next point would go to the first line again rather
  // than be refused.
  EXPECT_EQ(strokes->CurrentIndex, 0);
}

TEST_F(LineRendererComponentsTest, TheMultiLineFollowerCreatesOneLinePerChainOnce) {
  engine::GameObject* lineTemplate = engine::CreateTemplate("Chain Line");
  lineTemplate->AddComponent<engine::LineRenderer>();
  auto* follower = Make("Follower")->AddComponent<LineRendererMultipleEffectController>();
  follower->_lineRendererPrefab = lineTemplate;
  follower->_offsetForAllPoints = Vector3(0, 1, 0);
  for (int chain = 0; chain < 3; ++chain) {
    LineRendererMultipleEffectController::Data data;
    // Chain 0 gets one node, chain 1 two and chain 2 three, so a line's point count shows which
    // chain it follows.
    for (int k = 0; k <= chain; ++k) {
      engine::Transform* t = Make("Node")->transform();
      t->set_position(Vector3(static_cast<float>(chain), 0, static_cast<float>(k)));
      data.TransformList.emplace_back(t);
    }
    follower->_dataList.push_back(std::move(data));
  }
  Step();
  EXPECT_TRUE(follower->_lineRendererList.empty()) << "nothing before SetCanUpdate";
  follower->SetCanUpdate(true);
  // Three frames rather than one: creating lines on each update would leave nine children instead
  // of three.
  StepFrames(3);
  ASSERT_EQ(follower->_lineRendererList.size(), 3u);
  EXPECT_EQ(follower->transform()->childCount(), 3);
  engine::LineRenderer* last = follower->_lineRendererList[2].get();
  EXPECT_EQ(last->transform()->parent(), follower->transform());
  ASSERT_EQ(last->positionCount(), 3);
  // Node 2 of chain 2 stands at (2,0,2), and the shared offset (0,1,0) lifts its point to y = 1.
  EXPECT_EQ(P(last->GetPosition(2)), "(2,1,2)");

  follower->_dataList[2].TransformList[2]->set_position(Vector3(5, 5, 5));
  Step();
  // Read through the pointer taken before the move, so this relies on the follower rewriting its
  // existing line instead of replacing it.
  EXPECT_EQ(P(last->GetPosition(2)), "(5,6,5)");
  EXPECT_EQ(follower->transform()->childCount(), 3);
  EXPECT_EQ(Problems(), "");
}

TEST_F(LineRendererComponentsTest, TheRadialFadeMovesItsThreeAlphaKeysAlongTheLine) {
  engine::LineRenderer* line = MakeLine();
  // The fade needs three alpha keys to move. Their starting times 0, 0.5 and 1 differ from those a
  // reset writes, so the reset is visible in the text.
  line->set_colorGradient(engine::Gradient::Create({{Color::white(), 0}, {Color::white(), 1}},
                                                   {{0.0f, 0.0f}, {0.8f, 0.5f}, {0.0f, 1.0f}}));
  auto* fade = line->gameObject()->AddComponent<LineRendererRadialFade>();
  fade->Duration = 1;
  fade->DelayAfterDone = 0.5f;
  fade->DeltaFromFrontToMid = 0.1f;
  fade->DeltaFromMidToBack = 0.25f;
  auto times = [line] {
    std::string s;
    const engine::GradientPtr gradient = line->colorGradient();  // a copy: held while its keys are read
    for (const auto& k : gradient->alphaKeys()) s += (s.empty() ? "" : " ") + R(k.time) + ":" + R(k.alpha);
    return s;
  };
  fade->ResetVisibility(false);
  EXPECT_EQ(times(), "0:0 0.1:0 0.2:0");
  fade->ResetVisibility(true);
  EXPECT_EQ(times(), "0:0 0.1:1 0.2:0");

  fade->StartFade();
  // Written from the keys as they were when the fade started (the middle alpha 1 of the reset above).
  EXPECT_EQ(times(), "-0.1:1 0:0 0:0");
  StepSeconds(0.5f, 0.05f);
  const auto keys = line->colorGradient()->alphaKeys();
  ASSERT_EQ(keys.size(), 3u);
  // Key 2 is the front, moving from 0 to 1 over Duration. Both offsets count back from it,
  // DeltaFromMidToBack included: a front at 0.5 puts the middle at 0.4 and the back at 0.25.
  EXPECT_NEAR(keys[2].time, 0.5f, 0.06f);
  EXPECT_NEAR(keys[1].time, keys[2].time - 0.1f, 1e-4f);
  EXPECT_NEAR(keys[0].time, keys[2].time - 0.25f, 1e-4f);
  StepSeconds(0.6f, 0.05f);
  // At 1.1 s the run is over but the 0.5 s delay is not, so the final keys still stand. The back
  // is 1 - 0.25 = 0.75, and the middle ends at 0.99 rather than the 0.9 its offset would give.
  EXPECT_EQ(times(), "0.75:0 0.99:1 1:0");
  StepSeconds(0.6f, 0.05f);
  EXPECT_EQ(times(), "0:0 0.1:1 0.2:0") << "reset after the delay";

  // Fewer than three alpha keys: a warning, nothing written.
  line->set_colorGradient(engine::Gradient::Create());
  fade->ResetVisibility(false);
  fade->StartFade();
  EXPECT_EQ(times(), "0:1 1:1");
  // Both calls above meet the short gradient, yet the log holds a single warning.
  EXPECT_EQ(Problems(),
            "LineRendererRadialFade - the line's gradient has fewer than three alpha keys; no fade\n");
}

TEST_F(LineRendererComponentsTest, BeamsReachTheHitOrTheirFullLength) {
  // `drawFar` is the expected far point of the world-space beam, and `worldFar` that of the other
  // beam, whose points run from (0,0,0) along z.
  struct Case {
    const char* name;
    bool wall;
    bool custom;
    Vector3 customVector;
    bool invert;
    const char* drawFar;
    const char* worldFar;
  };
  // Both beams start at (1,2,0) and reach 100 on a miss: 1 + 100 = 101 along x. The custom vector
  // is scaled without being normalised, so (0,-2,0) gives y = 2 - 200 = -198.
  const Case cases[] = {
      {"nothing in range: the full length along the right axis", false, false, Vector3(), false, "(101,2,0)",
       "(0,0,100)"},
      {"a wall ahead and to the right", true, false, Vector3(), false, "(4.5,2,0)", "(0,0,4)"},
      {"the custom vector keeps its length on a miss", false, true, Vector3(0, -2, 0), false, "(1,-198,0)",
       "(0,0,100)"},
      {"inverted order puts the far end first", true, false, Vector3(), true, "(4.5,2,0)", "(0,0,4)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case afresh; walls left from the second case would otherwise stand in the range
    // of the third, which expects a miss.
    Restart();
    if (c.wall) {
      // The expected hit at x = 4.5 is the near face of a box one unit wide centred on x = 5.
      Make("Right wall")->transform()->set_position(Vector3(5, 2, 0));
      engine::GameObject::Find("Right wall")->AddComponent<engine::BoxCollider>();
      engine::GameObject* ahead = Make("Wall ahead");
      ahead->transform()->set_position(Vector3(1, 2, 4));
      ahead->AddComponent<engine::BoxCollider>();
    }
    engine::GameObject* go = Make("Beam");
    go->transform()->set_position(Vector3(1, 2, 0));
    go->AddComponent<engine::LineRenderer>();
    auto* draw = go->AddComponent<LineRendererRaycastDraw>();
    draw->UseCustomCastVector = c.custom;
    draw->CustomCastVector = c.customVector;
    draw->InvertPointOrder = c.invert;
    // As a child of the beam object it casts from the same place, while its line sits on a
    // separate object and has to be assigned by hand.
    auto* world = Make("World beam", go->transform())->AddComponent<LineRendererRaycastWorld>();
    world->LR = Make("World line")->AddComponent<engine::LineRenderer>();
    world->CastDistanceLengthOffset = 0.5f;  // the wall's face at z = 3.5, plus this
    Step(0.02f);
    Step(0.02f);
    ASSERT_EQ(draw->LR->positionCount(), 2);
    EXPECT_EQ(P(draw->LR->GetPosition(c.invert ? 0 : 1)), c.drawFar);
    EXPECT_EQ(P(draw->LR->GetPosition(c.invert ? 1 : 0)), "(1,2,0)");
    ASSERT_EQ(world->LR->positionCount(), 2);
    EXPECT_EQ(P(world->LR->GetPosition(0)), "(0,0,0)");
    EXPECT_EQ(P(world->LR->GetPosition(1)), c.worldFar);
  }
}

TEST_F(LineRendererComponentsTest, TheRoundedRectangleClosesOnTheTopMiddle) {
  engine::LineRenderer* line = MakeLine();
  auto* shape = line->gameObject()->AddComponent<LineRendererRoundedRectangleController>();
  shape->Apply();
  // The top middle, the right end of the top edge, four arcs of 15 points and the closing point: 2
  // + 4 * 15 + 1 = 63.
  ASSERT_EQ(line->positionCount(), 63);
  EXPECT_EQ(P(line->GetPosition(0)), "(0,1,0)");
  EXPECT_EQ(P(line->GetPosition(1)), "(1.25,1,0)");
  EXPECT_EQ(P(line->GetPosition(2)), "(1.25,1,0)");     // top of the first arc
  EXPECT_EQ(P(line->GetPosition(16)), "(1.5,0.75,0)");  // its end, at 0 degrees
  // The second arc starts here, so the right side is the straight stretch between points 16 and
  // 17; the outline runs clockwise.
  EXPECT_EQ(P(line->GetPosition(17)), "(1.5,-0.75,0)");
  EXPECT_EQ(P(line->GetPosition(47)), "(-1.5,0.75,0)");
  EXPECT_EQ(P(line->GetPosition(61)), "(-1.25,1,0)");
  EXPECT_EQ(P(line->GetPosition(62)), "(0,1,0)");

  for (int bad : {1, 0, -5, 100000}) {
    SCOPED_TRACE(bad);
    shape->EdgePoints = bad;
    shape->Apply();
    // A refused count keeps the outline of the earlier valid call, not an empty or partly written
    // line.
    EXPECT_EQ(line->positionCount(), 63);
  }
  EXPECT_NE(Problems().find("EdgePoints 1 is outside 2-4096"), std::string::npos);
}

TEST_F(LineRendererComponentsTest, TheCircleWritesItsCountWithFirstAndLastTogether) {
  engine::LineRenderer* line = MakeLine();
  auto* circle = line->gameObject()->AddComponent<LineRendererToCircle>();
  circle->Apply();
  ASSERT_EQ(line->positionCount(), 90);
  EXPECT_EQ(P(line->GetPosition(0)), "(1,0,0)");
  EXPECT_EQ(P(line->GetPosition(89)), "(1,0,0)");
  circle->AngleRange = 180;
  circle->Count = 3;
  circle->Radius = 2;
  circle->Apply();
  ASSERT_EQ(line->positionCount(), 3);
  // Count includes both ends, so three points over 180 degrees are 180 / (3 - 1) = 90 degrees
  // apart: 0, 90 and 180 at radius 2.
  EXPECT_EQ(P(line->GetPosition(1)), "(0,2,0)");
  EXPECT_EQ(P(line->GetPosition(2)), "(-2,0,0)");
}

TEST_F(LineRendererComponentsTest, TheCurveConnectsTheTwoEndsPulledInAndRaised) {
  engine::LineRenderer* line = MakeLine();
  // An arbitrary count that Generate would overwrite, so finding 7 again shows it returned early.
  line->set_positionCount(7);
  auto* curve = line->gameObject()->AddComponent<SetLineRendererByCurve>();
  curve->Generate();  // no ends yet: nothing
  EXPECT_EQ(line->positionCount(), 7);
  curve->Start = Make("Start")->transform();
  curve->End = Make("End")->transform();
  curve->End->set_position(Vector3(10, 0, 0));
  curve->PointCount = 51;
  curve->Generate();
  ASSERT_EQ(line->positionCount(), 51);
  // The ends are pulled in by 0.1 along x and raised by 0.5 at the start and 0.75 at the end.
  EXPECT_EQ(P(line->GetPosition(0)), "(0.1,0.5,0)");
  // With 51 points, index 25 is exactly halfway, 25 / 50, where the eased height is 0.5 + 0.5 *
  // 0.25 = 0.625.
  EXPECT_EQ(P(line->GetPosition(25)), "(5,0.625,0)");  // the ease-in-out at its middle: 0.125 higher
  EXPECT_EQ(P(line->GetPosition(50)), "(9.9,0.75,0)");
  for (int bad : {1, 0}) {
    curve->PointCount = bad;
    curve->Generate();
    EXPECT_EQ(line->positionCount(), 51);
  }
  EXPECT_EQ(Problems(),
            "SetLineRendererByCurve - PointCount 1 is outside 2-65536; the line is left as it was\n"
            "SetLineRendererByCurve - PointCount 0 is outside 2-65536; the line is left as it was\n");
}

}  // namespace
