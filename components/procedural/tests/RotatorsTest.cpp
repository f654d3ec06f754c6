// Rotators and pointing components by frame: constant, Euler, vertical and physics rotators, the
// position-based turns, facing the camera or a target, the factor-driven blend, rolling by travel and
// facing the way of travel (instant and eased).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "components/procedural/ConstantRotationSpeed.h"
#include "components/procedural/ObjectInitialRotationByPosition.h"
#include "components/procedural/ObjectLookAt.h"
#include "components/procedural/ObjectRotator2DPhysics.h"
#include "components/procedural/ObjectRotator3D.h"
#include "components/procedural/ObjectRotatorPhysics.h"
#include "components/procedural/ObjectRotatorPhysics2D.h"
#include "components/procedural/ObjectRotatorY.h"
#include "components/procedural/RotateByDistance.h"
#include "components/procedural/RotateByDistanceInDirection.h"
#include "components/procedural/RotateToMainCamera.h"
#include "components/procedural/RotateToTarget.h"
#include "components/procedural/RotateToTransformByFloatFactorController.h"
#include "components/procedural/RotationByDeltaPositionController.h"
#include "core/singletons/CameraManager.h"
#include "engine/device/Format.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// Steps rotators through known times or moves and compares the resulting angles as rounded text,
// so that a whole path of angles fits in one expected string. Single values go through `R`, which
// `P` uses for vectors, and warning counts come from the lines of the problem text. Many
// components read their fields or the scene when enabled, so the tests set the fields first and
// then activate or re-enable; that order matters when a case is added.
std::string R(float v) {
  // Adding 0 turns a negative zero into plain zero: −0.0001 rounds to −0, which could otherwise
  // print with a sign.
  float r = std::round(v * 1000.0f) / 1000.0f + 0.0f;
  // An angle just short of a full turn, such as 359.9999, rounds to 360 and must read the same as
  // 0.
  if (r == 360.0f) r = 0.0f;
  return engine::FormatNumber(r);
}
std::string P(Vector3 v) { return "(" + R(v.x) + "," + R(v.y) + "," + R(v.z) + ")"; }
int Lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

class RotatorsTest : public engine::testing::EngineTest {
 protected:
  // Builds the camera and the manager that hands it out. Call it before adding components that
  // look for the camera, and compare their target with the returned transform.
  engine::Transform* Camera(Vector3 position, Vector3 euler) {
    engine::GameObject* go = Make("Camera");
    go->transform()->SetPositionAndRotation(position, Quaternion::Euler(euler));
    auto* camera = go->AddComponent<engine::Camera>();
    Make("CameraManager")->AddComponent<CameraManager>()->Camera = camera;
    return go->transform();
  }
};

TEST_F(RotatorsTest, FrameRotatorsTurnByTheirSpeeds) {
  // Under a parent rolled 90 degrees about z, turns about the own up agree and a turn about world up differs.
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table must capture nothing.
    void (*add)(engine::GameObject*);
    const char* world;  // world Euler angles after 0.5 s
  };
  // Each speed is 180 degrees per second over 0.5 s, a 90 degree turn. The parent's roll points
  // the own up along world −x, so a turn about the wrong axis ends in different Euler angles.
  const Case cases[] = {
      {"constant: own up at 180/s",
       [](engine::GameObject* go) { go->AddComponent<ConstantRotationSpeed>()->Speed = 180.0f; },
       "(270,90,0)"},
      {"Euler rotator, local",
       [](engine::GameObject* go) {
         go->AddComponent<ObjectRotator3D>()->RotationSpeed = Vector3(0, 180, 0);
       },
       "(270,90,0)"},
      {"Euler rotator, world rotation post-multiplied",
       [](engine::GameObject* go) {
         auto* r = go->AddComponent<ObjectRotator3D>();
         r->RotationSpeed = Vector3(0, 180, 0);
         r->IsLocal = false;
       },
       "(270,90,0)"},
      {"vertical spinner, local",
       [](engine::GameObject* go) { go->AddComponent<ObjectRotatorY>()->YRotationSpeed = 180.0f; },
       "(270,90,0)"},
      {"vertical spinner about world up",
       [](engine::GameObject* go) {
         auto* r = go->AddComponent<ObjectRotatorY>();
         r->YRotationSpeed = 180.0f;
         r->IsRotationLocal = false;
       },
       "(0,90,90)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    engine::GameObject* parent = Make("Parent");
    parent->transform()->set_rotation(Quaternion::Euler(0, 0, 90));
    engine::GameObject* go = Make("Spinner", parent->transform());
    c.add(go);
    // Runs in four steps of 0.125 s, so the turn must add up over frames.
    StepSeconds(0.5f, 0.125f);
    EXPECT_EQ(P(go->transform()->eulerAngles()), c.world);
  }
}

