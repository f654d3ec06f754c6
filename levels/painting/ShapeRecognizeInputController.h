// Pointer input of the drawn-shape recogniser: strokes of screen points with a minimum spacing and
// a direction filter, optionally only inside a trigger area.
#pragma once

#include <vector>

#include "core/events/OstrelEvents.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Ref.h"
#include "engine/reflect/WiredEvent.h"

namespace engine {
class Camera;
}

/// Turns the primary pointer into up to `MaximumStrokeCount` strokes per shape.
class ShapeRecognizeInputController : public engine::Behaviour {
 public:
  /// Minimum spacing of points as a fraction of the screen width (both axes).
  float MinimumDistanceBetweenPointsScreenPercentageWidth = 0.02f;
  /// Rejects points that turn more than `AngleDirectionToleranceDegrees` from the last direction.
  bool UseAngleDirectionTolerance = true;
  float AngleDirectionToleranceDegrees = 30.0f;
  /// Strokes per shape.
  int MaximumStrokeCount = 2;
  /// Runs `CustomUpdate` each frame by itself.
  bool SelfUpdate = false;
  /// Asks for recognition when the last stroke ends, then clears.
  bool AutoDetectOnLastStrokeFinished = true;
  bool AutoClearOnDetect = true;
  /// Accepts input only where a ray from `TriggerAreaCamera` hits `TriggerAreaMask`.
  bool UseTriggerArea = false;
  engine::LayerMask TriggerAreaMask = engine::LayerMask(-1);
  engine::Ref<engine::Camera> TriggerAreaCamera;

  int CurrentStrokeCount = 0;
  std::vector<engine::Vector2> CurrentPointList;
  engine::Vector3 LastPoint;
  float LastAngle = 0.0f;
  bool IsPressed = false;
  float DistSqr = 0.0f;

  engine::WiredEvent<> OnClear;
  OstrelEventVector3 OnAddPoint;
  /// True for the first stroke of a shape.
  OstrelEventBool OnStrokeFinished;
  engine::WiredEvent<> OnStrokeCalculate;

  /// Squares the spacing and clears.
  void Start() override;
  /// `CustomUpdate` when `SelfUpdate`.
  void Update() override;

  /// One frame of input handling.
  void CustomUpdate();
  /// Forgets the strokes of the shape.
  void Clear();
  /// Empties the stroke being drawn.
  void ClearStrokeData();
  /// Appends a point and announces it.
  void AddPoint(const engine::Vector3& p);
  /// Whether the pointer is inside the trigger area (always, without one).
  bool IsInputScreenSpaceOK() const;
  /// Ends the stroke being drawn (nothing for one of fewer than two points).
  void Release();
};
