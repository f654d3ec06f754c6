// Stroke input.
#include "levels/painting/ShapeRecognizeInputController.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"

// Turns mouse state into strokes of screen points and announces each step through events. A press
// starts a new point list, holding appends the points that pass the spacing and direction filters,
// and a release closes the stroke. The recogniser reads the list while the finished event is being
// raised, because the next press empties it. Start has to run before input is handled, since it
// computes the squared spacing that the hold step compares against.
void ShapeRecognizeInputController::Start() {
  DistSqr =
      MinimumDistanceBetweenPointsScreenPercentageWidth * MinimumDistanceBetweenPointsScreenPercentageWidth;
  Clear();
}

void ShapeRecognizeInputController::Update() {
  if (SelfUpdate) CustomUpdate();
}

void ShapeRecognizeInputController::Clear() {
  CurrentStrokeCount = 0;
  CurrentPointList.clear();
  OnClear.Invoke();
  IsPressed = false;
}

void ShapeRecognizeInputController::ClearStrokeData() { CurrentPointList.clear(); }

void ShapeRecognizeInputController::AddPoint(const engine::Vector3& p) {
  CurrentPointList.emplace_back(p.x, p.y);
  OnAddPoint.Invoke(p);
  LastPoint = p;
}

bool ShapeRecognizeInputController::IsInputScreenSpaceOK() const {
  if (!UseTriggerArea) return true;
  const engine::Camera* cam = TriggerAreaCamera.get();
  // With the trigger area switched on but no camera assigned, all input is refused.
  if (!cam) return false;
  return engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::mousePosition()),
                                  engine::Mathf::Infinity, TriggerAreaMask.value,
                                  engine::QueryTriggerInteraction::Collide);
}

void ShapeRecognizeInputController::Release() {
  if (!IsPressed || CurrentPointList.size() <= 1) return;
  IsPressed = false;
  // Read before the count goes up, so it is true for stroke one, which tells the recogniser to
  // drop the previous shape.
  const bool first = CurrentStrokeCount == 0;
  ++CurrentStrokeCount;
  OnStrokeFinished.Invoke(first);
  // Runs after the finished event, so the recogniser has already stored the last stroke when it is
  // asked to calculate.
  if (AutoDetectOnLastStrokeFinished && CurrentStrokeCount == MaximumStrokeCount) {
    OnStrokeCalculate.Invoke();
    if (AutoClearOnDetect) Clear();
  }
}

void ShapeRecognizeInputController::CustomUpdate() {
  if (engine::Input::GetMouseButtonDown(1)) Clear();
  if (engine::Input::GetMouseButtonDown(2)) OnStrokeCalculate.Invoke();
  // A full shape blocks drawing until Clear resets the count. The two commands above come first so
  // that they still work in that state.
  if (CurrentStrokeCount >= MaximumStrokeCount) return;
  const engine::Vector3 pointer = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0)) {
    if (IsInputScreenSpaceOK()) {
      IsPressed = true;
      CurrentPointList.clear();
      AddPoint(pointer);
    }
    return;
  }
  if (engine::Input::GetMouseButton(0)) {
    if (!IsPressed) return;
    // Dragging out of the area ends the stroke just as letting go of the button would.
    if (!IsInputScreenSpaceOK()) {
      Release();
      return;
    }
    // Dividing both axes by the width keeps the spacing equal in both directions: at a width of
    // 1000, a setting of 0.02 means 20 pixels. The fallback of 1 avoids dividing by 0.
    const float width = static_cast<float>(engine::Screen::width() > 0 ? engine::Screen::width() : 1);
    engine::Vector3 d = pointer - LastPoint;
    d.x /= width;
    d.y /= width;
    // LastPoint moves only when a point is accepted, so slow movement adds up until it passes the
    // spacing.
    if (d.sqrMagnitude() < DistSqr) return;
    float a = std::atan2(d.y, d.x) * 57.29578f;
    if (a < 0.0f) a += 360.0f;
    // The second point of a stroke is exempt, because LastAngle still belongs to an earlier stroke
    // until that point sets it.
    if (UseAngleDirectionTolerance && CurrentPointList.size() > 1) {
      // The difference is wrapped to the shorter way round. Going from 350 to 10 degrees gives
      // 340, then -20, which passes a tolerance of 30.
      float diff = LastAngle - a;
      if (diff > 180.0f) diff -= 360.0f;
      if (diff < -180.0f) diff += 360.0f;
      if (std::fabs(diff) > AngleDirectionToleranceDegrees) return;
    }
    LastAngle = a;
    AddPoint(pointer);
    return;
  }
  if (engine::Input::GetMouseButtonUp(0)) Release();
}

ENGINE_REGISTER_TYPE(ShapeRecognizeInputController) {
  using C = ShapeRecognizeInputController;
  type.Base<engine::Behaviour>();
  type.Field("MinimumDistanceBetweenPointsScreenPercentageWidth",
             &C::MinimumDistanceBetweenPointsScreenPercentageWidth);
  type.Field("UseAngleDirectionTolerance", &C::UseAngleDirectionTolerance);
  type.Field("AngleDirectionToleranceDegrees", &C::AngleDirectionToleranceDegrees);
  type.Field("MaximumStrokeCount", &C::MaximumStrokeCount);
  type.Field("SelfUpdate", &C::SelfUpdate);
  type.Field("AutoDetectOnLastStrokeFinished", &C::AutoDetectOnLastStrokeFinished);
  type.Field("AutoClearOnDetect", &C::AutoClearOnDetect);
  type.Field("UseTriggerArea", &C::UseTriggerArea);
  type.Field("TriggerAreaMask", &C::TriggerAreaMask);
  type.Field("TriggerAreaCamera", &C::TriggerAreaCamera);
  type.Field("OnClear", &C::OnClear);
  type.Field("OnAddPoint", &C::OnAddPoint);
  type.Field("OnStrokeFinished", &C::OnStrokeFinished);
  type.Field("OnStrokeCalculate", &C::OnStrokeCalculate);
  type.Method("CustomUpdate", &C::CustomUpdate);
  type.Method("Clear", &C::Clear);
  type.Method("ClearStrokeData", &C::ClearStrokeData);
  type.Method("Release", &C::Release);
}
