// Base of the 2D rigid-body movers: a body, its position when it woke, and a teleport bracketed by
// before and after events; subclasses add their per-step motion.
#pragma once

#include "core/events/SafeEvent.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics2d/Rigidbody2D.h"

/// The owner of a mover drives it: nothing calls `CustomUpdate` by itself, so the owner chooses the
/// time step (frame or physics step). Without `RB` every operation does nothing.
class Movement2DBase : public engine::Behaviour {
 public:
  /// The moved body (its own when first placed).
  engine::Ref<engine::Rigidbody2D> RB;
  /// Raised by `MoveTo` before the body jumps; listeners may read the old position.
  SafeEvent<> OnBeforeMove;
  /// Raised by `MoveTo` after the body jumped.
  SafeEvent<> OnAfterMove;
  /// The body's position when the mover woke (z 0).
  engine::Vector3 InitialPosition;

  /// Takes the 2D body of its own object.
  virtual void Reset();
  /// Remembers `InitialPosition`.
  void Awake() override;
  /// Sets the ranges the mover keeps to: x = min, y = max of each; ignored by the base.
  virtual void SetLimits(engine::Vector2 horizontal, engine::Vector2 vertical) {}
  /// One step of `deltaTime` seconds of the subclass's motion.
  virtual void CustomUpdate(float deltaTime) = 0;
  /// Raises `OnBeforeMove`, puts the body at (x, y) at once, raises `OnAfterMove`.
  virtual void MoveTo(engine::Vector3 position);
};
