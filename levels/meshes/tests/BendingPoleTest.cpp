// The bending pole of 20 segments of 5: straight at its length, the bisection's first try and last
// midpoint, positions along the pole, rebuilding, aiming behind the start, and refused set-ups.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Templates.h"
#include "engine/testing/RecordingDebugDraw.h"
#include "levels/meshes/BendingPoleController.h"
#include "levels/meshes/tests/MeshTestSupport.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using mesh_testing::Near;

// No segments exist after the constructor. A test first changes the pole's fields, then calls
// Setup, which builds the segments from the template in a straight line. SetupByStartEndTransform
// comes after that, since it bends and aims segments that must already be there. The expected
// numbers rest on the component's defaults of 20 segments of length 5.
class BendingPoleTest : public mesh_testing::MeshFixture {
 protected:
  BendingPoleTest() {
    // Template: root with the segment component, a stretched part with a unit-long end mark and a collider,
    // and a joint below the part.
    engine::GameObject* root = engine::CreateTemplate("PoleSegment");
    auto* segment = root->AddComponent<BendingPoleSegment>();
    engine::GameObject* part = engine::GameObject::Create("Length", root->transform());
    part->AddComponent<engine::BoxCollider>();
    engine::GameObject* end = engine::GameObject::Create("End", part->transform());
    // With End at local z = 1, the part's z scale equals the segment length: a scale of 5 puts End
    // 5 units from the segment's start.
    end->transform()->set_localPosition({0, 0, 1});
    // As a child of the stretched part, the joint inherits its z scale. It needs the inverse, 1/5
    // = 0.2, as its own scale to keep its shape.
    engine::GameObject* joint = engine::GameObject::Create("Joint", part->transform());
    segment->LengthTransform = part->transform();
    segment->EndTransform = end->transform();
    segment->JointTransform = joint->transform();

    pole = Object("pole")->AddComponent<BendingPoleController>();
    pole->SegmentRootTransform = Object("root")->transform();
    pole->StartTransform = Point({0, 0, 0});
    // 100 is exactly 20 × 5, so the default target needs no bend. Tests that want a bend move this
    // point closer.
    pole->EndTransform = Point({0, 0, 100});
    pole->SegmentPrefab = root;
  }

  // Usable only after Setup, which points EndSegmentTransform at the End mark of the last segment.
  Vector3 Tip() const { return pole->EndSegmentTransform->position(); }

  // The bend of segment i relative to the root, in degrees about x within (−180, 180].
  float BendOf(std::size_t i) const {
    // Taking out the root's rotation leaves the bend alone, so the result does not depend on how
    // the pole is aimed.
    const Quaternion local = Quaternion::Inverse(pole->SegmentRootTransform->rotation()) *
                             pole->SegmentInstanceList[i]->LengthTransform->rotation();
    float x = local.eulerAngles().x;
    const Vector3 forward = local * Vector3(0, 0, 1);
    // A turn by θ about x takes forward to (0, −sin θ, cos θ), so atan2(−y, z) gives θ with its
    // sign. A bend of −9° reads as −9 and not as 351, which the backwards-bending test relies on.
    x = std::atan2(-forward.y, forward.z) * 57.29578f;
    return x;
  }

  BendingPoleController* pole = nullptr;
};

TEST_F(BendingPoleTest, TargetAtTheFullLengthLaysThePoleStraight) {
  pole->Setup();
  ASSERT_EQ(pole->SegmentInstanceList.size(), 20u);
  EXPECT_EQ(pole->TotalLength, 100.0f);
  // Compared exactly: a target at the full length must give 0 itself, not a small angle that a
  // bisection would end on.
  EXPECT_EQ(pole->GetAnglePerSegment({0, 0, 0}, {0, 0, 100}), 0.0f);
  pole->SetupByStartEndTransform();
  EXPECT_EQ(pole->CurrentlySetAngle, 0.0f);
  for (std::size_t i = 0; i < 20; ++i) {
    EXPECT_TRUE(Near(pole->SegmentInstanceList[i]->LengthTransform->position(), {0, 0, 5.0f * i}, 1e-3f))
        << i;
  }
  EXPECT_TRUE(Near(Tip(), {0, 0, 100}, 1e-3f));
  EXPECT_EQ(pole->SegmentInstanceList[0]->LengthTransform->localScale(), Vector3(1, 1, 5));
  EXPECT_NEAR(pole->SegmentInstanceList[0]->JointTransform->localScale().z, 0.2f, 1e-6f)
      << "the joint unstretched";
}

