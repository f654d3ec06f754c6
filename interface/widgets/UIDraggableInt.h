// A number the player changes by pressing the widget and dragging: sideways, up and down, along
// the up-right diagonal, or round the press point.
#pragma once

#include "core/events/SafeEvent.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Text;
}

/// Which drag counts (stored numbers).
enum class DistanceType {
  Vertical = 0,    ///< Up adds, down takes off.
  Horizontal = 1,  ///< Right adds, left takes off.
  Both = 2,        ///< The drag projected on the up-right diagonal.
  RadialCW = 3,    ///< Degrees turned round the press point.
};

/// The value starts a drag at a press on the widget and follows the pointer each frame until the
/// primary button is released (wherever the pointer then is).
class UIDraggableInt : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  /// Lower bound of the value.
  float MinimumValue = 0.0f;
  /// Upper bound of the value.
  float MaximumValue = 0.0f;
  /// Value change for a drag of one screen width (linear modes).
  float ValueDeltaInWidth = 2.0f;
  /// Shows the value with `DecimalCount` decimals.
  engine::Ref<engine::Text> Text;
  /// The value, in [MinimumValue, MaximumValue].
  float CurrentValue = 0.0f;
  /// Raised with every applied value (listeners run inside `ChangeValue`).
  SafeEvent<float> OnValueChanged;
  /// Shape the drag distance by `DistanceCurve`.
  bool UseDistanceCurve = false;
  /// Factor on the distance by its normalised length.
  engine::AnimationCurvePtr DistanceCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  /// Distance, as a share of the screen width, that maps to curve position 1.
  float MaxCurveDistanceWidthPercentage = 0.5f;
  /// Value change per degree in `RadialCW`.
  float AnglesPerValue = 1.0f;
  /// Which drag counts.
  DistanceType DistanceMode = DistanceType::Horizontal;
  /// Decimals shown (fixed-point).
  int DecimalCount = 2;

  /// Clamps `newValue` into the bounds, shows it and raises `OnValueChanged`.
  void ChangeValue(float newValue);
  /// True while a drag is in progress.
  bool isPressed() const { return _isPressed; }

  /// Shows the value again and ends any drag.
  void OnEnable() override;
  /// Follows the pointer during a drag.
  void Update() override;
  /// Begins a drag at the pointer's position (the mouse, or the first touch).
  void OnPointerDown(engine::PointerEventData& eventData) override;

 private:
  static engine::Vector3 PointerPosition();

  bool _isPressed = false;
  engine::Vector3 _pressedPosition;
  float _pressedValue = 0.0f;
  engine::Vector3 _lastAppliedPosition;
};

ENGINE_ENUM_NAME(DistanceType, "DistanceType")
