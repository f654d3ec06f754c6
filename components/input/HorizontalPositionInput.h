// A value driven by horizontal drags and the keyboard's horizontal axis, clamped to limits and
// wrapped past a full turn (the ring angle of a turning game).
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

/// Reads the pointer every frame (primary mouse button first, else the first touch) and the
/// keyboard's "Horizontal" axis; drags change the value in `Update`, the axis in `FixedUpdate`.
/// A press that begins over an interface element is left alone until it is lifted (with
/// `CheckPointerOverObjects`).
class HorizontalPositionInput : public engine::Behaviour {
 public:
  /// Clamp range of the value: (minimum, maximum).
  engine::Vector2 MinMaxXLimits{-1000.0f, 1000.0f};
  /// Read the keyboard axis without smoothing.
  bool UseKeyboardAxisRaw = false;
  /// The value (degrees for a ring); wrapped once into (−360, 360] after each clamp.
  float CurrentValue = 0.0f;
  /// Value restored by `ResetPosition()`.
  float InitialValue = 0.0f;
  /// Common factor of both inputs.
  float Speed = 1.0f;
  /// Value per pixel of horizontal drag.
  float TouchInputSpeed = 1.0f;
  /// Value per second of full keyboard axis.
  float KeyboardInputSpeed = 100.0f;
  /// When false nothing is read.
  bool CanUseInput = true;
  /// Leave presses that begin over an interface element alone until they are lifted (off by default).
  bool CheckPointerOverObjects = false;

  /// `CurrentValue` := `InitialValue`.
  void ResetPosition() { CurrentValue = InitialValue; }
  /// True when the value changed in this frame or physics step.
  bool HasNewPosition() const { return _hasNewPosition; }
  /// The last keyboard axis read, −1 to 1.
  float Axis() const { return _axis; }

  /// Reads the axis and the pointer; a move of a press adds its horizontal pixels.
  void Update() override;
  /// Adds the keyboard axis for one physics step.
  void FixedUpdate() override;

 private:
  // Clamps to the limits, then one wrap step: above 360 loses a turn, at or below −360 gains one.
  float Limit(float value) const;

  bool _hasNewPosition = false;
  engine::Vector3 _lastMousePosition;
  float _axis = 0.0f;
  // The current press began over the interface; its frames are ignored until it ends.
  bool _pressOverInterface = false;
};
