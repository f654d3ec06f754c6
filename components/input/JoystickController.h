// The knob of an on-screen joystick: follows a drag within a radius around its start and reports
// its normalised deflection.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/ui/EventHandlers.h"

/// Sits on the knob, under the joystick's base, on a screen-space canvas (world positions are
/// screen pixels). The input manager drives it through `CachePosition`, `CustomDrag` and
/// `ResetDrag`; the interface's own pointer notifications on the knob drive it too.
class JoystickController : public engine::Behaviour,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler,
                           public engine::IDragHandler {
 public:
  /// Which axes the knob moves on.
  enum class AxisOption {
    /// Both axes.
    Both = 0,
    /// x only.
    OnlyHorizontal = 1,
    /// y only.
    OnlyVertical = 2,
  };

  /// Largest knob offset from its start, in screen pixels; at or below 0 the knob stays home.
  int MovementRange = 100;
  /// The axes in use (read when the knob is enabled and by `CreateVirtualAxes`).
  AxisOption AxesToUse = AxisOption::Both;
  /// Ignore the interface's own drag notifications on the knob.
  bool UseOnlyCustomDrag = false;
  /// The deflection: ((start.x − knob.x), (knob.y − start.y)) ÷ `MovementRange`, each in [−1, 1];
  /// x grows when the knob moves left.
  engine::Vector2 DeltaOffset;

  /// Start := the knob's world position.
  void CachePosition();
  /// Moves the knob toward `newPosition` (screen pixels): whole pixels per axis in use, at most
  /// `MovementRange` from the start; then updates `DeltaOffset`.
  void CustomDrag(engine::Vector2 newPosition);
  /// Knob home, deflection zero.
  void ResetDrag();
  /// `DeltaOffset` from a knob position `value` (world, screen pixels).
  void UpdateVirtualAxes(engine::Vector3 value);
  /// Recomputes the two axis flags from `AxesToUse`.
  void CreateVirtualAxes();

  /// Nothing: the drag starts with the first drag notification.
  void OnPointerDown(engine::PointerEventData& eventData) override;
  /// Knob home, deflection zero.
  void OnPointerUp(engine::PointerEventData& eventData) override;
  /// `CustomDrag` at the pointer, unless `UseOnlyCustomDrag`.
  void OnDrag(engine::PointerEventData& eventData) override;

  /// Remembers its transform, local position zero, axis flags and start position.
  void OnEnable() override;
  /// Local position back to zero.
  void OnDisable() override;

  /// The knob's start (world position at the last caching).
  const engine::Vector3& StartPosition() const { return _startPos; }

 private:
  engine::Vector3 _startPos;
  engine::Ref<engine::Transform> _transform;
  bool _useX = true;
  bool _useY = true;
  bool _warnedRange = false;
};

ENGINE_ENUM_NAME(JoystickController::AxisOption, "JoystickController.AxisOption")