TEST_F(RotatorsTest, PositionBasedTurnsWhenEnabled) {
  engine::GameObject* go = Make("Tile");
  go->transform()->set_position(Vector3(0, 0, -2.5f));
  // Adding the component to an inactive object holds back its enabling until `SetActive(true)`.
  go->SetActive(false);
  auto* byPosition = go->AddComponent<ObjectInitialRotationByPosition>();
  go->SetActive(true);
  EXPECT_EQ(P(go->transform()->eulerAngles()), "(0,225,0)");  // 2.5 × 90
  go->SetActive(false);
  byPosition->QuantizeSourceMagnitude = true;
  go->SetActive(true);  // turned again, by floor(2.5) × 90
  // The second turn adds to the first: 225 + 2 × 90 = 405, which is 45.
  EXPECT_EQ(P(go->transform()->eulerAngles()), "(0,45,0)");

  engine::GameObject* wheel = Make("Wheel");
  wheel->transform()->set_position(Vector3(0, 0, -2));
  wheel->SetActive(false);
  auto* rotator = wheel->AddComponent<ObjectRotator3D>();
  // Set while inactive, because the head start is computed from these fields on enabling.
  rotator->RotationSpeed = Vector3(0, 10, 0);
  rotator->UsePositionBasedTimeOffset = true;
  wheel->SetActive(true);
  // The z of −2 gives a positive shift of 2 s, and 10 degrees per second over 2 s gives 20 degrees
  // before a frame has run.
  EXPECT_EQ(rotator->TimeOffset, 2.0f);
  EXPECT_EQ(P(wheel->transform()->eulerAngles()), "(0,20,0)");
}

TEST_F(RotatorsTest, PhysicsRotatorsMoveTheirBodiesEveryPhysicsStep) {
  // Equal to the frame step used below, so that one `Step` runs one physics step: 40 × 0.25 = 10
  // degrees.
  engine::Time::set_fixedDeltaTime(0.25f);
  engine::GameObject* a = Make("A");
  auto* rb = a->AddComponent<engine::Rigidbody>();
  rb->set_isKinematic(true);
  rb->set_rotation(Quaternion::Euler(0, 0, 90));
  auto* spin3 = a->AddComponent<ObjectRotatorPhysics>();
  spin3->RotationSpeed = Vector3(0, 40, 0);  // own up: post-multiplied

  engine::GameObject* b = Make("B");
  auto* rb2 = b->AddComponent<engine::Rigidbody2D>();
  rb2->set_isKinematic(true);
  b->AddComponent<ObjectRotatorPhysics2D>()->RotationSpeed = 40.0f;

  engine::GameObject* c = Make("C");
  auto* rb2c = c->AddComponent<engine::Rigidbody2D>();
  rb2c->set_isKinematic(true);
  // Keeps the default speed; the 7.5 degrees expected after 0.25 s mean 30 degrees per second.
  c->AddComponent<ObjectRotator2DPhysics>()->RB = rb2c;

  Step(0.25f);
  // Ten degrees about world −x is −10 about x, read back as 350.
  EXPECT_EQ(P(rb->rotation().eulerAngles()), "(350,0,90)");  // about the rolled own up, world −x
  EXPECT_EQ(R(rb2->rotation()), "10");
  EXPECT_EQ(R(rb2c->rotation()), "7.5");

  spin3->IsLocal = true;  // world up: pre-multiplied
  // Back to the first roll, so that this turn is measured from the same start as the one above.
  rb->set_rotation(Quaternion::Euler(0, 0, 90));
  Step(0.25f);
  EXPECT_EQ(P(rb->rotation().eulerAngles()), "(0,10,90)");
  EXPECT_EQ(Problems(), "");
}

