// Scale animation: squash and stretch by cycle position, its stop and zero cycle; approaching a target
// scale; the normalised scaler; the ray-length stretch on hit and miss; the one-time camera-size scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "components/animation/ScaleNormalizedController.h"
#include "components/animation/ScaleObjectRaycastWorld.h"
#include "components/animation/ScaleTransformByCameraOrthoSize.h"
#include "components/animation/SquashStretch.h"
#include "components/animation/TargetScaleAnimation.h"
#include "core/singletons/CameraManager.h"
#include "engine/device/Format.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;
using engine::Vector3;

// The tests put one scaling component on a fresh object, set its fields, step the engine and
// compare the resulting transform as text. Numbers are rounded to three decimals first, so float
// noise from curves and time steps does not break the string comparison. Where a component should
// complain, the tests count lines in the fixture's problem log, which also shows that a repeated
// condition is not reported on each frame. The squash and stretch tests share a helper with a
// cycle of one second, so cycle position and elapsed seconds are the same number.
std::string R(float v) { return engine::FormatNumber(std::round(v * 1000.0f) / 1000.0f + 0.0f); }
// Adding 0.0f in `R` turns a rounded negative zero into plain zero, so -0.0002 and 0.0002 give the
// same text.
std::string P(Vector3 v) { return "(" + R(v.x) + "," + R(v.y) + "," + R(v.z) + ")"; }
// Counts newlines, which equals the number of reports as long as each one ends its own line.
int Lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

class ScaleAnimationTest : public engine::testing::EngineTest {
 protected:
  SquashStretch* Squash(engine::GameObject* go) {
    auto* s = go->AddComponent<SquashStretch>();
    s->ScaleTransform = go->transform();
    s->SingleScalingTime = 1.0f;
    // This pose belongs to curve value 1 and the next one to -1; a value of 0 leaves the scale at
    // one.
    s->SquashScale_1 = Vector3(2, 0.5f, 2);
    s->StretchScale_m1 = Vector3(0.5f, 2, 0.5f);
    return s;
  }
};

