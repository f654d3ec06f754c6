// The copy and placement family: transform copies every frame and late (local and world), an
// interface element over a world object, a transform that follows a rigid body on chosen axes, a
// world object under an interface element (and the rays that miss), the local clamp, the in-plane
// turn towards a target and the clamped billboard.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "components/motion/ClampLocalPositionController.h"
#include "components/motion/CopyTransformPositionAndRotation.h"
#include "components/motion/CustomBillboardController.h"
#include "components/motion/LateUpdateSyncTransformRotateController.h"
#include "components/motion/LookRotationToTarget.h"
#include "components/motion/ScreenPointToWorldPlanePositionController.h"
#include "components/motion/SyncTransformController.h"
#include "components/motion/TransformFollowInScreenSpace.h"
#include "components/motion/TransformFollowRigidbody.h"
#include "core/singletons/CameraManager.h"
#include "engine/device/Format.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// Runs the placement components in small scenes: a test builds the objects, wires the component's
// references, advances frames with `Step` and reads the resulting transform back. Positions are
// mostly compared as text made here, so a failure shows all three coordinates at once; results
// that pass through projection or angles get a tolerance instead. Tests that loop over modes call
// `Restart` before building each case, so objects of the previous case cannot affect the next.
// Some tests step before a reference is set, to show that a missing one leaves the transform
// alone.
std::string P(Vector3 v) {
  return "(" + engine::FormatNumber(v.x) + "," + engine::FormatNumber(v.y) + "," + engine::FormatNumber(v.z) +
         ")";
}