TEST_F(RotatorsTest, FacesTheCameraOrATarget) {
  // The yaw of 90 tells the two behaviours apart: facing the camera's position from the origin
  // gives −z, while looking along the camera's forward gives +x.
  engine::Transform* camera = Camera(Vector3(0, 0, -10), Vector3(0, 90, 0));
  engine::GameObject* board = Make("Board");
  board->transform()->set_position(Vector3(0, 0, 0));
  auto* toCamera = board->AddComponent<RotateToMainCamera>();
  // The camera is already taken when the component is added, before any step.
  EXPECT_EQ(toCamera->_targetTransform.get(), camera);
  Step();
  EXPECT_EQ(P(board->transform()->forward()), "(0,0,-1)");

  engine::GameObject* sign = Make("Sign");
  auto* sameWay = sign->AddComponent<RotateToTarget>();
  sameWay->SourceTransform = sign->transform();
  Step();  // late: takes the camera and looks along its forward
  EXPECT_EQ(sameWay->TargetTransform.get(), camera);
  EXPECT_EQ(P(sign->transform()->forward()), "(1,0,0)");

  engine::GameObject* head = Make("Head");
  engine::GameObject* ball = Make("Ball");
  ball->transform()->set_position(Vector3(0, 0, -5));
  auto* look = head->AddComponent<ObjectLookAt>();
  look->LookAt();  // no target: nothing
  EXPECT_EQ(P(head->transform()->forward()), "(0,0,1)");
  look->LookAtObject = ball->transform();
  look->LookAt();
  EXPECT_EQ(P(head->transform()->forward()), "(0,0,-1)");
  EXPECT_EQ(Problems(), "");
}

TEST_F(RotatorsTest, CameraFacingWithoutACameraWarnsOnce) {
  engine::GameObject* board = Make("Board");
  auto* toCamera = board->AddComponent<RotateToMainCamera>();
  // A second enabling and three frames give the warning chances to repeat; one line must remain.
  toCamera->set_enabled(false);
  toCamera->set_enabled(true);
  StepFrames(3);
  const std::string problems = Problems();
  EXPECT_NE(problems.find("'Board' finds no camera to face"), std::string::npos) << problems;
  EXPECT_EQ(Lines(problems), 1) << problems;
}

TEST_F(RotatorsTest, FactorBlendKeepsTheStartRotationUntilAPositiveFactor) {
  engine::GameObject* go = Make("Door");
  go->transform()->set_localRotation(Quaternion::Euler(0, 90, 0));
  auto* blend = go->AddComponent<RotateToTransformByFloatFactorController>();
  // While the factor is not positive the door must stay at its start angle, for however many
  // frames.
  StepSeconds(2.0f, 0.5f);
  EXPECT_EQ(R(go->transform()->localEulerAngles().y), "90");
  blend->UpdateFactor(1.0f);
  std::string road;
  for (int second = 0; second < 5; ++second) {
    StepSeconds(1.0f, 0.5f);
    road += (road.empty() ? "" : " ") + R(go->transform()->localEulerAngles().y);
  }
  // After each second the factor is −0.5, 0, 0.5, 1 and 1. Half of a positive factor is the share
  // of the way from 90 to 0, so 0.5 gives 90 × 0.75 = 67.5 and 1 gives 45.
  EXPECT_EQ(road, "90 90 67.5 45 45");  // the factor climbs from −1 by 0.5/s; half the way at most
}

TEST_F(RotatorsTest, RotatesByTheSignedWeightedDistance) {
  engine::GameObject* go = Make("Log");
  auto* roll = go->AddComponent<RotateByDistance>();
  roll->MyTransform = go->transform();
  // Enabled again once `MyTransform` is set, so that enabling runs with the transform in place.
  roll->set_enabled(false);
  roll->set_enabled(true);
  std::string road;
  for (float z : {0.5f, 1.0f, 0.0f}) {
    go->transform()->set_position(Vector3(3, 0, z));  // sideways travel weighs nothing
    Step();
    road += (road.empty() ? "" : " ") + R(go->transform()->eulerAngles().x);
  }
  // One unit forward is 90 degrees. The moves along z are +0.5, +0.5 and −1, so the angle goes to
  // 45, then 90, and back to 0.
  EXPECT_EQ(road, "45 90 0");
}