// The search runs between 0° and 360/20 = 18° per segment, where the pole closes into a loop. At
// 9° the tip is 5 · sin 90° / sin 4.5° ≈ 63.7 from the start, farther than 50, so more bend is
// needed and the lower bound moves up to 9.
TEST_F(BendingPoleTest, BisectionTriesNineFirstAndReturnsTheNextMidpointUntried) {
  pole->Setup();
  pole->IterationCount = 1;
  const float angle = pole->GetAnglePerSegment({0, 0, 0}, {0, 0, 50});
  EXPECT_NEAR(BendOf(1), 9.0f, 1e-3f) << "the pole is left at the angle it tried: 360/20/2";
  EXPECT_FLOAT_EQ(angle, 13.5f) << "at 9° the tip is still beyond 50, so the next midpoint is (9 + 18)/2";
}

TEST_F(BendingPoleTest, SolvedBendPutsTheTipNearTheTarget) {
  pole->Setup();
  const float angle = pole->GetAnglePerSegment({0, 0, 0}, {0, 0, 50});
  EXPECT_GT(angle, 9.0f);
  EXPECT_LT(angle, 18.0f);
  // The returned angle has not been applied yet, because the search leaves the pole at the last
  // angle it tried. Without this call the tip would be measured at that earlier bend.
  pole->UpdateBendByAngle(angle);
  EXPECT_NEAR((Tip() - Vector3(0, 0, 0)).magnitude(), 50.0f, 0.5f);
}

// A bent pole's tip does not lie along its first segment, so the root must also be turned until
// the chord points at the target. The tip is therefore compared with the end point itself, not
// just by its distance.
TEST_F(BendingPoleTest, AimedPoleLandsOnTheEnd) {
  pole->EndTransform->set_position({0, 0, 50});
  pole->Setup();
  pole->SetupByStartEndTransform();
  EXPECT_GT(pole->CurrentlySetAngle, 0.0f);
  EXPECT_NEAR((Tip() - pole->EndTransform->position()).magnitude(), 0.0f, 0.6f);
}

TEST_F(BendingPoleTest, ParametrizedPositions) {
  pole->Setup();
  engine::Transform* frame = nullptr;
  EXPECT_TRUE(Near(pole->GetParametrizedPosition(0.5f, frame), {0, 0, 50}, 1e-3f));
  EXPECT_EQ(frame, pole->SegmentInstanceList[10]->LengthTransform.get()) << "the start of segment 10";
  // At t = 1 the index 1 × 20 would be one past the last segment, so the last segment is returned
  // with its far end. Larger values are clamped to the same place.
  for (float t : {1.0f, 3.0f}) {
    SCOPED_TRACE(t);
    EXPECT_TRUE(Near(pole->GetParametrizedPosition(t, frame), {0, 0, 100}, 1e-3f));
    EXPECT_EQ(frame, pole->SegmentInstanceList[19]->LengthTransform.get()) << "the far end of segment 19";
  }
  EXPECT_TRUE(Near(pole->GetParametrizedPosition(-2.0f, frame), {0, 0, 0}, 1e-3f));
}

TEST_F(BendingPoleTest, SetupTwiceLeavesExactlySegmentCount) {
  pole->Setup();
  pole->Setup();
  EXPECT_EQ(pole->SegmentInstanceList.size(), 20u);
  // Counted without a Step in between: outside play mode the old segments must be gone as soon as
  // Setup returns.
  EXPECT_EQ(pole->SegmentRootTransform->childCount(), 20);
  pole->SegmentCount = 5;
  pole->Setup();
  EXPECT_EQ(pole->SegmentRootTransform->childCount(), 5);
  EXPECT_EQ(pole->EndSegmentTransform.get(), pole->SegmentInstanceList[4]->EndTransform.get());
}

TEST_F(BendingPoleTest, SetupInPlayDefersTheOldSegments) {
  engine::Application::set_isPlaying(true);
  pole->Setup();
  pole->Setup();
  EXPECT_EQ(pole->SegmentInstanceList.size(), 20u);
  // In play the old segments leave the hierarchy later, so the child count is checked after a
  // frame has passed, while the list is already right before it.
  Step();
  EXPECT_EQ(pole->SegmentRootTransform->childCount(), 20);
}

TEST_F(BendingPoleTest, TargetBehindTheStartMirrorsTheAimAndBendsBackwards) {
  pole->EndTransform->set_position({0, 30, -20});
  pole->Setup();
  pole->SetupByStartEndTransform();
  const float a = pole->CurrentlySetAngle;
  ASSERT_GT(a, 0.0f);
  EXPECT_NEAR(BendOf(1), -a, 1e-2f) << "bent with the negative angle";
  const float pitch = Quaternion::LookRotation({0, 30, -20}, Vector3::up()).eulerAngles().x;
  // Segments 0 to 19 are bent by 0 to 19 steps, so the chord lies at their mean, 19/2 steps from
  // the root. Here a ≈ 12.7° and the pitch is about −56.3°. The aim is mirrored by taking the
  // angle from 180° about x, with no turn about y.
  const Quaternion expected = Quaternion::Euler(180.0f - (pitch - a * 19.0f / 2.0f), 0, 0);
  EXPECT_TRUE(pole->SegmentRootTransform->localRotation() == expected);
}

