// Predicts a launched object's flight by simulating a copy of it in a separate physics scene,
// "Prediction", that holds invisible copies of the obstacles; the samples go to a line.
#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Scene.h"

/// While the controller lives, the engine's automatic physics stepping is off and the controller
/// steps only the active scene's physics scene by the fixed step. Destroying it switches automatic
/// stepping back on and unloads the "Prediction" scene, so later scenes are not left frozen.
class PredictionSimulationController : public engine::Behaviour {
 public:
  /// Most steps one prediction simulates; larger counts are cut to it.
  static constexpr int kMaxIterations = 1000;

  /// Clones every direct child of `obstacleRootObject` that has a collider into the prediction
  /// scene (same world pose, own renderer off); the copies live as long as the controller.
  void CopyAllObstacles(engine::GameObject* obstacleRootObject);
  /// Destroys every obstacle copy.
  void KillAllObstacles();
  /// Simulates a copy of `subject` placed at `currentPosition` and pushed by the impulse `force`
  /// for `maxIterations` fixed steps; the line gets its start and each step's position. The copy is
  /// destroyed before this returns, so every prediction starts alike. Nothing when either physics
  /// scene is invalid.
  void CalculatePrediction(engine::GameObject* subject, engine::Vector3 currentPosition,
                           engine::Vector3 force, int maxIterations);

  /// Obstacle copies in the prediction scene.
  const std::vector<engine::Ref<engine::GameObject>>& DummyObstacles() const { return _dummyObstacleList; }
  /// The prediction scene (null before the start or after the destruction).
  engine::Scene* PredictionScene() const { return _predictionScene.get(); }

  /// Makes the prediction scene and switches automatic stepping off.
  void Start() override;
  /// Steps the active scene's physics scene.
  void FixedUpdate() override;
  /// Destroys the obstacle copies, switches automatic stepping on and unloads the prediction scene.
  void OnDestroy() override;

 private:
  // Makes the prediction scene once; callers that run before this component's start get it too.
  void EnsureStarted();

  bool _started = false;
  engine::Ref<engine::Scene> _currentScene;
  engine::Ref<engine::Scene> _predictionScene;
  engine::PhysicsScene _currentPhysicsScene;
  engine::PhysicsScene _predictionPhysicsScene;
  engine::Ref<engine::GameObject> _dummyObject;
  std::vector<engine::Ref<engine::GameObject>> _dummyObstacleList;
  engine::Ref<engine::LineRenderer> _lineRenderer;
};
