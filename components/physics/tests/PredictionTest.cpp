// The simulated prediction: the game scene's physics stepped by the controller while it lives
// and restored after it, obstacle copies in the "Prediction" scene, the sampled line, two
// predictions in a frame starting alike, and the source's change detection, step clamp and spawn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "components/physics/PredictionSimulationController.h"
#include "components/physics/PredictionSourceController.h"
#include "engine/device/Format.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Vector3;

// Drives a prediction controller and its source through engine frames and checks the scene, the
// line and the physics state they leave behind. The fixture builds a ball template before each
// test; MakeController puts a line renderer and a controller on one object, then runs a frame so
// that the controller has started. Tests then call the controller directly and read the points
// back from that line. The last test builds its own controller, so that it and the wired source
// start in the same frame.
std::string R(float v) { return engine::FormatNumber(std::round(v * 1000.0f) / 1000.0f + 0.0f); }
// The 0.0f added in R turns a negative zero into plain zero, so -0.0001 reaches the formatter as 0
// and not as -0.
std::string P(Vector3 v) { return "(" + R(v.x) + "," + R(v.y) + "," + R(v.z) + ")"; }

class PredictionTest : public engine::testing::EngineTest {
 protected:
  // This and line stay null until MakeController runs or a test assigns them. Once their object or
  // its scene is destroyed, neither may be used.
  PredictionSimulationController* controller = nullptr;
  engine::LineRenderer* line = nullptr;
  engine::GameObject* ballTemplate = nullptr;

  void SetUp() override {
    // A ball template of mass 1: an impulse of (0, 0, 1) gives 1 m/s.
    ballTemplate = engine::CreateTemplate("Ball");
    ballTemplate->AddComponent<engine::SphereCollider>()->set_radius(0.25f);
    ballTemplate->AddComponent<engine::Rigidbody>();
  }

  void MakeController() {
    engine::GameObject* go = Make("Prediction");
    line = go->AddComponent<engine::LineRenderer>();
    controller = go->AddComponent<PredictionSimulationController>();
    Step();
  }

  engine::Rigidbody* FallingBall(Vector3 position) {
    engine::GameObject* go = Make("Falling");
    go->transform()->set_position(position);
    go->AddComponent<engine::SphereCollider>();
    return go->AddComponent<engine::Rigidbody>();
  }

  // A root with a wall child (collider and renderer) and a decoration child (no collider).
  engine::GameObject* Obstacles(float wallZ) {
    engine::GameObject* root = Make("Obstacles");
    engine::GameObject* wall = Make("Wall", root->transform());
    wall->transform()->set_position(Vector3(0, 0, wallZ));
    // The depth is centred on the wall, so wallZ = 2 puts its faces at z = 1.75 and 2.25.
    wall->AddComponent<engine::BoxCollider>()->set_size(Vector3(10, 10, 0.5f));
    wall->AddComponent<engine::MeshRenderer>();
    Make("Decoration", root->transform())->AddComponent<engine::MeshRenderer>();
    return root;
  }
};

TEST_F(PredictionTest, TheControllerStepsTheGameSceneWhileItLivesAndRestoresSteppingAfter) {
  engine::Rigidbody* ball = FallingBall(Vector3(0, 100, 0));
  MakeController();
  EXPECT_FALSE(engine::Physics::autoSimulation());
  engine::Scene* prediction = engine::SceneManager::GetSceneByName("Prediction");
  ASSERT_NE(prediction, nullptr);
  EXPECT_EQ(controller->PredictionScene(), prediction);

  // A ball in the prediction scene is not stepped by the controller.
  engine::GameObject* other = Make("Other");
  other->AddComponent<engine::SphereCollider>();
  auto* otherBody = other->AddComponent<engine::Rigidbody>();
  engine::SceneManager::MoveGameObjectToScene(other, prediction);

  float y = ball->transform()->position().y;
  // Ten frames of 0.02 s give about 0.2 m of fall from rest, so the 0.05 m limit leaves room for a
  // frame without a physics step.
  for (int i = 0; i < 10; ++i) Step(0.02f);
  EXPECT_LT(ball->transform()->position().y, y - 0.05f) << "game-scene bodies still move";
  // The body was made at the origin, so a step of its scene would have pulled it below zero.
  EXPECT_EQ(P(otherBody->transform()->position()), "(0,0,0)");

  // Immediate destruction lets the next lines see the restored state without a frame in between;
  // controller must not be used after it.
  engine::DestroyImmediate(controller->gameObject());
  EXPECT_TRUE(engine::Physics::autoSimulation());
  EXPECT_EQ(engine::SceneManager::GetSceneByName("Prediction"), nullptr);
  // y is read again so that the second fall is measured on its own; the first one alone would
  // satisfy the check.
  y = ball->transform()->position().y;
  for (int i = 0; i < 10; ++i) Step(0.02f);
  EXPECT_LT(ball->transform()->position().y, y - 0.05f) << "stepping is back after the controller";
  EXPECT_EQ(Problems(), "");
}

