// A free-flying keyboard and mouse camera for desktop play and debugging: right-drag to look,
// W/A/S/D/Q/E to fly, shift to accelerate, space to keep the height.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// Moves `TargetTransform` every frame from the keyboard and the mouse (scaled time).
class PCMovementRotationController : public engine::Behaviour {
 public:
  /// The flown transform (this object's own when the component is added); nothing moves when empty.
  engine::Ref<engine::Transform> TargetTransform;
  /// Look only while the right mouse button is held; when cleared the camera never turns.
  bool RightClickMustBeDown = true;
  /// Units per second without shift.
  float MainSpeed = 10.0f;
  /// Units per second per second of holding shift.
  float ShiftAdd = 25.0f;
  /// Largest speed per axis while shift is held, units per second.
  float MaxShift = 100.0f;
  /// Degrees per pixel of mouse movement.
  float CamSensitivity = 0.25f;

  /// Look, then fly.
  void Update() override;
  /// Takes this object's own transform.
  void Reset();

  /// Seconds shift has been held (decays by halves, at least 1, once released).
  float TotalShiftTime() const { return _totalShiftTime; }

 private:
  engine::Vector3 _lastMousePosition{255.0f, 255.0f, 255.0f};
  float _totalShiftTime = 1.0f;
};