class CopyAndPlaceComponentsTest : public engine::testing::EngineTest {
 protected:
  // The main camera at `at`, looking along +z, behind a camera manager.
  engine::Camera* MainCamera(Vector3 at = Vector3(0, 0, -10)) {
    engine::GameObject* go = Make("Main Camera");
    go->set_tag("MainCamera");
    go->transform()->set_position(at);
    auto* camera = go->AddComponent<engine::Camera>();
    Make("Cameras")->AddComponent<CameraManager>();
    return camera;
  }
  // A canvas with one child element placed at `at`. It advances a frame itself, so callers create
  // the component under test afterwards if that frame must not count.
  engine::RectTransform* Element(Vector3 at) {
    engine::GameObject* canvas = Make("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* rt = engine::RectTransform::Ensure(Make("Element", canvas->transform()));
    Step();  // the canvas takes the screen's size in its first frame
    rt->set_position(at);
    return rt;
  }
};

TEST_F(CopyAndPlaceComponentsTest, SyncTransformCopiesWorldPoseEveryFrameWhenBothExist) {
  engine::Transform* source = Make("Source")->transform();
  source->SetPositionAndRotation(Vector3(1, 2, 3), Quaternion::Euler(0, 40, 0));
  engine::Transform* target = Make("Target", Make("Parent")->transform())->transform();
  // The parent's offset tells a world copy from a local one: a local copy of (1,2,3) would land at
  // (6,2,3) in the world.
  target->parent()->set_position(Vector3(5, 0, 0));
  auto* sync = Make("Sync")->AddComponent<SyncTransformController>();
  sync->Source = source;
  Step();  // no target: nothing
  EXPECT_EQ(P(target->position()), "(5,0,0)");
  sync->Target = target;
  // With rotation off, the next step must move the target and leave it unrotated, which shows that
  // the two switches are independent.
  sync->SyncRotation = false;
  Step();
  EXPECT_EQ(P(target->position()), "(1,2,3)");
  EXPECT_TRUE(target->rotation() == Quaternion::identity());
  sync->SyncRotation = true;
  Step();
  EXPECT_TRUE(target->rotation() == Quaternion::Euler(0, 40, 0));
  EXPECT_EQ(Problems(), "");
}

TEST_F(CopyAndPlaceComponentsTest, LateSyncCopiesLocalToLocalOrWorldToWorld) {
  for (bool isLocal : {true, false}) {
    SCOPED_TRACE(isLocal ? "local" : "world");
    Restart();
    engine::Transform* source = Make("Source", Make("A")->transform())->transform();
    // The source's local x of 1 under a parent at 10 gives world x 11, so the two modes end in
    // different places. The parent is not rotated, so the expected rotation is 20 degrees about z
    // in both.
    source->parent()->set_position(Vector3(10, 0, 0));
    source->set_localPosition(Vector3(1, 0, 0));
    source->set_localRotation(Quaternion::Euler(0, 0, 20));
    engine::Transform* target = Make("Target")->transform();
    auto* sync = Make("Sync")->AddComponent<LateUpdateSyncTransformRotateController>();
    sync->Source = source;
    sync->Target = target;
    sync->IsLocal = isLocal;
    Step();  // rotation only by default
    EXPECT_EQ(P(target->position()), "(0,0,0)");
    EXPECT_TRUE(target->rotation() == Quaternion::Euler(0, 0, 20));
    sync->UpdatePosition = true;
    Step();
    // The target has no parent, so its world position equals its local one and a single read
    // serves both modes.
    EXPECT_EQ(P(target->position()), isLocal ? "(1,0,0)" : "(11,0,0)");
  }
}

TEST_F(CopyAndPlaceComponentsTest, CopyTransformPositionAndRotationPutsItselfOnTheOther) {
  engine::Transform* other = Make("Other")->transform();
  other->SetPositionAndRotation(Vector3(4, 5, 6), Quaternion::Euler(30, 0, 0));
  engine::GameObject* go = Make("Copy");
  auto* copy = go->AddComponent<CopyTransformPositionAndRotation>();
  // The reference is still empty in this frame, so the object must stay at the origin.
  Step();  // nothing to copy yet
  EXPECT_EQ(P(go->transform()->position()), "(0,0,0)");
  copy->_transform = other;
  Step();
  EXPECT_EQ(P(go->transform()->position()), "(4,5,6)");
  EXPECT_TRUE(go->transform()->rotation() == Quaternion::Euler(30, 0, 0));
}

TEST_F(CopyAndPlaceComponentsTest, TransformFollowInScreenSpacePlacesTheElementInEveryMode) {
  using Mode = TransformFollowInScreenSpace::FollowMode;
  for (Mode mode : {Mode::Update, Mode::LateUpdate, Mode::FixedUpdate}) {
    SCOPED_TRACE(static_cast<int>(mode));
    Restart();
    engine::Camera* camera = MainCamera();
    engine::Transform* followed = Make("Enemy")->transform();
    followed->set_position(Vector3(2, 1, 10));
    // This advances a frame before the follower exists, so the placement checked below comes from
    // the single step after the mode is set.
    engine::RectTransform* element = Element(Vector3());
    auto* follow = Make("Marker")->AddComponent<TransformFollowInScreenSpace>();
    follow->TransformToFollow = followed;
    follow->TransformScreenSpace = element;
    follow->CurrentFollowMode = mode;
    // A step of 0.02 s makes the physics update run as well as the two frame updates, so the same
    // call exercises whichever mode is chosen.
    Step(0.02f);  // one physics step too
    const Vector3 expected = camera->WorldToScreenPoint(followed->position());
    EXPECT_EQ(P(element->position()), P(expected));
    // The camera is at z -10 and the followed object at z 10, so the depth is 10 - (-10) = 20.
    EXPECT_NEAR(expected.z, 20.0f, 1e-4f);  // distance in front of the camera
    EXPECT_GT(expected.x, 540.0f);
  }
}

TEST_F(CopyAndPlaceComponentsTest, TransformFollowRigidbodyTakesTheNamedAxesInPhysicsSteps) {
  using Axes = TransformFollowRigidbody::FollowAxes;
  struct Case {
    Axes axes;
    const char* expected;
  };
  // Body (7,8,9) and follower (1,2,3) share no coordinate, so the text shows where each one came
  // from: `XZ` takes 7 and 9 from the body and keeps the follower's 2.
  const Case cases[] = {{Axes::X, "(7,2,3)"},  {Axes::Y, "(1,8,3)"},  {Axes::Z, "(1,2,9)"},
                        {Axes::XY, "(7,8,3)"}, {Axes::XZ, "(7,2,9)"}, {Axes::YZ, "(1,8,9)"},
                        {Axes::XYZ, "(7,8,9)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    Restart();
    engine::GameObject* body = Make("Body");
    body->transform()->set_position(Vector3(7, 8, 9));
    auto* rb = body->AddComponent<engine::Rigidbody>();
    // Kinematic, so gravity cannot pull the body off y = 8 during the physics step.
    rb->set_isKinematic(true);
    engine::GameObject* go = Make("Follower");
    go->transform()->set_position(Vector3(1, 2, 3));
    auto* follow = go->AddComponent<TransformFollowRigidbody>();
    follow->MyTransform = go->transform();
    follow->RBTarget = rb;
    follow->CurrentFollowAxes = c.axes;
    Step(0.02f);
    EXPECT_EQ(P(go->transform()->position()), c.expected);
  }
}

TEST_F(CopyAndPlaceComponentsTest, ScreenPointToWorldPlacesTheTargetOnTheUprightPlaneThroughTheRoot) {
  engine::Camera* camera = MainCamera(Vector3(0, 0, -10));
  engine::Transform* root = Make("Root")->transform();
  root->set_position(Vector3(0, 0, 5));  // plane z = 5, facing the camera
  engine::Transform* target = Make("Target")->transform();
  const Vector3 world(1.5f, -2, 5);
  // A round trip: the point is projected to the screen here, and the component must cast it back
  // onto the plane z = 5 and recover the same point.
  engine::RectTransform* element = Element(camera->WorldToScreenPoint(world));
  auto* place = Make("Place")->AddComponent<ScreenPointToWorldPlanePositionController>();
  place->RootTransform = root;
  place->TargetTransform = target;
  place->SourceRectTransform = element;
  Step();
  EXPECT_NEAR(target->position().x, 1.5f, 1e-3f);
  EXPECT_NEAR(target->position().y, -2.0f, 1e-3f);
  EXPECT_NEAR(target->position().z, 5.0f, 1e-3f);

  // A plane behind the camera: the target stays where it is.
  root->set_position(Vector3(0, 0, -20));
  // A fresh position, unlike the previous result, so an unchanged read means the component wrote
  // nothing. The camera at z -10 looks along +z, away from the plane at z -20, so its ray cannot
  // meet it.
  target->set_position(Vector3(9, 9, 9));
  Step();
  EXPECT_EQ(P(target->position()), "(9,9,9)");
  EXPECT_EQ(Problems(), "");
}

TEST_F(CopyAndPlaceComponentsTest, ClampLocalPositionKeepsEachAxisInItsRange) {
  engine::GameObject* go = Make("Clamped", Make("Parent")->transform());
  auto* clamp = go->AddComponent<ClampLocalPositionController>();
  // The reference is filled by adding the component; the test never assigns it.
  EXPECT_EQ(clamp->Transform.get(), go->transform());
  clamp->ZRange = engine::Vector2(0, 10);
  go->transform()->set_localPosition(Vector3(-3, 0.5f, 12));
  Step();
  // One coordinate for each outcome: x -3 is raised to -1, y 0.5 is within range and kept, z 12 is
  // lowered to 10 by the range set above.
  EXPECT_EQ(P(go->transform()->localPosition()), "(-1,0.5,10)");
}

TEST_F(CopyAndPlaceComponentsTest, LookRotationToTargetTurnsAFlatSpriteInItsPlaneOnly) {
  engine::Transform* sprite = Make("Sprite")->transform();
  engine::Transform* target = Make("Target")->transform();
  auto* look = Make("Look")->AddComponent<LookRotationToTarget>();
  look->SourceTransform = sprite;
  look->TargetTransform = target;
  target->set_position(Vector3(3, 0, 7));  // z is flattened onto the sprite's plane
  Step();
  const float right = sprite->localEulerAngles().z;
  EXPECT_EQ(P(sprite->forward()), "(0,0,1)");  // turned about z alone
  // The opposite side in x, with a different z as well: if depth leaked into the angle, the two
  // headings would not be exactly half a turn apart.
  target->set_position(Vector3(-3, 0, -2));
  Step();
  const float left = sprite->localEulerAngles().z;
  EXPECT_EQ(P(sprite->forward()), "(0,0,1)");
  // `DeltaAngle` takes the shorter way round and half a turn may come out with either sign, hence
  // the absolute value.
  EXPECT_NEAR(std::fabs(engine::Mathf::DeltaAngle(right, left)), 180.0f, 1e-3f);
  // The offset is added to the z angle.
  look->RotationOffset = 0.0f;
  target->set_position(Vector3(3, 0, 0));
  Step();
  const float noOffset = sprite->localEulerAngles().z;
  // The target is again to the right, so only the offset differs from the first reading. The gap
  // of 90 degrees is therefore the size of the default offset.
  EXPECT_NEAR(std::fabs(engine::Mathf::DeltaAngle(noOffset, right)), 90.0f, 1e-3f);
}

TEST_F(CopyAndPlaceComponentsTest, CustomBillboardNeverPitchesBelowItsMinimum) {
  engine::Transform* board = Make("Board")->transform();
  engine::Transform* target = Make("Camera")->transform();
  auto* billboard = Make("Billboard")->AddComponent<CustomBillboardController>();
  billboard->_myTransform = board;
  billboard->_targetTransform = target;
  // Looking down at the target's foot (y × 0) would pitch down: raised to 330 (30° up).
  board->set_position(Vector3(0, 5, -10));
  // The height 3 is scaled to 0, so the board looks along (0,-5,10), about 26.6 degrees down.
  // Downward pitch reads as a positive x angle, so it counts as below the minimum of 330.
  target->set_position(Vector3(0, 3, 0));
  Step();
  EXPECT_NEAR(board->eulerAngles().x, 330.0f, 1e-3f);
  // Looking up less than 30° keeps the pitch.
  billboard->_yScale = 1.0f;
  board->set_position(Vector3(0, 0, -10));
  target->set_position(Vector3(0, 2, 0));
  Step();
  // The full height now counts: the direction is (0,2,10), and atan(2 / 10) is about 11.31 degrees
  // up. That reads as 348.69, already above 330, so no clamping takes place.
  EXPECT_NEAR(board->eulerAngles().x, 360.0f - 11.3099325f, 1e-3f);
}

}  // namespace