// The controller's scene going, alone or with every scene, takes the prediction scene with it once.
TEST_F(PredictionTest, ThePredictionSceneGoesWithTheControllersScene) {
  for (bool everyScene : {false, true}) {
    SCOPED_TRACE(everyScene ? "scene change" : "the game scene alone");
    engine::SceneManager::SetBuildList({{"Game", [] {}, ""}, {"Next", [] {}, ""}});
    // Each pass loads Game afresh, so the controller is made in a scene that can be unloaded by
    // name.
    engine::SceneManager::LoadSceneImmediate(0);
    MakeController();
    ASSERT_NE(engine::SceneManager::GetSceneByName("Prediction"), nullptr);
    if (everyScene)
      engine::SceneManager::LoadSceneImmediate(1);
    else
      engine::SceneManager::UnloadScene(engine::SceneManager::GetSceneByName("Game"));
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Prediction"), nullptr);
    EXPECT_TRUE(engine::Physics::autoSimulation());
  }
  EXPECT_EQ(Problems(), "");
}

TEST_F(PredictionTest, ObstacleCopiesAreInvisibleAndLiveInThePredictionScene) {
  MakeController();
  engine::GameObject* root = Obstacles(3);
  controller->CopyAllObstacles(root);
  // Of the two children just the wall has a collider, so one copy is expected and the decoration
  // is left out.
  ASSERT_EQ(controller->DummyObstacles().size(), 1u);
  engine::GameObject* copy = controller->DummyObstacles()[0].get();
  EXPECT_EQ(copy->scene(), controller->PredictionScene());
  EXPECT_EQ(P(copy->transform()->position()), "(0,0,3)");
  EXPECT_FALSE(copy->GetComponent<engine::MeshRenderer>()->enabled());
  EXPECT_TRUE(root->transform()->GetChild(0)->gameObject()->GetComponent<engine::MeshRenderer>()->enabled());
  controller->KillAllObstacles();
  // A frame passes first, so copies whose destruction waits for the end of the frame are gone as
  // well.
  Step();
  EXPECT_TRUE(controller->DummyObstacles().empty());
  EXPECT_TRUE(controller->PredictionScene()->GetRootGameObjects().empty());
}

TEST_F(PredictionTest, APredictionSamplesTheCopyAndDestroysItAtOnce) {
  MakeController();
  controller->CalculatePrediction(ballTemplate, Vector3(0, 5, 0), Vector3(0, 0, 1), 50);
  ASSERT_EQ(line->positionCount(), 51);
  EXPECT_EQ(P(line->GetPosition(0)), "(0,5,0)");
  EXPECT_NEAR(line->GetPosition(50).z, 1.0f, 0.02f);  // 50 steps of 0.02 s at 1 m/s
  // Free fall over that second is about 4.9 m, which takes the ball from 5 to near 0.
  EXPECT_LT(line->GetPosition(50).y, 0.5f);
  // No frame has run since the call, so the copy must already be gone; one left behind could get
  // in the way of the next prediction.
  EXPECT_TRUE(controller->PredictionScene()->GetRootGameObjects().empty());

  // A second prediction in the same frame starts alike.
  const std::vector<Vector3> first = line->positions();
  controller->CalculatePrediction(ballTemplate, Vector3(0, 5, 0), Vector3(0, 0, 1), 50);
  EXPECT_EQ(line->positions(), first);
}

