// Records strokes from screen points: each point is cast from a camera to a fixed distance and
// appended to the line of the current stroke.
#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"

/// One line per stroke; a point for a stroke past the end of the list is dropped with a warning.
class LineRendererController : public engine::Behaviour {
 public:
  /// Most points one stroke takes; later points are dropped.
  static constexpr int kMaxPointsPerStroke = 65536;

  /// The camera the screen points are cast from.
  engine::Ref<engine::Camera> Camera;
  /// One line per stroke.
  std::vector<engine::Ref<engine::LineRenderer>> LineRendererList;
  /// Distance along the ray of each appended point.
  float PointCameraDistance = 1.0f;
  /// The stroke being drawn.
  int CurrentIndex = 0;

  /// Appends the world point `PointCameraDistance` along the ray through screen point `p`.
  void AddPoint(engine::Vector3 p);
  /// The next points go to the next line.
  void SetNewStroke();
  /// Every line emptied; back to the first stroke.
  void Clear();
};
