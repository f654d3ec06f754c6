// The launch point of a simulated prediction: re-predicts whenever its pose or settings change
// and spawns the real object on the space bar.
#pragma once

#include "components/physics/PredictionSimulationController.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// `MaxIterations` is kept within 1–1000 (written back), so a value typed into the editor cannot
/// make one frame simulate without bound.
class PredictionSourceController : public engine::Behaviour {
 public:
  /// Smallest and largest step count of one prediction.
  static constexpr int kMinIterations = 1;
  static constexpr int kMaxIterations = PredictionSimulationController::kMaxIterations;

  /// The controller that simulates.
  engine::Ref<PredictionSimulationController> PredictionController;
  /// The template that is predicted and spawned.
  engine::Ref<engine::GameObject> PrefabToPredict;
  /// The launch pose.
  engine::Ref<engine::Transform> ReferenceTransform;
  /// Whose direct children with colliders are copied as obstacles.
  engine::Ref<engine::GameObject> ObstacleRootObject;
  /// Impulse along the reference's forward.
  float Force = 10.0f;
  /// Steps of each prediction.
  int MaxIterations = 10;

  /// Predicts with the current pose and settings.
  void CalculatePrediction();
  /// A copy of the template at the reference pose with the launch impulse.
  void SpawnPrefab();

  /// Copies the obstacles and makes the first prediction.
  void Start() override;
  /// Re-predicts on a change; spawns on the space bar.
  void Update() override;

 private:
  void Remember();
  engine::Vector3 _currentPosition;
  engine::Quaternion _currentRotation = engine::Quaternion::identity();
  float _force = 0.0f;
  int _maxIterations = 0;
};