TEST_F(PredictionTest, ObstacleCopiesStopThePredictedFlightButNotTheGameScene) {
  MakeController();
  // Without gravity the flight stays on the z axis, so only a wall can keep the ball from z = 10.
  engine::Physics::set_gravity(Vector3());
  engine::GameObject* root = Obstacles(2);
  controller->CopyAllObstacles(root);
  // The original wall leaves the game scene so that only the copy stands in the way.
  root->SetActive(false);
  controller->CalculatePrediction(ballTemplate, Vector3(), Vector3(0, 0, 10), 50);
  ASSERT_EQ(line->positionCount(), 51);
  // The near face is at 1.75 and the ball's radius is 0.25, so its centre meets the wall at about
  // 1.5; unhindered it would reach 10.
  EXPECT_LT(line->GetPosition(50).z, 2.0f) << "the copy of the wall stopped the ball";
  controller->KillAllObstacles();
  Step();
  controller->CalculatePrediction(ballTemplate, Vector3(), Vector3(0, 0, 10), 50);
  EXPECT_NEAR(line->GetPosition(50).z, 10.0f, 0.1f);
}

TEST_F(PredictionTest, StepCountsAreBoundedAndInvalidScenesPredictNothing) {
  MakeController();
  // A request above the bound is cut to 1000 steps, giving 1001 points with the start, and the cut
  // is reported.
  controller->CalculatePrediction(ballTemplate, Vector3(), Vector3(), 5000);
  EXPECT_EQ(line->positionCount(), 1001);
  EXPECT_NE(Problems().find("5000 steps asked, 1000 simulated"), std::string::npos);
  controller->CalculatePrediction(ballTemplate, Vector3(), Vector3(), -3);
  EXPECT_EQ(line->positionCount(), 1);

  engine::SceneManager::UnloadScene(controller->PredictionScene());
  // The line is emptied so that a count still at 0 shows the call wrote no points.
  line->set_positionCount(0);
  controller->CalculatePrediction(ballTemplate, Vector3(), Vector3(0, 0, 1), 10);
  EXPECT_EQ(line->positionCount(), 0);
  controller->CalculatePrediction(nullptr, Vector3(), Vector3(0, 0, 1), 10);
  EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(PredictionTest, TheSourcePredictsOnChangesClampsItsStepsAndSpawnsOnSpace) {
  engine::GameObject* lineObject = Make("Prediction");
  line = lineObject->AddComponent<engine::LineRenderer>();
  controller = lineObject->AddComponent<PredictionSimulationController>();
  engine::GameObject* launch = Make("Launch");
  launch->transform()->set_position(Vector3(0, 1, 0));
  auto* source = Make("Source")->AddComponent<PredictionSourceController>();
  source->PredictionController = controller;
  source->PrefabToPredict = ballTemplate;
  source->ReferenceTransform = launch->transform();
  source->ObstacleRootObject = Obstacles(5);
  // Above the limit on purpose: the source writes 1000 back into the field, and the line then
  // holds 1001 points.
  source->MaxIterations = 5000;
  Step();  // both start: obstacles copied, a first prediction
  EXPECT_EQ(controller->DummyObstacles().size(), 1u);
  EXPECT_EQ(source->MaxIterations, 1000);
  EXPECT_EQ(line->positionCount(), 1001);

  // Nothing changed: no new prediction.
  line->set_positionCount(0);
  Step();
  EXPECT_EQ(line->positionCount(), 0);
  // A moved reference and a new step count: predicted again, clamped and written back.
  launch->transform()->set_position(Vector3(0, 2, 0));
  source->MaxIterations = 0;
  Step();
  // A count of 0 is raised to 1, so the path has two points, the first at the moved reference.
  EXPECT_EQ(source->MaxIterations, 1);
  ASSERT_EQ(line->positionCount(), 2);
  EXPECT_EQ(P(line->GetPosition(0)), "(0,2,0)");
  // Force alone changes here; clearing the line first makes the refilled count proof of a new
  // prediction.
  source->Force = 20;
  line->set_positionCount(0);
  Step();
  EXPECT_EQ(line->positionCount(), 2);

  input().KeyDown(engine::KeyCode::Space);
  StepFrames(3);  // the spawn, then the physics step that applies its impulse
  std::vector<engine::Rigidbody*> spawned;
  // rfind with position 0 is a prefix test, so a suffix on the spawned copy's name does not
  // matter. The count of 1 below also shows that the template is not among the scene's roots.
  for (engine::GameObject* go : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
    if (go->name().rfind("Ball", 0) == 0) spawned.push_back(go->GetComponent<engine::Rigidbody>());
  ASSERT_EQ(spawned.size(), 1u);
  // Force 20 on mass 1 gives 20 m/s along the unturned launch direction. Only z is compared,
  // because gravity acts on y.
  EXPECT_FLOAT_EQ(spawned[0]->velocity().z, 20.0f);
}

}  // namespace