TEST_F(ScaleAnimationTest, SquashStretchPosesFollowTheCycle) {
  engine::GameObject* go = Make("Jelly");
  SquashStretch* s = Squash(go);
  // Squash half-way, stretch at three quarters; the hop peaks half-way.
  s->ScaleCurveOnMovement = AnimationCurve::Linear(0, 0, 0.5f, 1);
  // The scale curve now runs 0, 1, -1, 0 at times 0, 0.5, 0.75 and 1, passing through both extreme
  // poses in one cycle.
  s->ScaleCurveOnMovement->AddKey(Keyframe(0.75f, -1));
  s->ScaleCurveOnMovement->AddKey(Keyframe(1.0f, 0));
  // The last key is at 0.5, so the curve holds 1 after it; that is why the height is still 1 at
  // 0.75.
  s->PositionCurveOnMovement = AnimationCurve::Linear(0, 0, 0.5f, 1);
  struct Case {
    float t;
    const char* scale;
    const char* position;
  };
  const Case cases[] = {
      {0.0f, "(1,1,1)", "(0,0,0)"}, {0.5f, "(2,0.5,2)", "(0,1,0)"}, {0.75f, "(0.5,2,0.5)", "(0,1,0)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    // Sets the pose for a given cycle position directly, with no frame stepped in between.
    s->MoveProgress(c.t);
    EXPECT_EQ(P(go->transform()->localScale()), c.scale);
    EXPECT_EQ(P(go->transform()->localPosition()), c.position);
  }
  Step(0.5f);  // game time 0.5: half a cycle
  EXPECT_EQ(P(go->transform()->localScale()), "(2,0.5,2)");
  s->Stop();
  EXPECT_FALSE(s->UseSquashStretch);
  EXPECT_EQ(P(go->transform()->localScale()), "(1,1,1)");
  EXPECT_EQ(P(go->transform()->localPosition()), "(0,0,0)");
  // Three more frames would move the pose again if `Stop` had reset it without also ending the
  // animation.
  StepFrames(3, 0.1f);
  EXPECT_EQ(P(go->transform()->localScale()), "(1,1,1)");  // stays stopped
}

TEST_F(ScaleAnimationTest, SquashStretchWithEmptyCurvesOrNoCycleRestsWithoutNaN) {
  engine::GameObject* go = Make("Jelly");
  // An offset start shows that the component writes the local position outright: with an empty
  // curve it becomes zero, not (3,3,3).
  go->transform()->set_localPosition(Vector3(3, 3, 3));
  SquashStretch* s = Squash(go);
  StepFrames(2, 0.3f);
  EXPECT_EQ(P(go->transform()->localScale()), "(1,1,1)");
  EXPECT_EQ(P(go->transform()->localPosition()), "(0,0,0)");
  EXPECT_EQ(Problems(), "");
  // A zero cycle length would make progress a division by zero, so the pose has to come from a
  // fixed progress instead.
  s->SingleScalingTime = 0.0f;
  // The curve is -1 at time 0, so resting at progress 0 gives the full stretch pose, which cannot
  // be confused with the unscaled one.
  s->ScaleCurveOnMovement = AnimationCurve::Linear(0, -1, 1, 1);
  StepFrames(3, 0.3f);
  EXPECT_EQ(P(go->transform()->localScale()), "(0.5,2,0.5)");  // the pose of t = 0
  // Three frames ran with the zero cycle, but the warning appears once.
  EXPECT_EQ(Lines(Problems()), 1) << Problems();
}

TEST_F(ScaleAnimationTest, TargetScaleApproachesAtItsSpeedAndScalesItsOwnObject) {
  engine::GameObject* go = Make("Balloon");
  engine::GameObject* other = Make("Other");
  // Inactive while the fields are set, so waking happens after the foreign target is in place and
  // can be seen to replace it.
  go->SetActive(false);
  auto* grow = go->AddComponent<TargetScaleAnimation>();
  grow->TargetTransform = other->transform();  // replaced when it wakes
  grow->TargetScale = Vector3(1, 1, 4);
  go->SetActive(true);
  EXPECT_EQ(grow->TargetTransform.get(), go->transform());
  std::string road;
  for (int i = 0; i < 4; ++i) {
    StepSeconds(1.0f, 0.25f);
    road += (road.empty() ? "" : " ") + R(go->transform()->localScale().z);
  }
  // The z scale starts at 1 and gains 1 per second: 2, 3, 4. The fourth second checks that it
  // stops at the target without overshooting.
  EXPECT_EQ(road, "2 3 4 4");
  EXPECT_EQ(P(other->transform()->localScale()), "(1,1,1)");
}

TEST_F(ScaleAnimationTest, NormalisedScaleMapsTheFactorUnclamped) {
  engine::GameObject* go = Make("Meter");
  go->transform()->set_localScale(Vector3(7, 7, 7));
  auto* scale = go->AddComponent<ScaleNormalizedController>();  // enabled: factor 0
  // Enabling alone already overwrites the scale of 7 with the start of the range.
  EXPECT_EQ(P(go->transform()->localScale()), "(1,1,1)");
  scale->UpdateValueByNormalizedFactor(1.0f);
  EXPECT_EQ(P(go->transform()->localScale()), "(1.5,1.5,1.5)");
  // The range runs from 1 to 1.5, so a curve value of 2 gives 1 + 2 × 0.5 = 2; a clamped blend
  // would stop at 1.5.
  scale->Curve = AnimationCurve::Linear(0, 0, 1, 2);  // beyond the range's end
  scale->UpdateValueByNormalizedFactor(1.0f);
  EXPECT_EQ(P(go->transform()->localScale()), "(2,2,2)");
}

TEST_F(ScaleAnimationTest, RayLengthSetsTheZScaleOnHitAndMiss) {
  engine::GameObject* wall = Make("Wall");
  // The default box is 1 deep, so its near face is at z = 9.5, the distance the ray measures.
  wall->transform()->set_position(Vector3(0, 0, 10));
  wall->AddComponent<engine::BoxCollider>();
  engine::GameObject* beam = Make("Beam");
  beam->transform()->set_localScale(Vector3(3, 4, 1));
  auto* ray = beam->AddComponent<ScaleObjectRaycastWorld>();
  ray->CastDistanceLengthScale = 2.0f;
  ray->CastDistanceLengthOffset = 1.0f;
  Step(0.02f);
  EXPECT_EQ(P(beam->transform()->localScale()), "(3,4,20)");  // 2 × 9.5 + 1
  // Facing away from the wall makes the ray miss. Only z may change, so x and y keep their 3 and
  // 4.
  beam->transform()->set_rotation(engine::Quaternion::Euler(0, 180, 0));
  Step(0.02f);
  EXPECT_EQ(P(beam->transform()->localScale()), "(3,4,100)");  // the cast length, without scale or offset
}

TEST_F(ScaleAnimationTest, CameraSizeScalesOnceOrWarns) {
  struct Case {
    const char* name;
    bool camera;
    float reference;
    const char* scale;
    int warnings;
  };
  const Case cases[] = {
      {"half the reference size halves the scale", true, 20.0f, "(1,2,1)", 0},
      {"no camera", false, 20.0f, "(2,4,2)", 1},
      {"zero reference", true, 0.0f, "(2,4,2)", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Counted after the restart, so the difference taken below covers this case alone.
    const int before = Lines(Problems());
    if (c.camera) {
      auto* camera = Make("Camera")->AddComponent<engine::Camera>();
      camera->set_orthographicSize(10);
      Make("CameraManager")->AddComponent<CameraManager>()->Camera = camera;
    }
    engine::GameObject* go = Make("Backdrop");
    go->transform()->set_localScale(Vector3(2, 4, 2));
    auto* fit = go->AddComponent<ScaleTransformByCameraOrthoSize>();
    fit->TransformToScale = go->transform();
    fit->ReferenceOrthoSizeForDefaultScale = c.reference;
    // Size 10 against reference 20 gives a factor of 0.5. Applied on each of the three frames it
    // would shrink x from 2 to 0.25, so the expected 1 proves a single application.
    StepFrames(3);
    EXPECT_EQ(P(go->transform()->localScale()), c.scale);
    EXPECT_EQ(Lines(Problems()) - before, c.warnings) << Problems();
  }
}

}  // namespace
