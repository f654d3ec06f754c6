// Change detection and spawning of the prediction source.
#include "components/physics/PredictionSourceController.h"

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Templates.h"

// Redraws a predicted flight when its inputs change and launches the real object when Space is
// pressed. Remember stores the inputs, Update compares the current ones with them each frame, and
// CalculatePrediction passes them to the controller. SpawnPrefab uses the same prefab, pose and
// impulse as the prediction, so the two must be changed together or the line no longer shows the
// real flight.
void PredictionSourceController::Remember() {
  // Clamped before it is stored, so the field and its remembered value agree and the next Update
  // does not take the correction for a new change.
  MaxIterations = engine::Mathf::Clamp(MaxIterations, kMinIterations, kMaxIterations);
  if (ReferenceTransform) {
    _currentPosition = ReferenceTransform->position();
    _currentRotation = ReferenceTransform->rotation();
  }
  _force = Force;
  _maxIterations = MaxIterations;
}

void PredictionSourceController::Start() {
  // Obstacles go in first, so that the first prediction can already collide with them.
  if (PredictionController && ObstacleRootObject)
    PredictionController->CopyAllObstacles(ObstacleRootObject.get());
  // Must come before the prediction, which would otherwise use an unclamped MaxIterations.
  Remember();
  CalculatePrediction();
}

void PredictionSourceController::Update() {
  // A swapped prefab or moved obstacles are not noticed here; after such a change
  // CalculatePrediction has to be called directly.
  if (ReferenceTransform && (ReferenceTransform->rotation() != _currentRotation ||
                             ReferenceTransform->position() != _currentPosition || Force != _force ||
                             MaxIterations != _maxIterations)) {
    Remember();
    CalculatePrediction();
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::Space)) SpawnPrefab();
}

void PredictionSourceController::CalculatePrediction() {
  if (!PredictionController || !PrefabToPredict || !ReferenceTransform) return;
  // The forward vector has length one, so Force is the size of the impulse: 10 on a body of mass 2
  // starts it at speed 5.
  PredictionController->CalculatePrediction(PrefabToPredict.get(), ReferenceTransform->position(),
                                            ReferenceTransform->forward() * Force, MaxIterations);
}

// Needs no PredictionController, so launching works even where nothing is predicted.
void PredictionSourceController::SpawnPrefab() {
  if (!PrefabToPredict || !ReferenceTransform) return;
  engine::GameObject* copy = engine::Instantiate(PrefabToPredict.get(), ReferenceTransform->position(),
                                                 ReferenceTransform->rotation());
  if (!copy) return;
  // A prefab without a body is still placed, but gets no push.
  if (auto* body = copy->GetComponent<engine::Rigidbody>())
    body->AddForce(ReferenceTransform->forward() * Force, engine::ForceMode::Impulse);
}

ENGINE_REGISTER_TYPE(PredictionSourceController) {
  using C = PredictionSourceController;
  type.Base<engine::Behaviour>();
  type.Field("PredictionController", &C::PredictionController);
  type.Field("PrefabToPredict", &C::PrefabToPredict);
  type.Field("ReferenceTransform", &C::ReferenceTransform);
  type.Field("ObstacleRootObject", &C::ObstacleRootObject);
  type.Field("Force", &C::Force);
  type.Field("MaxIterations", &C::MaxIterations);
  type.Method("CalculatePrediction", &C::CalculatePrediction);
  type.Method("SpawnPrefab", &C::SpawnPrefab);
}