TEST_F(RotatorsTest, RollsLikeABallAndStartsFromWhereItWasEnabled) {
  struct Case {
    const char* name;
    float radius;
    const char* rotation;  // Euler angles after a quarter circumference forward
    int warnings;
  };
  // With radius 0.5 the circumference is π, so travel of 0.25 × π is a quarter turn. Radius 0 has
  // no such ratio and must leave the rotation alone.
  const Case cases[] = {
      {"a quarter turn about right", 0.5f, "(90,0,0)", 0},
      {"no radius: no roll", 0.0f, "(0,0,0)", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    engine::GameObject* go = Make("Ball");
    // Starts away from the origin, so that a last position left at zero would show up as a roll.
    go->transform()->set_position(Vector3(10, 0, 20));
    auto* ball = go->AddComponent<RotateByDistanceInDirection>();
    ball->set_enabled(false);
    ball->MyTransform = go->transform();
    ball->Radius = c.radius;
    ball->set_enabled(true);
    Step();  // standing still: the distance from the origin is no travel
    EXPECT_EQ(P(go->transform()->eulerAngles()), "(0,0,0)");
    go->transform()->set_position(Vector3(10, 0, 20 + 0.25f * engine::Mathf::PI));
    Step();
    // The second step stands still: it must add no roll and, with radius 0, no second warning.
    Step();
    EXPECT_EQ(P(go->transform()->eulerAngles()), c.rotation);
    EXPECT_EQ(Lines(Problems()), c.warnings) << Problems();
  }
}

TEST_F(RotatorsTest, InstantTravelFacingBlendsFromIdentity) {
  engine::GameObject* go = Make("Fish");
  auto* face = go->AddComponent<RotationByDeltaPositionController>();
  Step();
  std::string road;
  for (Vector3 p : {Vector3(1, 0, 0), Vector3(1, 5, 0), Vector3(1, 5, -1)}) {
    go->transform()->set_position(p);
    Step();
    road += (road.empty() ? "" : " ") + R(go->transform()->localEulerAngles().y);
  }
  // Travel along +x is yaw 90 and gives 67.5; along −z it is yaw 180 and gives 135. The blend
  // starts from identity each time, so the purely vertical move between them returns to 0 instead
  // of keeping 67.5.
  EXPECT_EQ(road, "67.5 0 135");  // 0.75 of the way to the travel direction; height is not travel
  face->_xFactor = 0.0f;          // sideways travel ignored
  go->transform()->set_position(Vector3(5, 5, -1));
  Step();
  EXPECT_EQ(R(go->transform()->localEulerAngles().y), "0");
}

TEST_F(RotatorsTest, EasedTravelFacingRefreshesItsTargetOncePerDelay) {
  engine::GameObject* go = Make("Fish");
  auto* face = go->AddComponent<RotationByDeltaPositionController>();
  face->_useInstantRotation = false;
  face->_lerpFactor = 2.0f;
  // A first step without movement, whose identity target is the first entry's 0.
  Step(0.05f);
  std::string targets;
  float x = 0.0f;
  // The object goes two units along +x, two back, and then stands for three frames.
  const float moves[] = {1, 1, -1, -1, 0, 0, 0};
  float lastAngle = 0.0f;
  for (int i = 0; i < 7; ++i) {
    x += moves[i];
    go->transform()->set_position(Vector3(x, 0, 0));
    Step(0.05f);
    targets += (targets.empty() ? "" : " ") + R(face->_targetRotation.eulerAngles().y);
    // Taken at the first frame whose target is identity again, so the last step has to bring the
    // eased rotation closer to it.
    if (i == 5) lastAngle = Quaternion::Angle(face->_currentRotation, Quaternion::identity());
  }
  // The first frame stood still (identity, kept for the delay); then +x, kept while turning to −x, −x after
  // the delay, kept when stopping, then identity.
  EXPECT_EQ(targets, "0 90 90 270 270 0 0");
  EXPECT_LT(Quaternion::Angle(face->_currentRotation, Quaternion::identity()), lastAngle);
  // The transform carries the eased rotation, not the target.
  EXPECT_TRUE(go->transform()->localRotation() == face->_currentRotation);
}

}  // namespace
