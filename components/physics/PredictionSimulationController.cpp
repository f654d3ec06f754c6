// The simulated prediction: its scene, obstacle copies and the game's physics stepping.
#include "components/physics/PredictionSimulationController.h"

#include "engine/log/Log.h"
#include "engine/object/Destroy.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"

// Runs the game's physics by hand and keeps a second physics scene in which a whole flight is
// simulated within one call. Start and the public calls that need the scenes go through
// EnsureStarted, so another component may ask for copies or a prediction before this one has
// started. Obstacles must be copied before a prediction for the flight to meet them, and the
// copies do not follow their originals afterwards. OnDestroy undoes the setup.
void PredictionSimulationController::Start() { EnsureStarted(); }

void PredictionSimulationController::EnsureStarted() {
  if (_started) return;
  _started = true;
  _lineRenderer = engine::Ref<engine::LineRenderer>(GetComponent<engine::LineRenderer>());
  // FixedUpdate steps the game's scene itself; with automatic stepping left on, that scene would
  // be stepped by the engine as well.
  engine::Physics::set_autoSimulation(false);
  // Read once, before the prediction scene is made; this stays the scene FixedUpdate steps, even
  // if another becomes active later.
  _currentScene = engine::Ref<engine::Scene>(engine::SceneManager::GetActiveScene());
  _currentPhysicsScene = engine::Physics::GetPhysicsScene(_currentScene.get());
  _predictionScene = engine::Ref<engine::Scene>(engine::SceneManager::CreateScene("Prediction"));
  _predictionPhysicsScene = engine::Physics::GetPhysicsScene(_predictionScene.get());
}

void PredictionSimulationController::FixedUpdate() {
  if (_currentPhysicsScene.IsValid()) _currentPhysicsScene.Simulate(engine::Time::fixedDeltaTime());
}

// Adds to the copies already present, so a second call for the same root doubles them unless
// KillAllObstacles runs in between.
void PredictionSimulationController::CopyAllObstacles(engine::GameObject* obstacleRootObject) {
  EnsureStarted();
  if (!obstacleRootObject || !_predictionScene || !_predictionScene->isLoaded()) return;
  // Listed first, so that what cloning wakes up cannot change the list being walked.
  engine::Transform* root = obstacleRootObject->transform();
  std::vector<engine::GameObject*> children;
  for (int i = 0; i < root->childCount(); ++i)
    if (engine::Transform* c = root->GetChild(i)) children.push_back(c->gameObject());
  for (engine::GameObject* child : children) {
    if (!child->GetComponent<engine::Collider>()) continue;
    engine::Transform* t = child->transform();
    engine::GameObject* copy = engine::Instantiate(child, t->position(), t->rotation());
    if (!copy) continue;
    // A visible copy would be drawn on top of its original.
    if (auto* renderer = copy->GetComponent<engine::Renderer>()) renderer->set_enabled(false);
    engine::SceneManager::MoveGameObjectToScene(copy, _predictionScene.get());
    _dummyObstacleList.emplace_back(copy);
  }
}

void PredictionSimulationController::KillAllObstacles() {
  // Copies that are already gone read as null and are skipped.
  for (auto& obstacle : _dummyObstacleList)
    if (obstacle) engine::Destroy(obstacle.get());
  _dummyObstacleList.clear();
}

void PredictionSimulationController::CalculatePrediction(engine::GameObject* subject,
                                                         engine::Vector3 currentPosition,
                                                         engine::Vector3 force, int maxIterations) {
  EnsureStarted();
  if (!subject || !_currentPhysicsScene.IsValid() || !_predictionPhysicsScene.IsValid()) return;
  // A negative count becomes zero, which leaves a line with the start point alone.
  if (maxIterations < 0) maxIterations = 0;
  // All steps run before this call returns, so the cap bounds the time one prediction can take
  // from a frame: 5000 asked means 1000 simulated and 1001 line points.
  if (maxIterations > kMaxIterations) {
    engine::Log::Warning("PredictionSimulationController - " + std::to_string(maxIterations) +
                             " steps asked, " + std::to_string(kMaxIterations) + " simulated",
                         this);
    maxIterations = kMaxIterations;
  }
  engine::GameObject* copy = engine::Instantiate(subject, currentPosition, subject->transform()->rotation());
  if (!copy) return;
  // Moved before the push and the first step, since the simulation below advances only what is in
  // the prediction scene.
  engine::SceneManager::MoveGameObjectToScene(copy, _predictionScene.get());
  _dummyObject = engine::Ref<engine::GameObject>(copy);
  engine::Transform* t = copy->transform();
  // Transform and body are both set, so that the first sample and the first simulated step start
  // from the same point.
  t->set_position(currentPosition);
  if (auto* body = copy->GetComponent<engine::Rigidbody>()) {
    body->set_position(currentPosition);
    body->AddForce(force, engine::ForceMode::Impulse);
  }
  if (_lineRenderer) {
    // One point more than there are steps, because index 0 holds the start: 50 steps fill indices
    // 0 to 50.
    _lineRenderer->set_positionCount(maxIterations + 1);
    _lineRenderer->SetPosition(0, t->position());
  }
  // The same step length as the game's own stepping; another length would integrate the flight
  // differently and the line would drift from the real path.
  const float step = engine::Time::fixedDeltaTime();
  for (int i = 1; i <= maxIterations; ++i) {
    _predictionPhysicsScene.Simulate(step);
    if (_lineRenderer) _lineRenderer->SetPosition(i, t->position());
  }
  // Destroyed now rather than at the end of the frame: a second prediction in the same frame would
  // otherwise find this copy with its velocity still in the prediction scene.
  _dummyObject = {};
  engine::DestroyImmediate(copy);
}

void PredictionSimulationController::OnDestroy() {
  KillAllObstacles();
  // Without the setup this component never changed automatic stepping, so it must not switch it on
  // here.
  if (!_started) return;
  engine::Physics::set_autoSimulation(true);
  // Also while a scene change or the runtime's end unloads every scene: that pass skips a scene
  // unloaded from a teardown, so the prediction scene goes once either way.
  if (_predictionScene && _predictionScene->isLoaded())
    engine::SceneManager::UnloadScene(_predictionScene.get());
  _predictionScene = {};
  _predictionPhysicsScene = {};
}

ENGINE_REGISTER_TYPE(PredictionSimulationController) { type.Base<engine::Behaviour>(); }