TEST_F(BendingPoleTest, CollidersSwitchedByTheFlags) {
  pole->DisableAllExceptLastCollider = true;
  pole->Setup();
  // Looks the segment up in the list at each call, so after the second Setup it sees the new
  // segments and not the replaced ones.
  auto colliderOf = [&](std::size_t i) {
    return pole->SegmentInstanceList[i]->gameObject()->GetComponentInChildren<engine::BoxCollider>(true);
  };
  EXPECT_FALSE(colliderOf(0)->enabled());
  EXPECT_TRUE(colliderOf(19)->enabled());
  EXPECT_EQ(pole->EndCollider.get(), colliderOf(19));
  pole->DisableLastCollider = true;
  pole->Setup();
  EXPECT_FALSE(colliderOf(19)->enabled());
  pole->SetupByStartEndTransform();
  EXPECT_FALSE(colliderOf(19)->enabled()) << "aiming leaves a disabled last collider off";
}

TEST_F(BendingPoleTest, StartAndEndAtOnePlaceLayThePoleAlongTheRoot) {
  // The root is turned so that its forward is +x. A pole laid along world z would then fail the
  // check, in which segment 3 starts 3 × 5 = 15 along the root.
  pole->SegmentRootTransform->set_rotation(Quaternion::Euler(0, 90, 0));
  pole->EndTransform->set_position({0, 0, 0});
  pole->Setup();
  ASSERT_EQ(pole->SegmentInstanceList.size(), 20u);
  const Vector3 forward = pole->SegmentRootTransform->forward();
  EXPECT_TRUE(
      Near(pole->SegmentInstanceList[3]->gameObject()->transform()->position(), forward * 15.0f, 1e-3f));
  // The two points give no direction to aim along, so normalizing their difference must not spread
  // NaN into the segments.
  pole->SetupByStartEndTransform();
  for (const auto& segment : pole->SegmentInstanceList) {
    EXPECT_TRUE(mesh_testing::Finite(segment->LengthTransform->position()));
  }
}

TEST_F(BendingPoleTest, RefusedSetupsChangeNothing) {
  struct Case {
    const char* name;
    int count;
    float length;
  };
  const Case cases[] = {
      {"no segments", 0, 5}, {"negative count", -3, 5}, {"zero length", 20, 0}, {"negative length", 20, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pole->SegmentCount = 4;
    pole->SegmentLength = 5;
    // A valid pole of four segments is built before each refused set-up, so there is something
    // that a half-done rebuild would destroy.
    pole->Setup();
    log->Clear();
    pole->SegmentCount = c.count;
    pole->SegmentLength = c.length;
    pole->Setup();
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u) << Problems();
    EXPECT_EQ(pole->SegmentInstanceList.size(), 4u);
    EXPECT_EQ(pole->SegmentRootTransform->childCount(), 4);
  }
  // Valid numbers are restored first, so that the missing prefab is the only reason left to
  // refuse.
  pole->SegmentCount = 4;
  pole->SegmentLength = 5;
  pole->SegmentPrefab = {};
  log->Clear();
  pole->Setup();
  EXPECT_NE(Problems().find("SegmentPrefab must be set"), std::string::npos) << Problems();
}

TEST_F(BendingPoleTest, GizmoMarksTheFrameAtTheChosenFraction) {
  engine::testing::RecordingDebugDraw recorder;
  pole->GizmoT = 0.5f;
  Step();
  EXPECT_TRUE(recorder.lastFrame().empty()) << "nothing to mark before Setup";
  pole->Setup();
  engine::Gizmos::Select(pole->gameObject());
  Step();
  const std::vector<engine::DebugShape>& shapes = recorder.lastFrame();
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_TRUE(Near(shapes[0].a, {0, 0, 50}, 1e-3f));
  EXPECT_TRUE(Near(shapes[0].b, {1, 0, 50}, 1e-3f)) << "one unit along the segment's right, in red";
  EXPECT_EQ(shapes[0].color, engine::Color::red());
  EXPECT_TRUE(Near(shapes[1].b, {0, 1, 50}, 1e-3f));
}

TEST_F(BendingPoleTest, SegmentLengthZeroLeavesTheJointFinite) {
  pole->SegmentCount = 1;
  pole->Setup();
  BendingPoleSegment* segment = pole->SegmentInstanceList[0].get();
  const Vector3 joint = segment->JointTransform->localScale();
  // The joint's scale is the inverse of the length, which does not exist for 0. The part is still
  // flattened, but the joint keeps its earlier scale and one error is logged.
  segment->SetLength(0);
  EXPECT_EQ(segment->LengthTransform->localScale(), Vector3(1, 1, 0));
  EXPECT_EQ(segment->JointTransform->localScale(), joint) << "no division by zero";
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u) << Problems();
}

}  // namespace
